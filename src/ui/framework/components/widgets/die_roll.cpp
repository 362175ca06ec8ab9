/*
 * Builds a die's animator controller from a DieRoll and plays one face's clip on it. Controller
 * gives each face a state holding the clip RollClip makes, and Play finds state and clip again by
 * formatted name, so both need the same pattern.
 */
#include "ui/framework/components/widgets/die_roll.h"

#include "base/format.h"
#include "core/components/i_vt_ref_data.h"
#include "engine/animation/animator.h"
#include "engine/scene/scene_object.h"

namespace vt::ui {
namespace {

// Two whole turns of 360, so the die ends at the angle it began with.
constexpr float kTurnDegrees = 720;

}  // namespace

engine::AnimationClipPtr DieFaces::RollClip(const std::string& name, float length, float lift) {
  auto clip = MakePtr<engine::AnimationClip>(name, length, false);
  engine::ClipCurve turn;
  turn.property = engine::AnimatedProperty::RotationZ;
  turn.curve = engine::Curve({{0, 0}, {length, kTurnDegrees}});
  clip->AddCurve(turn);
  // Both axes get the same curve, so the die keeps its proportions: with length 1 and lift 1.25
  // the scale is 1 at the start, 1.25 at 0.5 s and 1 again at the end.
  for (auto axis : {engine::AnimatedProperty::ScaleX, engine::AnimatedProperty::ScaleY}) {
    engine::ClipCurve grow;
    grow.property = axis;
    grow.curve = engine::Curve({{0, 1}, {length * 0.5f, lift}, {length, 1}});
    clip->AddCurve(grow);
  }
  return clip;
}

engine::AnimatorControllerPtr DieFaces::Controller(const DieRoll& roll) {
  auto controller = MakePtr<engine::AnimatorController>(roll.controllerName);
  controller->AddState(kIdleState, MakePtr<engine::AnimationClip>(kIdleState, 0, false));
  // Faces count from 1; with `faces` at 0 only the idle state is added.
  for (int face = 1; face <= roll.faces; ++face) {
    const std::string name = Format(roll.clipPattern, face);
    controller->AddState(name, RollClip(name, roll.rollSeconds, roll.lift));
  }
  return controller;
}

Ref<engine::Animator> DieFaces::Animator(core::IVTRefData& table, int element) {
  if (!table.Exist(element)) return nullptr;
  Ref<engine::SceneObject> die = table.GetEngineElementSceneObject(element);
  if (!die) return nullptr;
  Ref<engine::Animator> animator = die->GetComponent<engine::Animator>();
  return animator ? animator : die->AddComponent<engine::Animator>();
}

float DieFaces::Play(engine::Animator& die, const char* clipPattern, int face) {
  const std::string name = Format(clipPattern, face);
  float length = 0;
  if (die.Controller()) {
    for (const engine::AnimationClipPtr& clip : die.Controller()->Clips()) {
      if (clip && clip->Name() == name) {
        length = clip->Length();
        break;
      }
    }
  }
  // A name without a state leaves the die as it is.
  if (die.HasState(name)) die.Play(name);
  return length;
}

}  // namespace vt::ui
