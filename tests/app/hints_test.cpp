/*
 * Checks where hints are shown and how server hints become items. Positions register under a
 * parent id and an index once they start, and Get finds them there or makes one under a given
 * parent. Hints for the top parent id travel over the event bus, where the test listens in place
 * of the main screen.
 */
#include <gtest/gtest.h>

#include "app/events/game_event_manager.h"
#include "app/hints/ui_hint_position.h"
#include "app/hints/ui_hint_view.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "protocol/session/hints.h"
#include "support/app_test.h"
#include "support/log_expectations.h"

namespace vt::app {
namespace {

class HintsTest : public testing::AppTest {
 protected:
  // The registered positions are static and would still be found by the next test.
  ~HintsTest() override { UIHintPosition::Clear(); }
  // The fields are set right after the component is added, before its start, which runs in
  // StepFrames and registers it under these values.
  Ref<UIHintPosition> Position(int parentId, int index) {
    Ref<UIHintPosition> position = Scene().CreateObject("slot")->AddComponent<UIHintPosition>();
    position->parentId = parentId;
    position->index = index;
    return position;
  }
};

TEST_F(HintsTest, TheFirstPositionOfASlotKeepsItUntilAnotherIsSetOnPurpose) {
  Ref<UIHintPosition> first = Position(70001, 1);
  Ref<UIHintPosition> second = Position(70001, 1);
  StepFrames(2);  // both start
  EXPECT_EQ(UIHintPosition::Get(70001, 1).Get(), first.Get());
  // Setting the index takes the slot even though the value is already 1, which is how a position
  // replaces the earlier holder.
  second->SetIndex(1);
  EXPECT_EQ(UIHintPosition::Get(70001, 1).Get(), second.Get());
  // Without a parent id a new position is made under the parent every time.
  Ref<engine::SceneObject> screen = Scene().CreateObject("screen");
  Ref<UIHintPosition> made = UIHintPosition::Get(0, 1, &screen->GetTransform());
  ASSERT_TRUE(made);
  EXPECT_NE(made.Get(), UIHintPosition::Get(0, 1, &screen->GetTransform()).Get());
  // With neither a parent id nor a parent transform there is nowhere to put a position, so the
  // result is empty.
  EXPECT_FALSE(UIHintPosition::Get(0, 1));
  UIHintPosition::Unregist(70001);
  EXPECT_FALSE(UIHintPosition::Get(70001, 1));
}

TEST_F(HintsTest, ServerHintsBecomeItemsAndMainScreenHintsGoByEvent) {
  auto hint = MakePtr<messages::UIHintResponse>();
  hint->SetShowType(-1);
  hint->SetUiID(UIHintView::TopHintParentId);
  hint->SetIndex(2);
  hint->SetWarningContent("Gold +50");
  hint->SetIcon("33");
  Ptr<data::UIHintItem> item = UIHintView::Parse(hint);
  // The icon arrives as text and is parsed into a number. Fields the response does not set, such
  // as modelId, stay marked as unset in the item.
  EXPECT_EQ(item->Icon(), 33);
  EXPECT_EQ(item->Message(), "Gold +50");
  EXPECT_FALSE(item->__isset.modelId);
  EXPECT_TRUE(item->Waitfor());

  std::vector<std::string> queued;
  GameEventManager::Instance()->Register(
      UIHintView::kMainScreenHintEvent,
      GameEventManager::Handler::FromFunction(
          {},
          [&](const Ptr<InputEventParam>& param) {
            // The event carries the item as its protocol base type, so it is cast back. A
            // parameter of another type would show up as "?" in the queue.
            auto shown = PtrCast<data::UIHintItem>(param->GetParam<Ptr<protocol::TBase>>(0));
            queued.push_back(shown ? shown->Message().Str() : "?");
            return Ptr<OutEventParam>();
          }),
      false);
  auto list = MakePtr<messages::UIHintListResponse>();
  list->SetUiID(UIHintView::TopHintParentId);
  // Sets no ui id of its own but sits in a list that has one, and it arrives by the same event as
  // the first hint, in list order.
  auto second = MakePtr<messages::UIHintResponse>();
  second->SetWarningContent("Jade +5");
  list->SetUiHintList(List<Ptr<messages::UIHintResponse>>{hint, second});
  UIHintView::AddHint(list);
  EXPECT_EQ(queued, (std::vector<std::string>{"Gold +50", "Jade +5"}));

  hint->SetIcon("gold");
  // "gold" is not a number, so parsing the icon throws and no item with a default icon comes out.
  EXPECT_THROW(UIHintView::Parse(hint), FormatError);
}

}  // namespace
}  // namespace vt::app
