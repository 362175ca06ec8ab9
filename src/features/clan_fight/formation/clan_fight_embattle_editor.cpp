/*
 * Runs the part of the formation screen that both fights share. Opening resets the controller's
 * formations, prepares the slots and lists the troops; choosing an entry sets currentMenu, from
 * which the figures, slots and squad are drawn. A slot edit goes through ApplySlotChange into the
 * controller and then redraws both sides, so the controller's maps are the state and the widgets
 * mirror them. Saving and adding troops are left to the controller, whose two troop events call
 * RefreshTroops until the screen is destroyed.
 */
#include "features/clan_fight/formation/clan_fight_embattle_editor.h"

#include <algorithm>

#include "app/events/event_param.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/timing/vt_tick_helper.h"
#include "features/clan_fight/battle/clan_fight_soldiers.h"
#include "features/clan_fight/controller/clan_fight_ctrl.h"
#include "features/clan_fight/formation/clan_fight_battle_array.h"
#include "net/request_factory.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/generals/vt_general_icon_item.h"
#include "ui/toolkit/controls/ui_scroll_view.h"

namespace vt::clan_fight {
namespace {

using ui::VTRefDataExtension;

namespace Events = app::GameEventConst;

// Frame ends between a layout of the troop table and the choice of an entry in it.
constexpr int kFramesBeforeSelect = 3;

// The icon's parts the list leaves out, and the one it keeps hidden.
constexpr int kIconHiddenPart = 10;
constexpr int kIconFightPart = 9;

}  // namespace

void ClanFightEmbattleEditor::ListenForTroops() {
  auto events = app::GameEventManager::Instance();
  events->Register(Events::ClanFight_InitTroop,
                   Bind(this, &ClanFightEmbattleEditor::OnUpdateEmbattles));
  events->Register(Events::ClanFight_Add_Troop,
                   Bind(this, &ClanFightEmbattleEditor::OnUpdateEmbattles));
}

void ClanFightEmbattleEditor::_OnStart() {
  VTSceneViewerNoneResponse::_OnStart();
  Ptr<ClanFightCtrl> ctrl = ClanFightCtrl::Instance();
  // Changes left unsaved last time are dropped: the editor starts from the server's formations.
  ctrl->InitEmbattle();
  // Done before the troops are listed, so that the slots have their callbacks and show something
  // even when there is no troop to select.
  AttachSlots();
  if (!arrangeListsLast) ClanFightBattleArray::ArrangeLists(*this);
  if (!ctrl->SelfTeam().Empty()) RefreshTroops();
  ListenForTroops();
  // The free generals show from the start, before any filter is chosen.
  UpdateRightGenerals();
  if (arrangeListsLast) ClanFightBattleArray::ArrangeLists(*this);
}

void ClanFightEmbattleEditor::AfterTroopLayout(Callback<void()> select) {
  core::VTTickHelper::Waitfor(std::move(select), kFramesBeforeSelect,
                              core::FrameCountType::EndOfFrame, this);
}

void ClanFightEmbattleEditor::_OnDestroy() {
  // At shutdown the event manager may be gone before the screen; then there is nothing left to
  // unregister from, and its instance is not asked for.
  if (app::GameEventManager::HasInstance()) {
    auto events = app::GameEventManager::Instance();
    events->UnRegister(Events::ClanFight_InitTroop,
                       Bind(this, &ClanFightEmbattleEditor::OnUpdateEmbattles));
    events->UnRegister(Events::ClanFight_Add_Troop,
                       Bind(this, &ClanFightEmbattleEditor::OnUpdateEmbattles));
  }
  VTSceneViewerNoneResponse::_OnDestroy();
}

void ClanFightEmbattleEditor::OnBack() {
  // Troops added here and never saved go with the screen.
  ClanFightCtrl::Instance()->RemoveAllTempEmbattle();
  VTSceneViewerNoneResponse::OnBack();
}

Ptr<app::OutEventParam> ClanFightEmbattleEditor::OnUpdateEmbattles(
    const Ptr<app::InputEventParam>&) {
  RefreshTroops();
  return nullptr;
}

void ClanFightEmbattleEditor::OnSelectMenu(Ref<ClanFightEmbattleMenuItem> item) {
  // Set first, because UpdateLeftEmbattleInfo draws from it. With a null entry that method returns
  // early and the left side keeps its last picture.
  currentMenu = item;
  UpdateLeftEmbattleInfo();
  // The free generals show from the start: the first selection leaves them as they are.
  if (mInited) {
    UpdateRightGenerals();
  } else {
    mInited = true;
  }
}

std::vector<Ref<ClanFightEmbattleSlot>> ClanFightEmbattleEditor::Slots() {
  return ClanFightBattleArray::SlotsOf<ClanFightEmbattleSlot>(RefData());
}

void ClanFightEmbattleEditor::AttachSlots() {
  for (const Ref<ClanFightEmbattleSlot>& slot : Slots()) {
    slot->Parent = Ref<ClanFightEmbattleEditor>(this);
    slot->onUpdateCell = Bind(this, &ClanFightEmbattleEditor::OnUpdateCell);
    slot->UpdateGeneral(ShownSlot(nullptr, slot->Index()), false);
  }
}

std::vector<ClanFightEmbattleEditor::TroopRecord> ClanFightEmbattleEditor::OwnTroops(
    const std::function<bool(const TroopRecord&)>& keep,
    const std::function<bool(int32_t, int32_t)>& before) {
  std::vector<TroopRecord> listed;
  // Null records are dropped before keep sees them, so neither keep nor before has to test for
  // null. The sorting works on a separate list and leaves the controller's own order alone.
  for (const auto& troop : ClanFightCtrl::Instance()->SelfTeam()) {
    if (troop && keep(troop)) listed.push_back(troop);
  }
  std::sort(listed.begin(), listed.end(), [&before](const TroopRecord& a, const TroopRecord& b) {
    return before(a->TroopsId(), b->TroopsId());
  });
  return listed;
}

void ClanFightEmbattleEditor::ListTroops(
    const std::vector<Ptr<messages::ClanFightTroopsResponse>>& listed, bool bindEntries) {
  VTRefDataExtension::UpdateListRef<ClanFightEmbattleMenuItem,
                                    Ptr<messages::ClanFightTroopsResponse>>(
      *this, TroopTable, TroopTemplate, menus, listed,
      [this, bindEntries](ClanFightEmbattleMenuItem& entry,
                          const Ptr<messages::ClanFightTroopsResponse>& troop) {
        // The callbacks go in before the record, so that whatever the entry reports while taking
        // it finds a listener.
        if (bindEntries) {
          entry.selectMenu = Bind(this, &ClanFightEmbattleEditor::OnSelectMenu);
          entry.onUpdateEmbattleData = Bind(this, &ClanFightEmbattleEditor::OnUpdateEmbattleData);
        }
        entry.SetVTThriftData(troop);
      });
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // Moved only after the list update, which may have put new entries behind it.
  ClanFightBattleArray::KeepAddEntryLast(*table);
  // Just one of the two shows at a time: with 2 troops the add-troop entry, with 3 the mark.
  core::VTRefDataBaseExtension::SetVisible(*table, FewTroopsPart, listed.size() < 3);
  core::VTRefDataBaseExtension::SetVisible(*table, ManyTroopsMark, listed.size() > 2);
}

void ClanFightEmbattleEditor::SelectEntry(const Ref<ClanFightEmbattleMenuItem>& entry) {
  if (!entry) return;
  if (Ref<core::IVTRefData> table = RefData(); table && table->Exist(TroopPanel)) {
    Ref<ui::UIScrollView> scroll = table->GetEngineElement<ui::UIScrollView>(TroopPanel);
    if (scroll && scroll->shouldMoveVertically()) {
      VTRefDataExtension::MovePanelToHotArea(*table, TroopPanel, &entry->GetTransform());
    }
  }
  entry->OnSelection();
}

Ref<ClanFightEmbattleMenuItem> ClanFightEmbattleEditor::EntryOf(int32_t troopId) const {
  for (const Ref<ClanFightEmbattleMenuItem>& entry : menus) {
    if (entry && entry->VTThriftData() && entry->VTThriftData()->TroopsId() == troopId) {
      return entry;
    }
  }
  return nullptr;
}

bool ClanFightEmbattleEditor::ApplySlotChange(int32_t index, int32_t generalId, bool store) {
  Ref<ClanFightEmbattleMenuItem> menu = currentMenu;
  if (!menu || !menu->VTThriftData()) return false;
  // A mere redraw comes with store false and must not write, as its index and general id may both
  // be -1.
  if (store) {
    ClanFightCtrl::Instance()->UpdateEmbattle(menu->VTThriftData()->TroopsId(), index, generalId);
  }
  // The entry's power is refreshed after the store and before the left side, which prints it from
  // TotalOp.
  menu->UpdateTeamOp();
  UpdateLeftEmbattleInfo();
  UpdateRightGenerals();
  return true;
}

void ClanFightEmbattleEditor::UpdateLeftEmbattleInfo() {
  Ref<ClanFightEmbattleMenuItem> menu = currentMenu;
  Ref<core::IVTRefData> table = RefData();
  if (!menu || !menu->VTThriftData() || !table) return;
  const Ptr<messages::ClanFightTroopsResponse>& troop = menu->VTThriftData();
  ClanFightBattleArray::ShowTroopFigures(*table, *troop, menu->TotalOp());
  // The map may be null for a troop without a formation; ShownSlot accepts that and answers by
  // each editor's own rule.
  Map<int32_t, int32_t> sites = ClanFightCtrl::Instance()->GetEmbattle(troop->TroopsId());
  for (const Ref<ClanFightEmbattleSlot>& slot : Slots()) {
    slot->UpdateGeneral(ShownSlot(sites, slot->Index()), false);
  }
  if (!table->Exist(Squad)) return;
  Ref<ClanFightSoldiers> squad = table->GetEngineElement<ClanFightSoldiers>(Squad);
  if (!squad) return;
  // Slot 0 is the leader's. Its value goes through ShownSlot too, so an empty or closed slot
  // arrives as 0 or -1 and LoadLeaderSquad clears the squad.
  ClanFightBattleArray::LoadLeaderSquad(*squad, ShownSlot(sites, 0));
}

void ClanFightEmbattleEditor::OnUpdateEmbattleData(Ref<ClanFightEmbattleMenuItem> item) {
  if (item && item == currentMenu) UpdateLeftEmbattleInfo();
}

const Map<int32_t, ClanFightEmbattleEditor::General>& ClanFightEmbattleEditor::ValidGenerals() {
  // Built at first use and kept, so a later change in the roster does not reach it while the map
  // is held. Who is still free is worked out again in each UpdateRightGenerals call.
  if (!validGenerals) validGenerals = ClanFightBattleArray::TroopGenerals();
  return validGenerals;
}

void ClanFightEmbattleEditor::UpdateRightGenerals() {
  List<General> shown = ClanFightBattleArray::FreeGenerals(ValidGenerals(), soldierType);
  VTRefDataExtension::UpdateListPoolUnitRef<ui::VTGeneralIconItem, General>(
      *this, GeneralGrid, kGeneralCell, VTRefDataExtension::kUIComponentResType, generals, shown,
      [this](ui::VTGeneralIconItem& cell, const General& general) {
        cell.SetVisible(kIconHiddenPart, false);
        cell.SetGeneral(general, false);
        cell.SetStateSprite(kFreeStateSprite);
        cell.SetVisible(kIconFightPart, true);
        cell.SetClickEvent(Bind(this, &ClanFightEmbattleEditor::onClickRightGeneral));
      });
}

void ClanFightEmbattleEditor::onClickRightGeneral(Ref<ui::VTGeneralAbstractItem> item) {
  // The editor's own hook is asked before the slots are looked at, so a refused tap ends silently,
  // without the message that no slot is free.
  if (!item || !TakesTappedGeneral()) return;
  ClanFightBattleArray::PutInFirstEmptySlot(Slots(), item->GeneralId(), lockedSlotsCountAsTaken);
}

bool ClanFightEmbattleEditor::IsCanEdit() {
  Ref<ClanFightEmbattleMenuItem> menu = currentMenu;
  if (!menu || !menu->VTThriftData()) return true;
  return ClanFightCtrl::Instance()->IsCanEdit(menu->VTThriftData()->TroopsId());
}

void ClanFightEmbattleEditor::OnSave() {
  ClanFightCtrl::Instance()->SaveEmbattle(
      Bind(this, [this](bool, bool sendToServer) { OnSaved(sendToServer); }));
}

bool ClanFightEmbattleEditor::TroopOrder(int32_t a, int32_t b) {
  // Ids 7, -2, 3 and -1 come out as 3, 7, -1, -2: saved troops stand before added ones, then saved
  // ids rise and added ones fall. An id of 0 sorts with the added ones.
  if ((a >= 1) != (b >= 1)) return a >= 1;
  return a >= 1 ? a < b : a > b;
}

void ClanFightEmbattleEditor::OnUnEmbattle() {
  // Besides the request type all arguments are zero or null, so the request names no troop.
  // Nothing is changed locally here.
  net::RequestFactory::SendVTQ_ClanFightRequest(kWithdrawReq, 0, 0, nullptr, nullptr, 0, 0, 0, 0,
                                                0);
}

void ClanFightEmbattleEditor::_OnFunction(int keyEvent) {
  // The filter keys form a range whose offset is the soldier type: key 100 gives 0 and shows all,
  // key 103 gives 3. Only the free generals depend on it, so nothing else is redrawn.
  if (keyEvent >= AllTypesKey && keyEvent <= LastTypeKey) {
    soldierType = static_cast<int8_t>(keyEvent - AllTypesKey);
    return UpdateRightGenerals();
  }
  switch (keyEvent) {
    case SaveKey: return OnSave();
    case OneKey: return OnOneKey();
    case AddKey: return ClanFightCtrl::Instance()->AddEmbattle();
    case WithdrawKey: return OnUnEmbattle();
    case CloseKey: return OnBack();
    // Other keys, RecommendKey (-1) among them, go to the hook, which ignores them unless an
    // editor overrides it.
    default: return OnOwnKey(keyEvent);
  }
}

}  // namespace vt::clan_fight
