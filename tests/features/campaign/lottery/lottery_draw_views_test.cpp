/*
 * Drives the wheel and card lotteries end to end without a server: a test opens a screen from its
 * packed template, pushes a hand-written answer, presses keys and reads back labels, stages and
 * sent requests. Both screens share the stage and label ids of BoardLottery, so one fixture and
 * one answer builder serve them. Answers are built as JSON and read into the response record, then
 * time is stepped by hand until spins, shuffles or rolls end. A test opens its screen before
 * pushing an answer, because the helpers act on the screen the fixture holds. Requests add up over
 * a whole test, so tests that loop expect running totals.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/components/vt_ref_data_base_extension.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "features/campaign/board/board_lottery.h"
#include "features/campaign/campaign_install.h"
#include "features/campaign/capture/capture_meng_huo_lottery_draw_view.h"
#include "features/campaign/chess/child_chess_game_lottery_draw_view.h"
#include "protocol/activity/treasure_chest.h"
#include "protocol/family/capture_meng_huo.h"
#include "protocol/family/military_flag.h"
#include "protocol/runtime/record_json.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/toolkit/core/ui_widget.h"

namespace vt::campaign {
namespace {

using board::BoardLottery;
using messages::RequestId;
using messages::ResponseId;
using Wheel = CaptureMengHuoLotteryDrawView;
using Cards = ChildChessGameLotteryDrawView;

// `count` reward records as the server lists them, the one of `prize` (from 1) marked drawn.
std::string Slots(int count, int prize = 0) {
  // Ids start at 1, so the default prize of 0 matches no record and leaves them all undrawn. Each
  // count is ten times its id, which lets a test tell records apart: Slots(2, 2) gives counts 10
  // and 20 with states 0 and 1.
  std::string slots;
  for (int id = 1; id <= count; ++id) {
    if (!slots.empty()) slots += ",";
    slots += "{\"Id\":" + std::to_string(id) + ",\"Resource\":{\"Type\":4,\"Resource\":\"Reward " +
             std::to_string(id) + "\",\"Num\":" + std::to_string(id * 10) +
             ",\"Icon\":1001},\"State\":" + (id == prize ? "1" : "0") + "}";
  }
  return "[" + slots + "]";
}

// Builds one answer for either board, as both response types are read from the same JSON shape. An
// empty slots string leaves ItemResource out altogether, while "[]" sends a list with no records.
// A negative num leaves Num out, so a drawn number of 0 can still be sent. The cost is fixed at
// 100 coins.
template <class Record>
Ptr<Record> Answer(int reqType, int drawType, const std::string& slots, int num = -1) {
  std::string draw = "{\"Draw_type\":" + std::to_string(drawType);
  if (!slots.empty()) draw += ",\"ItemResource\":" + slots;
  if (num >= 0) draw += ",\"Num\":" + std::to_string(num);
  draw += ",\"UseResource\":{\"Type\":1,\"Resource\":\"Coins\",\"Num\":100,\"Icon\":2001}";
  draw += "}";
  auto record = MakePtr<Record>();
  protocol::RecordJson::Read(
      "{\"ReqType\":" + std::to_string(reqType) + ",\"DrawInfo\":" + draw + "}", *record);
  return record;
}

// Both boards' lotteries from their packed templates, fed the server's answers by hand.
class LotteryTest : public vt::testing::FeatureTest {
 protected:
  // The screens and packed components have to be installed before a test opens a template. The
  // hint text is set here so that a test can compare the hint shown with a known string.
  LotteryTest() {
    InstallCaptureMap(Scene().Registry());
    InstallChildrenBoard(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    SetText(BoardLottery::kNoCostText, "Not enough for a draw.");
    // Ties resource kind 1, the Type of the cost in Answer, to the money attribute. This is what
    // lets OwnCoins decide whether CostSatisfied holds.
    SetI32Dict(kCurrencyAttributes,
               {{kCoinKind, static_cast<int>(messages::PlayerAttribute::money)}});
  }
  static constexpr int kCurrencyAttributes = 100018;
  static constexpr int kCoinKind = 1;
  // The player's coins, which the cost of a draw is judged by.
  void OwnCoins(int32_t coins) { SetAttribute(messages::PlayerAttribute::money, coins); }
  // Undoes the Install of the constructor, so that one test's components are not left in place for
  // the next.
  ~LotteryTest() override { vt::testing::PackedComponents::Uninstall(); }

  // Keeps the screen in the fixture, where ToWheel and PointerZ find it. A failed cast gives an
  // empty reference, hence the ASSERT_TRUE around each call.
  Ref<Wheel> OpenWheel() {
    wheel =
        RefCast<Wheel>(OpenTemplate(Wheel::kSceneId, vt::testing::PackedTemplate(Wheel::kSceneId),
                                    Row(Wheel::kSceneId, {ResponseId::CaptureMengHuo})));
    return wheel;
  }
  Ref<Cards> OpenCards() {
    cards =
        RefCast<Cards>(OpenTemplate(Cards::kSceneId, vt::testing::PackedTemplate(Cards::kSceneId),
                                    Row(Cards::kSceneId, {ResponseId::MilitaryFlag})));
    return cards;
  }
  // The two frames after the push give the screen time to take the answer in, so callers can
  // assert straight away.
  void ToWheel(int reqType, int drawType, const std::string& slots, int num = -1) {
    Push(ResponseId::CaptureMengHuo,
         Answer<messages::VTQ_CaptureMengHuoResponse>(reqType, drawType, slots, num));
    StepFrames(2);
  }
  void ToCards(int reqType, int drawType, const std::string& slots, int num = -1) {
    Push(ResponseId::MilitaryFlag,
         Answer<messages::VTQ_MilitaryFlagResponse>(reqType, drawType, slots, num));
    StepFrames(2);
  }
  // Counts the requests of ReqType 8 since the test began. Rolling and finishing send that type as
  // well as drawing, so a roll followed by a claim counts 2. An id other than CaptureMengHuo is
  // read as the cards' request type.
  size_t Draws(RequestId id) {
    size_t n = 0;
    if (id == RequestId::CaptureMengHuo) {
      for (auto& r : Requests<messages::VTQ_CaptureMengHuoRequest>(id)) n += r->ReqType() == 8;
    } else {
      for (auto& r : Requests<messages::VTQ_MilitaryFlagRequest>(id)) n += r->ReqType() == 8;
    }
    return n;
  }
  bool Shown(core::VTBaseRefBehaviour& screen, int id) {
    return core::VTRefDataBaseExtension::GetVisible(*screen.RefData(), id, true);
  }
  // A label without text gives an empty string, so a failed lookup shows up as a mismatch instead
  // of a null dereference.
  std::string Text(core::VTBaseRefBehaviour& screen, int id) {
    const std::string* text = ui::VTRefDataExtension::GetText(*screen.RefData(), id);
    return text ? *text : std::string();
  }
  // Needs an open wheel. The angle is compared with its sign, so a slot resting at -90 must not
  // read as 270.
  float PointerZ() {
    return static_cast<float>(
        wheel->RefData()->GetEngineElementTransform(Wheel::Pointer)->LocalEulerAngles().z);
  }
  // Advances in steps of 0.05 s, rounding the time up to whole steps; rounding in the sum can add
  // one more. Keep expected moments clear of a step's edge.
  void Play(double seconds) {
    for (double t = 0; t < seconds; t += 0.05) Step(0.05);
  }

  // Set before the constructor body runs, which passes it to Install, and after the base class is
  // built, whose Scene it needs.
  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
  Ref<Wheel> wheel;
  Ref<Cards> cards;
};

// The lowest three places, units first; a place beyond the number stays out.
TEST(LotteryDigits, AreTheNumbersLastThreePlacesUnitsFirst) {
  // 1234 loses its thousands, 0 still yields one digit, and a negative number is treated as 0.
  // Short numbers are not padded: 12 gives two digits, which the reopened number test relies on.
  const std::vector<std::pair<int32_t, std::vector<int32_t>>> cases = {
      {305, {5, 0, 3}}, {7, {7}}, {0, {0}}, {12, {2, 1}}, {1234, {4, 3, 2}}, {-5, {0}}};
  for (const auto& [num, digits] : cases) EXPECT_EQ(BoardLottery::DigitsOf(num), digits) << num;
}

TEST_F(LotteryTest, WithoutTheCostTheSpinKeyHintsAndSendsNothing) {
  OwnCoins(0);
  ASSERT_TRUE(OpenWheel());
  ToWheel(BoardLottery::OpenLottery, BoardLottery::SpinDraw, Slots(8));
  ASSERT_EQ(wheel->Slots().size(), 8u);
  // One slot's share of a turn, negative: -360 / 8 = -45.
  EXPECT_FLOAT_EQ(wheel->SlotAngle(), -45.0f);
  EXPECT_TRUE(Shown(*wheel, BoardLottery::SpinStage));
  EXPECT_FALSE(Shown(*wheel, BoardLottery::PrizePart));
  EXPECT_FALSE(wheel->CostSatisfied());
  wheel->_OnFunction(BoardLottery::SpinKey);
  // The key is refused on the screen itself: a hint appears and no request leaves.
  EXPECT_EQ(Draws(RequestId::CaptureMengHuo), 0u);
  ASSERT_EQ(hints.size(), 1u);
  EXPECT_EQ(hints[0], "Not enough for a draw.");
}

// The pointer stops on the drawn slot after its laps: slot 3 of 8 at -90 degrees, slot 1 after a
// full turn at 0. The prize's mark and name show, and the prize part a second later.
TEST_F(LotteryTest, TheSpinStopsThePointerOnTheDrawnSlot) {
  // The resting angle is (prize - 1) * -45, so prize 3 gives 2 * -45 = -90.
  const std::vector<std::pair<int, float>> cases = {{3, -90.0f}, {1, 0.0f}};
  for (const auto& [prize, rest] : cases) {
    OwnCoins(100000);
    ASSERT_TRUE(OpenWheel());
    ToWheel(BoardLottery::OpenLottery, BoardLottery::SpinDraw, Slots(8));
    ASSERT_TRUE(wheel->CostSatisfied());
    wheel->_OnFunction(BoardLottery::SpinKey);
    EXPECT_FALSE(Shown(*wheel, BoardLottery::SpinStage));
    ToWheel(BoardLottery::Draw, BoardLottery::PrizeDrawn, Slots(8, prize));
    EXPECT_TRUE(wheel->Spinning());
    // Adds up to 1.5 s. It must outlast the spin yet end before the further second after which the
    // prize part shows, since that part is still expected hidden below.
    Play(0.3 + 3 * 0.3 + 0.3);
    EXPECT_FALSE(wheel->Spinning()) << prize;
    EXPECT_NEAR(PointerZ(), rest, 0.01) << prize;
    EXPECT_EQ(wheel->PrizeIndex(), prize - 1);
    // Prizes count from 1 and the slots from 0.
    auto slot = wheel->Slots()[static_cast<size_t>(prize - 1)];
    EXPECT_TRUE(core::VTRefDataBaseExtension::GetVisible(*slot->RefData(),
                                                         board::BoardLotteryItem::PrizeMark, true));
    EXPECT_EQ(Text(*wheel, BoardLottery::PrizeNameLabel), "Reward " + std::to_string(prize));
    EXPECT_EQ(Text(*wheel, BoardLottery::PrizeCountLabel), std::to_string(prize * 10));
    EXPECT_FALSE(Shown(*wheel, BoardLottery::PrizePart));
    Play(1.1);
    EXPECT_TRUE(Shown(*wheel, BoardLottery::PrizePart));
    // The request log is not cleared between the two cases: prize 3 runs first and sees 1, prize 1
    // runs second and sees 2.
    EXPECT_EQ(Draws(RequestId::CaptureMengHuo), prize == 3 ? 1u : 2u);
    wheel->OnBack();
    StepFrames(2);
  }
}

// Rolled in, every label runs to its place of the number, hundreds first; three equal digits
// also play their effect. A second roll key before the answer sends nothing more.
TEST_F(LotteryTest, TheRolledNumberLandsOnTheThreeLabels) {
  struct Case {
    int num;
    std::string hundreds, tens, units;
    bool same;
  };
  // Unlike DigitsOf, the rolled labels are padded: 7 lands as 0, 0, 7.
  const std::vector<Case> cases = {
      {305, "3", "0", "5", false}, {7, "0", "0", "7", false}, {444, "4", "4", "4", true}};
  size_t sent = 0;
  for (const Case& c : cases) {
    ASSERT_TRUE(OpenWheel());
    // An answer that already carries a drawn prize opens on the roll stage with the prize shown,
    // without a spin.
    ToWheel(BoardLottery::OpenLottery, BoardLottery::PrizeDrawn, Slots(8, 2));
    EXPECT_TRUE(Shown(*wheel, BoardLottery::RollStage));
    EXPECT_TRUE(Shown(*wheel, BoardLottery::PrizePart));
    wheel->_OnFunction(BoardLottery::RollKey);
    wheel->_OnFunction(BoardLottery::RollKey);
    // Two presses may add one request; the total grows by one with each case.
    EXPECT_EQ(Draws(RequestId::CaptureMengHuo), ++sent);
    ToWheel(BoardLottery::Draw, BoardLottery::NumberDrawn, Slots(8, 2), c.num);
    EXPECT_TRUE(wheel->DigitsRolling());
    // The limit of 200 steps, or 10 s, turns a roll that never ends into failed label checks
    // instead of a hanging test.
    for (int frame = 0; frame < 200 && wheel->DigitsRolling(); ++frame) Step(0.05);
    EXPECT_EQ(Text(*wheel, BoardLottery::HundredsLabel), c.hundreds) << c.num;
    EXPECT_EQ(Text(*wheel, BoardLottery::TensLabel), c.tens) << c.num;
    EXPECT_EQ(Text(*wheel, BoardLottery::UnitsLabel), c.units) << c.num;
    EXPECT_TRUE(Shown(*wheel, BoardLottery::FinishStage));
    EXPECT_FALSE(Shown(*wheel, BoardLottery::RollStage));
    EXPECT_EQ(
        ui::VTRefDataExtension::IsPlayingAnimation(*wheel->RefData(), Wheel::SameNumberEffect),
        c.same)
        << c.num;
    wheel->OnBack();
    StepFrames(2);
  }
}

TEST_F(LotteryTest, AReopenedDrawnNumberShowsAtOnceAndFinishingClosesTheLottery) {
  ASSERT_TRUE(OpenWheel());
  // A marker set before the answer. 12 has no hundreds digit, so the label must still hold the
  // dash afterwards; a padded 0 would overwrite it.
  ui::VTRefDataExtension::SetText(*wheel->RefData(), BoardLottery::HundredsLabel, "-");
  ToWheel(BoardLottery::OpenLottery, BoardLottery::NumberDrawn, Slots(8, 2), 12);
  EXPECT_FALSE(wheel->DigitsRolling());
  EXPECT_EQ(Text(*wheel, BoardLottery::UnitsLabel), "2");
  EXPECT_EQ(Text(*wheel, BoardLottery::TensLabel), "1");
  EXPECT_EQ(Text(*wheel, BoardLottery::HundredsLabel), "-");
  EXPECT_TRUE(Shown(*wheel, BoardLottery::FinishStage));
  EXPECT_EQ(Text(*wheel, BoardLottery::PrizeNameLabel), "Reward 2");
  wheel->_OnFunction(BoardLottery::FinishKey);
  // Finishing sends its request, and the screen then closes without an answer being pushed.
  EXPECT_EQ(Draws(RequestId::CaptureMengHuo), 1u);
  StepFrames(2);
  EXPECT_FALSE(wheel);
}

// The pick stage makes every slot touchable only while none holds a prize; a wheel without slots
// keeps its angle rather than dividing by nothing.
TEST_F(LotteryTest, ThePickStageAndAnEmptyWheel) {
  ASSERT_TRUE(OpenWheel());
  ToWheel(BoardLottery::OpenLottery, 3, Slots(8));
  EXPECT_TRUE(Shown(*wheel, BoardLottery::PickStage));
  for (const auto& slot : wheel->Slots()) EXPECT_TRUE(slot->ColliderOn());
  // Returns to the spin stage first, so that the next answer, a pick with slot 5 already drawn,
  // can be seen to leave the stage as it was.
  ToWheel(BoardLottery::OpenLottery, BoardLottery::SpinDraw, Slots(8));
  ToWheel(BoardLottery::OpenLottery, 3, Slots(8, 5));
  EXPECT_FALSE(Shown(*wheel, BoardLottery::PickStage));
  EXPECT_TRUE(Shown(*wheel, BoardLottery::SpinStage));
  // An empty list, not a missing one. The angle stays at the -45 worked out for eight slots.
  ToWheel(BoardLottery::OpenLottery, BoardLottery::SpinDraw, "[]");
  EXPECT_FLOAT_EQ(wheel->SlotAngle(), -45.0f);
  for (const auto& slot : wheel->Slots()) EXPECT_FALSE(slot->Object().ActiveSelf());
}

// The prize becomes the third card with three records or more; with two nothing moves.
TEST_F(LotteryTest, ThePrizeIsLaidAsTheThirdCard) {
  ASSERT_TRUE(OpenCards());
  ToCards(BoardLottery::OpenLottery, BoardLottery::PrizeDrawn, Slots(5, 4));
  ASSERT_EQ(cards->Cards().size(), 5u);
  std::vector<int32_t> order;
  for (const auto& card : cards->Cards()) order.push_back(card->Resp->Id());
  // Record 4 takes index 2 and record 3 moves behind it; the others keep their places.
  EXPECT_EQ(order, (std::vector<int32_t>{1, 2, 4, 3, 5}));
  EXPECT_EQ(Text(*cards, BoardLottery::PrizeNameLabel), "Reward 4");
  EXPECT_FALSE(cards->Moving());
  // Two records have no third place, so the prize stays at index 1.
  ToCards(BoardLottery::OpenLottery, BoardLottery::PrizeDrawn, Slots(2, 2));
  EXPECT_EQ(cards->Cards()[1]->Resp->Id(), 2);
}

// Paying covers and shuffles the cards, then offers the pick; the picked card opens on the prize
// the server marked and a second pick before the answer sends nothing. A second shuffle starts
// from the cards of the records again, at the shuffle's speed.
TEST_F(LotteryTest, TheCardsShuffleAndThePickedCardOpensOnThePrize) {
  OwnCoins(100000);
  ASSERT_TRUE(OpenCards());
  ToCards(BoardLottery::OpenLottery, BoardLottery::SpinDraw, Slots(5));
  EXPECT_TRUE(cards->Moving());
  ASSERT_TRUE(cards->CostSatisfied());
  // Unlike the wheel's spin key, this one starts the shuffle without sending a request; the draw
  // is sent once a card is picked.
  cards->_OnFunction(BoardLottery::SpinKey);
  // The five records are laid out as fifteen cards for the shuffle.
  EXPECT_EQ(cards->Cards().size(), 15u);
  EXPECT_TRUE(cards->Shuffling());
  // The first shuffle on this screen gives 15 and the second, at the end of the test, gives 1, so
  // the two checks depend on their order.
  EXPECT_FLOAT_EQ(cards->EndDistance(), 15.0f);
  EXPECT_FALSE(cards->Cards()[0]->ColliderOn());
  EXPECT_EQ(Draws(RequestId::MilitaryFlag), 0u);
  Play(1.0);
  EXPECT_FALSE(cards->Shuffling());
  EXPECT_TRUE(Shown(*cards, BoardLottery::PickStage));
  EXPECT_TRUE(cards->Cards()[7]->ColliderOn());

  // Held across the answer, because the same card object must take on the drawn record. Its
  // position does not matter: the server's mark on record 4 decides what it shows.
  auto picked = cards->Cards()[7];
  picked->_OnFunction(1);
  cards->Cards()[8]->_OnFunction(1);
  EXPECT_EQ(Draws(RequestId::MilitaryFlag), 1u);
  ToCards(BoardLottery::Draw, 3, Slots(5, 4));
  EXPECT_EQ(picked->Resp->Id(), 4);
  EXPECT_TRUE(Shown(*cards, BoardLottery::PrizePart));
  EXPECT_FALSE(Shown(*cards, BoardLottery::PickStage));
  EXPECT_EQ(Text(*cards, BoardLottery::PrizeNameLabel), "Reward 4");

  ToCards(BoardLottery::OpenLottery, BoardLottery::SpinDraw, Slots(5));
  StepFrames(2);
  // The fifteen shuffled cards are replaced by one card for each record.
  EXPECT_EQ(cards->Cards().size(), 5u);
  cards->_OnFunction(BoardLottery::SpinKey);
  EXPECT_EQ(cards->Cards().size(), 15u);
  EXPECT_FLOAT_EQ(cards->EndDistance(), 1.0f);
}

TEST_F(LotteryTest, TheCardsNumberRollsAndItsClaimClosesTheLottery) {
  ASSERT_TRUE(OpenCards());
  ToCards(BoardLottery::OpenLottery, BoardLottery::PrizeDrawn, Slots(5, 4));
  cards->_OnFunction(BoardLottery::RollKey);
  ToCards(BoardLottery::Draw, BoardLottery::NumberDrawn, Slots(5, 4), 7);
  for (int frame = 0; frame < 200 && cards->DigitsRolling(); ++frame) Step(0.05);
  EXPECT_EQ(Text(*cards, BoardLottery::HundredsLabel), "0");
  EXPECT_EQ(Text(*cards, BoardLottery::TensLabel), "0");
  EXPECT_EQ(Text(*cards, BoardLottery::UnitsLabel), "7");
  EXPECT_TRUE(Shown(*cards, BoardLottery::FinishStage));
  cards->_OnFunction(BoardLottery::FinishKey);
  // One request for the roll and one for the claim.
  EXPECT_EQ(Draws(RequestId::MilitaryFlag), 2u);
  StepFrames(2);
  EXPECT_FALSE(cards);
}

}  // namespace
}  // namespace vt::campaign
