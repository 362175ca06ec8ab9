/*
 * Registers a tip's name label, two icons and back handler by name, and hides the tip on back.
 */
#include "features/generals/consume/vtq_general_fragement_tip.h"

#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "ui/toolkit/core/ui_sprite.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::generals {

// Only switches the object off; the component and its references stay, so the tip can be shown
// again.
void VTQGeneralFragementTip::OnBack() {
  Object().SetActive(false);
}

void VTQGeneralFragementTip::Describe(engine::ComponentRegistry& registry) {
  registry.Register<VTQGeneralFragementTip>(
      [](engine::ComponentDescriber<VTQGeneralFragementTip>& d) {
        d.Field("GeneralName", &VTQGeneralFragementTip::GeneralName)
            .Field("GeneralIcon", &VTQGeneralFragementTip::GeneralIcon)
            .Field("GeneralIcon2", &VTQGeneralFragementTip::GeneralIcon2)
            .Method("OnBack", &VTQGeneralFragementTip::OnBack);
      });
}

}  // namespace vt::generals
