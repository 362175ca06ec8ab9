// The child list and the family's bonuses, played from the shipped templates: the cards' order
// and staggered entry, a re-sort after a change of power, the card's goto and the bonus lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "features/family/children/child_card_item.h"
#include "features/family/children/child_list_view.h"
#include "features/family/children/children_attribute_view.h"
#include "features/family/family_install.h"
#include "protocol/family/family.h"
#include "protocol/general/general.h"
#include "protocol/general/general_attribute.h"
#include "protocol/message_ids.h"
#include "state/general_mgr.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_guide_notify.h"
#include "ui/framework/components/generals/vt_general_half_image_item.h"
#include "ui/framework/components/widgets/countdown_ui_ctrl.h"
#include "ui/toolkit/core/ui_rect.h"
#include "ui/toolkit/core/ui_widget.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::family {
namespace {

using messages::RequestId;
using messages::ResponseId;
using messages::VTQ_FamilyRequest;
using messages::VTQ_FamilyResponse;
using messages::VTQ_GeneralResponse;

Ptr<VTQ_GeneralResponse> Child(int32_t id, int64_t power) {
  auto child = MakePtr<VTQ_GeneralResponse>();
  child->SetGeneral_id(id);
  child->SetName("Child " + std::to_string(id));
  child->SetGeneralType(1);
  child->SetState(0);
  child->SetGeneral_fighting_capacity_long(power);
  return child;
}

std::string TextOfIn(const Ref<core::IVTRefData>& table, int id) {
  const std::string* text = table ? ui::VTRefDataExtension::GetText(*table, id) : nullptr;
  return text ? *text : std::string();
}

class ChildListViewTest : public vt::testing::FeatureTest {
 protected:
  ChildListViewTest() {
    InstallChildren(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    auto roster = List<Ptr<VTQ_GeneralResponse>>::Make();
    roster.Add(Child(701, 500));
    roster.Add(Child(702, 900));
    roster.Add(Child(703, 700));
    // A general of the player's, not a child: never on the list.
    auto general = Child(704, 5000);
    general->SetGeneralType(0);
    roster.Add(general);
    state::GeneralMgr::Instance()->Init(roster);
  }
  ~ChildListViewTest() override { vt::testing::PackedComponents::Uninstall(); }

  Ref<ChildListView> Open() {
    OpenTemplate(ChildListView::kSceneId, vt::testing::PackedTemplate(ChildListView::kSceneId),
                 Row(ChildListView::kSceneId));
    StepFrames(2);
    return RefCast<ChildListView>(TopScreen());
  }
  // The child of each slot's card, in slot order; 0 for a slot without a card yet.
  static std::vector<int32_t> Shown(const Ref<ChildListView>& list) {
    std::vector<int32_t> ids;
    for (const auto& slot : list->animationGlueItems) {
      Ref<ChildCardItem> card = slot->Object().GetComponentInChildren<ChildCardItem>(true);
      ids.push_back(card && card->Resp ? card->Resp->General_id() : 0);
    }
    return ids;
  }
  static void SetPower(int32_t id, int64_t power) {
    auto change = MakePtr<messages::UpdateGeneralAttributeResponse>();
    change->SetGeneral_id(id);
    change->SetAttribute_id(
        static_cast<int16_t>(messages::GeneralAttribute::general_fighting_capacity));
    change->SetAttribute_value(static_cast<int32_t>(power));
    change->SetAttribute_value_long(power);
    state::GeneralMgr::Instance()->UpdateAttribute(change);
  }

  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
};

TEST_F(ChildListViewTest, CardsEnterStrongestFirstOneStepApart) {
  Ref<ChildListView> list = Open();
  ASSERT_TRUE(list);
  ASSERT_EQ(list->animationGlueItems.size(), 3u);
  // The first card comes at once, the others one slot step after another.
  EXPECT_EQ(Shown(list), (std::vector<int32_t>{702, 0, 0}));
  StepFrames(8);  // 0.13 s
  EXPECT_EQ(Shown(list), (std::vector<int32_t>{702, 703, 0}));
  StepFrames(8);
  EXPECT_EQ(Shown(list), (std::vector<int32_t>{702, 703, 701}));
  ASSERT_EQ(list->childCardItems.size(), 3u);
  Ref<ChildCardItem> first = list->childCardItems[0];
  StepFrames(2);
  ASSERT_TRUE(first->childImageItem);
  EXPECT_EQ(first->childImageItem->VTThriftData()->General_id(), 702);
  EXPECT_EQ(TextOfIn(first->RefData(), ChildCardItem::PowerLabel), "900");
}

// A child's power shows once on its card, in plain digits: on the card's own line, not again on
// the portrait above it.
TEST_F(ChildListViewTest, ACardShowsItsChildsPowerOnce) {
  SetPower(702, 6100);
  Ref<ChildListView> list = Open();
  StepFrames(30);
  ASSERT_EQ(list->childCardItems.size(), 3u);
  Ref<ChildCardItem> first = list->childCardItems[0];
  ASSERT_TRUE(first && first->childImageItem);
  EXPECT_EQ(TextOfIn(first->RefData(), ChildCardItem::PowerLabel), "6100");
  EXPECT_FALSE(first->childImageItem->GetVisible(ui::VTGeneralAbstractItem::FightLabel));
  SetPower(702, 12345);
  EXPECT_EQ(TextOfIn(first->RefData(), ChildCardItem::PowerLabel), "12345");
  EXPECT_FALSE(first->childImageItem->GetVisible(ui::VTGeneralAbstractItem::FightLabel));
}

// Each card's portrait, loaded into the card while the list builds itself, draws above every
// widget of the card's own: the ground, the frame and the power line.
TEST_F(ChildListViewTest, EachPortraitDrawsAboveItsCard) {
  Ref<ChildListView> list = Open();
  StepFrames(30);
  ASSERT_EQ(list->childCardItems.size(), 3u);
  for (const Ref<ChildCardItem>& card : list->childCardItems) {
    ASSERT_TRUE(card && card->childImageItem);
    const engine::Transform& portrait = card->childImageItem->Object().GetTransform();
    int highestCard = INT_MIN;
    int lowestPortrait = INT_MAX;
    for (const Ref<ui::UIWidget>& widget :
         card->Object().GetComponentsInChildren<ui::UIWidget>(true)) {
      bool inPortrait = false;
      for (const engine::Transform* t = &widget->GetTransform(); t != nullptr; t = t->Parent()) {
        inPortrait = inPortrait || t == &portrait;
      }
      if (inPortrait) {
        lowestPortrait = std::min(lowestPortrait, widget->depth());
      } else {
        highestCard = std::max(highestCard, widget->depth());
      }
    }
    ASSERT_NE(lowestPortrait, INT_MAX) << "the portrait has no widgets";
    EXPECT_GT(lowestPortrait, highestCard) << "child " << card->Resp->General_id();
  }
}

// A card whose own button is a guide anchor answers to its child's id, so that the guide can
// point at one child's card; a rebind to another child moves the anchor along.
TEST_F(ChildListViewTest, ACardsGuideAnchorFollowsItsChild) {
  Ref<ChildListView> list = Open();
  StepFrames(30);
  ASSERT_EQ(list->childCardItems.size(), 3u);
  Ref<ChildCardItem> card = list->childCardItems[0];
  Ref<engine::SceneObject> button = Scene().CreateObject("card button");
  button->GetTransform().SetParent(&card->Object().GetTransform(), false);
  Ref<ui::VTGuideNotify> anchor = button->AddComponent<ui::VTGuideNotify>();
  card->RefData()->SetElement(ChildCardItem::CardButton,
                              engine::Value(Ref<engine::Component>(anchor)));
  card->Init(state::GeneralMgr::Instance()->GetGeneralResponse(703));
  EXPECT_EQ(anchor->Guid(), 703 + ChildCardItem::kGuideIdBase);
  card->Init(state::GeneralMgr::Instance()->GetGeneralResponse(701));
  EXPECT_EQ(anchor->Guid(), 400701);
}

TEST_F(ChildListViewTest, APowerChangeShowsAtOnceAndReordersOnTheNextReturnToTheTop) {
  Ref<ChildListView> list = Open();
  StepFrames(30);
  ASSERT_EQ(Shown(list), (std::vector<int32_t>{702, 703, 701}));
  // The second return binds again even without a change; the cards are kept.
  list->_OnForceground(true);
  StepFrames(2);
  EXPECT_FALSE(list->_isNeedSort);
  EXPECT_EQ(list->childCardItems.size(), 3u);

  SetPower(701, 2000);
  StepFrames(2);
  Ref<ChildCardItem> weakest = list->childCardItems[2];
  EXPECT_EQ(TextOfIn(weakest->RefData(), ChildCardItem::PowerLabel), "2000");
  EXPECT_TRUE(list->_isNeedSort);
  EXPECT_EQ(Shown(list), (std::vector<int32_t>{702, 703, 701}));
  list->_OnForceground(true);
  StepFrames(2);
  EXPECT_EQ(Shown(list), (std::vector<int32_t>{701, 702, 703}));
  EXPECT_EQ(list->childCardItems.size(), 3u);
  EXPECT_EQ(TextOfIn(list->childCardItems[0]->RefData(), ChildCardItem::PowerLabel), "2000");
  EXPECT_FALSE(list->_isNeedSort);
}

TEST_F(ChildListViewTest, AReturnToTheTopDuringTheEntriesLeavesEveryCardShown) {
  Ref<ChildListView> list = Open();
  ASSERT_TRUE(list);
  ASSERT_EQ(Shown(list), (std::vector<int32_t>{702, 0, 0}));
  // Back on top before the later cards have entered: those are made by the bind at once.
  list->_OnForceground(true);
  StepFrames(40);
  ASSERT_EQ(Shown(list), (std::vector<int32_t>{702, 703, 701}));
  for (const Ref<ChildCardItem>& card : list->childCardItems) {
    Ref<core::IVTRefData> table = card->RefData();
    Ref<engine::SceneObject> entry =
        table->GetEngineElementSceneObject(ChildCardItem::EntryAnimation);
    ASSERT_TRUE(entry);
    Ref<ui::UIRect> rect = entry->GetComponent<ui::UIRect>();
    EXPECT_FLOAT_EQ(rect ? rect->alpha() : 1.0f, 1.0f) << card->Resp->General_id();
    EXPECT_DOUBLE_EQ(entry->GetTransform().LocalScale().x, 1.0) << card->Resp->General_id();
  }
}

TEST_F(ChildListViewTest, ACardRunsItsChildsGotoAndACardWithoutAChildDoesNothing) {
  SetText(9021, R"({"Items":[{"Sid":60912,"Msg":"{0}"}]})");
  Ref<ChildListView> list = Open();
  StepFrames(30);
  list->childCardItems[1]->OnClick();
  EXPECT_EQ(Screens().GotoTexts(),
            (std::vector<std::string>{R"({"Items":[{"Sid":60912,"Msg":"703"}]})"}));
  list->childCardItems[1]->Resp = nullptr;
  list->childCardItems[1]->OnClick();
  EXPECT_EQ(Screens().GotoTexts().size(), 1u);
}

TEST_F(ChildListViewTest, TheBonusSummaryAsksOnceLoadedAndShowsOnlyTypeThirteenLines) {
  Ref<ChildListView> list = Open();
  Openable(ChildrenAttributeView::kSceneId, [this] {
    OpenTemplate(ChildrenAttributeView::kSceneId,
                 vt::testing::PackedTemplate(ChildrenAttributeView::kSceneId),
                 Row(ChildrenAttributeView::kSceneId, {ResponseId::Family}));
  });
  list->_OnFunction(ChildListView::SummaryKey);
  StepFrames(3);
  auto asked = Requests<VTQ_FamilyRequest>(RequestId::Family);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0]->ReqType(), 13);
  EXPECT_EQ(asked[0]->Id(), 0);
  EXPECT_EQ(asked[0]->Index(), 0);
  auto summary = RefCast<ChildrenAttributeView>(TopScreen());
  ASSERT_TRUE(summary);

  auto answer = [](int8_t type, const std::vector<std::string>& lines, bool withList) {
    auto resp = MakePtr<VTQ_FamilyResponse>();
    resp->SetRespType(type);
    if (withList) {
      auto texts = List<protocol::String>::Make();
      for (auto& line : lines) texts.Add(protocol::String(line));
      resp->SetAttrUpdateList(texts);
    }
    return resp;
  };
  Push(ResponseId::Family, answer(13, {"Attack +120", "Troops +300"}, true));
  StepFrames(2);
  ASSERT_EQ(summary->rows.size(), 2u);
  EXPECT_EQ(summary->rows[1]->text(), "Troops +300");
  // Another kind of answer and one without lines leave the rows alone.
  Push(ResponseId::Family, answer(10, {"Other"}, true));
  Push(ResponseId::Family, answer(13, {}, false));
  StepFrames(2);
  ASSERT_EQ(summary->rows.size(), 2u);
  EXPECT_EQ(summary->rows[0]->text(), "Attack +120");
  EXPECT_TRUE(summary->rows[1]->Object().ActiveSelf());
  // A later list takes the places of the earlier lines instead of piling up under them.
  Push(ResponseId::Family, answer(13, {"Strategy +45"}, true));
  StepFrames(2);
  ASSERT_EQ(summary->rows.size(), 2u);
  EXPECT_EQ(summary->rows[0]->text(), "Strategy +45");
  EXPECT_FALSE(summary->rows[1]->Object().ActiveSelf());
}

}  // namespace
}  // namespace vt::family
