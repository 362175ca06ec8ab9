/*
 * Draws one general's portrait with level, name and stars; each SetData call removes the star
 * clones of the previous one, which tmpObjects tracks, before making new ones.
 */
#include "features/generals/pages/fetter/vtq_fetter_gernneral_icon.h"

#include <string>

#include "app/icons/vt_general_icon_loader.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "ui/framework/components/component_text.h"
#include "ui/toolkit/controls/ui_table.h"
#include "ui/toolkit/core/ui_sprite.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::generals {
namespace {

constexpr int32_t kOwned = 0;

}  // namespace

void VTQFetterGernneralIcon::SetData(int32_t iconId, int32_t level,
                                     const Ptr<messages::VTQ_GeneralResponse>& general) {
  // Without this, going from 5 stars to 3 would leave 8 in the row.
  for (const Ref<engine::SceneObject>& star : tmpObjects) {
    if (!star) continue;
    star->SetActive(false);
    star->Scene().Destroy(star);
  }
  tmpObjects.clear();
  // A null general counts as not owned: the icon turns grey and the level text is emptied.
  const bool owned = general && general->State() == kOwned;
  if (GeneralIcon) {
    app::VTGeneralIconLoader::Load(Ref<engine::Component>(GeneralIcon), iconId, false, !owned);
  }
  if (LevelLabel) LevelLabel->SetText(owned ? ui::components::LevelText(level) : std::string());
  // Stars and name depend on the general being present, not on its being owned.
  if (StarTable && StarObj && general) {
    for (int32_t i = 0; i < general->Star_lvl(); ++i) {
      Ref<engine::SceneObject> star = Object().Scene().Clone(*StarObj, &StarTable->GetTransform());
      if (!star) continue;
      // The clone is switched on explicitly, so the star it is copied from may itself be inactive.
      star->SetActive(true);
      tmpObjects.push_back(star);
    }
    // Laid out once, after the last star is in the table.
    StarTable->Reposition();
  }
  if (NameLabel && general) NameLabel->SetText(general->Name().Str());
}

void VTQFetterGernneralIcon::Describe(engine::ComponentRegistry& registry) {
  registry.Register<VTQFetterGernneralIcon>(
      [](engine::ComponentDescriber<VTQFetterGernneralIcon>& d) {
        d.Field("GeneralIcon", &VTQFetterGernneralIcon::GeneralIcon)
            .Field("LevelLabel", &VTQFetterGernneralIcon::LevelLabel)
            .Field("NameLabel", &VTQFetterGernneralIcon::NameLabel)
            .Field("StarTable", &VTQFetterGernneralIcon::StarTable)
            .Field("StarObj", &VTQFetterGernneralIcon::StarObj);
      });
}

}  // namespace vt::generals
