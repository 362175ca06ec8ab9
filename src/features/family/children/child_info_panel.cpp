/*
 * Plays a small panel in when it is enabled and plays it out before destroying it. OnBack raises
 * the leaving flag and runs the exit animation, and Leave, handed over as that animation's
 * callback, removes the object from its scene.
 */
#include "features/family/children/child_info_panel.h"

#include "engine/describe/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "ui/framework/binding/vt_ref_data_extension.h"

namespace vt::family {

using Ext = ui::VTRefDataExtension;

void ChildInfoPanel::_OnEable() {
  VTRefBehaviour::_OnEable();
  leaving = false;
  if (Ref<core::IVTRefData> table = RefData())
    Ext::StartAnimation(*table, ShowAnimation, true, true);
}

void ChildInfoPanel::OnBack() {
  // A second tap while it plays out would destroy it twice.
  if (leaving) return;
  leaving = true;
  Ref<core::IVTRefData> table = RefData();
  // Without a table or an exit animation no callback would come to remove the panel, so it goes at
  // once.
  if (!table || !table->Exist(LeaveAnimation)) return Leave();
  Ext::StartAnimation(*table, LeaveAnimation, true, true, Bind(this, &ChildInfoPanel::Leave));
}

void ChildInfoPanel::Leave() {
  Object().Scene().Destroy(Ref<engine::SceneObject>(&Object()));
}

void ChildInfoPanel::_OnFunction(int keyEvent) {
  if (keyEvent == BackKey) OnBack();
}

void ChildInfoPanel::Describe(engine::ComponentRegistry& registry) {
  registry.Register<ChildInfoPanel>([](engine::ComponentDescriber<ChildInfoPanel>& d) {
    d.Method("OnBack", &ChildInfoPanel::OnBack);
  });
}

}  // namespace vt::family
