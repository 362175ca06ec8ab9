/*
 * Registers the view framework's components with the engine in a single call. Most types supply
 * their own describing function, while the last two are registered here through a lambda that
 * receives the describer.
 */
#include "ui/framework/ui_framework_install.h"

#include "engine/describe/component_registry.h"
#include "ui/framework/binding/vt_ref_data.h"
#include "ui/framework/buttons/particle_move_shiny.h"
#include "ui/framework/buttons/vt_goto_trigger.h"
#include "ui/framework/buttons/vt_new_tag_view.h"
#include "ui/framework/buttons/vt_ui_event_long_press_handler.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/components_install.h"
#include "ui/framework/screens/navigation_view.h"
#include "ui/framework/screens/scene_viewer.h"
#include "ui/framework/screens/vt_scene_viewer.h"
#include "ui/framework/screens/vt_ui_background.h"

namespace vt::ui {

void InstallFramework(engine::ComponentRegistry& registry) {
  // VTRefData stands for the whole set: it is the first type described below, so finding it means
  // an earlier call has been here and nothing is registered twice.
  if (registry.Find("VTRefData") != nullptr) return;  // installed already
  VTRefData::Describe(registry);
  VTUIEventTrigger::Describe(registry);
  VTNewTagView::Describe(registry);
  VTUIEventLongPressHandler::Describe(registry);
  VTUIBackground::Describe(registry);
  DescribeGotoTriggers(registry);
  UINavigationItem::Describe(registry);
  DescribeComponents(registry);
  registry.Register<ui::SceneViewer>(
      [](engine::ComponentDescriber<ui::SceneViewer>& d) { DescribeScreen(d); });
  // These strings are the names by which members are looked up; EventDelegate, for one, finds its
  // method by such a name, so changing one breaks entries that store the old name.
  registry.Register<ui::ParticleMoveShiny>(
      [](engine::ComponentDescriber<ui::ParticleMoveShiny>& d) {
        d.Field("mStyle", &ParticleMoveShiny::mStyle)
            .Field("percent", &ParticleMoveShiny::percent)
            .Method("ResetParticles", &ParticleMoveShiny::ResetParticles)
            .Method("OnStartL", &ParticleMoveShiny::OnStartL)
            .Method("OnStop", &ParticleMoveShiny::OnStop);
      });
}

}  // namespace vt::ui
