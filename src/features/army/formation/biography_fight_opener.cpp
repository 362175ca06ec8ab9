/*
 * Carries a biography fight's kind, condition text and send callback into fresh settings, leaving
 * the other fields at their defaults, and moves them to the editor; Install registers the service
 * that receives such fights.
 */
#include "features/army/formation/biography_fight_opener.h"

#include "core/services/vt_services.h"
#include "features/army/formation/formation_editor_settings.h"

namespace vt::army {

void BiographyFightOpener::OpenFight(const generals::BiographyFight& fight) {
  FormationEditorSettings settings;
  settings.embattleType = fight.embattleType;
  settings.conditionJson = fight.conditions;
  settings.onSend = fight.onFight;
  OpenFormationEditor(std::move(settings));
}

void BiographyFightOpener::Install() {
  core::VTServices::Instance()->RegisterSlot<generals::IBiographyFightOpener>(
      MakePtr<BiographyFightOpener>());
}

}  // namespace vt::army
