/*
 * Shows one player's escort caravan and the war reports of escort fights, and turns key presses
 * into escort requests. The screens don't fill themselves when they send: the answer comes back as
 * a game event, whose handler stores the record or list and has the widgets refilled from it. The
 * caravan screen needs SetUserId first, because it drops records of any player but the one set
 * there. Rows reach their screen through a callback that the screen sets on them. Both screens
 * register their handlers in _OnStart and remove them in _OnDestroy, with the listening flag
 * pairing the two.
 */
#include "features/world_map/escort/escort_player_view.h"

#include <algorithm>

#include "app/config/const_dict.h"
#include "app/events/event_param.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "app/events/second_updater.h"
#include "app/utils/utils.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "features/army/formation/formation_editor_settings.h"
#include "features/world_map/escort/escort_cells.h"
#include "features/world_map/escort/escort_ctrl.h"
#include "protocol/combat/formation.h"
#include "resources/dialogs/dialog_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/component_text.h"
#include "ui/framework/components/generals/vt_general_icon_item.h"
#include "ui/framework/components/items/item_cell_view.h"

namespace vt::world_map {
namespace {

using BaseExt = core::VTRefDataBaseExtension;
using Ext = ui::VTRefDataExtension;
using messages::VTQ_EscortTroops;
using messages::VTQ_EscortWarReport;
namespace Events = app::GameEventConst;
using Troop = Ptr<VTQ_EscortTroops>;

// A string list: entry 0 titles the player's own caravan, entry 1 another player's.
constexpr int32_t kTitles = 26006;
constexpr int32_t kProtectedText = 26007;
constexpr int32_t kNotOnMapText = 26020;
constexpr int32_t kMessagePriority = 60;
constexpr int32_t kPictureLoadPriority = 50;

// An element the table lacks is skipped, so one fill routine can serve layouts that leave some
// parts out.
void ShowPart(core::IVTRefData& table, int element, bool visible) {
  if (table.Exist(element)) BaseExt::SetVisible(table, element, visible);
}

void SayPart(core::IVTRefData& table, int element, const std::string& text) {
  if (table.Exist(element)) Ext::SetText(table, element, text);
}

// Flattens the slot-to-general map into a list for the icon grid. Slot numbers are dropped and
// null generals left out, so slots 1, 2 and 3 with 2 null give two icons in a row without a gap. A
// troop without a map gives an empty list, not null.
List<Ptr<messages::VTQ_GeneralResponse>> GeneralsOf(const VTQ_EscortTroops& troop) {
  auto generals = List<Ptr<messages::VTQ_GeneralResponse>>::Make();
  if (auto byslot = troop.General_list()) {
    for (const auto& [slot, general] : byslot) {
      if (general) generals.Add(general);
    }
  }
  return generals;
}

}  // namespace

// A troop row. -------------------------------------------------------------------------------

void EscortPlayerTroopItem::_OnInit() {
  Ref<core::IVTRefData> table = RefData();
  const Troop& troop = VTThriftData();
  if (!table || !troop) return;
  SayPart(*table, NameLabel, troop->TroopsName().Str());
  SayPart(*table, PowerLabel, app::Utils::GetValString(troop->Fighting_long(), kShortenPower));
  // Only the value 1 counts as fallen, and the attack button below asks for exactly 0, so any
  // other value shows neither the mark nor the button.
  const bool fallen = troop->IsDie() == 1;
  // Both branches set both parts, so a row refilled with a troop of another owner keeps nothing
  // from the last one. One's own troop can't be attacked, whatever its state.
  if (EscortCtrl::IsOwn(troop->User_id())) {
    ShowPart(*table, OwnFallen, fallen);
    ShowPart(*table, AttackButton, false);
  } else {
    ShowPart(*table, OwnFallen, false);
    ShowPart(*table, AttackButton, troop->IsDie() == 0);
  }
  ShowPart(*table, FallenMark, fallen);
  BindGeneralIcons(*this, GeneralGrid, IconTemplate, items, GeneralsOf(*troop), kIconScale);
}

// Without a troop there are no ids to send, so both keys do nothing until the row has its data.
void EscortPlayerTroopItem::_OnFunction(int keyEvent) {
  const Troop& troop = VTThriftData();
  if (!troop) return;
  switch (keyEvent) {
    // The last argument is 0 because a troop row has no report to name; a report row sends its
    // report's id there.
    case ReportKey: return SendEscort(EscortReq::ConfirmAction, troop->User_id(), troop->Id(), 0);
    case AttackKey:
      if (OnAttack) OnAttack(troop);
      return;
    default: return;
  }
}

void EscortPlayerTroopItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<EscortPlayerTroopItem>();
}

// The player screen. -------------------------------------------------------------------------

void EscortPlayerView::SetUserId(int32_t userId) {
  mUserId = userId;
  isSelf = EscortCtrl::IsOwn(userId);
  askedAgain = false;
  SendEscort(EscortReq::CaravanGoods, userId);
}

void EscortPlayerView::_OnStart() {
  VTSceneViewer::_OnStart();
  listening = true;
  app::GameEventManager::Instance()->Register(Events::Escort_Update_Player,
                                              Bind(this, &EscortPlayerView::OnPlayer));
  app::SecondUpdater::Register(Bind(this, &EscortPlayerView::OnSecondUpdate));
}

// The flag keeps a screen that never started from removing handlers it didn't add. The managers
// may already be gone at this point, so each is checked before use.
void EscortPlayerView::_OnDestroy() {
  if (listening) {
    listening = false;
    if (app::GameEventManager::HasInstance()) {
      app::GameEventManager::Instance()->UnRegister(Events::Escort_Update_Player,
                                                    Bind(this, &EscortPlayerView::OnPlayer));
    }
    if (app::SecondUpdater::HasInstance()) {
      app::SecondUpdater::Unregister(Bind(this, &EscortPlayerView::OnSecondUpdate));
    }
  }
  VTSceneViewer::_OnDestroy();
}

Ptr<app::OutEventParam> EscortPlayerView::OnPlayer(const Ptr<app::InputEventParam>& param) {
  auto record = param ? param->GetParam<Ptr<messages::VTQ_PlayerEscortTroops>>(0) : nullptr;
  // The event carries records of whichever player was updated, so the id must match. An mUserId of
  // 0 means that no player is set yet, and then even a record with id 0 is refused.
  if (record && mUserId != 0 && record->User_id() == mUserId) SetVTThriftData(record);
  return nullptr;
}

void EscortPlayerView::_OnInit() {
  const auto& record = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!record || !table) return;
  SayPart(*table, PlayerName, record->User_name().Str());
  // The isset flag tells whether the message carried the goods field at all; the pointer is
  // checked as well, because UpdateGoods reads through it.
  if (record->__isset.goods && record->Goods()) {
    UpdateGoods();
  } else if (mUserId != 0 && !askedAgain) {
    // Once: a caravan that has no goods to show answers without them again, and asking on each
    // answer would never end.
    askedAgain = true;
    SendEscort(EscortReq::CaravanGoods, mUserId);
  }
  // Troops are drawn even while the goods are still being asked for, so the lists don't wait for
  // the second answer.
  UpdateTroops(record->EscortTroops());
}

void EscortPlayerView::UpdateGoods() {
  Ref<core::IVTRefData> table = RefData();
  const auto& record = VTThriftData();
  if (!table || !record || !record->Goods()) return;
  const auto& goods = record->Goods();
  if (table->Exist(GoodsPicture)) {
    Ext::SetTexture(*table, GoodsPicture, goods->Icon(), Ext::kTextureUIImage, nullptr,
                    kPictureLoadPriority);
  }
  SayPart(*table, Points, std::to_string(goods->Integral()));
  // Total time less the time already counted, never below zero: 600 and 450 leave 150 seconds,
  // while 600 and 700 leave 0. Each record with goods sets the countdown afresh, which corrects
  // any drift of the local ticking.
  surplusLeftTime = std::max(0, record->AllSurplusTime() - record->SurplusTime());
  UpdateLeftTime();
  BindGoodsItems(*this, ItemList, ItemTemplate, goodsItems, goods->ItemResource());
}

void EscortPlayerView::UpdateLeftTime() {
  if (Ref<core::IVTRefData> table = RefData()) {
    SayPart(*table, TimeLeft, app::Utils::GetTimeHHMMSS(surplusLeftTime));
  }
}

// Counts down locally between records. From 2 the label goes to 1, then to 0, and further ticks
// return early, so the time never turns negative.
void EscortPlayerView::OnSecondUpdate() {
  if (surplusLeftTime <= 0) return;
  --surplusLeftTime;
  UpdateLeftTime();
}

void EscortPlayerView::UpdateTroops(const List<Troop>& troops) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  ShowPart(*table, OwnPart, isSelf);
  ShowPart(*table, OtherPart, !isSelf);
  ShowPart(*table, AttackCountLabel, !isSelf);
  // The count comes from the shared EscortCtrl, not from the caravan's record: it belongs to the
  // attacker, not to the player being looked at.
  if (!isSelf)
    SayPart(*table, AttackCountLabel, std::to_string(EscortCtrl::Instance()->AttackCount));
  SayPart(*table, TitleLabel,
          ui::components::Consts().GetStringListValue(kTitles, isSelf ? 0 : 1).Str());
  // Own and foreign troops have separate list elements but share troopItems and the row template.
  const int list = isSelf ? OwnTroopList : OtherTroopList;
  if (!table->Exist(list)) return;
  // A null troop list is passed on as an empty one, so the update always gets a list to work with.
  Ext::UpdateListRef<EscortPlayerTroopItem, Troop>(
      *this, list, TroopTemplate, troopItems, troops ? troops : List<Troop>::Make(),
      [this](EscortPlayerTroopItem& row, const Troop& troop) {
        // The callback is set before the data, so a row is never filled while it still lacks its
        // way back to the screen.
        row.OnAttack = Bind(this, &EscortPlayerView::Attack);
        row.SetVTThriftData(troop);
      },
      [this, list] {
        if (Ref<core::IVTRefData> parts = RefData()) Ext::Reposition(*parts, list);
      });
}

void EscortPlayerView::Attack(Troop troop) {
  const auto& record = VTThriftData();
  if (!troop || !record) return;
  // Any protection time left, from 1 up, stops the attack here with a message, before the
  // formation editor opens.
  if (record->ProtectCDTime() >= 1) {
    resources::DialogMgr::Instance()->OpenMessage(ui::components::Consts().Get(kProtectedText),
                                                  false, resources::DialogMgr::kMessageDialog,
                                                  kMessagePriority);
    return;
  }
  army::FormationEditorSettings settings;
  settings.embattleType = static_cast<int32_t>(messages::EmbattleType::EscortAttack);
  // The ids are copied out as plain numbers, so the callback needs neither this screen nor its
  // record when it runs.
  const int32_t userId = troop->User_id();
  const int32_t troopId = troop->Id();
  // Opening the editor closes this screen (it stands above the editor's level), so the fight is
  // sent by a callback of no screen's.
  settings.onSend =
      Unbound<void()>([userId, troopId] { SendEscort(EscortReq::AttackTroop, userId, troopId); });
  army::OpenFormationEditor(std::move(settings));
}

void EscortPlayerView::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case RefreshKey: return SendEscort(EscortReq::OtherGoods);
    case StartKey: return SendEscort(EscortReq::SetOut);
    case BetterKey: return SendEscort(EscortReq::BetterGoods);
    case CloseKey: return OnBack();
    default: return;
  }
}

void EscortPlayerView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<EscortPlayerView>(ui::DescribeScreen<EscortPlayerView>);
  EscortPlayerTroopItem::Describe(registry);
}

// A report. ----------------------------------------------------------------------------------

void EscortReportItem::_OnInit() {
  Ref<core::IVTRefData> table = RefData();
  const auto& report = VTThriftData();
  if (!table || !report) return;
  SayPart(*table, NameLabel, report->FightTroopsName().Str());
  SayPart(*table, PowerLabel, app::Utils::GetValString(report->Fighting(), kShortenPower));
  const int32_t type = report->Type();
  // Types 0 and 1 are battles, with a name, a power and action keys; type 2 is a plain line of
  // text without them.
  const bool fought = type == 0 || type == 1;
  for (int part : {NameLabel, PowerLabel, ActionKeys}) ShowPart(*table, part, fought);
  if (type == 0 || type == 1) {
    ShowPart(*table, GeneralGrid, true);
    ShowPart(*table, BattlePart, true);
    // Type 1 always hides this mark, even if the report has its counterattack flag set.
    ShowPart(*table, CounterMark, type == 0 && report->IsCounterattack() == 1);
    ShowPart(*table, BattleDesc, true);
    SayPart(*table, BattleDesc, report->Desc().Str());
    ShowPart(*table, PlainDesc, false);
    auto fighters = report->FightList() ? report->FightList()
                                        : List<Ptr<messages::VTQ_GeneralResponse>>::Make();
    BindGeneralIcons(*this, GeneralGrid, IconTemplate, items, fighters, kIconScale);
  } else if (type == 2) {
    // These four and PlainDesc are set in both branches, so a row that showed a battle and is
    // refilled with a plain report keeps nothing of the old layout.
    for (int part : {GeneralGrid, BattlePart, CounterMark, BattleDesc})
      ShowPart(*table, part, false);
    ShowPart(*table, PlainDesc, true);
    SayPart(*table, PlainDesc, report->Desc().Str());
  }
}

void EscortReportItem::_OnFunction(int keyEvent) {
  const auto& report = VTThriftData();
  if (!report) return;
  switch (keyEvent) {
    case ReplayKey:
      return SendEscort(EscortReq::ConfirmAction, report->User_id(), report->Troop_id(),
                        report->Id());
    case AttackKey:
      // Hands up the user id alone; the screen decides whether that player can be reached.
      if (onAttack) onAttack(report->User_id());
      return;
    default: return;
  }
}

void EscortReportItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<EscortReportItem>();
}

// The report screen. -------------------------------------------------------------------------

void EscortReportView::_OnStart() {
  VTSceneViewerNoneResponse::_OnStart();
  listening = true;
  app::GameEventManager::Instance()->Register(Events::Escort_Update_ReportList,
                                              Bind(this, &EscortReportView::OnUpdateReportList));
  SendEscort(EscortReq::WarReports);
}

void EscortReportView::_OnDestroy() {
  if (listening && app::GameEventManager::HasInstance()) {
    app::GameEventManager::Instance()->UnRegister(
        Events::Escort_Update_ReportList, Bind(this, &EscortReportView::OnUpdateReportList));
  }
  listening = false;
  VTSceneViewerNoneResponse::_OnDestroy();
}

void EscortReportView::_OnForceground(bool topViewerIsfullScreen) {
  VTSceneViewerNoneResponse::_OnForceground(topViewerIsfullScreen);
  // Opening asks once from the start; coming back to the top asks again.
  if (listening) SendEscort(EscortReq::WarReports);
}

Ptr<app::OutEventParam> EscortReportView::OnUpdateReportList(
    const Ptr<app::InputEventParam>& param) {
  auto list = param ? param->GetParam<List<Ptr<VTQ_EscortWarReport>>>(0) : nullptr;
  // A missing list clears the stored reports, so old ones don't stay on show. The full list is
  // kept, which lets a tab change filter it without another request.
  all = list ? list : List<Ptr<VTQ_EscortWarReport>>::Make();
  OnSwitch(toggleIndex);
  return nullptr;
}

// The tab index is the report type itself. With stored types 0, 2, 0, tab 0 shows two rows, tab 2
// one, and tab 1 an empty list.
void EscortReportView::OnSwitch(int32_t type) {
  auto shown = List<Ptr<VTQ_EscortWarReport>>::Make();
  for (const auto& report : all) {
    if (report && report->Type() == type) shown.Add(report);
  }
  Ext::UpdateListRef<EscortReportItem, Ptr<VTQ_EscortWarReport>>(
      *this, ReportList, ReportTemplate, items, shown,
      [this](EscortReportItem& item, const Ptr<VTQ_EscortWarReport>& report) {
        item.onAttack = Bind(this, &EscortReportView::OnAttack);
        item.SetVTThriftData(report);
      },
      [this] {
        Ref<core::IVTRefData> table = RefData();
        if (!table) return;
        // The list is laid out before the scroll panel, which is placed by the content the list
        // has then.
        if (table->Exist(ReportList)) Ext::Reposition(*table, ReportList);
        if (table->Exist(ScrollPanel)) Ext::RepositionUIPanel(*table, ScrollPanel, false);
      });
}

void EscortReportView::OnAttack(int32_t userId) {
  // A player present on the map is handed over by event, after this screen has closed; otherwise
  // the screen stays open under a message.
  if (EscortCtrl::Instance()->ContainsPlayer(userId)) {
    OnBack();
    app::GameEventManager::Instance()->Dispatch(Events::Escort_Attack_Player,
                                                app::MakeInput(userId));
    return;
  }
  resources::DialogMgr::Instance()->OpenMessage(ui::components::Consts().Get(kNotOnMapText), true,
                                                resources::DialogMgr::kMessageDialog,
                                                kMessagePriority);
}

void EscortReportView::_OnFunction(int keyEvent) {
  if (keyEvent == CloseKey) return OnBack();
  // Tab keys run from 1 to 3 and types from 0 to 2, so key 3 picks type 2. The index is kept, so
  // the next list from the server opens on the same tab.
  if (keyEvent >= FirstTabKey && keyEvent <= LastTabKey) {
    toggleIndex = keyEvent - 1;
    OnSwitch(toggleIndex);
  }
}

void EscortReportView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<EscortReportView>(ui::DescribeScreen<EscortReportView>);
  EscortReportItem::Describe(registry);
}

}  // namespace vt::world_map
