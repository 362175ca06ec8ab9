/*
 * Drives the general swap screen from its packed template and checks what the player sees and
 * which requests go out. The fixture gives the player four generals and makes the screen's scene
 * openable; a test then opens the screen, hands it candidates and taps its parts or calls its
 * keys. Requests are read back from the feature fixture's record, hints from its `hints` list, and
 * a confirmation is answered straight from the dialog queue. Frames are stepped between most
 * actions and their checks, so that work the screen leaves for a later frame has run.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/components/vt_ref_data_base_extension.h"
#include "features/generals/swap/general_swap_view.h"
#include "features/generals/swap/swap_general_item.h"
#include "net/request_factory.h"
#include "protocol/general/ranking_and_swap.h"
#include "protocol/item/item_detail.h"
#include "protocol/session/confirmation.h"
#include "resources/dialogs/dialog_mgr.h"
#include "support/log_expectations.h"
#include "swap_fixture.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/generals/vt_general_icon_item.h"

namespace vt::generals {
namespace {

using messages::GeneralSwapInfo;
using messages::VTQ_GeneralSwapRequest;
using messages::VTQ_ResourceResponse;
// The question for candidates and the swap itself both travel under this id; their ReqType tells
// them apart.
constexpr auto kSwapRequest = messages::RequestId::GeneralSwap;
constexpr int32_t kZhaoYun = 190001;
constexpr int32_t kGuanYu = 190002;
constexpr int32_t kCaoCao = 190007;
constexpr int32_t kZhugeLiang = 190006;

// An empty `desc` leaves the field unset and makes a candidate free to be taken. A text is the
// reason for the refusal, which the card shows to the player.
Ptr<GeneralSwapInfo> Candidate(int32_t id, const std::string& desc = "") {
  auto info = MakePtr<GeneralSwapInfo>();
  info->SetGeneralId(id);
  if (!desc.empty()) info->SetDesc(desc);
  return info;
}

// Tests here read the top screen through Visible and SwapButtonState, so these two need an open
// swap screen on top.
class GeneralSwapViewTest : public testing::SwapTest {
 protected:
  GeneralSwapViewTest() {
    Openable(GeneralSwapView::kSceneId, [this] {
      OpenTemplate(GeneralSwapView::kSceneId,
                   vt::testing::PackedTemplate(GeneralSwapView::kSceneId));
    });
    // Candidates are matched by id against these records: an id that is not among them, such as
    // 999999 in a later test, gives a card without a general. Stars are the fixture's default 4
    // where no number is given.
    Own({General(kZhaoYun, "Zhao Yun"), General(kGuanYu, "Guan Yu", 5), General(kCaoCao, "Cao Cao"),
         General(kZhugeLiang, "Zhuge Liang", 6)});
  }

  // The screen as the general detail screen opens it for Zhao Yun, for `costs`.
  Ref<GeneralSwapView> Open(GeneralSwapView::Costs costs = GeneralSwapView::Costs::Make()) {
    // The general handed over is a fresh object with the id of the owned record, not the record
    // itself.
    GeneralSwapView::Open(
        {General(kZhaoYun, "Zhao Yun"), std::move(costs), GeneralSwapView::kSceneId});
    // The screen needs a few frames to come up and fill its parts before it is read as the top
    // screen. Each test asserts the returned Ref, which is empty if something else lies on top.
    StepFrames(3);
    return RefCast<GeneralSwapView>(TopScreen());
  }
  // Asks for the candidates and has the server answer with `list`, as the detail screen hands
  // them over.
  void ShowCandidates(std::vector<Ptr<GeneralSwapInfo>> list) {
    // The tap sends the candidates request, which the first test inspects. The list then goes in
    // through the view's static call, so no response has to be pushed.
    Tap(GeneralSwapView::ChooseButton);
    GeneralSwapView::ShowCandidates(GeneralSwapView::Candidates(std::move(list)));
    StepFrames(3);
  }
  // Ids of the active cards, in list order. Inactive cards are skipped, but an active card without
  // a general counts as 0, so it makes a comparison fail instead of vanishing from it.
  static std::vector<int32_t> Shown(const std::vector<Ref<SwapGeneralItem>>& cards) {
    std::vector<int32_t> ids;
    for (const auto& card : cards) {
      if (card && card->Object().ActiveSelf())
        ids.push_back(card->General ? card->General->General_id() : 0);
    }
    return ids;
  }
  bool Visible(int id) {
    return core::VTRefDataBaseExtension::GetVisible(*TopScreen()->RefData(), id, true);
  }
  // A missing trigger reads as Null, which none of the cost cases expects, so the check fails
  // instead of following an empty reference.
  ui::VTUITriggerState SwapButtonState() {
    auto button =
        TopScreen()->RefData()->GetEngineElement<ui::VTUIEventTrigger>(GeneralSwapView::SwapButton);
    return button ? button->State() : ui::VTUITriggerState::Null;
  }
  // Reading does not remove anything: the first test finds the same single request on two calls.
  // TakeRequests is the call that empties the record.
  std::vector<Ptr<VTQ_GeneralSwapRequest>> SwapRequests() {
    return Requests<VTQ_GeneralSwapRequest>(kSwapRequest);
  }
  // The confirmation queued last, answered as the player would.
  void Answer(bool yes) {
    const auto& items = resources::DialogMgr::Instance()->Items();
    // A failed ASSERT returns from this helper alone; the calling test runs on.
    ASSERT_FALSE(items.empty());
    // A Ptr of its own keeps the item alive even if the callback takes it out of the queue.
    Ptr<resources::VTDialogItem> question = items.back();
    ASSERT_TRUE(question->callback);
    question->callback(yes);
    StepFrames(2);
  }

  // The portraits' atlases are not loaded here; the cards ask for them all the same.
  vt::testing::ExpectLoggedError portraits{"Not found cache generalIcon"};
};

TEST_F(GeneralSwapViewTest, CandidatesComeFreeFirstAndOnlyAFreeOneFillsTheRightCard) {
  Ref<GeneralSwapView> screen = Open();
  ASSERT_TRUE(screen && screen->swapGeneral);
  EXPECT_EQ(screen->swapGeneral->General->General_id(), kZhaoYun);
  EXPECT_FALSE(Visible(GeneralSwapView::CandidatePanel));

  ShowCandidates(
      {Candidate(kGuanYu), Candidate(kCaoCao, "In your formation."), Candidate(kZhugeLiang)});
  auto asked = SwapRequests();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0]->ReqType(), GeneralSwapView::CandidatesRequest);
  EXPECT_EQ(asked[0]->Id(), kZhaoYun);
  // No partner is known yet, so the swap id stays 0; the confirmed swap carries the received
  // general there.
  EXPECT_EQ(asked[0]->SwapId(), 0);
  EXPECT_TRUE(Visible(GeneralSwapView::CandidatePanel));
  // The list came in as 190002, 190007, 190006. The two free ones keep their order, and 190007,
  // which carries a reason, moves behind them.
  EXPECT_EQ(Shown(screen->_listItems), (std::vector<int32_t>{kGuanYu, kZhugeLiang, kCaoCao}));

  // The refused one says why and cannot be taken.
  Ref<SwapGeneralItem> refused = screen->_listItems[2];
  EXPECT_EQ(*ui::VTRefDataExtension::GetText(*refused->RefData(), SwapGeneralItem::ReasonText),
            "In your formation.");
  EXPECT_FALSE(core::VTRefDataBaseExtension::GetVisible(*refused->RefData(),
                                                        SwapGeneralItem::FirstDetail, true));
  // It lies below the panel's fold, where a click comes once the panel is scrolled.
  refused->OnFunction();
  StepFrames(2);
  EXPECT_EQ(hints, std::vector<std::string>{"This general cannot be chosen."});
  // The refusal must leave the right card empty, or the swap button would have a partner to offer.
  EXPECT_FALSE(screen->swapPartner);

  Ref<SwapGeneralItem> guanYu = screen->_listItems[0];
  TapObject(guanYu->Object());
  StepFrames(2);
  ASSERT_TRUE(screen->swapPartner && screen->swapPartner->General);
  EXPECT_EQ(screen->swapPartner->General->General_id(), kGuanYu);
  EXPECT_FALSE(Visible(GeneralSwapView::Placeholder));
  EXPECT_FALSE(Visible(GeneralSwapView::ChooseHint));
  // Sprite names are numbers written as text, hence the std::to_string around the frame constants
  // below.
  auto frameOf = [](const Ref<SwapGeneralItem>& card) {
    return *ui::VTRefDataExtension::GetSpriteName(*card->RefData(), SwapGeneralItem::Frame);
  };
  EXPECT_EQ(frameOf(guanYu), std::to_string(GeneralSwapView::kChosenFrame));
  // Choosing a card reframes that card alone; the other free one keeps the candidate frame.
  EXPECT_EQ(frameOf(screen->_listItems[1]), std::to_string(GeneralSwapView::kCandidateFrame));

  // While the panel is open the candidates are not asked for again.
  screen->OnFunction(GeneralSwapView::CandidatesKey);
  // The earlier request is still in the record, so a second question would make this 2.
  EXPECT_EQ(SwapRequests().size(), 1u);
}

TEST_F(GeneralSwapViewTest, TheSwapIsSentOnlyOnceConfirmedAndThenTheScreenCloses) {
  Ref<GeneralSwapView> screen = Open();
  ASSERT_TRUE(screen);
  // The questions stay queued, where the test answers them (no dialog host shows them here).
  resources::DialogMgr::Instance()->SetPriority(resources::DialogMgr::kPoppingPriority);
  // Without a general received there is nothing to confirm: the player is told what to choose.
  screen->OnFunction(GeneralSwapView::SwapKey);
  EXPECT_TRUE(resources::DialogMgr::Instance()->Items().empty());
  StepFrames(2);
  EXPECT_EQ(hints, std::vector<std::string>{"Choose a general to receive first."});

  ShowCandidates({Candidate(kGuanYu)});
  TapObject(screen->_listItems[0]->Object());
  StepFrames(2);
  // Drops the candidates request, so that the emptiness check after the refusal sees nothing but
  // what the swap button caused.
  TakeRequests();
  Tap(GeneralSwapView::SwapButton);
  StepFrames(2);
  const auto& items = resources::DialogMgr::Instance()->Items();
  ASSERT_FALSE(items.empty());
  auto question = PtrCast<messages::ConfirmmationResponse>(items.back()->data);
  ASSERT_TRUE(question);
  // The fixture's text 7075 is filled with the given general first and the received one second.
  EXPECT_EQ(question->Content().Str(), "Give Zhao Yun for Guan Yu?");

  // A refusal sends nothing and keeps both the screen and the chosen partner: the next SwapKey
  // asks again without a new choice.
  Answer(false);
  EXPECT_TRUE(TakeRequests().empty());
  ASSERT_TRUE(screen);

  screen->OnFunction(GeneralSwapView::SwapKey);
  Answer(true);
  auto sent = SwapRequests();
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.back()->ReqType(), GeneralSwapView::SwapRequest);
  EXPECT_EQ(sent.back()->Id(), kZhaoYun);
  EXPECT_EQ(sent.back()->SwapId(), kGuanYu);
  // No answer is pushed from the server here: the confirmed request is enough to close the screen.
  // A Ref turns false once its object is destroyed, which the last check relies on.
  Step();
  EXPECT_FALSE(screen);
}

TEST_F(GeneralSwapViewTest, TheSwapButtonWaitsUntilEveryCostIsCovered) {
  // One cost of `num` pieces of item 1003. Neither the test nor its fixture puts that item in the
  // player's bag, so a cost of 5 is short.
  auto cost = [](int32_t num) {
    auto detail = MakePtr<messages::VTQ_ItemDetailResponse>();
    detail->SetItemId(1003);
    detail->SetGoodsName("Jade Disc");
    detail->SetIconID(1003);
    auto jade = MakePtr<VTQ_ResourceResponse>();
    jade->SetType(0);
    jade->SetResource("Jade Disc");
    jade->SetResource_id(1003);
    jade->SetIcon(1003);
    jade->SetNum(num);
    jade->SetItemDetail(detail);
    return GeneralSwapView::Costs{jade};
  };
  struct Case {
    const char* what;
    GeneralSwapView::Costs costs;
    ui::VTUITriggerState state;
  };
  // Costs::Make() is an empty list and Costs() no list at all. Both mean a free swap and must
  // leave the button Normal.
  for (const Case& c : {Case{"free", GeneralSwapView::Costs::Make(), ui::VTUITriggerState::Normal},
                        Case{"no list", GeneralSwapView::Costs(), ui::VTUITriggerState::Normal},
                        Case{"short", cost(5), ui::VTUITriggerState::ShowButDisable}}) {
    SCOPED_TRACE(c.what);
    Ref<GeneralSwapView> screen = Open(c.costs);
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->control);
    EXPECT_EQ(SwapButtonState(), c.state);
    // Each case leaves its screen before the next one opens, because SwapButtonState reads
    // whichever screen is on top.
    screen->OnBack();
    StepFrames(2);
  }
}

// A candidate of a general the player holds no record of: the card that showed another general
// before shows nothing of it, says it cannot be chosen and is not taken.
TEST_F(GeneralSwapViewTest, AnUnknownCandidateShowsNoEarlierGeneralAndCannotBeChosen) {
  Ref<GeneralSwapView> screen = Open();
  ASSERT_TRUE(screen);
  screen->SetListViewData(GeneralSwapView::Candidates{Candidate(kGuanYu)});
  StepFrames(3);
  ASSERT_EQ(Shown(screen->_listItems), std::vector<int32_t>{kGuanYu});
  // The id belongs to none of the four owned generals, so the refilled card finds no record and
  // has to clear what Guan Yu left on it.
  screen->SetListViewData(GeneralSwapView::Candidates{Candidate(999999)});
  StepFrames(3);
  Ref<SwapGeneralItem> card = screen->_listItems[0];
  EXPECT_FALSE(card->General);
  auto table = card->RefData();
  EXPECT_EQ(*ui::VTRefDataExtension::GetText(*table, SwapGeneralItem::CategoryText), "");
  // A missing icon passes as well as a hidden one; what counts is that no earlier portrait stays
  // in view.
  EXPECT_FALSE(card->iconItem && card->iconItem->Object().ActiveSelf());
  EXPECT_EQ(*ui::VTRefDataExtension::GetText(*table, SwapGeneralItem::ReasonText),
            "This general cannot be chosen.");
  TapObject(card->Object());
  StepFrames(2);
  EXPECT_EQ(hints.size(), 1u);
  EXPECT_FALSE(screen->swapPartner);
}

TEST_F(GeneralSwapViewTest, ACardShowsStarsMedalCategoryAndMastery) {
  Ref<GeneralSwapView> screen = Open();
  ASSERT_TRUE(screen && screen->swapGeneral);
  Ref<SwapGeneralItem> card = screen->swapGeneral;
  struct Case {
    int32_t stars;
    int32_t medal;
    int32_t tierSprite;
    int lit;
    const char* medalText;
  };
  // Five stars make a tier, and the fixture's sprite for a tier is 9400 plus its number. So 10
  // stars fill tier 2 (9402, five lit), 11 begin tier 3 (9403, one lit) and 3 lie in tier 1 (9401,
  // three lit). A medal of -1 reads as "none", while 0 is shown as a level.
  for (const Case& c :
       {Case{10, -1, 9402, 5, "none"}, Case{11, 2, 9403, 1, "2 ★"}, Case{3, 0, 9401, 3, "0 ★"}}) {
    SCOPED_TRACE(c.stars);
    auto general = General(kZhaoYun, "Zhao Yun", c.stars, c.medal);
    auto mastery = MakePtr<messages::UpdateGeneralAttributeResponse>();
    mastery->SetAttribute_id(SwapGeneralItem::kMasteryAttribute);
    mastery->SetAttribute_value(7);
    general->SetAttributeList({mastery});
    // The same card is filled anew for each case, so going from five lit stars to one also proves
    // that old stars are put out.
    card->Init(general);
    auto table = card->RefData();
    for (int i = 0; i < 5; ++i) {
      // A lit star's sprite lies 50 above the unlit one of its tier: with 11 stars, star 0 is 9453
      // and stars 1 to 4 are 9403.
      const int32_t expected = c.tierSprite + (i < c.lit ? 50 : 0);
      EXPECT_EQ(*ui::VTRefDataExtension::GetSpriteName(*table, SwapGeneralItem::FirstStar + i),
                std::to_string(expected))
          << "star " << i;
    }
    EXPECT_EQ(*ui::VTRefDataExtension::GetText(*table, SwapGeneralItem::MedalText), c.medalText);
    // Category 2 is "Cavalry" in the fixture's table, and its level 3 fills "Lv.{0}".
    EXPECT_EQ(*ui::VTRefDataExtension::GetText(*table, SwapGeneralItem::CategoryText),
              "Cavalry Lv.3");
    EXPECT_EQ(*ui::VTRefDataExtension::GetText(*table, SwapGeneralItem::MasteryText), "Lv.7");
  }
  // The given card has no action: a click only says it cannot be chosen.
  TapObject(card->Object());
  StepFrames(2);
  EXPECT_EQ(hints.size(), 1u);
}

TEST_F(GeneralSwapViewTest, AChildGeneralShowsOnTheChildIconAlone) {
  Ref<GeneralSwapView> screen = Open();
  ASSERT_TRUE(screen && screen->swapGeneral);
  Ref<SwapGeneralItem> card = screen->swapGeneral;
  // The icon card is a loaded part; without it the check of its active state below would follow an
  // empty reference.
  ASSERT_TRUE(card->iconItem);
  auto child = General(190101, "Zhao Tong");
  child->SetGeneralType(SwapGeneralItem::kChildGeneral);
  card->Init(child);
  EXPECT_FALSE(card->iconItem->Object().ActiveSelf());
  EXPECT_TRUE(
      core::VTRefDataBaseExtension::GetVisible(*card->RefData(), SwapGeneralItem::ChildIcon, true));
}

TEST_F(GeneralSwapViewTest, TheChildrenScreensOpenTheirOwnSceneOfIt) {
  // The fixture makes just the ordinary scene openable, so the children's scene has to be added
  // before Open names it.
  Openable(GeneralSwapView::kChildSceneId, [this] {
    OpenTemplate(GeneralSwapView::kChildSceneId,
                 vt::testing::PackedTemplate(GeneralSwapView::kChildSceneId));
  });
  auto child = General(190101, "Zhao Tong");
  child->SetGeneralType(SwapGeneralItem::kChildGeneral);
  // The last field picks the scene. The view class is the same for both scenes, which is why the
  // cast of the top screen below still holds.
  GeneralSwapView::Open({child, GeneralSwapView::Costs::Make(), GeneralSwapView::kChildSceneId});
  StepFrames(3);
  EXPECT_EQ(openableScreens->loads.back(), GeneralSwapView::kChildSceneId);
  auto screen = RefCast<GeneralSwapView>(TopScreen());
  ASSERT_TRUE(screen && screen->swapGeneral && screen->swapGeneral->General);
  EXPECT_EQ(screen->swapGeneral->General->General_id(), 190101);
  Tap(GeneralSwapView::ChooseButton);
  auto asked = SwapRequests();
  ASSERT_EQ(asked.size(), 1u);
  // The request must carry the general the screen was opened for, here the child and not one of
  // the owned four.
  EXPECT_EQ(asked[0]->Id(), 190101);
}

}  // namespace
}  // namespace vt::generals
