/*
 * Runs the escort map for the client: it sends requests, keeps the caravans and the player's own
 * troops, and tells the screens of changes through game events. OnEnter registers for the escort
 * reply, Parse takes each reply in while the map is open, and OnExit unregisters and drops the
 * cached records. The formation dialog works on its own copy: OnDialogLoaded builds it from the
 * cached troops, the dialog's hooks edit it or its labels, and OnSaveEmbattles sends the result to
 * the server.
 */
#include "features/world_map/escort/escort_ctrl.h"

#include <utility>

#include <optional>
#include "app/config/const_dict.h"
#include "app/config/vt_user_info.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "app/utils/utils.h"
#include "base/numbers.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/prefs/vt_prefs.h"
#include "core/services/vt_services.h"
#include "features/army/formation/multi_embattle_item.h"
#include "features/army/formation/multi_embattle_view.h"
#include "features/player/player_services.h"
#include "features/world_map/escort/escort_pack_view.h"
#include "features/world_map/escort/escort_player_view.h"
#include "net/request_factory.h"
#include "protocol/message_ids.h"
#include "protocol/session/ranking.h"
#include "resources/dialogs/dialog_mgr.h"
#include "resources/screens/scene_mgr.h"
#include "state/general_mgr.h"
#include "state/player_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/component_text.h"
#include "ui/framework/components/generals/vt_general_icon_item.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/framework/screens/i_vt_scene_viewer.h"

namespace vt::world_map {
namespace {

using Ext = ui::VTRefDataExtension;
namespace Events = app::GameEventConst;
using messages::PlayerAttribute;
using messages::VTQ_EscortTomb;
using messages::VTQ_PlayerEscortResponse;

constexpr auto kEscortReply = static_cast<int16_t>(messages::ResponseId::PlayerEscort);
constexpr int32_t kEmptyTroopLabel = 26003;
constexpr int32_t kShopGoto = 26005;
constexpr int32_t kRankTitles = 26010;
constexpr int32_t kNoRunsLeftText = 26014;
constexpr int32_t kMaxShowPlayer = 26018;
constexpr int32_t kDefaultMaxShowPlayer = 50;
constexpr int32_t kTroopLimit = 26019;
constexpr int32_t kConfirmDialog = resources::DialogMgr::kConfirmDialog;
constexpr int32_t kTombDialog = 50002005;
constexpr int32_t kDialogPriority = 60;
// The same value as kShortenPower in escort_cells.h but declared apart, so a change to one does
// not reach the other.
constexpr int64_t kShortenAbove = 99999999;
// The troop ids that the formation dialog starts with when the player has no troops yet.
constexpr int32_t kFirstTroops[] = {1, 2, 3};

// Parts of a troop entry and of the dialog that the escort troops fill.
enum EntryElement { EntryLabel = 1, EntryMark = 5 };
enum DialogElement { GeneralPool = 2, SummaryLabel = 4, PowerLabel = 5 };
enum RankRowElement { RankName = 4, RankFightingCell = 11, RankPlunder = 12, RankBeRobbed = 13 };

std::string EmptyTroopLabel() {
  return ui::components::Consts().Get(kEmptyTroopLabel);
}

void Raise(int32_t event, const Ptr<app::InputEventParam>& param) {
  app::GameEventManager::Instance()->Dispatch(event, param);
}

// Compares the text of the keys one by one. A missing map and a missing key both give an empty
// string, so callers cannot tell them apart from an empty value.
std::string ExtraValue(const Map<protocol::String, protocol::String>& extra, std::string_view key) {
  if (!extra) return "";
  for (const auto& [name, value] : extra) {
    if (name.Str() == key) return value.Str();
  }
  return "";
}

}  // namespace

// For requests without a formation: the first null stands where OnSaveEmbattles passes its troops.
void SendEscort(EscortReq reqType, int32_t id, int32_t troopId, int32_t reportId) {
  net::RequestFactory::SendVTQ_PlayerEscortRequest(static_cast<int8_t>(reqType), id, nullptr,
                                                   nullptr, troopId, reportId);
}

// State. -------------------------------------------------------------------------------------

void EscortCtrl::OnSingletonReset() {
  // Unregisters only while the map is open, because OnExit has already done so otherwise.
  if (active) {
    active = false;
    if (auto handlers = core::VTServices::Find<core::IResponseHandlers>()) {
      handlers->Unregister(kEscortReply, *this);
    }
  }
  Clear();
  // Clear leaves the three counters and the dialog alone, so they outlast OnExit and have to be
  // reset here.
  AttackCount = EscortCount = CoolingTime = 0;
  dialog = nullptr;
}

// Also gives the maps their first use after a reset: players and selfTroops are never left null by
// it, so the code that fills them needs no check.
void EscortCtrl::Clear() {
  players = Map<int32_t, Caravan>::Make();
  selfTroops = Map<int32_t, Troop>::Make();
  self = nullptr;
  otherGoodsAsked = false;
}

bool EscortCtrl::IsShowPlayerName() const {
  return core::VTUtility::Prefs::GetBoolean(PP_SHOW_PLAYER_NAME);
}

void EscortCtrl::SetIsShowPlayerName(bool value) {
  // Stored before the event goes out, so a listener that asks IsShowPlayerName gets the new value.
  core::VTUtility::Prefs::SetBoolean(PP_SHOW_PLAYER_NAME, value);
  Raise(Events::Escort_Update_SwitchPlayerName, app::MakeInput(value));
}

bool EscortCtrl::IsShowTomb() const {
  return core::VTUtility::Prefs::GetBoolean(PP_SHOW_TOMB);
}

void EscortCtrl::SetIsShowTomb(bool value) {
  core::VTUtility::Prefs::SetBoolean(PP_SHOW_TOMB, value);
  Raise(Events::Escort_Update_SwitchTomb, app::MakeInput(value));
}

int32_t EscortCtrl::MaxShowPlayer() const {
  return ui::components::Consts().GetI32(kMaxShowPlayer, kDefaultMaxShowPlayer);
}

bool EscortCtrl::IsOwn(int32_t userId) {
  return userId == app::VTUserInfo::GameUserId;
}

// The flag and the handler must be in place before the request is sent, since Parse drops a reply
// that finds active false.
void EscortCtrl::OnEnter() {
  active = true;
  if (auto handlers = core::VTServices::Find<core::IResponseHandlers>()) {
    handlers->Register(kEscortReply, *this);
  }
  SendEscort(EscortReq::EnterMap);
}

void EscortCtrl::OnExit() {
  // Sent while still registered, but once active is false below, Parse ignores whatever answer
  // follows.
  SendEscort(EscortReq::LeaveMap);
  active = false;
  if (auto handlers = core::VTServices::Find<core::IResponseHandlers>()) {
    handlers->Unregister(kEscortReply, *this);
  }
  Clear();
}

// Replies. -----------------------------------------------------------------------------------

void EscortCtrl::OnParseResponse(const core::ResponseWrapper& resp) {
  Parse(PtrCast<VTQ_PlayerEscortResponse>(resp.response));
}

void EscortCtrl::Parse(const Ptr<VTQ_PlayerEscortResponse>& reply) {
  // Only while the map is open: a late reply finds nothing to update.
  if (!reply || !active) return;
  const VTQ_PlayerEscortResponse& r = *reply;
  const auto& set = r.__isset;
  // The __isset flags tell a field that the server sent from one that merely holds its default; a
  // reply may carry any mix of the parts below, and each is handled on its own.
  if (set.playerEscortTroops && r.PlayerEscortTroops()) UpdatePlayer(r.PlayerEscortTroops());
  if (otherGoodsAsked && r.RespType() == static_cast<int8_t>(EscortReq::OtherGoods)) {
    otherGoodsAsked = false;
    OnStartEscort();
  }
  if (set.playerEscortTroopsList) {
    // Read before the loop fills the map. The whole list is announced only when no caravan was
    // known before; later lists are told through the event that UpdatePlayer raises for each
    // record.
    const bool wasEmpty = players.Empty();
    if (auto list = r.PlayerEscortTroopsList()) {
      for (const Caravan& record : list) UpdatePlayer(record);
    }
    if (wasEmpty) Raise(Events::Escort_Update_PlayerList, app::MakeInput(players));
  }
  if (set.escortTroopsList) {
    // The player's own troops are replaced as a whole, unlike the caravans, which are merged. A
    // troop missing from the new list is gone, and a list that is set but null leaves none.
    selfTroops.Clear();
    if (auto list = r.EscortTroopsList()) {
      for (const Troop& troop : list) UpdateMyTroop(troop);
    }
  }
  // Goods and war reports are not kept here; the event is the only way a screen gets them from
  // this class.
  if (set.playerEscortGoods && r.PlayerEscortGoods()) {
    Raise(Events::Escort_Update_Goods, app::MakeInput(r.PlayerEscortGoods()));
  }
  // A counter that the reply does not carry keeps its former value.
  if (set.attackCount) AttackCount = r.AttackCount();
  if (set.escortCount) EscortCount = r.EscortCount();
  if (set.coolingTime) CoolingTime = r.CoolingTime();
  if (set.escortState) {
    // The event carries the counters of this reply, with 0 for one that was not sent. If
    // EscortCount is 3 and a reply brings only the state, listeners get 0 while the stored 3
    // remains.
    Raise(Events::Escort_Update_State,
          app::MakeInput(r.EscortState(), set.escortCount ? r.EscortCount() : 0,
                         set.coolingTime ? r.CoolingTime() : 0));
  }
  if (set.escortWarReportList && r.EscortWarReportList()) {
    Raise(Events::Escort_Update_ReportList, app::MakeInput(r.EscortWarReportList()));
  }
  if (set.tomb && r.Tomb()) OnTombInfo(r.Tomb());
}

// Adds a caravan or merges a partial update into the one already kept under its user id, then
// raises the events. A null record is ignored.
void EscortCtrl::UpdatePlayer(const Caravan& record) {
  if (!record) return;
  const int32_t userId = record->User_id();
  Caravan stored = players.Get(userId, nullptr);
  if (stored) {
    // Only what moves during a run; the caravan's line, kind and owner stay as first received.
    const auto& set = record->__isset;
    // Each field is copied only when it was sent. Without these checks, an update with nothing but
    // the time would overwrite the goods and troops with defaults.
    if (set.surplusTime) stored->SetSurplusTime(record->SurplusTime());
    if (set.allSurplusTime) stored->SetAllSurplusTime(record->AllSurplusTime());
    if (set.protectCDTime) stored->SetProtectCDTime(record->ProtectCDTime());
    if (set.icon) stored->SetIcon(record->Icon());
    if (set.cost) stored->SetCost(record->Cost());
    if (set.troopsNum) stored->SetTroopsNum(record->TroopsNum());
    if (set.escortTroops) stored->SetEscortTroops(record->EscortTroops());
    if (set.goods) stored->SetGoods(record->Goods());
  } else {
    // The first record is kept as it is, without a copy, so later updates are written into this
    // same object.
    stored = record;
    players.Set(userId, record);
  }
  // Listeners get the record as it was received, which for a known caravan may hold only the
  // changed fields. Whoever needs the full state has to take the merged record.
  Raise(Events::Escort_Update_Player, app::MakeInput(record));
  if (IsOwn(userId)) {
    // The merged record: an update that carries only the elapsed time keeps the goods and the
    // troops that the own screens show.
    self = stored;
    Raise(Events::Escort_Update_SelfPlayer, app::MakeInput(stored));
  }
}

void EscortCtrl::UpdateMyTroop(const Troop& troop) {
  // The troop id is the key, so a later troop with the same id replaces the earlier one.
  if (troop) selfTroops.Set(troop->Id(), troop);
}

void EscortCtrl::RemovePlayer(int32_t userId) {
  // No event is raised and self is not touched; an unknown id changes nothing.
  if (players.ContainsKey(userId)) players.Remove(userId);
}

bool EscortCtrl::ContainsPlayer(int32_t userId) const {
  return players.ContainsKey(userId);
}

void EscortCtrl::OnTombInfo(const Ptr<VTQ_EscortTomb>& tomb) {
  const int32_t userId = tomb->User_id();
  const int32_t troopId = tomb->Troop_id();
  const int32_t reportId = tomb->Report_id();
  // Only the owner of the fallen troop may decline; everyone else can only look at the report.
  const bool noCancel = !IsOwn(userId);
  resources::DialogMgr::Instance()->OpenDialog(
      tomb->Desc().Str(), Unbound<void(bool)>([userId, troopId, reportId](bool confirmed) {
        if (confirmed) {
          SendEscort(EscortReq::ConfirmAction, userId, troopId, reportId);
        } else {
          // Declining names the troop but no report, so reportId falls back to its default.
          SendEscort(EscortReq::DeclineTomb, userId, troopId);
        }
      }),
      noCancel, kTombDialog, kDialogPriority);
}

// Screens. -----------------------------------------------------------------------------------

void EscortCtrl::OnStartEscort() {
  // With EscortCount at 1 the pack screen opens; at 0 the player gets the message in its place.
  if (EscortCount < 1) {
    resources::DialogMgr::Instance()->OpenDialog(ui::components::Consts().Get(kNoRunsLeftText),
                                                 nullptr, false, kConfirmDialog, kDialogPriority);
    return;
  }
  if (auto screens = ui::Service<ui::IScreenManager>())
    screens->LoadAsync(EscortPackView::kSceneId, nullptr);
}

void EscortCtrl::OnOtherGoods() {
  // Set before the request so that the answer finds it. Parse opens the pack screen only for an
  // OtherGoods reply that was asked for here, and clears the flag so that a repeated reply does
  // not open it again.
  otherGoodsAsked = true;
  SendEscort(EscortReq::OtherGoods);
}

void EscortCtrl::OnShowPlayer(int32_t userId) {
  auto screens = ui::Service<ui::IScreenManager>();
  if (!screens) return;
  screens->LoadAsync(EscortPlayerView::kSceneId,
                     Unbound<void(Ref<ui::IVTSceneViewer>)>([userId](Ref<ui::IVTSceneViewer> view) {
                       // The user id can be passed on only once the screen has loaded; a view that
                       // is null or of another type is left alone.
                       if (auto shown = RefCast<EscortPlayerView>(view)) shown->SetUserId(userId);
                     }));
}

void EscortCtrl::OnFightReport() {
  if (auto screens = ui::Service<ui::IScreenManager>()) {
    screens->LoadAsync(EscortReportView::kSceneId, nullptr);
  }
}

void EscortCtrl::OnShop() {
  const std::string command = ui::components::Consts().Get(kShopGoto);
  // A missing or empty shop command in the constants makes the button do nothing.
  if (command.empty()) return;
  if (auto screens = ui::Service<ui::IScreenManager>()) screens->Goto(command, nullptr);
}

// Takes the server's text for a fighting power and shortens large numbers through GetValString.
// Text that does not parse as a 64-bit integer comes back unchanged, so "n/a" stays "n/a".
std::string EscortCtrl::RankFighting(std::string_view value) {
  if (std::optional<int64_t> number = TryParseInt64(value)) {
    return app::Utils::GetValString(*number, kShortenAbove);
  }
  return std::string(value);
}

namespace {

void SetRankExtras(core::IVTRefData& row, const Ptr<messages::TopPlayerResponse>& record,
                   const Map<protocol::String, protocol::String>& extra) {
  // Rows may lack some cells, so each is checked before it is written.
  auto say = [&row](int element, const std::string& text) {
    if (row.Exist(element)) Ext::SetText(row, element, text);
  };
  if (record) say(RankName, record->Top_name().Str());
  // The extra cells are written even without a record. A missing key writes an empty text, so a
  // row that is used again does not keep the former player's figure.
  say(RankFightingCell, EscortCtrl::RankFighting(ExtraValue(extra, EscortCtrl::S_T_RankFight)));
  say(RankPlunder, ExtraValue(extra, EscortCtrl::S_T_Plunder));
  say(RankBeRobbed, ExtraValue(extra, EscortCtrl::S_T_BeRobbe));
}

void OnRankLoaded(Ref<ui::IVTSceneViewer> view) {
  // The ranking screen is shared and is reached through an interface that the viewer type does not
  // show, hence the dynamic_cast; a screen without it gets no hooks.
  auto* ranking = dynamic_cast<player::IConfiguredRankView*>(view.Get());
  if (!ranking) return;
  // The three hooks make the shared screen an escort ranking: what to request, how to title the
  // columns and how to fill the extra cells. They capture nothing, so they do not depend on this
  // controller's lifetime.
  player::ConfiguredRankViewHooks hooks;
  hooks.OnRequest = Unbound<void()>([] { SendEscort(EscortReq::Ranking); });
  hooks.OnRankTitle = Unbound<std::string(int)>([](int element) {
    return ui::components::Consts().GetStringDictValue(kRankTitles, element).Str();
  });
  hooks.OnSetExtraValue =
      Unbound<void(core::IVTRefData&, const Ptr<messages::TopPlayerResponse>&,
                   const Map<protocol::String, protocol::String>&)>(&SetRankExtras);
  ranking->SetHooks(std::move(hooks));
}

}  // namespace

void EscortCtrl::OnRank() {
  if (auto screens = ui::Service<ui::IScreenManager>()) {
    screens->LoadAsync(player::ConfiguredRankViewHooks::kSceneId,
                       Unbound<void(Ref<ui::IVTSceneViewer>)>(&OnRankLoaded));
  }
}

// The formation dialog. ----------------------------------------------------------------------

namespace {

int32_t PositionsPerTroop() {
  // Read from the player's attributes at each call, so the summary follows a change of the limit.
  return state::PlayerMgr::Instance()->GetAttributeI32(PlayerAttribute::max_embattle_count);
}

// The name of the strictly strongest general of `generals` (general id -> power, name), or empty
// when none is above 0.
struct Strongest {
  int64_t power = 0;
  std::string name;
  void Offer(int64_t p, std::string n) {
    // Strictly greater, so the first of equals wins: for powers 500, 700 and 700 the second
    // general gives the name. As power starts at 0, a general with 0 is never named.
    if (p > power) {
      power = p;
      name = std::move(n);
    }
  }
};

}  // namespace

void EscortCtrl::OnEmbattle() {
  auto screens = ui::Service<ui::IScreenManager>();
  if (!screens) return;
  screens->LoadAsync(army::MultiEmbattleView::kEscortScene,
                     Bind(this, [this](Ref<ui::IVTSceneViewer> view) {
                       OnDialogLoaded(RefCast<army::MultiEmbattleView>(view));
                     }));
}

// Copies the cached troops into formation and labels, binds the hooks and starts the dialog. Both
// maps are made anew at each opening, so edits that were not saved last time are gone.
void EscortCtrl::OnDialogLoaded(Ref<army::MultiEmbattleView> loaded) {
  if (!loaded) return;
  dialog = loaded;
  formation = Troops::Make();
  labels = Map<int32_t, std::string>::Make();
  for (const auto& [troopId, troop] : selfTroops) {
    Slots slots = Slots::Make();
    Strongest strongest;
    if (auto generals = troop->General_list()) {
      for (const auto& [slot, general] : generals) {
        // The dialog works with general ids only, and 0 marks an empty position.
        slots.Set(slot, general ? general->General_id() : 0);
        if (general) {
          strongest.Offer(general->General_fighting_capacity_long(), general->Name().Str());
        }
      }
    }
    // Positions below kDefaultPositions that the server left out are added as empty, while those
    // it sent are kept, even beyond that range.
    for (int32_t slot = 0; slot < kDefaultPositions; ++slot) {
      if (!slots.ContainsKey(slot)) slots.Set(slot, 0);
    }
    formation.Set(troopId, slots);
    labels.Set(troopId, strongest.name);
  }
  // With no troops at all, the player starts with empty troops 1, 2 and 3 instead of an empty
  // list.
  if (selfTroops.Empty()) {
    for (int32_t troopId : kFirstTroops) {
      formation.Set(troopId, EmptySlots());
      labels.Set(troopId, EmptyTroopLabel());
    }
  }
  army::MultiEmbattleView& d = *loaded;
  // The fallback is 0 when the constant is missing.
  d.MaxTroopSum = ui::components::Consts().GetI32(kTroopLimit, 0);
  d.onAddTroop = Bind(this, &EscortCtrl::OnAddTroop);
  d.onInitEmbattle = Bind(this, &EscortCtrl::OnInitEmbattle);
  d.onSelectedEmbattle = Bind(this, &EscortCtrl::OnSelectedEmbattle);
  d.onUpdateDictEmbattle = Bind(this, &EscortCtrl::OnUpdateDictEmbattle);
  d.onSelectGeneral = Bind(this, &EscortCtrl::OnSelectGeneral);
  d.onValidSaveEmbattle = Bind(this, &EscortCtrl::OnValidSaveEmbattle);
  d.onSaveEmbattles = Bind(this, &EscortCtrl::OnSaveEmbattles);
  d.onOneKey = Bind(this, &EscortCtrl::OnOneKey);
  d.onOneDismiss = Bind(this, &EscortCtrl::OnOneDismiss);
  d.SetIsLock(false);
  // Comes last, so that any hook the dialog calls while it builds its entries finds the controller
  // bound and the labels filled.
  d.Init(formation, 0, nullptr);
}

void EscortCtrl::OnAddTroop(int troopId, Slots) {
  // Only the label is recorded, under the id by which OnInitEmbattle looks it up; the slots that
  // come with the call are not used.
  labels.Set(troopId, EmptyTroopLabel());
}

void EscortCtrl::OnInitEmbattle(Ref<army::MultiEmbattleItem> entry) {
  Ref<core::IVTRefData> table = entry ? entry->RefData() : nullptr;
  if (!table) return;
  if (table->Exist(EntryLabel)) Ext::SetText(*table, EntryLabel, labels.Get(entry->id, ""));
  if (table->Exist(EntryMark)) core::VTRefDataBaseExtension::SetVisible(*table, EntryMark, false);
}

// Writes the totals of one troop to the dialog and returns the name of its strongest general,
// which OnUpdateDictEmbattle uses as the label. With generals of 300 and 500 and a third whose
// record is not known, it counts three placed, shows a power of 800 and returns the name of the
// one with 500. Null slots show as an empty troop.
std::string EscortCtrl::ShowSummary(const Slots& slots) {
  FormationSummary summary;
  Strongest strongest;
  if (slots) {
    for (const auto& [slot, generalId] : slots) {
      if (generalId == 0) continue;
      // Counted before the lookup, so a general without a local record still takes up a position
      // in the summary.
      ++summary.placed;
      if (auto record = state::GeneralMgr::Instance()->GetGeneralResponse(generalId)) {
        summary.power += record->General_fighting_capacity_long();
        strongest.Offer(record->General_fighting_capacity_long(), record->Name().Str());
      }
    }
  }
  // The name is returned even when the dialog or its table is missing; only the writing is
  // skipped.
  if (Ref<core::IVTRefData> table = dialog ? dialog->RefData() : nullptr) {
    if (table->Exist(SummaryLabel)) {
      Ext::SetText(*table, SummaryLabel, SummaryText(summary, PositionsPerTroop()));
    }
    if (table->Exist(PowerLabel)) Ext::SetText(*table, PowerLabel, std::to_string(summary.power));
  }
  return strongest.name;
}

void EscortCtrl::OnSelectedEmbattle(Ref<army::MultiEmbattleItem> entry) {
  // The returned name is dropped here, because selecting a troop does not change its label.
  if (entry) ShowSummary(entry->embattle);
}

void EscortCtrl::OnUpdateDictEmbattle(Ref<army::MultiEmbattleItem> entry, Slots slots) {
  if (!slots) return;
  std::string name = ShowSummary(slots);
  // Empty when the troop has no general, or none with a known power above 0.
  if (name.empty()) name = EmptyTroopLabel();
  if (!entry) return;
  // Kept in the map as well as written to the entry, so that OnInitEmbattle can restore the text
  // when the entry is set up again.
  labels.Set(entry->id, name);
  if (Ref<core::IVTRefData> table = entry->RefData(); table && table->Exist(EntryLabel)) {
    Ext::SetText(*table, EntryLabel, name);
  }
}

void EscortCtrl::OnSelectGeneral(Ref<ui::VTGeneralIconItem> icon, bool placed) {
  if (!icon) return;
  // A general who has been placed leaves the pool and returns when taken out; the pool is then
  // laid out again to close or open the gap.
  icon->Object().SetActive(!placed);
  if (Ref<core::IVTRefData> table = dialog ? dialog->RefData() : nullptr) {
    Ext::Reposition(*table, GeneralPool, true, true);
  }
}

bool EscortCtrl::OnValidSaveEmbattle(Ref<army::MultiEmbattleItem>) {
  // Accepts each troop without looking at it; empty ones are dropped later, in OnSaveEmbattles.
  return true;
}

void EscortCtrl::OnSaveEmbattles(Troops troops) {
  if (!troops) return;
  // Gathers the troops to send in a new map, so the one the dialog passed in is not changed. If
  // all are empty, the request still goes out with an empty map.
  Troops kept = Troops::Make();
  for (const auto& [troopId, slots] : troops) {
    if (slots && !IsEmptyTroop(slots)) kept.Set(troopId, slots);
  }
  net::RequestFactory::SendVTQ_PlayerEscortRequest(static_cast<int8_t>(EscortReq::SaveFormation), 0,
                                                   kept, nullptr, 0, 0);
  // The dialog closes without waiting for the answer. selfTroops is not changed here; it follows
  // when a reply brings a new troop list.
  if (dialog) dialog->OnBack();
}

// Fills the seats from the generals offered, works out the labels again and shows the result.
// Nothing is sent to the server until the player saves.
void EscortCtrl::OnOneKey(Map<int32_t, GeneralRecord> generals) {
  FormationFill fill;
  fill.generals = std::move(generals);
  // Without a dialog the limit keeps the default that FormationFill gives it.
  if (dialog) fill.seatLimit = dialog->GetMaxEmbattleSum();
  // Changes formation in place, so the loop below already reads the new seats.
  FillFormations(formation, fill);
  auto mgr = state::GeneralMgr::Instance();
  for (const auto& [troopId, slots] : formation) {
    Strongest strongest;
    for (const auto& [slot, generalId] : slots) {
      if (generalId == 0) continue;
      // Power and name come from the general manager and not from the map passed in, which has
      // been moved into fill.
      if (auto record = mgr->GetGeneralResponse(generalId)) {
        strongest.Offer(record->General_fighting_capacity_long(), record->Name().Str());
      }
    }
    labels.Set(troopId, strongest.name);
  }
  if (!dialog) return;
  // The dialog gets the changed formation first, so that the selected troop is then shown with its
  // new seats.
  dialog->Init(formation, 0, nullptr);
  ShowSelectedTroop(*dialog);
}

// Empties the seats and gives each troop left in formation the empty label. Like OnOneKey it
// changes only the dialog's working copy, so leaving without saving keeps the server's formation.
void EscortCtrl::OnOneDismiss() {
  ClearFormations(formation, {});
  for (const auto& [troopId, slots] : formation) labels.Set(troopId, EmptyTroopLabel());
  if (!dialog) return;
  dialog->Init(formation, 0, nullptr);
  ShowSelectedTroop(*dialog);
}

}  // namespace vt::world_map
