/*
 * Checks the path of a hint from server message to screen: positions are looked up by parent id
 * and index, messages are parsed into items, and a view plays an animation and frees its position.
 * Positions live in a static registry that outlasts a scene, so the fixture clears it after each
 * test. The view tests build a hint by hand with three timed animation groups and see from the
 * playing group which way the view chose. Frames are stepped where a start or a timed release has
 * to happen first.
 */
#include <gtest/gtest.h>

#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "app/support/app_test.h"
#include "core/components/neighbour_services.h"
#include "core/services/vt_services.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "protocol/item/resource.h"
#include "protocol/session/hints.h"
#include "resources/hints/ui_hint_position.h"
#include "resources/hints/ui_hint_view.h"
#include "support/log_expectations.h"
#include "ui/framework/binding/vt_ref_data.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/screens/i_vt_scene_viewer.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::app {
namespace {

class HintsTest : public testing::AppTest {
 protected:
  // Several tests use the same slot, parent 70001 with index 1; without the clearing one test
  // could find the position of another.
  ~HintsTest() override { resources::UIHintPosition::Clear(); }
  // The ids are set after the component is added and before any frame runs, so they are in place
  // when the position starts. A test that looks a position up through Get must step frames first.
  Ref<resources::UIHintPosition> Position(int parentId, int index) {
    Ref<resources::UIHintPosition> position =
        Scene().CreateObject("slot")->AddComponent<resources::UIHintPosition>();
    position->parentId = parentId;
    position->index = index;
    return position;
  }
};

TEST_F(HintsTest, TheFirstPositionOfASlotKeepsItUntilAnotherIsSetOnPurpose) {
  Ref<resources::UIHintPosition> first = Position(70001, 1);
  Ref<resources::UIHintPosition> second = Position(70001, 1);
  StepFrames(2);  // both start
  EXPECT_EQ(resources::UIHintPosition::Get(70001, 1).Get(), first.Get());
  // The index is the one it has already, yet setting it claims the slot again and takes it from
  // the first position.
  second->SetIndex(1);
  EXPECT_EQ(resources::UIHintPosition::Get(70001, 1).Get(), second.Get());
  // Without a parent id a new position is made under the parent every time.
  Ref<engine::SceneObject> screen = Scene().CreateObject("screen");
  Ref<resources::UIHintPosition> made =
      resources::UIHintPosition::Get(0, 1, &screen->GetTransform());
  ASSERT_TRUE(made);
  // Parent id 0 names no slot, so nothing is looked up: two calls with the same arguments give two
  // different objects.
  EXPECT_NE(made.Get(), resources::UIHintPosition::Get(0, 1, &screen->GetTransform()).Get());
  // With neither a parent id nor a parent transform there is nowhere to make one, and the answer
  // is null.
  EXPECT_FALSE(resources::UIHintPosition::Get(0, 1));
  // Unregistering goes by parent id alone; the index is not given, and the slot at index 1 is
  // empty afterwards.
  resources::UIHintPosition::Unregister(70001);
  EXPECT_FALSE(resources::UIHintPosition::Get(70001, 1));
}

TEST_F(HintsTest, ServerHintsBecomeItemsAndMainScreenHintsGoByEvent) {
  auto hint = MakePtr<messages::UIHintResponse>();
  hint->SetShowType(-1);
  hint->SetUiID(resources::UIHintView::TopHintParentId);
  hint->SetIndex(2);
  hint->SetWarningContent("Gold +50");
  // The message carries the icon as text, and parsing turns it into the number 33.
  hint->SetIcon("33");
  Ptr<data::UIHintItem> item = resources::UIHintView::Parse(hint);
  EXPECT_EQ(item->Icon(), 33);
  EXPECT_EQ(item->Message(), "Gold +50");
  // No model was given, so the field stays unset instead of holding a default. The wait flag was
  // not given either, but it reads as true.
  EXPECT_FALSE(item->__isset.modelId);
  EXPECT_TRUE(item->Waitfor());

  std::vector<std::string> queued;
  GameEventManager::Instance()->Register(
      GameEventConst::ADD_HINT,
      GameEventManager::Handler::FromFunction(
          {},
          [&](const Ptr<InputEventParam>& param) {
            // Read as the hint layer reads it.
            auto shown = param->GetParam<Ptr<data::UIHintItem>>(0);
            // A null item is written as a question mark, so a parameter that cannot be read shows
            // up in the comparison below instead of ending the test in a crash.
            queued.push_back(shown ? shown->Message().Str() : "?");
            return Ptr<OutEventParam>();
          }),
      false);
  auto list = MakePtr<messages::UIHintListResponse>();
  // The parent id of the list decides the route: with the top hint's id the hints are sent as
  // ADD_HINT events, one for each entry and in the order of the list.
  list->SetUiID(resources::UIHintView::TopHintParentId);
  auto second = MakePtr<messages::UIHintResponse>();
  // This hint has nothing but its text, which shows that the list needs no icon or ids on its
  // entries.
  second->SetWarningContent("Jade +5");
  list->SetUiHintList(List<Ptr<messages::UIHintResponse>>{hint, second});
  resources::UIHintView::AddHint(list);
  EXPECT_EQ(queued, (std::vector<std::string>{"Gold +50", "Jade +5"}));

  // An icon that is not a number makes parsing throw. This comes last because it changes the hint
  // used above.
  hint->SetIcon("gold");
  EXPECT_THROW(resources::UIHintView::Parse(hint), FormatError);
}

}  // namespace
}  // namespace vt::app

#include "ui/framework/binding/vt_ref_data.h"
#include "ui/toolkit/tween/n_tween_group.h"

namespace vt::app {
namespace {

class HintViewTest : public HintsTest {
 protected:
  // A hint as its template makes it: animation groups 10 to 12, each one second long.
  Ref<resources::UIHintView> MakeView() {
    Ref<engine::SceneObject> object = Scene().CreateObject("hint");
    Ref<ui::VTRefData> table = object->AddComponent<ui::VTRefData>();
    for (int id : {10, 11, 12}) {
      Ref<engine::SceneObject> part = Scene().CreateObject("anim", &object->GetTransform());
      Ref<ui::nTweenGroup> group = part->AddComponent<ui::nTweenGroup>();
      ui::nTweener step;
      step.target = part;
      // The step only takes up time, so whether a group is playing depends on nothing but the
      // view's choice and the clock.
      step.nStyle = ui::nTweenStyle::Delay;
      step.tweener.duration = 1;
      group->tweens.push_back(step);
      // The groups are entered in the table before the view is added, so the view finds them from
      // the moment it exists.
      table->SetElement(id, engine::Value(Ref<engine::Component>(group)));
      groups_[id] = group;
    }
    return object->AddComponent<resources::UIHintView>();
  }
  std::map<int, Ref<ui::nTweenGroup>> groups_;
};

TEST_F(HintViewTest, AFastSlotIsReleasedSoonAndTheShowTypePicksTheAnimation) {
  Ref<resources::UIHintPosition> position = Position(70001, 1);
  Ref<resources::UIHintView> view = MakeView();
  view->HintPos = position;
  // The slot is marked as taken by hand, so that finding it free later can only come from the
  // view's release.
  position->free = false;
  // A texture icon plays the third animation; the release comes 0.15 s later, before its end.
  view->SetResponse(
      resources::UIHintView::Parse("Gold +50", 1, 0, true, resources::UIHintView::kTextureIcon));
  EXPECT_TRUE(groups_[12]->isPlaying());
  EXPECT_FALSE(groups_[10]->isPlaying());
  // At 60 frames a second 12 frames are 0.2 s: past the release at 0.15 s and well before the
  // animation ends at 1 s. Fewer than 9 frames would be too early for the release.
  StepFrames(12);  // 0.2 s
  EXPECT_TRUE(position->free);
  EXPECT_TRUE(groups_[12]->isPlaying());
}

// Reward cells as their template makes them: a cell with its text in element 1.
class RewardCells final : public core::IResourceLoader {
 public:
  explicit RewardCells(engine::Scene& scene) : scene_(scene) {}
  // Answers within the call and with a finished cell, so a test can read the row right after
  // SetResponse without stepping frames. The ids are kept in order to show which templates were
  // asked for.
  void Load(const Request& request, Callback<void(core::PoolUnitResult)> onLoaded) override {
    ids.push_back(request.id);
    Ref<engine::SceneObject> cell = scene_.CreateObject("cell", request.parent.Get());
    Ref<ui::VTRefData> table = cell->AddComponent<ui::VTRefData>();
    Ref<engine::SceneObject> text = scene_.CreateObject("text", &cell->GetTransform());
    table->SetElement(1, engine::Value(Ref<engine::Component>(text->AddComponent<ui::UILabel>())));
    cell->AddComponent<ui::ItemCellView>();
    onLoaded(core::PoolUnitResult{cell, false});
  }
  std::vector<int> ids;

 private:
  // Held by reference, so the scene must outlive the loader.
  engine::Scene& scene_;
};

TEST_F(HintViewTest, ARewardRowShowsACellPerRewardWithItsText) {
  auto cells = MakePtr<RewardCells>(Scene());
  // The loader has to be registered before the response is set, because that is when the view asks
  // for its cells.
  core::VTServices::Instance()->Register<core::IResourceLoader>(cells);
  Ref<resources::UIHintView> view = MakeView();
  Ref<engine::SceneObject> list = Scene().CreateObject("list", &view->GetTransform());
  // The list goes into the view's own element table, under the id where the view looks for the
  // parent of its cells.
  view->Object().GetComponent<ui::VTRefData>()->SetElement(
      resources::UIHintView::RewardList, engine::Value(Ref<engine::SceneObject>(list)));
  Ptr<data::UIHintItem> item =
      resources::UIHintView::Parse("", 0, 0, true, resources::UIHintView::kRewardRow);
  // The extra data is a JSON array with one object per reward. Two objects lead to two loads of
  // the same template, and the Resource of each becomes the text of its cell.
  item->SetExtraData(
      R"([{"Type": 1, "Resource": "Gold x50"}, {"Type": 2, "Resource": "Jade x3"}])");
  view->SetResponse(item);
  EXPECT_EQ(cells->ids, (std::vector<int>{resources::UIHintView::kRewardCellTemplate,
                                          resources::UIHintView::kRewardCellTemplate}));
  std::vector<Ref<ui::ItemCellView>> shown = list->GetComponentsInChildren<ui::ItemCellView>();
  ASSERT_EQ(shown.size(), 2u);
  Ref<ui::UILabel> text = shown[1]->Object().GetComponentInChildren<ui::UILabel>();
  ASSERT_TRUE(text);
  EXPECT_EQ(text->text(), "Jade x3");
  EXPECT_TRUE(groups_[12]->isPlaying()) << "a reward row plays the third animation";
}

// A screen that owns hints, as the hint view tells it of a released position.
class HintOwner final : public engine::Component, public ui::IHintParent {
 public:
  void OnEndHintAnim() override { ++ended; }
  int ended = 0;
};

TEST_F(HintViewTest, AHintObjectOfTheCallersIsCopiedUnderThePosition) {
  // The view type is registered before the object is copied, and the lookup keeps it from being
  // registered twice.
  if (Scene().Registry().Find("UIHintView") == nullptr)
    Scene().Registry().Register<resources::UIHintView>();
  Ref<resources::UIHintPosition> position = Position(70002, 0);
  Ref<HintOwner> owner = Scene().CreateObject("screen")->AddComponent<HintOwner>();
  // The source has no element table and no animation groups, so this also shows that a bare view
  // can be copied and given a response.
  Ref<resources::UIHintView> source =
      Scene().CreateObject("hint")->AddComponent<resources::UIHintView>();
  resources::UIHintView::Active(*owner, position, resources::UIHintView::Parse("Gold +50"),
                                Ref<engine::SceneObject>(&source->Object()));
  // A fatal check, because front on an empty list is undefined.
  ASSERT_EQ(position->hints.size(), 1u);
  Ref<resources::UIHintView> shown = position->hints.front();
  ASSERT_TRUE(shown);
  EXPECT_NE(shown.Get(), source.Get());
  EXPECT_EQ(shown->GetTransform().Parent(), &position->GetTransform());
  EXPECT_EQ(shown->Response()->Message().Str(), "Gold +50");
  // Showing the hint takes the position, which no frame has yet had the chance to release.
  EXPECT_FALSE(position->free);
  EXPECT_FALSE(source->Response()) << "the caller's object stays as it was";
}

}  // namespace
}  // namespace vt::app
