/*
 * Plays the card-turning board against scripted replies and checks flips, linked cards,
 * refreshing, buying turns and the countdown. Open loads the scenario, opens the view and answers
 * a first list request. After that a test either taps and calls Answer, which takes the request
 * through the scenario, or calls Reply to push a response that no tap asked for. The view treats
 * the two differently, so the choice between them is part of what a test says. Results are read
 * from the sent requests, the hints, the view's fields and the state of its controls.
 */
#include <gtest/gtest.h>

#include "app/utils/utils.h"
#include "engine/input/collider.h"
#include "engine/scene/scene_object.h"
#include "features/activities/games/turn_card_view.h"
#include "net/request_factory.h"
#include "protocol/activity/linkup.h"
#include "support/feature_test.h"
#include "support/log_expectations.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_new_tag_view.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/shop/shop_input_panel.h"

namespace vt::activities {
namespace {

using messages::LinkupInfo;
using messages::RequestId;
using messages::ResponseId;
using messages::VTQ_ActivityLinkupRequest;
using messages::VTQ_ActivityLinkupResponse;
using View = TurnCardView;

// The board as the HUD opens it, against its scenario: twelve cards face down, three turns, one
// free refresh, the peach to find.
class TurnCardTest : public vt::testing::FeatureTest {
 protected:
  TurnCardTest() {
    View::Describe(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    SetText(View::kTurnedText, "turned");
    SetText(View::kNoTurnsText, "no turns");
    SetText(View::kPanelPriceText, "Price: {0}");
    SetText(View::kPanelMostText, "{0}");
    SetText(View::kCountdownText, "{0}");
  }
  ~TurnCardTest() override { vt::testing::PackedComponents::Uninstall(); }

  // The scenario must be chosen before the request goes out, and the view opened with
  // ActivityLinkup in its row before the answer comes in. The cards exist once Answer has
  // returned.
  Ref<View> Open() {
    UseScenario("turn_card_view.json");
    view = RefCast<View>(OpenTemplate(View::kSceneId, vt::testing::PackedTemplate(View::kSceneId),
                                      Row(View::kSceneId, {ResponseId::ActivityLinkup})));
    net::RequestFactory::SendVTQ_ActivityLinkupRequest(0, 0, 0, 0);
    Answer();
    return view;
  }
  // The extra frames let the view act on the answer before a test looks at it.
  void Answer() {
    AnswerSent();
    StepFrames(3);
  }
  void Play(double seconds) {
    for (double t = 0; t < seconds; t += 0.05) Step(0.05);
  }
  // Pushes a response without a request before it. The fill callback sets just the fields under
  // test, so the others stay unset and the view keeps what it had for them.
  void Reply(std::function<void(VTQ_ActivityLinkupResponse&)> fill) {
    auto reply = MakePtr<VTQ_ActivityLinkupResponse>();
    reply->SetRespType(1);
    fill(*reply);
    Push(ResponseId::ActivityLinkup, reply);
  }
  std::vector<Ptr<VTQ_ActivityLinkupRequest>> Sent() {
    return Requests<VTQ_ActivityLinkupRequest>(RequestId::ActivityLinkup);
  }
  bool Playing(TurnCardItem& card, int timeline) {
    return ui::VTRefDataExtension::IsPlayingAnimation(*card.RefData(), timeline);
  }
  // A card takes taps through the collider on its picture, so a disabled collider is how a blocked
  // board shows.
  bool Tappable(TurnCardItem& card) {
    return card.RefData()
        ->GetEngineElementSceneObject(TurnCardItem::Picture)
        ->GetComponent<engine::BoxCollider>()
        ->Enabled();
  }
  // The horizontal scale of the picture: 1 is a card seen in full, and a value near 0 is a card
  // turned edge-on.
  float Width(TurnCardItem& card) {
    return card.RefData()
        ->GetEngineElementSceneObject(TurnCardItem::Picture)
        ->GetTransform()
        .LocalScale()
        .x;
  }
  // Gives 0 when the button or its dot is missing or the dot is inactive, so a test can compare
  // one number for both "no dot" and "no count".
  int Dot() {
    auto button = view->RefData()->GetEngineElement<ui::VTUIEventTrigger>(View::RefreshButton);
    Ref<ui::VTNewTagView> dot = button ? button->GetVTNewTagView() : nullptr;
    return dot && dot->Object().ActiveSelf() ? dot->TagNum() : 0;
  }
  // Builds new records from the ids instead of changing the held ones, so the board becomes fully
  // turned through the reply and not behind the view's back.
  void TurnAll() {
    auto all = vt::List<Ptr<LinkupInfo>>::Make();
    for (const Ptr<LinkupInfo>& kept : view->linkupInfos) {
      auto turned = MakePtr<LinkupInfo>();
      turned->SetId(kept->Id());
      turned->SetState(TurnCardItem::Turned);
      turned->SetImage(6907953);
      all.Add(turned);
    }
    Reply([&](VTQ_ActivityLinkupResponse& r) { r.SetLinkuplist(all); });
  }

  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
  Ref<View> view;
};

TEST_F(TurnCardTest, AFlipOpensLuckyOnTheTargetPlainOtherwiseAndLinksShineAfter) {
  ASSERT_TRUE(Open());
  ASSERT_EQ(view->turnCardItems.size(), 12u);
  // Card ids start at 1 while the list starts at 0, so the card at index 4 is sent as id 5.
  TurnCardItem& peach = *view->turnCardItems[4];
  TurnCardItem& plain = *view->turnCardItems[0];
  EXPECT_TRUE(Tappable(peach));
  peach.OnFunction();
  EXPECT_FALSE(Tappable(plain)) << "the board waits for the reveal";
  EXPECT_EQ(Sent().back()->ReqType(), View::FlipOperation);
  EXPECT_EQ(Sent().back()->Id(), 5);
  Answer();
  EXPECT_TRUE(Playing(peach, TurnCardItem::LuckyFlip));
  EXPECT_TRUE(Tappable(plain));
  plain.OnFunction();
  Answer();
  EXPECT_TRUE(Playing(plain, TurnCardItem::PlainFlip));
  EXPECT_FALSE(Playing(plain, TurnCardItem::LuckyFlip));
  // Two cards linked: the tapped one opens, then both linked cards shine.
  TurnCardItem& seventh = *view->turnCardItems[6];
  TurnCardItem& eighth = *view->turnCardItems[7];
  seventh.OnFunction();
  Answer();
  EXPECT_TRUE(Playing(seventh, TurnCardItem::LuckyFlip));
  EXPECT_FALSE(Playing(eighth, TurnCardItem::LinkEffect));
  // The shine follows the flip after a delay; the check just before this shows it has not begun at
  // once.
  Play(0.45);
  EXPECT_TRUE(Playing(eighth, TurnCardItem::LinkEffect));
  EXPECT_TRUE(Tappable(eighth));
  // A turned card only says so; with no turns left no flip is asked for.
  const size_t sent = Sent().size();
  peach.OnFunction();
  EXPECT_EQ(hints.back(), "turned");
  // Sets the turns to zero while this card is still face down, so the refusal comes from the count
  // of turns and not from the state of the card.
  Reply([](VTQ_ActivityLinkupResponse& r) { r.SetTurnCard_times(0); });
  view->turnCardItems[11]->OnFunction();
  EXPECT_EQ(hints.back(), "no turns");
  EXPECT_EQ(Sent().size(), sent);
}

// A link the server sends of itself, after a turn was answered, only updates the held cards: the
// card turned earlier does not open again and nothing shines.
TEST_F(TurnCardTest, ALinkNoClickCausedOpensNoCard) {
  ASSERT_TRUE(Open());
  TurnCardItem& plain = *view->turnCardItems[0];
  plain.OnFunction();
  Answer();
  Play(1.0);
  auto linked = vt::List<Ptr<LinkupInfo>>::Make();
  // Ids 10 and 11 are the cards at index 9 and 10, which no tap in this test has touched.
  for (int32_t id : {10, 11}) {
    auto card = MakePtr<LinkupInfo>();
    card->SetId(id);
    card->SetState(TurnCardItem::Turned);
    card->SetImage(6907953);
    linked.Add(card);
  }
  Reply([&](VTQ_ActivityLinkupResponse& r) { r.SetLinkuplist(linked); });
  StepFrames(2);
  EXPECT_FALSE(Playing(plain, TurnCardItem::LuckyFlip));
  // The same wait after which a tapped link does shine, so a shine started by mistake would be
  // seen by now.
  Play(0.45);
  EXPECT_FALSE(Playing(*view->turnCardItems[9], TurnCardItem::LinkEffect));
  EXPECT_TRUE(Tappable(*view->turnCardItems[1])) << "the board stays open to taps";
}

TEST_F(TurnCardTest, RefreshAsksWhileCardsAreDownAndItsDotWaitsForAFullyTurnedBoard) {
  // The fixture has no dialog host: the refresh question is queued, and its host's load fails.
  vt::testing::ExpectLoggedError noHost("50002");
  ASSERT_TRUE(Open());
  EXPECT_EQ(Dot(), 0);
  const size_t sent = Sent().size();
  view->_OnFunction(View::RefreshKey);
  EXPECT_EQ(Sent().size(), sent) << "face-down cards left: the refresh asks first";
  TurnAll();
  // With no card left face down, the dot shows the one free refresh.
  EXPECT_EQ(Dot(), 1);
  view->_OnFunction(View::RefreshKey);
  ASSERT_EQ(Sent().size(), sent + 1);
  EXPECT_EQ(Sent().back()->ReqType(), View::RefreshOperation);
  EXPECT_FALSE(view->linkupInfos) << "the next list builds the board again";
  Answer();
  ASSERT_TRUE(view->linkupInfos);
  Play(1.0);
  for (const Ref<TurnCardItem>& card : view->turnCardItems) {
    EXPECT_FLOAT_EQ(Width(*card), 1.0f) << "the new board is seen, not left edge-on";
  }
  EXPECT_EQ(view->_refreshCount, 0);
  EXPECT_EQ(Dot(), 0);
  // Without free refreshes the request is all: the board stays until the answer.
  view->_OnFunction(View::RefreshKey);
  EXPECT_EQ(Sent().back()->ReqType(), View::RefreshOperation);
  EXPECT_TRUE(view->linkupInfos);
}

TEST_F(TurnCardTest, TheBuyPanelTakesOneToTheLimitAndShowsTheStock) {
  ASSERT_TRUE(Open());
  EXPECT_EQ(view->_resIcon, 2002);
  EXPECT_EQ(view->_mineIntegral, "You hold 340 ingots");
  // The text is split at the '#': 12 becomes the icon and 340 the count.
  Reply([](VTQ_ActivityLinkupResponse& r) { r.SetAll_response("12#340"); });
  EXPECT_EQ(view->_resIcon, 12);
  // Without a '#' there is nothing to take apart, and both the icon and the count stay as they
  // were.
  Reply([](VTQ_ActivityLinkupResponse& r) { r.SetAll_response("nothing to split"); });
  EXPECT_EQ(view->_resIcon, 12);
  EXPECT_EQ(view->_mineIntegral, "340");
  // An icon part that is no number leaves the stock without an icon, its count still shown.
  Reply([](VTQ_ActivityLinkupResponse& r) { r.SetAll_response("ingots#360"); });
  EXPECT_EQ(view->_resIcon, 0);
  EXPECT_EQ(view->_mineIntegral, "360");
  Reply([](VTQ_ActivityLinkupResponse& r) { r.SetAll_response("12#340"); });
  view->_OnFunction(View::BuyKey);
  StepFrames(2);
  Ref<ui::ShopInputPanel> panel = view->Object().GetComponentInChildren<ui::ShopInputPanel>();
  ASSERT_TRUE(panel);
  auto text = [&](int id) { return *ui::VTRefDataExtension::GetText(*panel->RefData(), id); };
  EXPECT_EQ(text(View::PanelStock), "340");
  EXPECT_EQ(text(View::PanelMost), "5");
  EXPECT_EQ(text(View::PanelPrice), "Price: Ingotsx0");
  // The number starts at 0 and Minus does not take it below that.
  panel->OnFunction(ui::ShopInputPanel::MinusKey);
  EXPECT_EQ(panel->numberValue, 0);
  // Seven presses against a limit of 5 stop at 5. The price follows the number at 20 each, so 5
  // turns cost 100.
  for (int i = 0; i < 7; ++i) panel->OnFunction(ui::ShopInputPanel::PlusKey);
  EXPECT_EQ(panel->numberValue, 5);
  EXPECT_EQ(text(View::PanelPrice), "Price: Ingotsx100");
  // Typed numbers are accepted from 1 up to the limit: 0 and 6 are refused, although the buttons
  // can rest at 0.
  EXPECT_FALSE(panel->InputCallBack(0));
  EXPECT_FALSE(panel->InputCallBack(6));
  EXPECT_TRUE(panel->InputCallBack(1));
  panel->OnFunction(ui::ShopInputPanel::BuyKey);
  EXPECT_EQ(Sent().back()->ReqType(), View::BuyOperation);
  EXPECT_EQ(Sent().back()->Num(), 5);
  Answer();
  EXPECT_EQ(view->_turnNum, 8) << "the three turns held and the five bought";
  // This value in place of a limit takes the buy button away.
  Reply([](VTQ_ActivityLinkupResponse& r) { r.SetCan_buy_num(View::kNoBuying); });
  EXPECT_FALSE(view->RefData()->GetEngineElementSceneObject(View::BuyButton)->ActiveSelf());
}

TEST_F(TurnCardTest, ALaterDurationRestartsTheOneCountdown) {
  ASSERT_TRUE(Open());
  Reply([](VTQ_ActivityLinkupResponse& r) { r.SetDuration(100); });
  Reply([](VTQ_ActivityLinkupResponse& r) { r.SetDuration(50); });
  // Three seconds from 50 leave about 47, inside the accepted 45 to 47. Two countdowns running
  // together would leave about 44 and fail.
  Play(3.0);
  // One countdown: three more seconds down from 50, not six.
  EXPECT_NEAR(view->_time, 46, 1);
  // A time already out still replaces the label's text rather than leave the old time there.
  Reply([](VTQ_ActivityLinkupResponse& r) { r.SetDuration(0); });
  EXPECT_EQ(*ui::VTRefDataExtension::GetText(*view->RefData(), View::CountdownLabel),
            app::Utils::GetTimeResidue(0, false));
}

}  // namespace
}  // namespace vt::activities
