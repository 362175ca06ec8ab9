#include "features/cross_server/clan_fight/cross_clan_fight_embattle_menu_item.h"

#include "app/config/const_dict.h"
#include "app/events/event_param.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "features/clan_fight/controller/clan_fight_kinds.h"
#include "features/cross_server/clan_fight/cross_clan_fight_ctrl.h"
#include "features/cross_server/clan_fight/cross_clan_fight_embattle_cell_item.h"
#include "protocol/config/conditions.h"
#include "state/general_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"

namespace vt::cross_server {
namespace {

using core::VTRefDataBaseExtension;
using ui::VTRefDataExtension;
namespace Events = app::GameEventConst;

// A troop in neither state waits for nothing: it may be edited and shows no state.
constexpr int8_t kNoState = 0;

}  // namespace

void CrossClanFightEmbattleMenuItem::_OnStart() {
  VTRefThriftBehaviour::_OnStart();
  app::GameEventManager::Instance()->Register(
      Events::ClanFight_Update_Troop, Bind(this, &CrossClanFightEmbattleMenuItem::OnUpdateTroop));
}

void CrossClanFightEmbattleMenuItem::_OnDestroy() {
  if (app::GameEventManager::HasInstance()) {
    app::GameEventManager::Instance()->UnRegister(
        Events::ClanFight_Update_Troop, Bind(this, &CrossClanFightEmbattleMenuItem::OnUpdateTroop));
  }
  VTRefThriftBehaviour::_OnDestroy();
}

void CrossClanFightEmbattleMenuItem::_OnInit() {
  const Ptr<messages::ClanFightTroopsResponse>& troop = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!troop || !table) return;
  VTRefDataExtension::SetText(*table, NameLabel, troop->TroopsName().Str());
  const int8_t state = troop->State();
  const bool marked = state != clan_fight::kTroopWithoutPoint && state != kNoState;
  VTRefDataBaseExtension::SetVisiable(*table, StateMark, marked);
  if (marked) {
    VTRefDataExtension::SetText(
        *table, StateLabel,
        app::ConstDict::Instance()->GetStringDictValue(kStateTexts, state).Str());
  }
  totalOp = troop->TatolFighting();
}

bool CrossClanFightEmbattleMenuItem::IsCanEdit() const {
  const Ptr<messages::ClanFightTroopsResponse>& troop = VTThriftData();
  return !troop || troop->State() == clan_fight::kTroopWithoutPoint;
}

void CrossClanFightEmbattleMenuItem::OnSelection() {
  Ref<core::IVTRefData> table = RefData();
  Ref<ui::VTUIEventTrigger> button =
      table && table->Exist(SelectButton)
          ? table->GetEngineElement<ui::VTUIEventTrigger>(SelectButton)
          : nullptr;
  // As a tap on the selection button; an entry drawn without one is selected directly.
  if (button) return button->OnClick();
  _OnFunction(SelectKey);
}

void CrossClanFightEmbattleMenuItem::UpdateTeamOp() {
  const Ptr<messages::ClanFightTroopsResponse>& troop = VTThriftData();
  if (!troop) return;
  int64_t total = troop->StartFighting();
  Map<int32_t, int32_t> sites = CrossClanFightCtrl::Instance()->GetEmbattle(troop->TroopsId());
  if (sites) {
    const auto cells = CrossClanFightEmbattleCellItem::Dict();
    Ptr<state::GeneralMgr> generals = state::GeneralMgr::Instance();
    for (const auto& [slot, general] : sites) {
      Ptr<data::ClanFightEmbattleCell> cell = cells ? cells.Get(slot) : nullptr;
      if (!cell || general <= 0) continue;
      total += generals->GetAttributeI64(general, kFightingCapacity) * cell->OpRate() / kRateBase;
    }
  }
  totalOp = total;
}

Ptr<app::OutEventParam> CrossClanFightEmbattleMenuItem::OnUpdateTroop(
    const Ptr<app::InputEventParam>& param) {
  auto troop = param ? param->GetParam<Ptr<messages::ClanFightTroopsResponse>>(0) : nullptr;
  if (!troop || !VTThriftData() || troop->TroopsId() != VTThriftData()->TroopsId()) return nullptr;
  SetVTThriftData(troop);
  if (onUpdateEmbattleData) onUpdateEmbattleData(Ref<CrossClanFightEmbattleMenuItem>(this));
  return nullptr;
}

void CrossClanFightEmbattleMenuItem::_OnFunction(int keyEvent) {
  if (keyEvent == SelectKey && selectMenu) selectMenu(Ref<CrossClanFightEmbattleMenuItem>(this));
}

void CrossClanFightEmbattleMenuItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<CrossClanFightEmbattleMenuItem>();
}

}  // namespace vt::cross_server
