/*
 * On start this screen logs a line and begins a coroutine that, after kLifeSeconds, asks its scene
 * to destroy its own object; that destruction leads to _OnDestroy, which logs the second line
 * before the base class tears down its part.
 */
#include "startup/screens/self_closing_trial_screen.h"

#include "core/logging/x_logger.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace vt::startup {

void SelfClosingTrialScreen::_OnStart() {
  ui::VTSceneViewerNoneResponse::_OnStart();
  core::XLogger::Log(kStartedLine);
  StartCoroutineWaitForSeconds(
      kLifeSeconds, [this] { Object().Scene().Destroy(Ref<engine::SceneObject>(&Object())); });
}

void SelfClosingTrialScreen::_OnDestroy() {
  core::XLogger::Log(kDestroyedLine);
  ui::VTSceneViewerNoneResponse::_OnDestroy();
}

void SelfClosingTrialScreen::Describe(engine::ComponentRegistry& registry) {
  registry.Register<SelfClosingTrialScreen>(
      [](engine::ComponentDescriber<SelfClosingTrialScreen>& d) { ui::DescribeScreen(d); });
}

}  // namespace vt::startup
