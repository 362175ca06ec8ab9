/*
 * Works out a troop's power from the generals in its slots, and drives the troop entries and slots
 * that show it. A formation comes from ClanFightCtrl as slot number to general id, and the slot
 * rates come from the constant dictionary through one parsed table held in static members. A troop
 * update event replaces the data of the matching entry and calls its callback. Slots change
 * through UpdateGeneral, which keeps the id before it draws and tells the editor; 0 stands for
 * nobody and a negative id for a slot not open yet.
 */
#include "features/clan_fight/formation/clan_fight_embattle_menu_item.h"

#include <cmath>

#include "app/config/const_dict.h"
#include "app/events/event_param.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "base/error.h"
#include "base/format.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/logging/x_logger.h"
#include "features/clan_fight/controller/clan_fight_ctrl.h"
#include "features/clan_fight/formation/clan_fight_battle_array.h"
#include "features/clan_fight/formation/clan_fight_embattle_general_item.h"
#include "protocol/config/conditions.h"
#include "protocol/runtime/record_json.h"
#include "protocol/session/player_attribute.h"
#include "state/general_mgr.h"
#include "state/player_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"

namespace vt::clan_fight {
namespace {

using core::VTRefDataBaseExtension;
using ui::VTRefDataExtension;
namespace Events = app::GameEventConst;

constexpr float kThousandths = 1000.0f;
constexpr int64_t kRateBase = 1000;
constexpr const char* kSharePattern = "[FF8E00]{0}{1}[-]";

int32_t RateOf(const Map<int32_t, Ptr<data::ClanFightEmbattleCell>>& cells, int32_t slot) {
  Ptr<data::ClanFightEmbattleCell> cell = cells ? cells.Get(slot) : nullptr;
  return cell ? cell->OpRate() : 0;
}

int64_t CapacityOf(int32_t general) {
  return general > 0 ? state::GeneralMgr::Instance()->GetAttributeI64(
                           general, ClanFightEmbattleMenuItem::kFightingCapacity)
                     : 0;
}

}  // namespace

// ---- Troop power ----

Map<int32_t, Ptr<data::ClanFightEmbattleCell>> ClanFightEmbattleSlot::Dict() {
  Map<int32_t, protocol::String> texts =
      app::ConstDict::Instance()->GetStringDict(ClanFightEmbattleMenuItem::kCellTable);
  // The cached table is good only while the dictionary hands out the same texts. A missing
  // dictionary is cached as an empty table, and a misspelt slot is logged once per reading, not at
  // every power lookup.
  if (sDict && texts == sDictSource) return sDict;
  auto cells = Map<int32_t, Ptr<data::ClanFightEmbattleCell>>::Make();
  sDictSource = texts;
  sDict = cells;
  if (!texts) return cells;
  for (const auto& [slot, text] : texts) {
    auto cell = MakePtr<data::ClanFightEmbattleCell>();
    try {
      protocol::RecordJson::Read(text.Str(), *cell);
    } catch (const ArgumentError&) {
      // A slot the dictionary spells wrongly adds nothing.
      core::XLogger::LogWarningFormat("clan fight slot {0} unreadable", {slot});
      continue;
    }
    cells.Set(slot, cell);
  }
  return cells;
}

int64_t ClanFightEmbattleMenuItem::SlotShare(int32_t rate, int64_t capacity) {
  // Single precision rounds large values: at rate 1000 a capacity of 16777217 gives 16777216,
  // where ExactSlotShare gives 16777217. The two can therefore differ and are not interchangeable.
  const float share = static_cast<float>(rate) / kThousandths * static_cast<float>(capacity);
  // Converting an infinity or NaN to an integer is undefined in C++, so such a share counts as 0.
  if (!std::isfinite(share)) return 0;
  return static_cast<int64_t>(std::trunc(share));
}

int64_t ClanFightEmbattleMenuItem::ExactSlotShare(
    const Map<int32_t, Ptr<data::ClanFightEmbattleCell>>& cells, int32_t slot, int32_t general) {
  // Multiplying before dividing keeps the share: 999 at rate 500 gives 499500 / 1000 = 499, while
  // dividing first would give 0. The product is 64-bit because the capacity is.
  return CapacityOf(general) * RateOf(cells, slot) / kRateBase;
}

int64_t ClanFightEmbattleMenuItem::GetTotalFightByTroopsId(int32_t troopId) {
  Map<int32_t, int32_t> sites = ClanFightCtrl::Instance()->GetEmbattle(troopId);
  if (!sites) return 0;
  const auto cells = ClanFightEmbattleCellItem::Dict();
  int64_t sum = 0;
  // Each share is cut to a whole number before it is added, so two shares of 250.5 add up to 500,
  // not 501. Slots without a general or a known rate add 0.
  for (const auto& [slot, general] : sites)
    sum += SlotShare(RateOf(cells, slot), CapacityOf(general));
  // The privilege raises every troop's power by its rate, in thousandths.
  const int64_t privilege =
      state::PlayerMgr::Instance()->GetAttributeI64(messages::PlayerAttribute::playerPrivilege);
  if (privilege != 0) {
    // The rate is the whole factor, not the increase alone: at 1050 a sum of 999 becomes 1048950 /
    // 1000 = 1048, the fraction dropped.
    sum =
        sum * app::ConstDict::Instance()->GetI32(kPrivilegeRate, kDefaultPrivilegeRate) / kRateBase;
  }
  return sum;
}

// ---- Troop entry ----

void ClanFightEmbattleMenuItem::_OnStart() {
  VTRefThriftBehaviour::_OnStart();
  app::GameEventManager::Instance()->Register(
      Events::ClanFight_Update_Troop, Bind(this, &ClanFightEmbattleMenuItem::OnUpdateEmbattle));
}

void ClanFightEmbattleMenuItem::_OnDestroy() {
  // At shutdown the event manager may already be gone, so it is asked for only while it exists.
  // The binding must name the same method as in _OnStart to match that registration.
  if (app::GameEventManager::HasInstance()) {
    app::GameEventManager::Instance()->UnRegister(
        Events::ClanFight_Update_Troop, Bind(this, &ClanFightEmbattleMenuItem::OnUpdateEmbattle));
  }
  VTRefThriftBehaviour::_OnDestroy();
}

void ClanFightEmbattleMenuItem::_OnInit() {
  const Ptr<messages::ClanFightTroopsResponse>& troop = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  UpdateTeamOp();
  ShowState(*table, troop ? troop->State() : int8_t{0}, true);
}

void ClanFightEmbattleMenuItem::ShowState(core::IVTRefData& table, int8_t state, bool withLabel) {
  // A troop that may not be edited says why; an editable one shows nothing.
  const bool marked = state != 0 && state != kTroopWithoutPoint;
  VTRefDataBaseExtension::SetVisible(table, StateMark, marked);
  // Without `withLabel` the label's visibility is left as it was, but its text is still written
  // for a marked troop.
  if (withLabel) VTRefDataBaseExtension::SetVisible(table, StateLabel, marked);
  if (marked) {
    VTRefDataExtension::SetText(
        table, StateLabel,
        app::ConstDict::Instance()->GetStringDictValue(kStateTexts, state).Str());
  }
}

bool ClanFightEmbattleMenuItem::IsCanEdit() const {
  const Ptr<messages::ClanFightTroopsResponse>& troop = VTThriftData();
  // An entry with no troop data counts as editable; with data, kTroopWithoutPoint is the one state
  // that allows changes.
  return !troop || troop->State() == kTroopWithoutPoint;
}

int64_t ClanFightEmbattleMenuItem::TotalOp() const {
  const Ptr<messages::ClanFightTroopsResponse>& troop = VTThriftData();
  // totalOp is the starting power plus the generals' share, so being equal to the starting power
  // means the share is 0. With a start of 500, a share of 300 shows 800, but a share of 0 shows 0
  // rather than 500. The figure is as fresh as the last UpdateTeamOp.
  return troop && totalOp == troop->StartFighting() ? 0 : totalOp;
}

void ClanFightEmbattleMenuItem::SetTeamName() {
  const Ptr<messages::ClanFightTroopsResponse>& troop = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!troop || !table) return;
  Map<int32_t, int32_t> sites = ClanFightCtrl::Instance()->GetEmbattle(troop->TroopsId());
  // The general in slot 0 gives the troop its name; an absent or empty slot 0 leads to the unknown
  // general's text, as does a leader the roster lacks.
  const int32_t leader = sites && sites.ContainsKey(0) ? sites.Get(0) : 0;
  auto general = leader > 0 ? state::GeneralMgr::Instance()->GetGeneralResponse(leader) : nullptr;
  VTRefDataExtension::SetText(
      *table, NameLabel,
      general ? general->Name().Str() : app::ConstDict::Instance()->Get(kUnknownGeneral));
}

void ClanFightEmbattleMenuItem::UpdateTeamOp() {
  SetTeamName();
  const Ptr<messages::ClanFightTroopsResponse>& troop = VTThriftData();
  totalOp = troop ? GetTotalFightByTroopsId(troop->TroopsId()) + troop->StartFighting() : 0;
}

void ClanFightEmbattleMenuItem::UnGeneral(int32_t siteIdx) {
  const Ptr<messages::ClanFightTroopsResponse>& troop = VTThriftData();
  if (!troop) return;
  Map<int32_t, int32_t> sites = ClanFightCtrl::Instance()->GetEmbattle(troop->TroopsId());
  if (sites) ClanFightCtrl::Instance()->UpdateEmbattle(troop->TroopsId(), siteIdx, 0);
}

Ref<ui::VTUIEventTrigger> ClanFightEmbattleMenuItem::SelectionButton() {
  Ref<core::IVTRefData> table = RefData();
  return table && table->Exist(SelectButton)
             ? table->GetEngineElement<ui::VTUIEventTrigger>(SelectButton)
             : nullptr;
}

void ClanFightEmbattleMenuItem::OnSelection() {
  Ref<ui::VTUIEventTrigger> button = SelectionButton();
  // As a tap on the selection button, whose mark then stands on this troop alone; an entry drawn
  // without one is selected directly.
  if (!button) return Selected();
  if (!marksSelection) return button->OnClick();
  // The toggle is set before the triggers run, so their handlers find this troop already marked.
  // RefData() cannot be null here, since the button was found through it.
  VTRefDataExtension::SetToggleValue(*RefData(), SelectButton, true, false);
  button->HandleTriggers();
}

void ClanFightEmbattleMenuItem::Selected() {
  if (selectMenu) selectMenu(Ref<ClanFightEmbattleMenuItem>(this));
}

Ptr<app::OutEventParam> ClanFightEmbattleMenuItem::OnUpdateEmbattle(
    const Ptr<app::InputEventParam>& param) {
  auto troop = param ? param->GetParam<Ptr<messages::ClanFightTroopsResponse>>(0) : nullptr;
  // Every registered entry hears the event, so each one drops updates for other troops and keeps
  // its own data.
  if (!troop || !VTThriftData() || troop->TroopsId() != VTThriftData()->TroopsId()) return nullptr;
  // The new data goes in before the callback, which receives this entry and may read the troop
  // from it.
  SetVTThriftData(troop);
  if (onUpdateEmbattleData) onUpdateEmbattleData(Ref<ClanFightEmbattleMenuItem>(this));
  return nullptr;
}

void ClanFightEmbattleMenuItem::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case SelectKey: return Selected();
    default: break;
  }
}

// ---- Slot ----

int32_t ClanFightEmbattleSlot::Index() {
  Ref<core::IVTRefData> table = RefData();
  return table ? table->GetElement<int32_t>(IndexValue) : 0;
}

void ClanFightEmbattleSlot::SetEnable(bool enable) {
  EnableCollider(RefData(), Collider, Object(), enable);
}

Ref<ClanFightEmbattleGeneralItem> ClanFightEmbattleSlot::GeneralItem() {
  Ref<core::IVTRefData> table = RefData();
  return table && table->Exist(PlacedGeneral)
             ? table->GetEngineElement<ClanFightEmbattleGeneralItem>(PlacedGeneral)
             : nullptr;
}

void ClanFightEmbattleSlot::UpdateGeneral(int32_t generalId, bool callback) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // The id is kept first because the overridable steps below and the editor's callback may ask the
  // slot for GeneralId() and must get the new one.
  Hold(generalId);
  SetEnable(TakesTouches(generalId));
  // The empty mark while nobody stands there, and the general's name (blank for nobody, a slot
  // not open yet or a general the roster does not know).
  VTRefDataBaseExtension::SetVisible(*table, EmptyMark, generalId == 0);
  Ptr<state::GeneralMgr> generals = state::GeneralMgr::Instance();
  const bool known = generalId > 0 && generals->GetGeneralResponse(generalId);
  VTRefDataExtension::SetText(
      *table, GeneralName,
      known ? generals->GetAttributeString(generalId, kNameAttribute).Str() : std::string());
  // A slot the player's level has not opened yet shows its lock, not a blank.
  if (table->Exist(LockMark)) VTRefDataBaseExtension::SetVisible(*table, LockMark, generalId < 0);
  // The card shows the general, and nobody for 0 or -1.
  Ref<ClanFightEmbattleGeneralItem> general = GeneralItem();
  if (general) {
    general->SetEnable(LetsGeneralMove(generalId));
    general->UpdateGeneral(generalId);
  }
  ShowMore(*table, generalId);
  if (callback && onUpdateCell) onUpdateCell(Index(), generalId);
  Ref<IClanFightEmbattleEditor> editor = Parent;
  // This lock comes last so that it overrides the colliders switched on above. Coming after the
  // callback, it also follows any change the editor made to the troop's state while handling it.
  if (locksWithEditor && editor && !editor->IsCanEdit()) {
    SetEnable(false);
    if (general) general->SetEnable(false);
  }
}

void ClanFightEmbattleCellItem::ShowMore(core::IVTRefData& table, int32_t generalId) {
  Ptr<app::ConstDict> constants = app::ConstDict::Instance();
  const int32_t index = Index();
  std::string text;
  if (generalId == 0) {
    text = constants->GetStringDictValue(kEmptyTexts, index).Str();
  } else if (generalId == -1) {
    text = constants->GetStringDictValue(kLockedTexts, index).Str();
  } else {
    // Exact, unlike the troop's total: the slot's own share in whole numbers.
    const int64_t share = ClanFightEmbattleMenuItem::ExactSlotShare(Dict(), index, generalId);
    text = Format(kSharePattern, constants->Get(kShareText), share);
  }
  VTRefDataExtension::SetText(table, SlotText, text);
}

void ClanFightEmbattleCellItem::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case GeneralKey: {
      Ref<IClanFightEmbattleEditor> editor = Parent;
      if (mGeneralId <= 0 || !editor || !editor->IsCanEdit()) return;
      // UnGeneral clears the general from the controller's formation, then UpdateGeneral empties
      // the slot and tells the editor. With no troop selected, only the second step happens.
      if (Ref<ClanFightEmbattleMenuItem> selected = editor->EditedTroop())
        selected->UnGeneral(Index());
      return UpdateGeneral(0, true);
    }
    default: break;
  }
}

}  // namespace vt::clan_fight
