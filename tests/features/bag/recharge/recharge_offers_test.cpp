/*
 * Tests the screens that offer something around recharging: the three recharge rewards, the
 * privilege and welfare cards, the choice of a lent general and the quest shop. Most tests open a
 * screen from its packed template with Open(), push the record the server would send, step the
 * engine and then read labels, button states and requests. Payments, sounds and, where needed,
 * loaded figures go to test objects put into the service registry, so their calls can be counted
 * and their timing held. That registry is global, so what a test or the fixture registers there
 * has to be considered when the screen is used afterwards.
 */
#include <gtest/gtest.h>
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/toolkit/core/ui_widget.h"

#include <algorithm>
#include <array>
#include <climits>
#include <utility>
#include <vector>

#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "core/services/vt_services.h"
#include "features/bag/bag_install.h"
#include "features/bag/recharge/first_recharge_view.h"
#include "features/bag/recharge/pay_gain_general_view.h"
#include "features/bag/recharge/privilege_card_view.h"
#include "features/bag/recharge/recharge_quest_shop_view.h"
#include "features/bag/recharge/welfare_card_view.h"
#include "protocol/activity/activity_quest.h"
#include "protocol/activity/quest.h"
#include "protocol/dungeon/dungeon_city.h"
#include "protocol/general/general.h"
#include "protocol/item/privilege_card.h"
#include "protocol/item/recharge_general.h"
#include "protocol/item/recharge_gift.h"
#include "protocol/item/resource.h"
#include "protocol/item/vip_recharge.h"
#include "protocol/message_ids.h"
#include "protocol/runtime/records.h"
#include "protocol/session/function_notice.h"
#include "support/feature_test.h"
#include "support/log_expectations.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/activity/operation_concrete_activity_item.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/framework/screens/resources_services.h"
#include "ui/toolkit/core/ui_sprite.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::bag {
namespace {

using messages::RequestId;
using messages::ResponseId;
using messages::VTQ_FirstChargeRequest;
using messages::VTQ_FirstChargeResponse;
using messages::VTQ_PrivilegeCardResponse;
using messages::VTQ_ResourceResponse;

// Keeps what each purchase asked for and charges nothing; the entries hold amount, goods id and
// shop id in that order.
class KeptPay final : public ui::IPayService {
 public:
  bool IsOpenPay() override { return true; }
  void Recharge(int32_t amount, int32_t goodsId, int32_t shopId) override {
    asked.push_back({amount, goodsId, shopId});
  }
  std::vector<std::array<int32_t, 3>> asked;
};

// A list with a single jade reward. Tests that look at only the first cell under a mount rely on
// there being just one.
List<Ptr<VTQ_ResourceResponse>> Jade(int32_t num) {
  auto reward = MakePtr<VTQ_ResourceResponse>();
  reward->SetType(2);
  reward->SetResource("Jade");
  reward->SetIcon(1003);
  reward->SetNum(num);
  return {reward};
}

// Remembers what was played; a sound plays until the test says it has ended.
class HeardAudio final : public ui::IAudioCtrl {
 public:
  // Sounds are told apart by id and type together, so the same id played as another type does not
  // count as playing.
  bool IsPlaying(int32_t audioId, int audioType) override {
    return std::find(playing.begin(), playing.end(), std::pair{audioId, audioType}) !=
           playing.end();
  }
  // Each start goes into both lists. Nothing here takes an entry out of `playing`, so a sound goes
  // on until a test clears it.
  void Play(int32_t audioId, int audioType, bool, bool) override {
    playing.emplace_back(audioId, audioType);
    played.emplace_back(audioId, audioType);
  }
  // How often `audioId` was started (a tap's click sound is heard here too).
  long Plays(int32_t audioId, int audioType) const {
    return std::count(played.begin(), played.end(), std::pair{audioId, audioType});
  }
  // The sounds still going on, which a test clears to let them end.
  std::vector<std::pair<int32_t, int>> playing;
  // Every start since the object was made; it is not shortened when a sound ends, so Plays() can
  // count repeats.
  std::vector<std::pair<int32_t, int>> played;
};

class RechargeOffersTest : public vt::testing::FeatureTest {
 protected:
  RechargeOffersTest() {
    Install(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    core::VTServices::Instance()->Register<ui::IPayService>(pay);
    // Three different texts, one for each state, let a test tell from the label alone which state
    // the button is in.
    SetText(FirstRechargeView::kRechargeText, "Recharge");
    SetText(FirstRechargeView::kClaimText, "Claim");
    SetText(FirstRechargeView::kClaimedText, "Claimed");
  }
  ~RechargeOffersTest() override {
    core::VTServices::Instance()->Register<ui::IPayService>(nullptr);
    vt::testing::PackedComponents::Uninstall();
  }
  // Opens the packed template of a scene whose row names the single response given. It returns the
  // common base type, so callers cast to the view they expect and check the result.
  Ref<ui::VTSceneViewerCore> Open(int sceneId, ResponseId answer) {
    SetRow(Row(sceneId, {answer}));
    return OpenTemplate(sceneId, vt::testing::PackedTemplate(sceneId));
  }
  // Pushes a recharge reward record with the fixed id 7, which the claim request must carry back,
  // and steps once. `cmd` is the text that leads to the recharge.
  void Offer(int8_t respType, int8_t state, const char* cmd = "") {
    auto record = MakePtr<VTQ_FirstChargeResponse>();
    record->SetRespType(respType);
    record->SetId(7);
    record->SetState(state);
    record->SetCmd(cmd);
    // Only an offer brings the two reward lists; a record of another type leaves them unset, as a
    // mere change of state does.
    if (respType == FirstRechargeView::Offer) {
      record->SetAwards(Jade(200));
      record->SetAwards2(Jade(50));
    }
    Push(ResponseId::FirstCharge, record);
    Step();
  }
  // The label is looked for among inactive children too. A missing button or label gives an empty
  // string, so a comparison fails with a readable message and does not crash.
  std::string ButtonText() {
    auto button =
        TopScreen()->RefData()->GetEngineElementSceneObject(FirstRechargeView::ActionButton);
    Ref<ui::UILabel> label = button ? button->GetComponentInChildren<ui::UILabel>(true) : nullptr;
    return label ? label->text() : std::string();
  }
  // Reads the button of whichever screen is on top, so a screen opened earlier must be closed
  // first. The button has to exist.
  ui::VTUITriggerState ButtonState(int id) {
    return TopScreen()->RefData()->GetEngineElement<ui::VTUIEventTrigger>(id)->State();
  }

  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
  Ptr<KeptPay> pay = MakePtr<KeptPay>();
};

TEST_F(RechargeOffersTest, EachRechargeRewardLabelsItsButtonByStateAndKeepsItsListsOnAStateRecord) {
  // The three scenes are driven through the same base class, so one set of constants for buttons
  // and states serves them all.
  for (int sceneId :
       {FirstRechargeView::kSceneId, SecondRechargeView::kSceneId, ThirdRechargeView::kSceneId}) {
    Ref<FirstRechargeView> view =
        RefCast<FirstRechargeView>(Open(sceneId, ResponseId::FirstCharge));
    ASSERT_TRUE(view) << sceneId;
    EXPECT_EQ(view->tabPadding, glm::vec2(12, 0));
    Offer(FirstRechargeView::Offer, FirstRechargeView::NotClaimable);
    EXPECT_EQ(ButtonText(), "Recharge");
    EXPECT_EQ(ButtonState(FirstRechargeView::ActionButton), ui::VTUITriggerState::Normal);
    // Without a way to the recharge the button does nothing.
    Tap(FirstRechargeView::ActionButton);
    // The command pushed was empty, so there is nowhere to go; the tap must neither ask for a
    // screen nor close this one.
    EXPECT_TRUE(Screens().GotoTexts().empty());
    EXPECT_TRUE(view);

    // A record of the button type changes the state alone: the label moves to the claimed text and
    // the button stays visible but disabled.
    Offer(FirstRechargeView::Button, FirstRechargeView::Claimed);
    EXPECT_EQ(ButtonText(), "Claimed");
    EXPECT_EQ(ButtonState(FirstRechargeView::ActionButton), ui::VTUITriggerState::ShowButDisable);
    // Type 9 is none of those used here. It carries the claimable state, so if the record were
    // taken in, the label would turn to "Claim".
    Offer(/*respType=*/9, FirstRechargeView::Claimable);
    EXPECT_EQ(ButtonText(), "Claimed");
    // Closed before the next round, because the helpers read the top screen.
    view->OnBack();
    Step();
  }
}

TEST_F(RechargeOffersTest, TheRewardLeadsToTheRechargeThenClaimsClosesAndPlaysTheHubsAnimation) {
  Ref<FirstRechargeView> view =
      RefCast<FirstRechargeView>(Open(FirstRechargeView::kSceneId, ResponseId::FirstCharge));
  // The command is handed on exactly as received, so the text expected below is the same character
  // for character.
  Offer(FirstRechargeView::Offer, FirstRechargeView::NotClaimable, R"({"Items":[{"Sid":60223}]})");
  Tap(FirstRechargeView::ActionButton);
  ASSERT_EQ(Screens().GotoTexts().size(), 1u);
  EXPECT_EQ(Screens().GotoTexts()[0], R"({"Items":[{"Sid":60223}]})");

  struct Listener : Trackable {};
  // The handler is bound to this local object and writes to `played` by reference, so both have to
  // stay alive while events are raised in this test.
  Listener listener;
  std::vector<int32_t> played;
  app::GameEventManager::Instance()->Register(
      app::GameEventConst::MAINUI_CUSTOM_ANIMATION,
      Bind(&listener, [&played](const Ptr<app::InputEventParam>& p) {
        // The first parameter of the event is the part to animate; events without parameters are
        // left out.
        if (p) played.push_back(p->GetParam<int32_t>(0));
        return Ptr<app::OutEventParam>();
      }));
  Offer(FirstRechargeView::Button, FirstRechargeView::Claimable);
  EXPECT_EQ(ButtonText(), "Claim");
  // The same button as before, but in the claimable state it sends a request and no longer leads
  // away.
  Tap(FirstRechargeView::ActionButton);
  auto sent = Requests<VTQ_FirstChargeRequest>(RequestId::FirstCharge);
  // Exactly one request in all, so the earlier tap that led to the recharge did not claim
  // anything.
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]->ReqType(), FirstRechargeView::Claim);
  EXPECT_EQ(sent[0]->Id(), 7);
  Step();
  EXPECT_FALSE(view);
  // The whole list is compared, so the animation must have been asked for once and for this part
  // only.
  EXPECT_EQ(played, std::vector<int32_t>{FirstRechargeView::kHubRewardPart});
}

// The main rewards' cells are drawn larger: a count of five figures keeps between the slot's
// corner studs on both sides, as drawn, rather than running over the rim at its left.
TEST_F(RechargeOffersTest, TheFirstRechargesLongCountKeepsBetweenTheSlotsStuds) {
  Ref<FirstRechargeView> view =
      RefCast<FirstRechargeView>(Open(FirstRechargeView::kSceneId, ResponseId::FirstCharge));
  ASSERT_TRUE(view);
  Offer(FirstRechargeView::Offer, FirstRechargeView::NotClaimable);
  // A second offer replaces the first, so the long count is drawn in a cell that was already
  // filled once with a shorter one.
  auto record = MakePtr<VTQ_FirstChargeResponse>();
  record->SetRespType(FirstRechargeView::Offer);
  record->SetAwards(Jade(20000));
  Push(ResponseId::FirstCharge, record);
  // Several frames pass so that the label has its final text and size before its corners are
  // measured.
  StepFrames(3);
  Ref<engine::SceneObject> mount =
      view->RefData()->GetEngineElementSceneObject(FirstRechargeView::RewardMount);
  ASSERT_TRUE(mount);
  Ref<ui::ItemCellView> cell = mount->GetComponentInChildren<ui::ItemCellView>();
  ASSERT_TRUE(cell);
  // The count and the frame are taken from the same cell, so their corners can be compared
  // directly in world space.
  Ref<ui::UILabel> count =
      cell->RefData()->GetEngineElement<ui::UILabel>(ui::ItemCellView::CountLabel);
  Ref<ui::UIWidget> slot = cell->RefData()
                               ->GetEngineElementSceneObject(ui::ItemCellView::QualityFrame)
                               ->GetComponent<ui::UIWidget>();
  ASSERT_TRUE(count && slot);
  EXPECT_EQ(count->text(), "20000");
  const std::array<glm::vec3, 4> box = count->worldCorners();
  const std::array<glm::vec3, 4> rim = slot->worldCorners();
  // The studs take 16 of the slot's 96 at each corner.
  const double stud = (rim[2].x - rim[0].x) * 16.0 / 96.0;
  // The margin is a sixth of the slot's width on either side, 16 / 96; the 0.01 allows for
  // rounding in the corner positions.
  EXPECT_GE(box[0].x, rim[0].x + stud - 0.01) << "clear of the left stud";
  EXPECT_LE(box[2].x, rim[2].x - stud + 0.01) << "clear of the right stud";
}

// The recharge rewards' texts name no reward: every cell of both lists names its own under it.
TEST_F(RechargeOffersTest, EachRechargeRewardNamesTheCellsOfBothItsLists) {
  for (int sceneId :
       {FirstRechargeView::kSceneId, SecondRechargeView::kSceneId, ThirdRechargeView::kSceneId}) {
    Ref<FirstRechargeView> view =
        RefCast<FirstRechargeView>(Open(sceneId, ResponseId::FirstCharge));
    ASSERT_TRUE(view) << sceneId;
    Offer(FirstRechargeView::Offer, FirstRechargeView::NotClaimable);
    StepFrames(3);
    // Both lists hold one reward each, so the first cell under each mount is the whole list.
    for (int mountId : {FirstRechargeView::RewardMount, FirstRechargeView::SecondRewardMount}) {
      Ref<engine::SceneObject> mount = view->RefData()->GetEngineElementSceneObject(mountId);
      ASSERT_TRUE(mount) << sceneId << " " << mountId;
      Ref<ui::ItemCellView> cell = mount->GetComponentInChildren<ui::ItemCellView>();
      ASSERT_TRUE(cell) << sceneId << " " << mountId;
      Ref<ui::UILabel> name =
          cell->RefData()->GetEngineElement<ui::UILabel>(ui::ItemCellView::NameLabel);
      ASSERT_TRUE(name);
      // Asks about the whole chain of parents: a name that is switched on inside a hidden group
      // would not be seen.
      EXPECT_TRUE(name->Object().ActiveInHierarchy()) << sceneId << " " << mountId;
      EXPECT_EQ(name->text(), "Jade") << sceneId << " " << mountId;
    }
    view->OnBack();
    // Gives the closed screen plenty of frames to go away before the next scene is opened in the
    // following round.
    StepFrames(30);
  }
}

TEST_F(RechargeOffersTest, ThePrivilegeCardShowsItsCardRecordAndGreysItOnceOwned) {
  Ref<PrivilegeCardView> view =
      RefCast<PrivilegeCardView>(Open(PrivilegeCardView::kSceneId, ResponseId::PrivilegeCard));
  ASSERT_TRUE(view);
  auto card = MakePtr<VTQ_PrivilegeCardResponse>();
  card->SetRespType(PrivilegeCardView::CardOffer);
  card->SetId(31);
  // The amount paid comes from this number; the text with the dollar sign is only shown and is not
  // parsed for the payment.
  card->SetPrice(2800);
  card->SetDescList(List<protocol::String>{"Daily sweeps +2", "Market discount 5%"});
  card->SetAward(Jade(680));
  card->SetPriceStr("$27.99");
  card->SetState(0);
  Push(ResponseId::PrivilegeCard, card);
  Step();
  // A price without its second part fills the first alone.
  EXPECT_EQ(TextOf(PrivilegeCardView::PriceLabel), "$27.99");
  // The record holds no such text, so the label still shows what it had before the record came.
  EXPECT_EQ(TextOf(PrivilegeCardView::SecondPriceLabel), "for 30 days");
  Tap(PrivilegeCardView::BuyButton);
  ASSERT_EQ(pay->asked.size(), 1u);
  EXPECT_EQ(pay->asked[0], (std::array<int32_t, 3>{2800, 31, 0}));

  // Works on a copy, because the view may still hold the record pushed first; changing that one
  // would alter the card before the new record arrives.
  auto owned = PtrCast<VTQ_PrivilegeCardResponse>(protocol::Records::Clone(*card));
  // The mark # splits the text: "$27.99" goes to the first label and "owned for 30 days" to the
  // second.
  owned->SetPriceStr("$27.99#owned for 30 days");
  owned->SetState(1);
  Push(ResponseId::PrivilegeCard, owned);
  Step();
  EXPECT_EQ(TextOf(PrivilegeCardView::SecondPriceLabel), "owned for 30 days");
  EXPECT_EQ(ButtonState(PrivilegeCardView::BuyButton), ui::VTUITriggerState::ShowButDisable);
  Ref<ui::UILabel> price =
      view->RefData()->GetEngineElement<ui::UILabel>(PrivilegeCardView::PriceLabel);
  // Half of full brightness is the grey of an owned card; the red channel is enough to tell it
  // from white.
  EXPECT_FLOAT_EQ(price->color().r, 0.5f);

  // Another kind of record leaves the card as it is.
  auto other = MakePtr<VTQ_PrivilegeCardResponse>();
  other->SetRespType(1);
  // A text that would be noticed at once if the view took this record for a card offer.
  other->SetPriceStr("changed");
  Push(ResponseId::PrivilegeCard, other);
  Step();
  EXPECT_EQ(TextOf(PrivilegeCardView::PriceLabel), "$27.99");
}

TEST_F(RechargeOffersTest, AWelfareCardShowsBothBlocksAndBuysTheOffer) {
  // No response is listed, since this card is not filled by a server record: it gets its offer
  // through Init() below.
  SetRow(Row(WelfareCardView::kSceneId, {}));
  Ref<WelfareCardView> view = RefCast<WelfareCardView>(OpenTemplate(
      WelfareCardView::kSceneId, vt::testing::PackedTemplate(WelfareCardView::kSceneId)));
  ASSERT_TRUE(view);
  // Before Init() there is no offer, so the tap has to do nothing; this also covers a player who
  // taps early.
  Tap(WelfareCardView::BuyButton);  // nothing to buy yet
  EXPECT_TRUE(pay->asked.empty());
  auto offer = MakePtr<messages::RechargeInfo>();
  offer->SetId(21);
  offer->SetPrice(500);
  offer->SetOneDesc("At once: 300 jade");
  offer->SetOneResource(Jade(300));
  offer->SetTwoDesc("Every day: 100 jade");
  offer->SetTwoResource(Jade(100));
  view->Init(offer);
  Step();
  EXPECT_EQ(TextOf(WelfareCardView::OneDescLabel), "At once: 300 jade");
  EXPECT_EQ(TextOf(WelfareCardView::TwoDescLabel), "Every day: 100 jade");
  Tap(WelfareCardView::BuyButton);
  ASSERT_EQ(pay->asked.size(), 1u);
  // The payment is asked with the offer's price, its id and a shop id of 0, as a plain offer in
  // the shop does.
  EXPECT_EQ(pay->asked[0], (std::array<int32_t, 3>{500, 21, 0}));
}

TEST_F(RechargeOffersTest, APickedGeneralEnablesBorrowingAndTheChoiceGoesWithTheDungeon) {
  // The cards show their generals' portraits, which the test has not cached: each card asks the
  // portrait loader for its general, never an item picture.
  vt::testing::ExpectLoggedError first("Not found cache generalIcon [1001]");
  vt::testing::ExpectLoggedError second("Not found cache generalIcon [1013]");
  vt::testing::ExpectLoggedError third("Not found cache generalIcon [1017]");
  // The keys are card numbers counted from 1, while the list of cards counts from 0: cards[1] is
  // card 2 and stands for general 1013.
  SetI32Dict(PayGainGeneralView::kCardGenerals, {{1, 1001}, {2, 1013}, {3, 1017}});
  SetStringDict(PayGainGeneralView::kSelectedTexts, {{2, "Zhao Yun rides with you"}});
  // Only card 2 has a voice, so picking it is what the sound checks below depend on.
  SetI32Dict(PayGainGeneralView::kCardSounds, {{2, 5502}});
  auto audio = MakePtr<HeardAudio>();
  // The audio service in use is kept and put back later, because the registry outlives this test.
  Ptr<ui::IAudioCtrl> before = ui::Service<ui::IAudioCtrl>();
  core::VTServices::Instance()->Register<ui::IAudioCtrl>(audio);
  Ref<PayGainGeneralView> view = RefCast<PayGainGeneralView>(
      Open(PayGainGeneralView::kSceneId, ResponseId::RechargeGiveGenerals));
  ASSERT_TRUE(view);
  // The extra data is the dungeon the general is borrowed for; it comes back as the dungeon id of
  // the request at the end.
  view->SetExtraData(7001);
  view->SetNoRecord();
  Step();
  EXPECT_EQ(ButtonState(PayGainGeneralView::ConfirmButton), ui::VTUITriggerState::ShowButDisable);
  std::vector<Ref<ui::VTRefData>> cards = view->Cards();
  ASSERT_EQ(cards.size(), 3u);
  TapObject(cards[1]->Object());
  // Long enough for the change of size after a tap to finish, so the scales compared below are the
  // final ones.
  Step(0.3);
  EXPECT_EQ(ButtonState(PayGainGeneralView::ConfirmButton), ui::VTUITriggerState::Normal);
  EXPECT_EQ(view->SelectedGeneral(), 1013);
  EXPECT_TRUE(cards[1]->GetEngineElementSceneObject(PayGainGeneralView::CardChosen)->ActiveSelf());
  EXPECT_FALSE(cards[0]->GetEngineElementSceneObject(PayGainGeneralView::CardChosen)->ActiveSelf());
  EXPECT_FLOAT_EQ(cards[1]->Object().GetTransform().LocalScale().x, 1.f);
  EXPECT_FLOAT_EQ(cards[0]->Object().GetTransform().LocalScale().x, 0.8f);
  // One channel is enough, since dimming is expected to bring a white picture down to an even
  // grey.
  auto shade = [](ui::VTRefData& card) {
    return ui::VTRefDataExtension::GetColor(card, PayGainGeneralView::CardPicture).r;
  };
  EXPECT_FLOAT_EQ(shade(*cards[1]), 1.f) << "the general picked in full colour";
  EXPECT_FLOAT_EQ(shade(*cards[0]), 0.5f) << "the others dimmed";
  EXPECT_FLOAT_EQ(shade(*cards[2]), 0.5f);
  constexpr int kExtra = PayGainGeneralView::kExtraSound;
  EXPECT_EQ(audio->Plays(5502, kExtra), 1) << "the picked general speaks";
  // Nothing has left `playing` yet, so the voice still counts as going on when the same card is
  // tapped again.
  TapObject(cards[1]->Object());
  Step(0.3);
  EXPECT_EQ(audio->Plays(5502, kExtra), 1)
      << "picked again while speaking, the voice is not started over";
  // Says that the voice has ended. `played` keeps its entry, so the next start brings the count to
  // 2.
  audio->playing.clear();
  TapObject(cards[1]->Object());
  Step(0.3);
  EXPECT_EQ(audio->Plays(5502, kExtra), 2);
  core::VTServices::Instance()->Register<ui::IAudioCtrl>(before);
  Tap(PayGainGeneralView::ConfirmButton);
  auto sent = Requests<messages::VTQ_DungeonRequest>(RequestId::Dungeon);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]->ReqType(), PayGainGeneralView::kBorrowGeneral);
  EXPECT_EQ(sent[0]->Dungeon_id(), 7001);
  // The request carries the id of the general and not the number of the card.
  EXPECT_EQ(sent[0]->Dungeon_general_id(), 1013);
}

// Each card loads the figure of its general over the portrait, shrunk to the portrait's place;
// a figure that comes after its card was picked takes the picked look, the others are dimmed.
TEST_F(RechargeOffersTest, TheCardsFiguresComeOverTheirPortraitsWithThePickedLook) {
  vt::testing::ExpectLoggedError first("Not found cache generalIcon [1001]");
  vt::testing::ExpectLoggedError second("Not found cache generalIcon [1013]");
  vt::testing::ExpectLoggedError third("Not found cache generalIcon [1017]");
  SetI32Dict(PayGainGeneralView::kCardGenerals, {{1, 1001}, {2, 1013}, {3, 1017}});
  // Figures made here rather than the packed ones, so that they can be held on their way.
  core::VTServices::Instance()->Register<core::IResourceLoader>(loader);
  for (int32_t general : {1001, 1013, 1017}) {
    // A figure is a root without a widget and a picture of 320 by 320 below it, so the view has to
    // look into the children both to measure and to colour it.
    loader->recipes[general] = [this](engine::Transform* parent) {
      Ref<engine::SceneObject> figure = Scene().CreateObject("figure", parent);
      Ref<engine::SceneObject> picture = Scene().CreateObject("picture", &figure->GetTransform());
      picture->AddComponent<ui::UISprite>()->SetDimensions(320, 320);
      return figure;
    };
  }
  // From here on asked figures wait until Release(), which makes it possible to pick a card before
  // its figure exists.
  loader->hold = true;
  Ref<PayGainGeneralView> view = RefCast<PayGainGeneralView>(
      Open(PayGainGeneralView::kSceneId, ResponseId::RechargeGiveGenerals));
  ASSERT_TRUE(view);
  view->SetNoRecord();
  Step();
  std::vector<Ref<ui::VTRefData>> cards = view->Cards();
  ASSERT_EQ(cards.size(), 3u);
  // Picked while the figure is held back, so the look cannot be applied now and has to be applied
  // when the figure arrives.
  TapObject(cards[1]->Object());
  Step(0.3);
  EXPECT_FALSE(view->Figure(1013)) << "still on its way";
  loader->Release();
  Step();
  // Gives -1 when there is no figure or no widget in it, a value that no colour has, so a missing
  // figure fails each comparison.
  auto shade = [&](int32_t general) {
    Ref<engine::SceneObject> figure = view->Figure(general);
    Ref<ui::UIWidget> drawn = figure ? figure->GetComponentInChildren<ui::UIWidget>(true) : nullptr;
    return drawn ? drawn->color().r : -1.f;
  };
  EXPECT_FLOAT_EQ(shade(1013), 1.f);
  EXPECT_FLOAT_EQ(shade(1001), 0.5f);
  EXPECT_FLOAT_EQ(shade(1017), 0.5f);
  Ref<engine::SceneObject> place =
      cards[1]->GetEngineElementSceneObject(PayGainGeneralView::CardPicture);
  ASSERT_TRUE(view->Figure(1013));
  // The figure hangs below the card's picture, so it moves and scales along with the card.
  EXPECT_EQ(&view->Figure(1013)->GetTransform().Parent()->Object(), place.Get());
  // The picture is 320 wide and its place 100, so the figure is scaled by 100 / 320 = 0.3125.
  EXPECT_FLOAT_EQ(view->Figure(1013)->GetTransform().LocalScale().x, 100.f / 320.f);
  // Only the sprite is disabled. The object has to stay active, because the figure is its child
  // and would vanish with it.
  EXPECT_FALSE(place->GetComponent<ui::UISprite>()->Enabled()) << "the portrait gives way";
  // The picked card's picture and figure draw above every other card, late figure included.
  auto depths = [](engine::SceneObject& root) {
    std::vector<int> all;
    // Inactive widgets are included, so the result does not depend on what happens to be shown at
    // the moment.
    for (const Ref<ui::UIWidget>& widget : root.GetComponentsInChildren<ui::UIWidget>(true)) {
      all.push_back(widget->depth());
    }
    return all;
  };
  auto pictureOf = [&](int card) {
    return cards[card]->GetEngineElementSceneObject(PayGainGeneralView::CardPicture);
  };
  // True if the lowest depth of the picked card's picture is above the highest depth of any widget
  // on the other two cards. Equal depths are not enough, as the drawing order would then be open.
  auto abovePeers = [&](int picked) {
    const std::vector<int> own = depths(*pictureOf(picked));
    int highestOther = INT_MIN;
    for (int other = 0; other < 3; ++other) {
      if (other == picked) continue;
      for (int depth : depths(cards[other]->Object())) highestOther = std::max(highestOther, depth);
    }
    // The test for an empty list comes first, because the minimum of an empty range is undefined.
    return !own.empty() && std::ranges::min(own) > highestOther;
  };
  // The portrait's disabled sprite is counted as well, so both it and the figure's picture take
  // part in the comparisons.
  EXPECT_EQ(depths(*pictureOf(1)).size(), 2u) << "the portrait and its figure's picture";
  EXPECT_TRUE(abovePeers(1));
  // Taken before card 2 is ever picked, to compare with its depths after it was raised and put
  // back.
  const std::vector<int> idleDepths = depths(*pictureOf(2));

  TapObject(cards[0]->Object());
  Step(0.3);
  EXPECT_FLOAT_EQ(shade(1001), 1.f);
  EXPECT_FLOAT_EQ(shade(1013), 0.5f);
  // Picking another card colours the figures again but must not load them again, which would leave
  // a second child here.
  EXPECT_EQ(place->GetTransform().ChildCount(), 1) << "a figure is loaded once";
  EXPECT_TRUE(abovePeers(0));
  EXPECT_FALSE(abovePeers(1)) << "put back among the others once another is picked";
  // Card 2 is picked and then left for card 0. If raising and lowering did not cancel out exactly,
  // its depths would drift a little with each pick.
  TapObject(cards[2]->Object());
  Step(0.3);
  TapObject(cards[0]->Object());
  Step(0.3);
  EXPECT_EQ(depths(*pictureOf(2)), idleDepths) << "an idle card is back at its own depths";
}

// The offer's generals stand as their figures; the same offer again keeps them, another general
// in a place takes the place of the one before.
TEST_F(RechargeOffersTest, TheOffersFiguresFollowItsGenerals) {
  core::VTServices::Instance()->Register<core::IResourceLoader>(loader);
  for (int32_t general : {1013, 1017}) {
    // The general's id goes into the object's name, so the names under the mount tell whose figure
    // stands there.
    loader->recipes[general] = [this, general](engine::Transform* parent) {
      Ref<engine::SceneObject> figure =
          Scene().CreateObject("figure " + std::to_string(general), parent);
      Ref<engine::SceneObject> picture = Scene().CreateObject("picture", &figure->GetTransform());
      picture->AddComponent<ui::UISprite>()->SetDimensions(320, 320);
      return figure;
    };
  }
  Ref<PayGainGeneralView> view = RefCast<PayGainGeneralView>(
      Open(PayGainGeneralView::kSceneId, ResponseId::RechargeGiveGenerals));
  ASSERT_TRUE(view);
  // Pushes an offer with a single general. Two steps follow, so that a new figure has come and a
  // replaced one has gone before the children are listed.
  auto offer = [&](int32_t id) {
    auto record = MakePtr<messages::VTQ_RechargeGiveGeneralsResponse>();
    auto general = MakePtr<messages::VTQ_GeneralResponse>();
    general->SetGeneral_id(id);
    general->SetName("General");
    record->SetGeneralList({general});
    Push(ResponseId::RechargeGiveGenerals, record);
    Step();
    Step();
  };
  // The mount of the first general in the offer, whose element id is the base itself.
  Ref<engine::SceneObject> place =
      view->RefData()->GetEngineElementSceneObject(PayGainGeneralView::GeneralMountBase);
  auto figures = [&] {
    std::vector<std::string> names;
    // All children are listed by name, so a figure left behind would show as a second entry.
    names.reserve(place->GetTransform().ChildCount());
    for (int i = 0; i < place->GetTransform().ChildCount(); ++i) {
      names.push_back(place->GetTransform().GetChild(i).Object().Name());
    }
    return names;
  };
  offer(1013);
  EXPECT_EQ(figures(), std::vector<std::string>{"figure 1013"});
  // The same general again: a second load without a check would put two figures of this name under
  // the mount.
  offer(1013);
  EXPECT_EQ(figures(), std::vector<std::string>{"figure 1013"});
  // Now the general in this place changes, so the earlier figure has to be removed and not just
  // covered.
  offer(1017);
  EXPECT_EQ(figures(), std::vector<std::string>{"figure 1017"});
}

TEST_F(RechargeOffersTest, TheServersOfferShowsItsGeneralsAndClosingAShownOfferTellsTheServerOnce) {
  Ref<PayGainGeneralView> view = RefCast<PayGainGeneralView>(
      Open(PayGainGeneralView::kSceneId, ResponseId::RechargeGiveGenerals));
  auto offer = MakePtr<messages::VTQ_RechargeGiveGeneralsResponse>();
  offer->SetRespType(0);
  offer->SetTitle("Recharge and they serve you");
  // No time is left, and the countdown is to read as zeros and not stay empty.
  offer->SetCountdown(0);
  auto general = MakePtr<messages::VTQ_GeneralResponse>();
  general->SetGeneral_id(1013);
  general->SetName("Zhao Yun");
  offer->SetGeneralList({general});
  // This state is what makes closing the screen send a notice to the server.
  offer->SetState(PayGainGeneralView::kOfferShown);
  Push(ResponseId::RechargeGiveGenerals, offer);
  Step();
  EXPECT_EQ(TextOf(PayGainGeneralView::GeneralNameBase), "Zhao Yun");
  EXPECT_EQ(TextOf(PayGainGeneralView::CountdownLabel), "00:00:00");
  // With an offer from the server the generals are only presented, so the group for choosing one
  // is hidden.
  EXPECT_FALSE(
      view->RefData()->GetEngineElementSceneObject(PayGainGeneralView::ChooseGroup)->ActiveSelf());
  view->OnBack();
  Step();
  Step();
  EXPECT_FALSE(view);
  auto notices = Requests<messages::OprationNotifyRequest>(RequestId::OprationNotify);
  // Two steps have passed since closing, and there is still one notice only.
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0]->Id(), PayGainGeneralView::kCloseNotice);
}

// A quest with a state and a reward that depends on its id, 10 jade for quest 1 and 30 for quest
// 3. State 2 is a finished quest, state 1 one that is still open.
Ptr<messages::ActivityQuestMsgResponse> Quest(int32_t id, int8_t state) {
  auto quest = MakePtr<messages::ActivityQuestMsgResponse>();
  quest->SetQuestID(id);
  quest->SetQuestState(state);
  quest->SetResourceList(Jade(10 * id));
  return quest;
}

TEST_F(RechargeOffersTest, TheQuestShopShowsThePanelOfItsQuestTypeDropsClaimedRowsAndClosesOnTime) {
  Ref<RechargeQuestShopView> view = RefCast<RechargeQuestShopView>(
      Open(RechargeQuestShopView::kSceneId, ResponseId::ActivityQuest));
  ASSERT_TRUE(view);
  auto record = MakePtr<messages::ActivityQuestResponse>();
  record->SetCd_time(3);
  // The quest type doubles as the component id of the panel to show, so the same constant both
  // chooses the panel and finds it again below.
  record->SetQuestType(RechargeQuestListPanel::kComponentId);
  record->SetActivityQuestMsgList({Quest(1, 1), Quest(2, 1), Quest(3, 2)});
  Push(ResponseId::ActivityQuest, record);
  Step();
  // The cast gives null if another kind of panel was loaded, and the assertion stops the test
  // before the pointer is used.
  auto* first =
      dynamic_cast<RechargeQuestListPanel*>(view->PanelOf(RechargeQuestListPanel::kComponentId));
  ASSERT_TRUE(first);
  EXPECT_EQ(first->Items().size(), 3u);
  EXPECT_EQ(TextOf(RechargeQuestShopView::CountdownLabel), "00:00:03");

  auto claimed = MakePtr<messages::ActivityQuestResponse>();
  // Only the id is set: such a record means that this quest was claimed. It carries no list, and
  // the other two rows must stay.
  claimed->SetQuestID(2);
  Push(ResponseId::ActivityQuest, claimed);
  Step();
  EXPECT_EQ(first->Items().size(), 2u);

  // The second type loads its own panel; the later of two finished quests is featured and
  // neither is listed.
  auto second = MakePtr<messages::ActivityQuestResponse>();
  // Quests 4 and 6 are finished and 5 is not. The featured place takes 6, the later one, and 4 is
  // left out altogether, so only 5 remains as a row.
  second->SetQuestType(RechargeQuestFeaturedPanel::kComponentId);
  second->SetActivityQuestMsgList({Quest(4, 2), Quest(5, 1), Quest(6, 2)});
  Push(ResponseId::ActivityQuest, second);
  Step();
  auto* other = dynamic_cast<RechargeQuestFeaturedPanel*>(
      view->PanelOf(RechargeQuestFeaturedPanel::kComponentId));
  ASSERT_TRUE(other);
  // The first panel is hidden and not destroyed, so the pointer to it can still be used here.
  EXPECT_FALSE(first->Object().ActiveSelf());
  ASSERT_EQ(other->Items().size(), 1u);
  EXPECT_EQ(other->Items()[0]->Response->QuestID(), 5);

  // The countdown runs on real time: a paused game does not hold the offer open.
  GetEngine().GetTime().SetTimeScale(0);
  // Up to 60 steps of 0.1 make 6 seconds, twice the 3 seconds on the countdown; the loop ends
  // early once the view is gone.
  for (int frame = 0; frame < 60 && view; ++frame) Step(0.1);
  // The time scale is set back before the check, so it returns to normal whether or not the shop
  // closed.
  GetEngine().GetTime().SetTimeScale(1);
  EXPECT_FALSE(view) << "the shop closes once its time is up";
}

}  // namespace
}  // namespace vt::bag
