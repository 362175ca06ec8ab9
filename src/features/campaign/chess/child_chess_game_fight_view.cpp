/*
 * Shows the boss met on the children's board and leads on to the formation editor. Init has to
 * come first, because the fight key does nothing without the boss it keeps. The key turns that
 * boss into editor settings, points the shared child icons at its generals and closes the window.
 * The settle request goes out only from the editor's send callback, which also clears the icon
 * state.
 */
#include "features/campaign/chess/child_chess_game_fight_view.h"

#include "app/config/const_dict.h"
#include "app/data/player_data.h"
#include "app/utils/utils.h"
#include "base/format.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "features/army/formation/formation_editor_settings.h"
#include "features/campaign/chess/child_chess_game_view.h"
#include "features/campaign/fight/boss_fight_card.h"
#include "protocol/combat/formation.h"
#include "state/embattle_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/generals/vt_general_icon_item.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::campaign {
namespace {

using core::VTRefDataBaseExtension;
using ui::VTRefDataExtension;

}  // namespace

void ChildChessGameFightView::Init(const Ptr<messages::MilitaryFlagEventInfo>& event,
                                   const Ptr<messages::MilitaryFlagBossInfo>& boss) {
  // Stored before the checks, so a null boss also replaces an earlier one and disables the fight
  // key.
  _bossInfo = boss;
  Ref<core::IVTRefData> table = RefData();
  if (!table || !boss) return;
  ShowBossTitle(*table, TitleLabel, BossLabel, kBossText, event, *boss);
  if (boss->Dander() && table->Exist(GeneralList)) {
    for (const Ptr<messages::VTQ_GeneralResponse>& general : boss->Dander()) {
      if (!general) continue;
      // The icon arrives in a callback, so each general is captured by value and the table is
      // fetched anew there. The list is laid out again after each icon.
      VTRefDataBaseExtension::InstantiatePoolUnit<ui::VTGeneralChildIconItem>(
          *table, GeneralList, kChildIcon, VTRefDataExtension::kUIComponentResType,
          Bind(this, [this, general](Ref<ui::VTGeneralChildIconItem> icon) {
            if (!icon) return;
            icon->SetGeneral(general, false);
            generalIcons.push_back(icon);
            if (Ref<core::IVTRefData> parts = RefData()) {
              VTRefDataExtension::Reposition(*parts, GeneralList, true, true);
            }
          }));
    }
  }
  LoadBossDrops(*this, DropList, boss->DropResource(), dropCells);
}

// Looks up each saved child in the boss's general list and stops at the first whose attribute is
// below 1. With children 5 and 9 saved, values 1 and 0 give true; values 1 and 1 give false.
std::optional<bool> ChildChessGameFightView::OnceKeyCheckOf(
    const messages::MilitaryFlagBossInfo& boss) {
  const state::EmbattleMgr::Site site =
      state::EmbattleMgr::Instance()->GetSite(messages::EmbattleType::ChildrenChessGameFight, 0);
  if (!site) return std::nullopt;
  const auto children = boss.GeneralList() ? boss.GeneralList()->GeneralList() : nullptr;
  bool check = false;
  for (const auto& [position, generalId] : site) {
    (void)position;
    Ptr<messages::UpdateGeneralPropertyResponse> record;
    if (children) {
      for (const auto& child : children) {
        if (child && child->General_id() == generalId) {
          record = child;
          break;
        }
      }
    }
    // A child the server left out of the list is judged by nothing: it changes nothing.
    if (!record) continue;
    Map<int8_t, int64_t> attributes = Map<int8_t, int64_t>::Make();
    app::PlayerData::GeneralI32ToI64(record->AttributeMap(), record->AttributeMap_long(),
                                     attributes);
    const int64_t* fightable = attributes.Find(kFightableAttribute);
    // A record without the attribute does not count as unable to fight.
    if (fightable && *fightable < 1) return true;
    check = false;
  }
  return check;
}

void ChildChessGameFightView::_OnFunction(int keyEvent) {
  if (keyEvent != FightKey || !_bossInfo) return;
  army::FormationEditorSettings settings;
  settings.embattleType = kChessFightKind;
  settings.sceneId = army::kChildFormationEditorScene;
  settings.generalType = state::GeneralType::Child;
  settings.generalProperties = _bossInfo->GeneralList();
  settings.conditionJson = _bossInfo->LimitBattle().Str();
  // With no saved formation the setting keeps its own default.
  if (std::optional<bool> check = OnceKeyCheckOf(*_bossInfo)) settings.onceKeyCheck = *check;
  ui::VTGeneralChildIconItem::SetRelevantNodes(kChessFightKind, _bossInfo->GeneralList());
  // Captures nothing of this window, which is closed right after the editor opens and so before
  // the player sends.
  settings.onSend = Unbound<void()>([] {
    ChildChessGameView::Send(ChildChessGameView::SettleEvent);
    ui::VTGeneralChildIconItem::ClearRelevantNodes();
  });
  army::OpenFormationEditor(std::move(settings));
  OnClose();
}

void ChildChessGameFightView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<ChildChessGameFightView>(ui::DescribeScreen<ChildChessGameFightView>);
}

}  // namespace vt::campaign
