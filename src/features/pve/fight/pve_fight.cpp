/*
 * Opens the formation editor for one challenge fight and copies the caller's settings into it once
 * its scene has loaded. OpenPveFight returns before that, so onSend and onBack run later, when the
 * editor calls them.
 */
#include "features/pve/fight/pve_fight.h"

#include "core/services/vt_services.h"
#include "features/army/formation/formation_editor_settings.h"
#include "features/army/formation/vtq_battle_array_panel.h"
#include "ui/framework/screens/framework_services.h"

namespace vt::pve {

void OpenPveFight(PveFightSettings settings) {
  auto screens = core::VTServices::Find<ui::IScreenManager>();
  // Without a screen manager nothing opens and neither callback is run.
  if (!screens) return;
  screens->LoadAsync(army::kFormationEditorScene,
                     Unbound<void(Ref<ui::IVTSceneViewer>)>(
                         [settings = std::move(settings)](Ref<ui::IVTSceneViewer> view) {
                           // A null view or a screen of another type gives null here, and the
                           // settings are then dropped.
                           auto* found = dynamic_cast<army::VTQBattleArrayPanel*>(view.Get());
                           if (!found) return;
                           Ref<army::VTQBattleArrayPanel> editor(found);
                           army::FormationEditorSettings editorSettings;
                           editorSettings.embattleType = settings.embattleType;
                           editorSettings.conditions = settings.conditions;
                           editorSettings.conditionTextId = settings.conditionTextId;
                           editorSettings.conditionJson = settings.conditionJson;
                           editorSettings.onSend = settings.onSend;
                           // The editor's power is read as it leaves, so the mode shows the
                           // formation it chose.
                           editorSettings.onBack = Unbound<void(bool, bool)>(
                               [editor, onBack = settings.onBack](bool, bool) {
                                 // The editor's two flags are ignored. An editor reference that
                                 // tests false reports a power of 0.
                                 if (onBack) onBack(editor ? editor->embattleFightOp : 0);
                               });
                           found->Apply(editorSettings);
                         }));
}

}  // namespace vt::pve
