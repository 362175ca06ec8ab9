#include "features/activities/dice/throw_dice_view.h"

#include <algorithm>
#include <string>

#include "base/format.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/toolkit/core/ui_sprite.h"

namespace vt::activities {
namespace {

constexpr float kTumbleStep = 0.08f;
// The rolls of the two dice: the first a little longer, so they do not land as one.
constexpr float kFirstRoll = 1.2f;
constexpr float kSecondRoll = 1.0f;
constexpr const char* kIdleState = "Idle";

std::string FaceSprite(int face) {
  return "die_" + std::to_string(face);
}

// A roll: two turns about the die's centre with a bump in size, ending upright.
engine::AnimationClipPtr RollClip(const std::string& name, float length) {
  auto clip = MakePtr<engine::AnimationClip>(name, length, false);
  engine::ClipCurve turn;
  turn.property = engine::AnimatedProperty::RotationZ;
  turn.curve = engine::Curve({{0, 0}, {length, 720}});
  clip->AddCurve(turn);
  for (auto axis : {engine::AnimatedProperty::ScaleX, engine::AnimatedProperty::ScaleY}) {
    engine::ClipCurve bump;
    bump.property = axis;
    bump.curve = engine::Curve({{0, 1}, {length * 0.5f, 1.3f}, {length, 1}});
    clip->AddCurve(bump);
  }
  return clip;
}

// The dice of a template carry no controller of their own: each gets one state per face.
engine::AnimatorControllerPtr DiceController(const char* pattern, float length) {
  auto controller = MakePtr<engine::AnimatorController>("Dice");
  controller->AddState(kIdleState, MakePtr<engine::AnimationClip>(kIdleState, 0, false));
  for (int face = 1; face <= ThrowDiceView::kFaces; ++face) {
    const std::string name = Format(pattern, face);
    controller->AddState(name, RollClip(name, length));
  }
  return controller;
}

}  // namespace

void ThrowDiceView::_OnAwake() {
  VTSceneViewerNoneResponse::_OnAwake();
  if (Ref<engine::Animator> first = Die(FirstDie); first && !first->Controller()) {
    first->SetController(DiceController(kFirstClip, kFirstRoll));
  }
  if (Ref<engine::Animator> second = Die(SecondDie); second && !second->Controller()) {
    second->SetController(DiceController(kSecondClip, kSecondRoll));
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
  if (!table || !table->Exist(element)) return nullptr;
  Ref<engine::SceneObject> die = table->GetEngineElementSceneObject(element);
  if (!die) return nullptr;
  Ref<engine::Animator> animator = die->GetComponent<engine::Animator>();
  return animator ? animator : die->AddComponent<engine::Animator>();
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
  const std::string name = Format(pattern, face);
  float length = 0;
  if (die && die->Controller()) {
    for (const engine::AnimationClipPtr& clip : die->Controller()->Clips()) {
      if (clip && clip->Name() == name) {
        length = clip->Length();
        break;
      }
    }
  }
  if (die && die->HasState(name)) die->Play(name);
  return length;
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

void ThrowDiceView::ThrowDice2(int point, std::function<void()> onFinish) {
  thrown_ = true;
  // A throw that cannot be played still ends the march's playing state.
  if (point < kLowestTotal || point > kHighestTotal || !Die(FirstDie) || !Die(SecondDie)) {
    if (onFinish) onFinish();
    if (onFinish) OnClose();
    return;
  }
  faceA = random.Next(1, kFaces);
  faceB = random.Next(1, kFaces);
  ResolveNumber(point, faceA, faceB, random);
  const float first = PlayFace(FirstDie, kFirstClip, faceA);
  const float second = PlayFace(SecondDie, kSecondClip, faceB);
  const float roll = std::max(first, second);
  tumbleLeft = roll;
  CancelInvoke(kTumbleMethod);
  InvokeRepeating(kTumbleMethod, 0, kTumbleStep);
  if (!onFinish) return;
  StartCoroutineWaitForSeconds(roll + kShowFaces, [this, onFinish] {
    onFinish();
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
