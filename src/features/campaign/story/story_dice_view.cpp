/*
 * Runs a story screen that is decided by two dice. Opening the screen hides the outcome
 * animations, shows the threshold and throws at once; the final faces are drawn before the roll,
 * and a routine flickers random faces until the longer clip is over. The sum then picks success or
 * failure, whose animation, if present, plays before the story moves on. When the screen waits for
 * its continue button, the outcome is only stored in selectedOption and the button is enabled.
 */
#include "features/campaign/story/story_dice_view.h"

#include <algorithm>
#include <string>

#include "app/utils/utils.h"
#include "base/format.h"
#include "core/components/i_vt_ref_data.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_guide_notify.h"
#include "ui/framework/components/widgets/die_roll.h"

namespace vt::campaign {
namespace {

using ui::VTRefDataExtension;

// The story's dice lift a little less than the activity's as they roll.
constexpr float kRollLift = 1.25f;

}  // namespace

void StoryDiceView::_OnInit() {
  StorySimpleView::_OnInit();
  const Ptr<data::StoryItem>& row = Row();
  Ref<core::IVTRefData> table = RefData();
  if (!row || !table) return;
  const int32_t threshold = row->ExtraId();
  for (int outcome : {static_cast<int>(SuccessAnim), static_cast<int>(FailureAnim)}) {
    if (table->Exist(outcome)) VTRefDataExtension::SetAlpha(*table, outcome, 0);
  }
  if (table->Exist(ThresholdLabel)) {
    VTRefDataExtension::SetText(*table, ThresholdLabel, std::to_string(threshold));
  }
  // The button stays visible but disabled during the roll, because selectedOption is set only in
  // OnSucc or OnFail, which turn it back to normal.
  if (WaitsForContinue()) {
    VTRefDataExtension::SetButtonState(*table, ContinueButton,
                                       ui::VTUITriggerState::ShowButDisable);
  }
  ThrowTwoDice(threshold, Bind(this, &StoryDiceView::OnRolled));
}

bool StoryDiceView::WaitsForContinue() {
  return HasElement(FollowAtOnceFlag) && HasElement(ContinueButton) && !Flag(FollowAtOnceFlag);
}

void StoryDiceView::ThrowTwoDice(int32_t point, Finish onFinish) {
  // A threshold of 1 is thrown too and always reached, so such a story still goes on.
  const int32_t firstFace = app::Utils::GetRand(1, kFaces);
  const int32_t secondFace = app::Utils::GetRand(1, kFaces);
  // Both dice must be on the screen: with either missing, no roll starts and onFinish is not
  // called.
  if (!HasElement(FirstDie) || !HasElement(SecondDie)) return;
  const float first = PlayFace(FirstDie, kFirstClip, kFirstRoll, firstFace);
  const float second = PlayFace(SecondDie, kSecondClip, kSecondRoll, secondFace);
  // The longer clip sets the flicker time: lengths of 1.0 and 0.85 seconds give 1.0. If neither
  // die has a clip the time is 0, and Roll goes straight to the final faces.
  StartRoutine(Roll(std::max(first, second), point, firstFace, secondFace, std::move(onFinish)));
}

Ref<engine::Animator> StoryDiceView::Die(int element, const char* clipPattern, float rollSeconds) {
  Ref<core::IVTRefData> table = RefData();
  Ref<engine::Animator> animator = table ? ui::DieFaces::Animator(*table, element) : nullptr;
  // A controller already on the animator is kept; one is built only when there is none, so later
  // throws reuse it.
  if (animator && !animator->Controller()) {
    animator->SetController(ui::DieFaces::Controller({.controllerName = "StoryDie",
                                                      .clipPattern = clipPattern,
                                                      .faces = kFaces,
                                                      .rollSeconds = rollSeconds,
                                                      .lift = kRollLift}));
  }
  return animator;
}

float StoryDiceView::PlayFace(int element, const char* clipPattern, float rollSeconds,
                              int32_t face) {
  Ref<engine::Animator> die = Die(element, clipPattern, rollSeconds);
  return die ? ui::DieFaces::Play(*die, clipPattern, face) : 0;
}

void StoryDiceView::ShowFace(int element, int32_t face) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  VTRefDataExtension::SetSpriteName(*table, element, Format(kFaceSprite, face));
}

engine::Routine StoryDiceView::Roll(double rollSeconds, int32_t point, int32_t firstFace,
                                    int32_t secondFace, Finish onFinish) {
  // For a roll of 1.0 second and steps of 0.08 the loop runs 13 times, from 0 to 0.96. These faces
  // are for show and have no effect on the result.
  for (double spent = 0; spent < rollSeconds; spent += kFaceSeconds) {
    ShowFace(FirstDie, app::Utils::GetRand(1, kFaces));
    ShowFace(SecondDie, app::Utils::GetRand(1, kFaces));
    co_await engine::WaitSeconds(kFaceSeconds);
  }
  ShowFace(FirstDie, firstFace);
  ShowFace(SecondDie, secondFace);
  co_await engine::WaitSeconds(kSettleSeconds);
  if (onFinish) onFinish(point, firstFace, secondFace);
}

void StoryDiceView::OnRolled(int32_t point, int32_t firstFace, int32_t secondFace) {
  // Reaching the threshold exactly is a success: with 7, a 3 and a 4 succeed while a 2 and a 4
  // fail.
  const bool success = firstFace + secondFace >= point;
  Ref<core::IVTRefData> table = RefData();
  // Both animations must exist for either to play; otherwise the outcome follows at once.
  if (table && table->Exist(SuccessAnim) && table->Exist(FailureAnim)) {
    VTRefDataExtension::StartAnimation(
        *table, success ? SuccessAnim : FailureAnim, false, true,
        success ? Bind(this, &StoryDiceView::OnSucc) : Bind(this, &StoryDiceView::OnFail));
    return;
  }
  success ? OnSucc() : OnFail();
}

void StoryDiceView::OnSucc() {
  const Ptr<data::StoryItem>& row = Row();
  Ref<core::IVTRefData> table = RefData();
  if (!row || !table) return;
  const auto& options = row->Options();
  const bool hasOptions = options && !options.Empty();
  if (WaitsForContinue()) {
    // The player goes on with the continue button, which follows the choice kept here.
    if (hasOptions) selectedOption = options[options.Count() - 1];
    VTRefDataExtension::SetButtonState(*table, ContinueButton, ui::VTUITriggerState::Normal);
    return;
  }
  OnSuccess();
}

void StoryDiceView::OnFail() {
  const Ptr<data::StoryItem>& row = Row();
  Ref<core::IVTRefData> table = RefData();
  // Failure takes the first choice and success the last, so at least two are needed: with a single
  // one both outcomes would be the same choice.
  if (!row || !table || !row->Options() || row->Options().Count() < 2) return;
  if (WaitsForContinue()) {
    selectedOption = row->Options()[0];
    VTRefDataExtension::SetButtonState(*table, ContinueButton, ui::VTUITriggerState::Normal);
    return;
  }
  FollowFailure();
}

void StoryDiceView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<StoryDiceView>([](engine::ComponentDescriber<StoryDiceView>& d) {
    ui::DescribeScreen(d);
    d.Method("OnNext", &StoryDiceView::OnNext);
  });
}

}  // namespace vt::campaign
