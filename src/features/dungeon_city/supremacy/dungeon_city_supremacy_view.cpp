/*
 * Keys, alliance events and the second timer send requests for the dungeon on show, and the
 * answers come back through _OnInit, which sorts them by kind and redraws the matching labels and
 * rows. stateRecord keeps the last state, reward or view answer, so collecting and opening a
 * formation still find their data after a ranking answer has been bound. The reward and cooldown
 * countdowns run locally between answers, and the reward one leads to a fresh request when it
 * reaches zero. The whole ranking is a separate view, loaded under this tab at its first opening
 * and reactivated after that.
 */
#include "features/dungeon_city/supremacy/dungeon_city_supremacy_view.h"

#include <string>
#include <utility>

#include "app/config/const_dict.h"
#include "app/config/vt_user_info.h"
#include "app/events/event_param.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "app/events/second_updater.h"
#include "app/loader/load_under.h"
#include "app/utils/utils.h"
#include "base/numbers.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/describe/value.h"
#include "engine/scene/scene_object.h"
#include "features/army/formation/formation_editor_settings.h"
#include "features/dungeon_city/dungeon_city.h"
#include "features/dungeon_city/supremacy/dungeon_city_supremacy_items.h"
#include "features/dungeon_city/supremacy/dungeon_city_supremacy_ranking_view.h"
#include "net/request_factory.h"
#include "protocol/message_ids.h"
#include "resources/dialogs/dialog_mgr.h"
#include "state/new_tag_mgr.h"
#include "state/player_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/view_utils.h"

namespace vt::dungeon_city {
namespace {

using Ext = ui::VTRefDataExtension;
using Base = core::VTRefDataBaseExtension;
using Record = messages::VTQ_WorldDungeonPVPResponse;
using Player = Ptr<messages::PlayerRankingPVPResponse>;

constexpr auto kSupremacy = static_cast<int16_t>(messages::ResponseId::WorldDungeonPvp);
constexpr int32_t kCityNames = 20401;
constexpr int32_t kNameSuffixText = 6005;
constexpr int32_t kRewardSuffixText = 6053;
constexpr int32_t kFindAllyGoto = 9001;
constexpr int kRankingPriority = 50;

// What userId and target hold depends on the kind: a challenge passes the opponent's id and
// ranking, a thank passes the player's own id and _awardUserId, and the other requests leave both
// at 0.
void Send(int8_t reqType, int32_t dungeonId, int32_t userId = 0, int32_t target = 0,
          bool thank = false) {
  net::RequestFactory::SendVTQ_WorldDungeonPVPRequest(reqType, dungeonId, userId, target, thank);
}

// The host's message: the dungeon as a number or as its decimal text.
int32_t DungeonIdOf(const engine::Value& value) {
  switch (value.Kind()) {
    case engine::ValueKind::Int: return static_cast<int32_t>(value.AsInt());
    case engine::ValueKind::Double: return TruncateToInt32(value.AsDouble());
    // Text that does not parse gives 0, as does a value of another kind.
    case engine::ValueKind::String: return TryParseInt32(value.AsString()).value_or(0);
    default: return 0;
  }
}

std::string Duration(int32_t seconds) {
  return app::Utils::GetTimeHHMMSS(seconds);
}

// Puts `value` in place of each "{0}". The search resumes behind the inserted text, so a value
// that itself held "{0}" could not loop: with "37", "a{0}b{0}" becomes "a37b{0}", the search goes
// on from index 3, and the result is "a37b37".
std::string Replaced(std::string command, const std::string& value) {
  for (std::size_t at = command.find("{0}"); at != std::string::npos;
       at = command.find("{0}", at + value.size()))
    command.replace(at, 3, value);
  return command;
}

}  // namespace

void DungeonCitySupremacyView::_OnAwake() {
  VTRefThriftComponentView::_OnAwake();
  _OnRegisterResponseHandler(kSupremacy);
  auto events = app::GameEventManager::Instance();
  // Each registration here has its counterpart in _OnDestroy, built from the same object and
  // method. One added here needs its match there, or the callback could be called after the tab is
  // gone.
  events->Register(app::GameEventConst::JOIN_ALLY_RESPONSE,
                   Bind(this, &DungeonCitySupremacyView::JoinAlly));
  events->Register(app::GameEventConst::LEAVE_ALLY_RESPONSE,
                   Bind(this, &DungeonCitySupremacyView::LeaveAlly));
  app::SecondUpdater::Register(Bind(this, &DungeonCitySupremacyView::TimeTick));
}

// The template's elements are bound after its components woke: the neighbours are hidden here,
// until the first state shows which there are.
void DungeonCitySupremacyView::_OnStart() {
  VTRefThriftComponentView::_OnStart();
  // A state that has already arrived has set both buttons through ChangeDungeonState, so they are
  // hidden only while stateRecord is still null.
  if (Ref<core::IVTRefData> table = RefData(); table && !stateRecord) {
    Base::SetVisible(*table, PrevDungeonButton, false);
    Base::SetVisible(*table, NextDungeonButton, false);
  }
}

void DungeonCitySupremacyView::_OnDestroy() {
  _OnUnregisterResponseHandler(kSupremacy);
  if (app::GameEventManager::HasInstance()) {
    auto events = app::GameEventManager::Instance();
    events->UnRegister(app::GameEventConst::JOIN_ALLY_RESPONSE,
                       Bind(this, &DungeonCitySupremacyView::JoinAlly));
    events->UnRegister(app::GameEventConst::LEAVE_ALLY_RESPONSE,
                       Bind(this, &DungeonCitySupremacyView::LeaveAlly));
  }
  app::SecondUpdater::Unregister(Bind(this, &DungeonCitySupremacyView::TimeTick));
  VTRefThriftComponentView::_OnDestroy();
}

// The host tells the tab its dungeon each time it is shown; the first one stays.
void DungeonCitySupremacyView::ComponentLoadFinish(const engine::Value& extraData) {
  // -1 means that no dungeon has been set yet. Later only MoveTo changes it: a tab opened for 3
  // and moved to 4 asks for 4 when it is shown again, even if the host says 3.
  if (currentShowDungeonId == -1) currentShowDungeonId = DungeonIdOf(extraData);
  AskFor(currentShowDungeonId);
}

void DungeonCitySupremacyView::AskFor(int32_t dungeonId, int8_t reqType) {
  Send(reqType, dungeonId);
}

Ptr<app::OutEventParam> DungeonCitySupremacyView::JoinAlly(const Ptr<app::InputEventParam>&) {
  // A hidden tab sends nothing, since ComponentLoadFinish asks again when the host next shows it.
  if (Object().ActiveInHierarchy()) AskFor(currentShowDungeonId);
  return nullptr;
}

Ptr<app::OutEventParam> DungeonCitySupremacyView::LeaveAlly(const Ptr<app::InputEventParam>&) {
  if (Object().ActiveInHierarchy()) AskFor(currentShowDungeonId);
  return nullptr;
}

void DungeonCitySupremacyView::OnFunction(int code) {
  auto player = state::PlayerMgr::Instance();
  switch (code) {
    case RankingKey: return OpenRanking();
    case ViewKey: return AskFor(currentShowDungeonId, ViewReq);
    // With no neighbour on that side the id is -1, which MoveTo ignores.
    case PrevDungeonKey: return MoveTo(player->GetPrevMultiDungeonId(currentShowDungeonId));
    case NextDungeonKey: return MoveTo(player->GetNextMultiDungeonId(currentShowDungeonId));
    case CollectKey: return Collect();
    case DefenceKey: return OpenFormation(kDefenceFormation, nullptr);
    default: return;
  }
}

void DungeonCitySupremacyView::_OnInit() {
  const Ptr<Record>& record = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!record || !table) return;
  // A ranking answer falls to the default branch and leaves stateRecord as it was, so the award
  // and the formation conditions stay available while the ranking is open.
  switch (record->RespType()) {
    case StateAnswer: stateRecord = record; return ShowState(*record);
    case RewardAnswer:
      stateRecord = record;
      HasAward();
      // A 0 is accepted here, unlike in ShowState: the next tick shows it, sets canRequest and
      // ends the countdown.
      if (record->__isset.rewards_time) rewardsTime = record->Rewards_time();
      return;
    case ViewAnswer:
      stateRecord = record;
      Ext::SetText(*table, ChallengeCountLabel, std::to_string(record->Challenge_num()));
      return;
    default: return;
  }
}

void DungeonCitySupremacyView::ShowState(const Record& record) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // The lists are optional in an answer. One that is not set leaves its rows as they stand instead
  // of emptying them.
  if (record.__isset.playerList) {
    Ext::UpdateListPoolUnitRef<DungeonCitySupremacyRankingItem, Player>(
        *this, ChallengeRows, DungeonCitySupremacyRankingItem::kComponentId,
        Ext::kUIComponentResType, srItems, record.PlayerList(),
        [this](DungeonCitySupremacyRankingItem& row, const Player& entry) {
          row.ChallengeCallBack = Bind(this, &DungeonCitySupremacyView::ChallengeCallBack);
          row.Init(entry);
        });
  }
  // FillAllySlots is passed along as a callback because it orders the rows in psItems, which have
  // to be there first.
  if (record.__isset.dungeonAllyList) {
    Ext::UpdateListPoolUnitRef<DungeonCityPlayerSupremacyItem, Player>(
        *this, AllyRows, DungeonCityPlayerSupremacyItem::kComponentId, Ext::kUIComponentResType,
        psItems, record.DungeonAllyList(),
        [](DungeonCityPlayerSupremacyItem& row, const Player& entry) { row.Init(entry); },
        Bind(this, &DungeonCitySupremacyView::FillAllySlots));
  }
  Ext::SetText(*table, ChallengeCountLabel, std::to_string(record.Challenge_num()));
  Ext::SetText(*table, ClearedLabel, "");
  // The server's own words on who may take part.
  Ext::SetText(*table, RestrictionsLabel,
               record.Not_clan().Str() + record.Not_soldiers_type().Str());
  auto texts = app::ConstDict::Instance();
  Ext::SetText(*table, DungeonNameLabel,
               texts->GetStringDictValue(kCityNames, currentShowDungeonId).Str() +
                   texts->Get(kNameSuffixText));
  HasAward();
  // Only a positive time restarts a countdown, so a missing or zero one leaves the running value
  // alone. If 0 were taken, the next tick would set canRequest, and a player who takes part would
  // ask again after every answer that says 0.
  if (record.__isset.rewards_time && record.Rewards_time() > 0) rewardsTime = record.Rewards_time();
  if (record.__isset.cdTime && record.CdTime() > 0) cdTime = record.CdTime();
  ChangeDungeonState();
  if (record.__isset.logList) {
    using Line = Ptr<messages::VTQ_WorldDungeonPVPLogResponse>;
    Ext::UpdateListPoolUnitRef<DungeonCitySupremacyLogItem, Line>(
        *this, LogRows, DungeonCitySupremacyLogItem::kComponentId, Ext::kUIComponentResType,
        slItems, record.LogList(),
        [](DungeonCitySupremacyLogItem& row, const Line& entry) { row.Init(entry); });
  }
  // Kept for Thank, which runs later from the award dialog. An answer without an award leaves the
  // earlier id in place.
  if (record.Award()) _awardUserId = record.Award()->User_id();
}

// The members first, in the list's order, then a place to find an ally for each one missing.
void DungeonCitySupremacyView::FillAllySlots() {
  int index = 0;
  for (const Ref<DungeonCityPlayerSupremacyItem>& row : psItems) {
    if (row) row->GetTransform().SetSiblingIndex(index);
    // A missing row still uses up its number, so the others keep the position they have in the
    // list.
    ++index;
  }
  const Ptr<Record>& record = stateRecord;
  const int members = record && record->DungeonAllyList() ? record->DungeonAllyList().Count() : 0;
  // With kMaxAllies at 3, one member leaves 2 free places and three members leave none. A missing
  // list counts as no members.
  const int free = kMaxAllies - members;
  if (free <= 0) {
    // Places shown for an earlier, smaller alliance would otherwise stay beside the full one.
    for (const Ref<DungeonCityMineSupremacyItem>& place : msItems) {
      if (place) place->Object().SetActive(false);
    }
    return;
  }
  // The zeros carry no data; only their number matters, as one place is filled per entry. Two free
  // places give {0, 0}.
  emptyList = List<int32_t>(std::vector<int32_t>(static_cast<std::size_t>(free), 0));
  Ext::UpdateListPoolUnitRef<DungeonCityMineSupremacyItem, int32_t>(
      *this, AllyRows, DungeonCityMineSupremacyItem::kComponentId, Ext::kUIComponentResType,
      msItems, emptyList, [this](DungeonCityMineSupremacyItem& place, const int32_t&) {
        place.FindAllyCallBack = Bind(this, &DungeonCitySupremacyView::FindAllyCallBack);
      });
}

// Runs once a second. A countdown shows its value before lowering it and rests at -1: from 2 it
// shows 2, 1 and 0 on three ticks, then stops. The counting goes on even when the table is
// missing, so the times don't fall behind.
void DungeonCitySupremacyView::TimeTick() {
  Ref<core::IVTRefData> table = RefData();
  if (rewardsTime >= 0) {
    if (table)
      Ext::SetText(*table, RewardCountdownLabel,
                   Duration(rewardsTime) + app::ConstDict::Instance()->Get(kRewardSuffixText));
    if (rewardsTime == 0) canRequest = true;
    --rewardsTime;
  }
  if (cdTime >= 0) {
    if (table) Ext::SetText(*table, CooldownLabel, Duration(cdTime));
    --cdTime;
  }
  // The request waits for both conditions. If the player does not take part when the countdown
  // ends, canRequest stays set, and the request goes out on the first tick after they do. Clearing
  // it keeps this to one request per finished countdown.
  if (SelfIsPartake() && canRequest) {
    AskFor(currentShowDungeonId);
    canRequest = false;
  }
}

// Taking part is read from the alliance rows, not from the record: the player's own row must be
// there with a ranking above 0, so being listed with ranking 0 is not enough.
bool DungeonCitySupremacyView::SelfIsPartake() const {
  for (const Ref<DungeonCityPlayerSupremacyItem>& row : psItems) {
    if (!row || !row->Response) continue;
    if (row->Response->User_id() == app::VTUserInfo::GameUserId && row->Response->Ranking() > 0)
      return true;
  }
  return false;
}

void DungeonCitySupremacyView::FindAllyCallBack() {
  RunGoto(Replaced(app::ConstDict::Instance()->Get(kFindAllyGoto),
                   std::to_string(currentShowDungeonId)));
}

void DungeonCitySupremacyView::ChallengeCallBack(Ref<DungeonCitySupremacyRankingItem> row) {
  OpenFormation(kChallengeFormation, std::move(row));
}

// The editor for the contest's formations: a challenge of `row`, or the defence without one.
void DungeonCitySupremacyView::OpenFormation(int32_t base,
                                             Ref<DungeonCitySupremacyRankingItem> row) {
  army::FormationEditorSettings settings;
  // For dungeon 7 a challenge uses type 107 and the defence 207.
  settings.embattleType = currentShowDungeonId + base;
  const std::string conditions = stateRecord ? stateRecord->Prohibit_json().Str() : std::string();
  // An empty text and "0" both mean no conditions, and the editor's own default is then left
  // untouched.
  if (!conditions.empty() && conditions != "0") settings.conditionJson = conditions;
  if (row && row->Response) {
    // Copied now, so the challenge still names this dungeon and this opponent if the tab moves on
    // or the row is refilled before the editor sends.
    const int32_t dungeonId = currentShowDungeonId;
    const int32_t userId = row->Response->User_id();
    const int32_t ranking = row->Response->Ranking();
    // Not bound to this tab: the editor may stand in the place of the screen that holds it.
    settings.onSend = Unbound<void()>(
        [dungeonId, userId, ranking] { Send(ChallengeReq, dungeonId, userId, ranking, false); });
  }
  army::OpenFormationEditor(std::move(settings));
}

// Shows either the reward control or its countdown, never both. It reads the bound record, not
// stateRecord, so it belongs in the branches of _OnInit where the two are the same.
void DungeonCitySupremacyView::HasAward() {
  Ref<core::IVTRefData> table = RefData();
  const Ptr<Record>& record = VTThriftData();
  if (!table || !record) return;
  Base::SetVisible(*table, RewardControl, record->Has_award());
  Base::SetVisible(*table, RewardCountdownLabel, !record->Has_award());
}

void DungeonCitySupremacyView::ChangeDungeonState() {
  if (Ref<core::IVTRefData> table = RefData())
    ui::ViewUtils::CheckPassMultipleDungeonCity(*table, currentShowDungeonId, PrevDungeonButton,
                                                NextDungeonButton);
}

void DungeonCitySupremacyView::Collect() {
  Send(CollectReq, currentShowDungeonId);
  // The dialog shows the award from the last stored answer; it does not wait for the answer to the
  // request just sent. Without both resource fields the request still goes out, but no dialog data
  // is set and Thank is not offered.
  const Ptr<messages::VTQ_WorldDungeonPVPAwardResponse> award =
      stateRecord && stateRecord->__isset.award ? stateRecord->Award() : nullptr;
  if (!award || !award->__isset.awardResource || !award->__isset.resource) return;
  resources::DialogMgr::Instance()->SetDataExtend(award,
                                                  Bind(this, &DungeonCitySupremacyView::Thank));
}

void DungeonCitySupremacyView::Thank(bool thank) {
  Send(ThankReq, currentShowDungeonId, app::VTUserInfo::GameUserId, _awardUserId, thank);
}

void DungeonCitySupremacyView::MoveTo(int32_t dungeonId) {
  if (dungeonId == -1) return;
  // Set before the request goes out, because ShowState takes the city name and the neighbour
  // buttons from this id and not from the answer.
  currentShowDungeonId = dungeonId;
  state::NewTagMgr::Instance()->SetDungeonId(dungeonId);
  AskFor(dungeonId);
}

void DungeonCitySupremacyView::OpenRanking() {
  // Once loaded, the view is only activated again and given fresh data.
  if (dcsrv) {
    dcsrv->Object().SetActive(true);
    return AskFor(currentShowDungeonId, RankingReq);
  }
  Ref<core::IVTRefData> table = RefData();
  engine::Transform* mount = table ? table->GetEngineElementTransform(RankingMount) : nullptr;
  if (!mount || loadingRanking) return;
  // Set before the load starts, so a second press while it runs does not create a second ranking
  // view.
  loadingRanking = true;
  app::LoadUnder<DungeonCitySupremacyRankingView>(
      DungeonCitySupremacyRankingView::kComponentId, *mount,
      Bind(this, &DungeonCitySupremacyView::OnRankingLoaded), app::VTLResType::PrefabUIComponent,
      kRankingPriority);
}

void DungeonCitySupremacyView::OnRankingLoaded(Ref<DungeonCitySupremacyRankingView> ranking) {
  // Cleared before the null check, so that a failed load can be tried again with the next press.
  loadingRanking = false;
  if (!ranking) return;
  dcsrv = ranking;
  // Asked only now, when the view that shows the ranking exists.
  AskFor(currentShowDungeonId, RankingReq);
}

void DungeonCitySupremacyView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<DungeonCitySupremacyView>(
      [](engine::ComponentDescriber<DungeonCitySupremacyView>& d) {
        // The host calls this by name, so the text has to stay equal to
        // DungeonCityAllyTabs::kTabMessage.
        d.Method("ComponentLoadFinish", &DungeonCitySupremacyView::ComponentLoadFinish);
      });
  DescribeSupremacyItems(registry);
}

}  // namespace vt::dungeon_city
