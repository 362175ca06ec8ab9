/*
 * Plays the troop donation screen from its shipped template and checks how an amount is chosen,
 * bounded and sent. Each test opens the view with a day's total, a limit, a unit and the player's
 * strength, then drives its press, release and function handlers directly. The results are read
 * from the amount label, the collected hints, the button colours and the recorded requests. Frames
 * are stepped only where holding a button matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "features/clan/overview/donate_forces_view.h"
#include "protocol/clan/clan_fight_map.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/toolkit/core/vt_pral_utils.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::clan {
namespace {

using messages::PlayerAttribute;
using messages::RequestId;
using messages::VTQ_ClanFightRequest;
using View = DonateForcesView;

// The donation as the clan-fight controller fills it.
class DonateForcesTest : public vt::testing::FeatureTest {
 protected:
  DonateForcesTest() {
    View::Describe(Scene().Registry());
    SetText(View::kLimitText, "limit {0}");
    SetText(View::kNothingChosenText, "nothing");
    SetText(View::kLackText, "lack");
    SetText(View::kAtMostText, "at most");
  }
  // Strength is set before the template opens and Init, since it helps decide the bound. A test
  // may call this again: the view is replaced, but hints and recorded requests carry on.
  Ref<View> Open(int32_t today, int32_t max, int32_t unit, int32_t strength) {
    SetAttribute(PlayerAttribute::military, strength);
    view = RefCast<View>(OpenTemplate(View::kSceneId, vt::testing::PackedTemplate(View::kSceneId)));
    Step();
    auto forces = MakePtr<messages::DonateForces>();
    forces->SetToday_donate_forces(today);
    forces->SetMax_donate_forces(max);
    forces->SetTroops_consume_forces(unit);
    view->Init(forces, nullptr);
    return view;
  }
  std::string Amount() {
    const std::string* text = ui::VTRefDataExtension::GetText(*view->RefData(), View::AmountLabel);
    return text ? *text : "";
  }
  // No frame passes between press and release, so this is one tap and never a hold. The step comes
  // with the release: the hold test still reads "0" three frames after a press.
  void TapPlus() {
    view->OnButtonOnPress();
    view->OnButtonOnRelease();
  }
  std::vector<int32_t> Donated() {
    std::vector<int32_t> amounts;
    for (const auto& r : Requests<VTQ_ClanFightRequest>(RequestId::ClanFight)) {
      if (r->ReqType() == View::kDonateReq) amounts.push_back(r->DonateForcesNum());
    }
    return amounts;
  }
  // Gives -1 in all four channels when the button or its label is missing, which no real ink
  // matches.
  glm::vec4 Ink(int button) {
    engine::Transform* t = view->RefData()->GetEngineElementTransform(button);
    Ref<ui::UILabel> label = t ? t->Object().GetComponentInChildren<ui::UILabel>(true) : nullptr;
    return label ? label->color() : glm::vec4(-1);
  }
  Ref<View> view;
};

// A greyed button's text greys with it, from its own ink, and takes that ink back once the
// button may be pressed again.
TEST_F(DonateForcesTest, AGreyedButtonsTextGreysWithItAndTakesItsInkBack) {
  ASSERT_TRUE(Open(200, 1000, 100, 350));
  // Plus is free at the start, so its colour serves as the normal ink for both buttons.
  const glm::vec4 ink = Ink(View::PlusButton);
  ASSERT_NE(ink, glm::vec4(-1));
  // Nothing chosen yet: minus is grey, plus normal.
  EXPECT_EQ(Ink(View::MinusButton), ui::VTPralUtils::GrayOf(ink));
  view->OnFunction(View::MaxCode);
  EXPECT_EQ(Ink(View::PlusButton), ui::VTPralUtils::GrayOf(ink));
  EXPECT_EQ(Ink(View::MinusButton), ink);
  // One unit down from 300 leaves 200, below the bound, so plus is free again.
  view->OnButtonOnPressNegative();
  view->OnButtonOnRelease();
  EXPECT_EQ(Ink(View::PlusButton), ink);
}

TEST_F(DonateForcesTest, TheLimitTheStrengthAndTheUnitBoundWhatMayBeDonated) {
  // The day's limit reached: every button says so.
  ASSERT_TRUE(Open(1000, 1000, 100, 5000));
  // A press without a release is enough for the limit hint. With Max and Donate that makes four.
  for (auto press : {&View::OnButtonOnPress, &View::OnButtonOnPressNegative})
    (view.Get()->*press)();
  view->OnFunction(View::MaxCode);
  view->OnFunction(View::DonateCode);
  EXPECT_EQ(hints, std::vector<std::string>(4, "limit 1000"));

  // 800 left, but strength for three units only: plus steps by a unit up to 300.
  hints.clear();
  Open(200, 1000, 100, 350);
  // The limit leaves 1000 - 200 = 800, but strength 350 covers only three whole units of 100, so
  // the lower bound of 300 wins.
  EXPECT_EQ(view->governableV, 300);
  TapPlus();
  EXPECT_EQ(Amount(), "100");
  view->OnFunction(View::MaxCode);
  EXPECT_EQ(Amount(), "300");
  TapPlus();
  view->OnFunction(View::MaxCode);
  EXPECT_EQ(hints, (std::vector<std::string>{"at most", "nothing"}));
  view->OnFunction(View::DonateCode);
  // The list covers the whole test, so it also shows that Donate at the reached limit sent
  // nothing.
  EXPECT_EQ(Donated(), (std::vector<int32_t>{300}));

  // Less strength than a unit: nothing can be chosen.
  hints.clear();
  // 300 may still be given today, but strength 50 does not cover one unit of 100.
  Open(0, 300, 100, 50);
  EXPECT_TRUE(view->isLack);
  TapPlus();
  view->OnFunction(View::MaxCode);
  view->OnButtonOnPressNegative();
  EXPECT_EQ(hints, (std::vector<std::string>{"lack", "lack", "nothing"}));
}

TEST_F(DonateForcesTest, HoldingPlusStepsEveryFrameFasterTheLongerItIsHeld) {
  ASSERT_TRUE(Open(0, 100000, 10, 100000));
  // From 0.5 seconds held the factor is 10 instead of 1. The limit and strength are far above what
  // is reached here, so neither cuts a step short.
  view->times = {0.0f, 0.5f};
  view->scalars = {1, 10};
  view->OnButtonOnPress();
  StepFrames(3);
  EXPECT_EQ(Amount(), "0");  // not yet a long press
  // The frame cap makes a hold that never turns long fail at the assertion instead of looping
  // forever.
  for (int i = 0; i < 60 && !view->isLongPress; ++i) Step();
  ASSERT_TRUE(view->isLongPress);
  StepFrames(4);
  const int32_t early = view->currentPreDonateV;
  EXPECT_GT(early, 0);
  // Waits past the 0.5 threshold, so the frame measured next falls wholly under factor 10: unit 10
  // times 10 is 100.
  for (int i = 0; i < 60 && view->longPressTime < 0.6f; ++i) Step();
  const int32_t before = view->currentPreDonateV;
  Step();
  EXPECT_EQ(view->currentPreDonateV - before, 100);  // ten units a frame now
  view->OnButtonOnRelease();
  const int32_t released = view->currentPreDonateV;
  StepFrames(3);
  EXPECT_EQ(view->currentPreDonateV, released);
}

}  // namespace
}  // namespace vt::clan
