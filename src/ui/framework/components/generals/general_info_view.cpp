/*
 * Fills the labels, sprites and stars of a summary card from the general bound to it. _OnInit
 * writes the plain values and hands the trait to UpdateTrait, which can also be called alone to
 * redraw the trait's parts without touching the rest.
 */
#include "ui/framework/components/generals/general_info_view.h"

#include <string>

#include "app/helpers/color_dict.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/component_text.h"
#include "ui/framework/components/generals/general_star_view.h"

namespace vt::ui {

using Ext = VTRefDataExtension;

void GeneralInfoView::_OnInit() {
  const Ptr<messages::VTQ_GeneralResponse>& general = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!general || !table) return;
  Ext::SetText(*table, NameLabel, general->Name().Str());
  Ext::SetGeneralSpriteIcon(*table, Portrait, general->Icon(), false, false);
  UpdateTrait(general->Trait());
  Ext::SetText(*table, LevelLabel, std::to_string(general->Level()));
  // The star row is a component of its own; a layout without one goes without stars.
  if (Ref<GeneralStarView> stars = table->GetEngineElement<GeneralStarView>(StarRow)) {
    stars->SetStarLevel(general->Star_lvl());
  }
}

void GeneralInfoView::UpdateTrait(int32_t trait) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  Ext::SetColor(*table, NameLabel, app::ColorDict::GetColor(kTraitColours, trait));
  Ext::SetSpriteName(*table, TraitSprite,
                     components::Consts().GetI32DictValue(kTraitSprites, trait, 0));
  if (engine::Transform* marks = table->GetEngineElementTransform(TraitMarks)) {
    // The first `shown` children stay active: a trait worth 2 on a row of four marks hides the
    // last two, and a number above the child count shows them all.
    const int shown = components::Consts().GetI32DictValue(kTraitMarks, trait, 0);
    for (int i = 0; i < marks->ChildCount(); ++i) {
      marks->GetChild(i).Object().SetActive(i < shown);
    }
    // Laid out after the toggling, so that the positions follow the marks now active.
    Ext::Reposition(*table, TraitMarks, true, true, false);
  }
}

void GeneralInfoView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<GeneralInfoView>();
}

}  // namespace vt::ui
