#include "features/activities/dice/throw_dice_view.h"

#include <algorithm>
#include <string>

#include "base/format.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/widgets/die_roll.h"
#include "ui/toolkit/core/ui_sprite.h"

namespace vt::activities {
namespace {

constexpr float kTumbleStep = 0.08f;
// The rolls of the two dice: the first a little longer, so they do not land as one.
constexpr float kFirstRoll = 1.2f;
constexpr float kSecondRoll = 1.0f;
constexpr float kRollLift = 1.3f;

std::string FaceSprite(int face) {
  return "die_" + std::to_string(face);
}

// The dice of a template carry no controller of their own: each gets one state per face, and the
// activity's dice grow to 1.3 as they roll.
ui::DieRoll Roll(const char* pattern, float length) {
  return {.controllerName = "Dice",
          .clipPattern = pattern,
          .faces = ThrowDiceView::kFaces,
          .rollSeconds = length,
          .lift = kRollLift};
}

}  // namespace

void ThrowDiceView::_OnAwake() {
  VTSceneViewerNoneResponse::_OnAwake();
  if (Ref<engine::Animator> first = Die(FirstDie); first && !first->Controller()) {
    first->SetController(ui::DieFaces::Controller(Roll(kFirstClip, kFirstRoll)));
  }
  if (Ref<engine::Animator> second = Die(SecondDie); second && !second->Controller()) {
    second->SetController(ui::DieFaces::Controller(Roll(kSecondClip, kSecondRoll)));
  }
}

void ThrowDiceView::_OnStart() {
  VTSceneViewerNoneResponse::_OnStart();
  StartCoroutineWaitForSeconds(kNoThrowSeconds, [this] {
    if (!thrown_) OnClose();
  });
}

// A die is its element's animator, added when the template gives it none.
Ref<engine::Animator> ThrowDiceView::Die(int element) {
  Ref<core::IVTRefData> table = RefData();
  return table ? ui::DieFaces::Animator(*table, element) : nullptr;
}

void ThrowDiceView::ShowFace(int element, int face) {
  Ref<engine::Animator> die = Die(element);
  Ref<ui::UISprite> sprite =
      die ? die->Object().GetComponentInChildren<ui::UISprite>(true) : nullptr;
  if (sprite) sprite->SetSpriteName(FaceSprite(face));
}

// Plays the die's clip of `face` and answers its length; 0 when the controller has no such clip.
float ThrowDiceView::PlayFace(int element, const char* pattern, int face) {
  Ref<engine::Animator> die = Die(element);
  return die ? ui::DieFaces::Play(*die, pattern, face) : 0;
}

void ThrowDiceView::ResolveNumber(int point, int& a, int& b, Random& random) {
  if (point <= 6) {
    a = point <= 2 ? 1 : random.Next(1, point - 1);
    b = point - a;
    return;
  }
  const int e = point - a - b;
  if (a == b || e < 0) {
    const int f = e / 2;
    const int g = e - 2 * f;
    a += f;
    b += f;
    if (random.Next(2) == 0) {
      a += g;
    } else {
      b += g;
    }
  } else if (e > 0) {
    int& larger = a > b ? a : b;
    int& smaller = a > b ? b : a;
    larger = kFaces;
    smaller = point - kFaces;
  }
}

void ThrowDiceView::_OnDestroy() {
  Finish();
  VTSceneViewerNoneResponse::_OnDestroy();
}

void ThrowDiceView::Finish() {
  std::function<void()> onFinish = std::move(onFinish_);
  onFinish_ = nullptr;
  if (onFinish) onFinish();
}

void ThrowDiceView::ThrowTwoDice(int point, std::function<void()> onFinish) {
  thrown_ = true;
  // A throw that cannot be played still ends the march's playing state.
  if (point < kLowestTotal || point > kHighestTotal || !Die(FirstDie) || !Die(SecondDie)) {
    if (onFinish) onFinish();
    if (onFinish) OnClose();
    return;
  }
  Finish();
  onFinish_ = std::move(onFinish);
  faceA = random.Next(1, kFaces);
  faceB = random.Next(1, kFaces);
  ResolveNumber(point, faceA, faceB, random);
  const float first = PlayFace(FirstDie, kFirstClip, faceA);
  const float second = PlayFace(SecondDie, kSecondClip, faceB);
  const float roll = std::max(first, second);
  tumbleLeft = roll;
  CancelInvoke(kTumbleMethod);
  InvokeRepeating(kTumbleMethod, 0, kTumbleStep);
  if (!onFinish_) return;
  StartCoroutineWaitForSeconds(roll + kShowFaces, [this] {
    Finish();
    OnClose();
  });
}

// The faces flicker while the dice roll and settle on the thrown ones.
void ThrowDiceView::Tumble() {
  tumbleLeft -= kTumbleStep;
  if (tumbleLeft > 0) {
    ShowFace(FirstDie, random.Next(1, kFaces + 1));
    ShowFace(SecondDie, random.Next(1, kFaces + 1));
    return;
  }
  CancelInvoke(kTumbleMethod);
  ShowFace(FirstDie, faceA);
  ShowFace(SecondDie, faceB);
}

void ThrowDiceView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<ThrowDiceView>([](engine::ComponentDescriber<ThrowDiceView>& d) {
    ui::DescribeScreen(d);
    d.Method(kTumbleMethod, &ThrowDiceView::Tumble);
  });
}

}  // namespace vt::activities
