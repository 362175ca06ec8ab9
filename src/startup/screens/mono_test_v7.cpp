/*
 * Logs a line on start, destroys its own scene object after kLifeSeconds and logs another line
 * when it is destroyed.
 */
#include "startup/screens/mono_test_v7.h"

#include "core/logging/x_logger.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace vt::startup {

void MonoTestV7::_OnStart() {
  ui::VTSceneViewerNoneResponse::_OnStart();
  core::XLogger::Log(kStartedLine);
  // The delayed step destroys the whole scene object, not just this component, and that in turn
  // leads to _OnDestroy.
  StartCoroutineWaitForSeconds(
      kLifeSeconds, [this] { Object().Scene().Destroy(Ref<engine::SceneObject>(&Object())); });
}

void MonoTestV7::_OnDestroy() {
  core::XLogger::Log(kDestroyedLine);
  ui::VTSceneViewerNoneResponse::_OnDestroy();
}

void MonoTestV7::Describe(engine::ComponentRegistry& registry) {
  registry.Register<MonoTestV7>(
      [](engine::ComponentDescriber<MonoTestV7>& d) { ui::DescribeScreen(d); });
}

}  // namespace vt::startup
