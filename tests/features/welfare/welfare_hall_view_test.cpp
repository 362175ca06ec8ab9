/*
 * Plays the server for the welfare hall and checks which category and page it chooses, how gifts
 * fill its rows and what the buttons do. A tree answer builds the category buttons, and some
 * frames later the view picks the named page and asks for it. A page answer then lays out the
 * gifts, while an answer of changed gifts updates those already on show. Row buttons lead back to
 * the hall, which sends a claim or runs the gift's command, so claims are checked against the
 * category and page chosen earlier.
 */
#include <gtest/gtest.h>

#include "engine/scene/scene_object.h"
#include "features/welfare/halls/welfare_hall_gift_item.h"
#include "features/welfare/halls/welfare_hall_item.h"
#include "features/welfare/halls/welfare_hall_view.h"
#include "features/welfare/welfare_install.h"
#include "protocol/item/resource.h"
#include "protocol/message_ids.h"
#include "protocol/session/gift_table.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "support/whole_rows.h"
#include "ui/toolkit/controls/ui_scroll_view.h"
#include "ui/toolkit/core/ui_panel.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::welfare {
namespace {

using messages::RequestId;
using messages::ResponseId;
using messages::VTQ_2DimensionTableRequest;
using messages::VTQ_2DimensionTableResponse;
using messages::VTQ_ResourceResponse;
using messages::VTQ_TableButton;
using messages::VTQ_TableGift;
using Gifts = List<Ptr<VTQ_TableGift>>;

Ptr<VTQ_TableButton> Button(int32_t id, const char* name) {
  auto button = MakePtr<VTQ_TableButton>();
  button->SetId(id);
  button->SetButton_name(name);
  return button;
}

// The rewards differ only in their amounts: three of them give 10, 11 and 12.
List<Ptr<VTQ_ResourceResponse>> Rewards(int count) {
  auto rewards = List<Ptr<VTQ_ResourceResponse>>::Make();
  for (int i = 0; i < count; ++i) {
    auto reward = MakePtr<VTQ_ResourceResponse>();
    reward->SetResource("Jade");
    reward->SetIcon(1003);
    reward->SetNum(10 + i);
    rewards.Add(reward);
  }
  return rewards;
}

// Lays the gift out as part of a list unless the test changes that afterwards. The template id
// picks the kind of row, and the state decides whether it can be claimed.
Ptr<VTQ_TableGift> Gift(int32_t id, int32_t templateId, int8_t state, int rewards,
                        const char* gotoCmd = "") {
  auto gift = MakePtr<VTQ_TableGift>();
  gift->SetId(id);
  gift->SetGift_prefabId(templateId);
  gift->SetGift_title("Lantern Festival");
  gift->SetGift_state(state);
  gift->SetGift_layout(WelfareHallView::ListOfGifts);
  gift->SetGift_awards(Rewards(rewards));
  // An empty command is not set at all, which makes a gift without a place to go.
  if (*gotoCmd) gift->SetGoto_cmd(gotoCmd);
  return gift;
}

// By default a whole new page; with ChangedGifts the same list updates gifts already shown.
Ptr<VTQ_2DimensionTableResponse> Page(Gifts gifts, int8_t type = WelfareHallView::PageGifts) {
  auto page = MakePtr<VTQ_2DimensionTableResponse>();
  page->SetRespType(type);
  page->SetInitAndUpdate_list(std::move(gifts));
  return page;
}

class WelfareHallViewTest : public vt::testing::FeatureTest {
 protected:
  // Template ids for gift rows: 901 gives the DescAward style, 902 puts its rewards in numbered
  // slots, and 903 is used with the card layout.
  static constexpr int kDescAward = 901;
  static constexpr int kAward = 902;
  static constexpr int kCard = 903;

  WelfareHallViewTest() {
    Install(Scene().Registry());
    SetRow(Row(WelfareHallView::kSceneId, {ResponseId::TwoDimensionTable}));
  }
  Ref<WelfareHallView> Open() {
    return RefCast<WelfareHallView>(OpenTemplate(
        WelfareHallView::kSceneId, vt::testing::PackedTemplate(WelfareHallView::kSceneId)));
  }
  // Three categories; the answer names the second and its page 7.
  static Ptr<VTQ_2DimensionTableResponse> Tree() {
    auto tree = MakePtr<VTQ_2DimensionTableResponse>();
    tree->SetRespType(WelfareHallView::ButtonTree);
    auto map = Map<Ptr<VTQ_TableButton>, List<Ptr<VTQ_TableButton>>>::Make();
    // The keys are button objects, not ids, and each call makes a new one. Tests count on the
    // categories appearing in the order set here, so that the third button is category 3.
    map.Set(Button(1, "Daily gifts"), List<Ptr<VTQ_TableButton>>{Button(11, "Sign-in")});
    map.Set(Button(2, "Event gifts"),
            List<Ptr<VTQ_TableButton>>{Button(6, "Lanterns"), Button(7, "Festival")});
    map.Set(Button(3, "Veterans"), List<Ptr<VTQ_TableButton>>{Button(31, "Return")});
    tree->SetButtons_map(map);
    tree->SetOuter_id(2);
    tree->SetInside_id(7);
    return tree;
  }
  std::vector<Ptr<VTQ_2DimensionTableRequest>> Asked() {
    return Requests<VTQ_2DimensionTableRequest>(RequestId::TwoDimensionTable);
  }
  // Checks the newest request only, so earlier ones do not matter. It returns void because
  // ASSERT_FALSE leaves the function with a bare return, which also keeps back() from running on
  // an empty list.
  void ExpectLastAsked(int8_t op, int32_t outer, int32_t inside, int32_t gift) {
    auto asked = Asked();
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back()->ReqType(), op);
    EXPECT_EQ(asked.back()->Outer_id(), outer);
    EXPECT_EQ(asked.back()->Inside_id(), inside);
    EXPECT_EQ(asked.back()->Gift_id(), gift);
    EXPECT_EQ(asked.back()->Type_id(), 0);
  }
  // Reads the element's own active flag, so a hidden parent does not change the answer.
  static bool Shows(const Ref<WelfareHallGiftItem>& item, int id) {
    Ref<core::IVTRefData> table = item->RefData();
    return table->GetEngineElementSceneObject(id)->ActiveSelf();
  }
};

TEST_F(WelfareHallViewTest, TheNamedCategoryAndPageAreChosenByThemselvesFiveFramesLater) {
  Ref<WelfareHallView> hall = Open();
  ASSERT_TRUE(hall);
  Push(ResponseId::TwoDimensionTable, Tree());
  ASSERT_EQ(hall->OuterButtons().size(), 3u);
  // The buttons are there at once, but the choice waits for later frames, so nothing has been
  // asked yet.
  EXPECT_TRUE(Asked().empty());
  StepFrames(6);
  // The second category shows its pages, the named one is asked for.
  ASSERT_EQ(hall->InnerButtons().size(), 2u);
  ExpectLastAsked(WelfareHallView::SelectPage, 2, 7, 0);
  // A single request: page 6, the first of the category, is not asked for on the way to the named
  // page 7.
  EXPECT_EQ(Asked().size(), 1u);

  // Another category has no page named: its first is chosen.
  hall->OuterButtons()[2]->OnHandleTrigger();
  StepFrames(2);
  ExpectLastAsked(WelfareHallView::SelectPage, 3, 31, 0);
  // Category 3 has one page where category 2 had two. The spare button stays in the list but is
  // switched off, so code that walks the inner buttons must check whether they are active.
  EXPECT_FALSE(hall->InnerButtons()[1]->Object().ActiveSelf());
}

TEST_F(WelfareHallViewTest, AnAnswerNamingNoCategoryChoosesNothing) {
  Ref<WelfareHallView> hall = Open();
  auto tree = Tree();
  // No category in the tree has this id; they are 1, 2 and 3.
  tree->SetOuter_id(99);
  Push(ResponseId::TwoDimensionTable, tree);
  // Longer than the wait in the test above, so a late choice would show up here.
  StepFrames(8);
  EXPECT_EQ(hall->OuterButtons().size(), 3u);
  EXPECT_TRUE(Asked().empty());
}

TEST_F(WelfareHallViewTest, ThePageTakesTheFirstGiftsTemplateAndClaimsOrFollows) {
  Ref<WelfareHallView> hall = Open();
  Push(ResponseId::TwoDimensionTable, Tree());
  StepFrames(6);
  // The second gift names another template than the first, and the three are in different states,
  // so one page covers both the choice of template and each kind of button.
  Gifts gifts{
      Gift(701, kDescAward, WelfareHallGiftItem::Claimable, 3),
      Gift(702, kAward, WelfareHallGiftItem::NotYet, 2, R"({"Items":[{"Sid":60401}]})"),
      Gift(703, kDescAward, WelfareHallGiftItem::Claimed, 1, R"({"Items":[{"Sid":60401}]})")};
  Push(ResponseId::TwoDimensionTable, Page(gifts));
  // The shown gifts may be null, so this is checked before they are used.
  ASSERT_TRUE(hall->ShownGifts());
  const auto& items = *hall->ShownGifts();
  ASSERT_EQ(items.size(), 3u);
  // Every gift in the first gift's template, with its own rewards.
  for (const auto& item : items) EXPECT_EQ(item->itemStyle, WelfareHallGiftItemStyle::DescAward);
  // The shared template does not level the rewards: each row keeps its own count, 3 and 2.
  EXPECT_EQ(items[0]->CellCount(), 3);
  EXPECT_EQ(items[1]->CellCount(), 2);
  EXPECT_TRUE(Shows(items[2], WelfareHallGiftItem::ClaimedMark));
  EXPECT_FALSE(Shows(items[2], WelfareHallGiftItem::ClaimMark));
  // A gift not yet earned keeps its button, because that button leads to where it is earned.
  EXPECT_TRUE(Shows(items[1], WelfareHallGiftItem::ClaimMark));
  // The button says what it does: claim the gift, or go where it is earned.
  auto words = [](const Ref<WelfareHallGiftItem>& item) {
    Ref<engine::SceneObject> button =
        item->RefData()->GetEngineElementSceneObject(WelfareHallGiftItem::ClaimMark);
    return button->GetComponentInChildren<ui::UILabel>(true)->text();
  };
  EXPECT_EQ(words(items[0]), "Claim");
  EXPECT_EQ(words(items[1]), "Go");

  items[0]->_OnFunction(WelfareHallGiftItem::ClaimKey);
  ExpectLastAsked(WelfareHallView::ClaimGift, 2, 7, 701);
  // Counted after the claim, so that the next two presses can be shown to send nothing.
  const size_t asked = Asked().size();
  items[1]->_OnFunction(WelfareHallGiftItem::ClaimKey);
  items[2]->_OnFunction(WelfareHallGiftItem::ClaimKey);
  EXPECT_EQ(Asked().size(), asked);
  // Both gifts with a command were followed, the claimed one included.
  EXPECT_EQ(Screens().GotoTexts().size(), 2u);
}

TEST_F(WelfareHallViewTest, AClaimedGiftKeepsItsCellsAndAReusedItemShowsItsNewGift) {
  Ref<WelfareHallView> hall = Open();
  Push(ResponseId::TwoDimensionTable, Tree());
  StepFrames(6);
  Push(ResponseId::TwoDimensionTable,
       Page({Gift(701, kDescAward, WelfareHallGiftItem::Claimable, 3)}));
  // Held by reference across the next two answers, so the test can tell whether the same row is
  // kept.
  Ref<WelfareHallGiftItem> item = (*hall->ShownGifts())[0];
  Push(ResponseId::TwoDimensionTable, Page({Gift(701, kDescAward, WelfareHallGiftItem::Claimed, 3)},
                                           WelfareHallView::ChangedGifts));
  EXPECT_TRUE(Shows(item, WelfareHallGiftItem::ClaimedMark));
  EXPECT_EQ(item->CellCount(), 3);
  // Also counts the children in the scene: adding the cells again without removing the old ones
  // would give 6 here.
  EXPECT_EQ(
      item->RefData()->GetEngineElementTransform(WelfareHallGiftItem::PictureOrGrid)->ChildCount(),
      3);

  // Another page of the same template reuses the item, with the rewards of its own gift.
  Push(ResponseId::TwoDimensionTable,
       Page({Gift(801, kDescAward, WelfareHallGiftItem::Claimable, 1)}));
  // Compares the objects themselves, so a new row with equal content would fail.
  ASSERT_EQ((*hall->ShownGifts())[0], item);
  StepFrames(1);
  EXPECT_EQ(item->CellCount(), 1);
  // The mark was switched on for gift 701, so a reused row has to clear it for its new gift.
  EXPECT_FALSE(Shows(item, WelfareHallGiftItem::ClaimedMark));
}

TEST_F(WelfareHallViewTest, ANewPageStartsAtItsFirstGiftWhereverThePageBeforeWasScrolled) {
  Ref<WelfareHallView> hall = Open();
  Push(ResponseId::TwoDimensionTable,
       Page({Gift(1, kDescAward, WelfareHallGiftItem::Claimed, 3),
             Gift(2, kDescAward, WelfareHallGiftItem::Claimable, 3),
             Gift(3, kDescAward, WelfareHallGiftItem::Claimable, 3)}));
  StepFrames(1);
  // The scroll view sits above the grid, so it is searched for upwards from there.
  Ref<ui::UIScrollView> scroll = hall->RefData()
                                     ->GetEngineElementSceneObject(WelfareHallView::ListGrid)
                                     ->GetComponentInParent<ui::UIScrollView>();
  ASSERT_TRUE(scroll);
  // Taken before scrolling, as the place a fresh page starts from.
  const glm::dvec3 top = scroll->GetTransform().LocalPosition();
  scroll->MoveRelative({0, 150, 0});
  // Had the list not moved, the last check would pass without proving anything.
  ASSERT_NE(scroll->GetTransform().LocalPosition().y, top.y);

  Push(ResponseId::TwoDimensionTable,
       Page({Gift(11, kDescAward, WelfareHallGiftItem::Claimable, 3),
             Gift(12, kDescAward, WelfareHallGiftItem::Claimable, 3)}));
  StepFrames(1);
  // The same height as at the start, not merely close to it, so the scroll must be set back and
  // not left drifting.
  EXPECT_DOUBLE_EQ(scroll->GetTransform().LocalPosition().y, top.y);
}

// The gifts' list shows whole rows, of either row template: two lie wholly inside the view, the
// third wholly past its foot under the scroll bar.
TEST_F(WelfareHallViewTest, TheListShowsTwoWholeGiftsAndTheThirdPastItsFoot) {
  Ref<WelfareHallView> hall = Open();
  Ref<ui::UIPanel> view = hall->RefData()
                              ->GetEngineElementSceneObject(WelfareHallView::ListGrid)
                              ->GetComponentInParent<ui::UIPanel>();
  ASSERT_TRUE(view);
  // Both templates go through the same hall, so the second round also swaps the rows of the first.
  for (int kind : {kDescAward, kAward}) {
    Push(ResponseId::TwoDimensionTable, Page({Gift(1, kind, WelfareHallGiftItem::Claimable, 3),
                                              Gift(2, kind, WelfareHallGiftItem::Claimable, 2),
                                              Gift(3, kind, WelfareHallGiftItem::Claimable, 3)}));
    StepFrames(3);
    // These pointers belong to the shown gifts and are used before another page can replace them.
    std::vector<engine::Transform*> rows;
    for (const auto& gift : *hall->ShownGifts()) rows.push_back(&gift->GetTransform());
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(vt::testing::WholeRows(*view, rows), 2) << kind;
  }
}

TEST_F(WelfareHallViewTest, AwardSlotsFollowTheNumberOfRewards) {
  Ref<WelfareHallView> hall = Open();
  Push(ResponseId::TwoDimensionTable, Page({Gift(1, kAward, WelfareHallGiftItem::Claimable, 3),
                                            Gift(2, kAward, WelfareHallGiftItem::Claimable, 1)}));
  const auto& items = *hall->ShownGifts();
  ASSERT_EQ(items.size(), 2u);
  Ref<core::IVTRefData> three = items[0]->RefData();
  // Three rewards take slots 31 to 33 with one cell in each, while slot 21 stays empty.
  for (int slot : {31, 32, 33}) EXPECT_EQ(three->GetEngineElementTransform(slot)->ChildCount(), 1);
  EXPECT_EQ(three->GetEngineElementTransform(21)->ChildCount(), 0);
  // One reward has no slots of its own: none is shown.
  EXPECT_EQ(items[1]->CellCount(), 0);
}

TEST_F(WelfareHallViewTest, AFirstGiftOfAnotherLayoutShowsNoGift) {
  Ref<WelfareHallView> hall = Open();
  auto cards = Gift(1, kCard, WelfareHallGiftItem::Claimable, 1);
  cards->SetGift_layout(WelfareHallView::CardsOfGifts);
  Push(ResponseId::TwoDimensionTable, Page({cards}));
  ASSERT_TRUE(hall->ShownGifts());
  // The card layout is also accepted, so its one gift is shown.
  EXPECT_EQ(hall->ShownGifts()->size(), 1u);
  auto odd = Gift(2, kDescAward, WelfareHallGiftItem::Claimable, 1);
  // A layout the view does not show. The gifts then become null, and the card from the page before
  // does not stay.
  odd->SetGift_layout(3);
  Push(ResponseId::TwoDimensionTable, Page({odd}));
  EXPECT_FALSE(hall->ShownGifts());
  // A change before any page of it is shown changes nothing.
  Push(ResponseId::TwoDimensionTable,
       Page({Gift(1, kCard, WelfareHallGiftItem::Claimed, 1)}, WelfareHallView::ChangedGifts));
  // With no shown gifts there is nothing to update, and an answer of changes must not build a page
  // by itself.
  EXPECT_FALSE(hall->ShownGifts());
}

TEST_F(WelfareHallViewTest, ThePageCommandRunsFromTheGoButton) {
  Ref<WelfareHallView> hall = Open();
  // No page has come yet, so there is no command and the press does nothing.
  hall->_OnFunction(WelfareHallView::GotoKey);
  EXPECT_TRUE(Screens().GotoTexts().empty());
  // A page without gifts still carries its own command and text.
  auto page = Page({});
  page->SetGoto_cmd(R"({"Items":[{"Sid":60401}]})");
  page->SetGoto_text("Festival gifts end on the fifteenth day.");
  Push(ResponseId::TwoDimensionTable, page);
  EXPECT_EQ(TextOf(WelfareHallView::GotoTextLabel), "Festival gifts end on the fifteenth day.");
  hall->_OnFunction(WelfareHallView::GotoKey);
  // Exactly one, so the press made before the page arrived was not kept and run later.
  EXPECT_EQ(Screens().GotoTexts().size(), 1u);
}

}  // namespace
}  // namespace vt::welfare
