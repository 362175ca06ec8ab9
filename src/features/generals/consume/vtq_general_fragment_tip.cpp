/*
 * Hides a general's fragment tip on back and registers the parts its template refers to by name.
 */
#include "features/generals/consume/vtq_general_fragment_tip.h"

#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "ui/toolkit/core/ui_sprite.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::generals {

void VTQGeneralFragmentTip::OnBack() {
  Object().SetActive(false);
}

void VTQGeneralFragmentTip::Describe(engine::ComponentRegistry& registry) {
  registry.Register<VTQGeneralFragmentTip>(
      [](engine::ComponentDescriber<VTQGeneralFragmentTip>& d) {
        // The general held by the tip is not registered here; it is set from code through SetData.
        d.Field("GeneralName", &VTQGeneralFragmentTip::GeneralName)
            .Field("GeneralIcon", &VTQGeneralFragmentTip::GeneralIcon)
            .Field("GeneralIcon2", &VTQGeneralFragmentTip::GeneralIcon2)
            .Method("OnBack", &VTQGeneralFragmentTip::OnBack);
      });
}

}  // namespace vt::generals
