#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/screens/scene_ids.h"
#include "base/callback.h"
#include "base/list.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "protocol/config/conditions.h"
#include "protocol/general/general.h"
#include "protocol/general/general_attribute.h"
#include "state/general_mgr.h"

namespace vt::ui {
class VTGeneralIconItem;
}

namespace vt::army {

class VTQBattleArrayPanel;

// The editor's two screens: the one every fight opens, and the one the children's fights open.
constexpr int32_t kFormationEditorScene = app::SceneIds::kFormationEditor;
constexpr int32_t kChildFormationEditorScene = 60914;

// What an opener of the formation editor hands it, in one value. Everything is in place before
// the editor builds its cells and reads the formation. Leave a field as it is to keep the editor's
// default.
struct FormationEditorSettings {
  // The fight kind (`messages::EmbattleType`, or a base value plus an id); 0 shows an empty editor.
  int32_t embattleType = 0;
  int32_t sceneId = kFormationEditorScene;

  // Conditions on the generals who may fight. Applied in this order, each one given replacing the
  // ones before it: the list, the constant text of `conditionTextId`, the JSON `conditionJson`,
  // the forbidden generals.
  Ptr<data::EmbattleConditionItemList> conditions;
  int32_t conditionTextId = 0;
  std::string conditionJson;
  // Generals refused with `forbidWarning` as the reason (the ladder's other pages), when not empty.
  List<int32_t> forbidGeneralIds;
  std::string forbidWarning;

  // Lists child generals in place of generals.
  state::GeneralType generalType = state::GeneralType::General;
  // Which of the formation's four position maps is edited (0 to 3).
  int32_t pageIndex = 0;
  // Attribute values the conditions of some kinds read in place of the general's own.
  Ptr<messages::UpdateGeneralPropertyListResponse> generalProperties;
  // False keeps the saved positions even where the kind fills by one key on opening.
  bool onceKeyCheck = true;
  // Defence kinds name their fight button as attack kinds do.
  bool isCancelDefenseButtonName = false;
  // When set: whether the cells can be edited at all; `siteLockGenerals` lights the notice.
  std::optional<bool> canEmbattle;
  List<int32_t> siteLockGenerals;
  std::string flagText;

  // The fight was confirmed and the formation committed: the opener sends its fight now.
  Callback<void()> onSend;
  // The editor leaves: whether the fight was sent, and whether the formation changed.
  Callback<void(bool sent, bool changed)> onBack;
  // The opener's own rule: a condition returned refuses the general with it as the reason.
  Callback<Ptr<data::EmbattleConditionItem>(const Ptr<messages::VTQ_GeneralResponse>&)>
      onExtendValidGeneral;
  // The opener's own drawing of each roster icon once it shows its general.
  Callback<void(Ref<ui::VTGeneralIconItem>)> onExtendDrawGeneral;
};

// Opens the editor of `settings.sceneId` (or brings it forward) and configures it.
void OpenFormationEditor(FormationEditorSettings settings);

}  // namespace vt::army
