/*
 * Drives the spending-cards screen through its message traffic: replies of one response type are
 * either pushed by a test or answered from a JSON scenario, and the results are read back from the
 * cards, the labels, the recorded requests and the recorded payments. The fixture holds the state
 * the helpers share, namely the open view and the pay double. Open has to come first, because the
 * helpers that read cards dereference that view. Cards are built over several frames, so tests
 * step frames between a whole-board reply and what they expect of the finished board.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>

#include "core/services/vt_services.h"
#include "engine/scene/scene_object.h"
#include "features/activities/games/consume_card_view.h"
#include "net/request_factory.h"
#include "protocol/activity/consume_card.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/screens/resources_services.h"
#include "ui/toolkit/core/ui_panel.h"
#include "ui/toolkit/core/ui_widget.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::activities {
namespace {

using messages::ActiveInfo;
using messages::RequestId;
using messages::ResponseId;
using messages::VTQ_ActivityActiveRequest;
using messages::VTQ_ActivityActiveResponse;
using View = ConsumeCardView;

// Stands in for the payment service and keeps a record of each recharge, so a test can tell both
// that a purchase was made and what it asked for.
class Pay final : public ui::IPayService {
 public:
  bool IsOpenPay() override { return true; }
  void Recharge(int32_t amount, int32_t goodsId, int32_t shopId) override {
    // The order is amount, goods, shop, the same as the parameters; expectations compare whole
    // triples and depend on it.
    paid.push_back({amount, goodsId, shopId});
  }
  std::vector<std::array<int32_t, 3>> paid;
};

// The spending cards as the HUD opens them, against their scenario; further activities are
// pushed as the server would send them.
class ConsumeCardTest : public vt::testing::FeatureTest {
 protected:
  // The members' own initialisers have run before this body, so the components and the pay double
  // already exist when they are handed over here.
  ConsumeCardTest() {
    View::Describe(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    core::VTServices::Instance()->Register<ui::IPayService>(pay);
    SetText(View::kBoughtText, "bought");
    SetText(View::kBuyText, "buy");
  }
  // The service registry is reached through a process-wide instance and outlives the fixture, so
  // the pay double is taken out again rather than carried into the next test.
  ~ConsumeCardTest() override {
    core::VTServices::Instance()->Register<ui::IPayService>(nullptr);
    vt::testing::PackedComponents::Uninstall();
  }

  // With ask true the scenario answers a request for the whole board, and the cards are there on
  // return. With ask false the screen stays without an answer, for tests that push their own board
  // or need the state before one. The result may be null if the template does not open, hence the
  // ASSERT_TRUE around each call.
  Ref<View> Open(bool ask = true) {
    UseScenario("consume_card_view.json");
    view = RefCast<View>(OpenTemplate(View::kSceneId, vt::testing::PackedTemplate(View::kSceneId),
                                      Row(View::kSceneId, {ResponseId::ActivityActive})));
    if (ask) {
      net::RequestFactory::SendVTQ_ActivityActiveRequest(0, 0, List<int32_t>::Make(), 0);
      AnswerSent();
      // Building is spread over frames, seven cards at a time, so the board needs a few of them
      // before its cards are read.
      StepFrames(4);
    }
    return view;
  }
  // A whole activity of one group whose entries have these thresholds and states.
  void Whole(const std::vector<std::pair<int32_t, int8_t>>& entries, int8_t special,
             const std::string& spent) {
    auto reply = MakePtr<VTQ_ActivityActiveResponse>();
    reply->SetRespType(View::Whole);
    auto group = MakePtr<messages::ActiveList>();
    group->SetType(1);
    group->SetTitle("Spend");
    auto list = List<Ptr<ActiveInfo>>::Make();
    // Ids count up from 1 in the order given, whatever the threshold: {100, 1}, {300, 0}, {100, 0}
    // become entries 1, 2 and 3.
    int32_t id = 1;
    for (auto [degree, state] : entries) {
      auto entry = MakePtr<ActiveInfo>();
      entry->SetActive_id(id++);
      entry->SetActiveDegree(degree);
      entry->SetState(state);
      list.Add(entry);
    }
    group->SetActiveInfoList(list);
    auto groups = List<Ptr<messages::ActiveList>>::Make();
    groups.Add(group);
    reply->SetActiveList(groups);
    reply->SetSpecial_state(special);
    reply->SetConsumeMap(spent);
    Push(ResponseId::ActivityActive, reply);
  }
  // Thresholds in the order the cards stand on the board, one per card, so entries merged into one
  // card show up as a single number.
  std::vector<int32_t> Degrees() {
    std::vector<int32_t> degrees;
    for (const auto& card : view->consumeCardItems) degrees.push_back(card->AwardItemInfo.Degree);
    return degrees;
  }
  bool Blinking(ConsumeCardItem& card) {
    // This samples the tween's alpha at the moment of the call, so the frames that start the blink
    // must have been stepped before it.
    return ui::VTRefDataExtension::GetAlpha(*card.RefData(), ConsumeCardItem::BlinkTween) > 0;
  }
  bool Shown(core::IVTRefData& table, int id) {
    // Looks at the element's own active flag and not its parents', so an element switched on under
    // a hidden parent still counts as shown.
    return table.GetEngineElementSceneObject(id)->ActiveSelf();
  }
  std::vector<Ptr<VTQ_ActivityActiveRequest>> Sent() {
    return Requests<VTQ_ActivityActiveRequest>(RequestId::ActivityActive);
  }

  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
  Ptr<Pay> pay = MakePtr<Pay>();
  Ref<View> view;
};

TEST_F(ConsumeCardTest, CardsGroupByThresholdAndTheReachedAndNextOnesBlink) {
  ASSERT_TRUE(Open(false));
  // Four entries but three thresholds: the first and third both ask for 100 and must share a card,
  // although the 300 entry comes between them.
  Whole({{100, 1}, {300, 0}, {100, 0}, {500, 0}}, View::Blink, "icon_jade#300");
  StepFrames(2);
  ASSERT_EQ(Degrees(), (std::vector<int32_t>{100, 300, 500}));
  EXPECT_EQ(view->consumeCardItems[0]->AwardItemInfo.ActiveInfos.size(), 2u);
  EXPECT_EQ(*ui::VTRefDataExtension::GetText(*view->RefData(), View::AmountLabel), "300");
  // The card is looked up by index on each call, not captured, so the lambda still works after a
  // later reply has replaced the board.
  auto green = [&](int k) {
    auto& card = *view->consumeCardItems[k];
    return ui::VTRefDataExtension::GetColor(*card.RefData(), ConsumeCardItem::DegreeLabel) ==
           ConsumeCardItem::kReachedColour;
  };
  EXPECT_TRUE(green(0));
  // With 300 spent, the threshold of 300 itself counts as reached: equality is enough.
  EXPECT_TRUE(green(1));
  EXPECT_FALSE(green(2));
  // Here 100 and 300 blink as reached and 500 blinks as the next one to reach.
  for (int k = 0; k < 3; ++k) EXPECT_TRUE(Blinking(*view->consumeCardItems[k])) << k;
  // Once bought, only the card to reach blinks; a second whole activity replaces the board.
  Whole({{100, 1}, {300, 0}, {500, 0}, {700, 0}}, View::Bought, "icon_jade#300");
  StepFrames(2);
  ASSERT_EQ(Degrees(), (std::vector<int32_t>{100, 300, 500, 700}));
  const std::vector<bool> blinking = {
      Blinking(*view->consumeCardItems[0]), Blinking(*view->consumeCardItems[1]),
      Blinking(*view->consumeCardItems[2]), Blinking(*view->consumeCardItems[3])};
  // With 300 spent, 500 is the first threshold above it. The reached cards 100 and 300 go quiet,
  // and 700 is not yet next.
  EXPECT_EQ(blinking, (std::vector<bool>{false, false, true, false}));
  // Without "#" nothing counts as reached and the amount stays as it was.
  Whole({{100, 1}}, View::Blink, "300");
  StepFrames(2);
  EXPECT_TRUE(Blinking(*view->consumeCardItems[0])) << "the first unreached card";
  EXPECT_FALSE(green(0));
  EXPECT_EQ(*ui::VTRefDataExtension::GetText(*view->RefData(), View::AmountLabel), "300");
}

TEST_F(ConsumeCardTest, ABoardBuildsSevenCardsAFrameAndBlinksAfterTheLast) {
  ASSERT_TRUE(Open(false));
  std::vector<std::pair<int32_t, int8_t>> entries;
  // Fifteen thresholds, 100 to 1500, take three batches: 7 + 7 + 1.
  for (int k = 1; k <= 15; ++k) entries.push_back({k * 100, 0});
  Whole(entries, View::Blink, "icon_jade#0");
  // The board grows by seven cards a frame; nothing blinks before the last card exists.
  std::vector<size_t> counts = {view->consumeCardItems.size()};
  // The limit of five samples ends the loop if the board stops growing, and the comparison of
  // counts then reports it.
  while (counts.back() < 15 && counts.size() < 5) {
    EXPECT_FALSE(Blinking(*view->consumeCardItems[0]));
    StepFrames(1);
    counts.push_back(view->consumeCardItems.size());
  }
  // Seven with the answer, seven in the frame its delivery runs, the last one a frame later.
  EXPECT_EQ(counts, (std::vector<size_t>{14, 15}));
  StepFrames(1);
  EXPECT_TRUE(Blinking(*view->consumeCardItems[0]));
  // Nothing is spent, so no card is reached and the first one, at 100, is the single next card.
  EXPECT_FALSE(Blinking(*view->consumeCardItems[1]));
}

TEST_F(ConsumeCardTest, ClaimsAskForEntriesNotClaimedAndChangedEntriesUpdateTheirCard) {
  ASSERT_TRUE(Open());
  ASSERT_EQ(Degrees(), (std::vector<int32_t>{100, 300, 500, 1000, 2000}));
  // These references are used again after the claims are answered, which relies on changed entries
  // updating the existing cards instead of rebuilding the board.
  ConsumeCardItem& first = *view->consumeCardItems[0];
  ConsumeCardItem& second = *view->consumeCardItems[1];
  ConsumeCardItem& unreached = *view->consumeCardItems[2];
  // The scenario's first card: one entry claimed, one claimable; the third card is not reached,
  // and still offers its claim, which the server judges.
  EXPECT_TRUE(Shown(*first.RefData(), ConsumeCardItem::ClaimAllButton));
  EXPECT_TRUE(Shown(*unreached.RefData(), ConsumeCardItem::ClaimAllButton));
  first.OnFunction(ConsumeCardItem::ClaimAllKey);
  ASSERT_EQ(Sent().back()->ReqType(), View::ClaimOperation);
  EXPECT_EQ(Sent().back()->Active_ids().Count(), 1) << "the claimed entry is not asked for";
  EXPECT_EQ(Sent().back()->Active_ids()[0], 2);
  const size_t sent = Sent().size();
  // Keys from FirstEntryKey upwards name a card's entries by position. This one points just past
  // the second card's single entry and must send nothing.
  second.OnFunction(ConsumeCardItem::FirstEntryKey + 1);
  EXPECT_EQ(Sent().size(), sent) << "the card has one entry";
  second.OnFunction(ConsumeCardItem::FirstEntryKey);
  ASSERT_EQ(Sent().size(), sent + 1);
  EXPECT_EQ(Sent().back()->Active_ids()[0], 3);
  // Each claim's answer marks its own entry claimed: both cards are done.
  AnswerSent();
  EXPECT_FALSE(Shown(*first.RefData(), ConsumeCardItem::ClaimAllButton));
  EXPECT_FALSE(Shown(*second.RefData(), ConsumeCardItem::ClaimAllButton));
  EXPECT_TRUE(Shown(*second.RefData(), ConsumeCardItem::ClaimedGroupBase));
  EXPECT_FALSE(Shown(*unreached.RefData(), ConsumeCardItem::ClaimedGroupBase));
  // An entry's own key asks for it whatever its state; claim-all asks for every entry of the
  // unreached card.
  first.OnFunction(ConsumeCardItem::FirstEntryKey);
  ASSERT_EQ(Sent().size(), sent + 2);
  EXPECT_EQ(Sent().back()->Active_ids()[0], first.AwardItemInfo.ActiveInfos[0]->Active_id());
  unreached.OnFunction(ConsumeCardItem::ClaimAllKey);
  ASSERT_EQ(Sent().size(), sent + 3);
  const auto& entries = unreached.AwardItemInfo.ActiveInfos;
  ASSERT_EQ(Sent().back()->Active_ids().Count(), static_cast<int>(entries.size()));
  for (size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(Sent().back()->Active_ids()[static_cast<int>(i)], entries[i]->Active_id()) << i;
  }
}

// The claim marks lie over their reward cells in the screen's own panel, not in panels of their
// own that would draw over a tip opened on the screen.
TEST_F(ConsumeCardTest, ClaimMarksDrawOverTheirCellsInTheScreensPanel) {
  ASSERT_TRUE(Open());
  StepFrames(2);
  core::IVTRefData& card = *view->consumeCardItems[0]->RefData();
  // The marks have their own element, whose id is the reward mount's id multiplied by the table
  // factor.
  Ref<engine::SceneObject> marks = card.GetEngineElementSceneObject(
      ConsumeCardItem::RewardMountBase * ConsumeCardItem::kMarkTableFactor);
  Ref<engine::SceneObject> cells =
      card.GetEngineElementSceneObject(ConsumeCardItem::RewardMountBase);
  ASSERT_TRUE(marks && cells);
  // The walk starts at the object itself, so a panel sitting directly on the marks is found before
  // the screen's and fails the comparison.
  auto nearestPanel = [](const engine::Transform& from) {
    for (const engine::Transform* at = &from; at != nullptr; at = at->Parent()) {
      if (Ref<ui::UIPanel> panel = at->Object().GetComponent<ui::UIPanel>()) return panel;
    }
    return Ref<ui::UIPanel>();
  };
  EXPECT_EQ(nearestPanel(marks->GetTransform()), nearestPanel(view->Object().GetTransform()));
  // Starting from the lowest int lets the assertion below tell that no cell widget was found, in
  // which case any mark would pass as higher.
  int highestCell = INT_MIN;
  for (const Ref<ui::UIWidget>& widget : cells->GetComponentsInChildren<ui::UIWidget>(false)) {
    highestCell = std::max(highestCell, widget->depth());
  }
  ASSERT_GT(highestCell, INT_MIN) << "the first card's rewards are shown";
  const auto shownMarks = marks->GetComponentsInChildren<ui::UIWidget>(false);
  ASSERT_FALSE(shownMarks.empty()) << "the first card's entry is claimed";
  for (const Ref<ui::UIWidget>& widget : shownMarks) EXPECT_GT(widget->depth(), highestCell);
  // A claimed cell's tick leaves its count to read: it meets none of the cells' words.
  auto box = [](ui::UIWidget& widget) {
    const auto& at = widget.worldCorners();
    return std::pair{glm::min(glm::vec2(at[0]), glm::vec2(at[2])),
                     glm::max(glm::vec2(at[0]), glm::vec2(at[2]))};
  };
  int ticks = 0;
  for (const Ref<ui::UIWidget>& tick : shownMarks) {
    if (tick->Object().Name() != "claimed_tick") continue;
    ++ticks;
    const auto [lo, hi] = box(*tick);
    for (const Ref<ui::UILabel>& words : cells->GetComponentsInChildren<ui::UILabel>(false)) {
      if (words->text().empty()) continue;
      const auto [wlo, whi] = box(*words);
      // Two boxes overlap when they do so on both axes. The comparisons are strict, so touching
      // edges pass: a tick spanning 0 to 10 and words spanning 10 to 20 do not meet.
      EXPECT_FALSE(lo.x < whi.x && wlo.x < hi.x && lo.y < whi.y && wlo.y < hi.y)
          << "the tick covers \"" << words->text() << "\"";
    }
  }
  // Without a tick the loop above would check nothing and still pass.
  EXPECT_GT(ticks, 0) << "the claimed entry is ticked";
}

// A claim the server does not grant changes nothing: only the entries a claim names are marked.
TEST_F(ConsumeCardTest, TheScenarioGrantsOnlyTheEntriesAClaimNames) {
  ASSERT_TRUE(Open());
  ConsumeCardItem& first = *view->consumeCardItems[0];
  ConsumeCardItem& second = *view->consumeCardItems[1];
  auto ids = List<int32_t>::Make();
  // Entry 4 is neither the first card's claimable entry, 2, nor the second card's, 3, so granting
  // it must leave both buttons in place.
  ids.Add(4);
  net::RequestFactory::SendVTQ_ActivityActiveRequest(View::ClaimOperation, 0, ids, 0);
  AnswerSent();
  EXPECT_TRUE(Shown(*first.RefData(), ConsumeCardItem::ClaimAllButton));
  EXPECT_TRUE(Shown(*second.RefData(), ConsumeCardItem::ClaimAllButton));
  second.OnFunction(ConsumeCardItem::ClaimAllKey);
  AnswerSent();
  EXPECT_TRUE(Shown(*first.RefData(), ConsumeCardItem::ClaimAllButton));
  EXPECT_FALSE(Shown(*second.RefData(), ConsumeCardItem::ClaimAllButton));
}

TEST_F(ConsumeCardTest, ThePurchaseWaitsForItsOfferAndFollowsTheSpecialState) {
  ASSERT_TRUE(Open(false));
  // No reply has arrived yet, so the key has no offer to buy and must not reach the pay service.
  view->_OnFunction(View::PurchaseKey);
  EXPECT_TRUE(pay->paid.empty()) << "no offer yet";
  net::RequestFactory::SendVTQ_ActivityActiveRequest(0, 0, List<int32_t>::Make(), 0);
  AnswerSent();
  StepFrames(4);
  view->_OnFunction(View::PurchaseKey);
  ASSERT_EQ(pay->paid.size(), 1u);
  // Amount, goods and shop all come from the offer in the scenario's answer, in the order Recharge
  // takes them.
  EXPECT_EQ(pay->paid[0], (std::array<int32_t, 3>{648, 8801, 12}));
  core::IVTRefData& table = *view->RefData();
  EXPECT_TRUE(Shown(table, View::SpecialName));
  EXPECT_FALSE(Shown(table, View::SpecialNameBought));
  auto bought = MakePtr<VTQ_ActivityActiveResponse>();
  // A changed reply that carries no entries, just the special state, must be enough to swap the
  // two names, and the swap has to be done by the time Push returns.
  bought->SetRespType(View::Changed);
  bought->SetSpecial_state(View::Bought);
  Push(ResponseId::ActivityActive, bought);
  EXPECT_TRUE(Shown(table, View::SpecialNameBought));
  EXPECT_FALSE(Shown(table, View::SpecialName));
}

}  // namespace
}  // namespace vt::activities
