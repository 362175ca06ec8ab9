/*
 * Holds the client's state of a two-sided fight over points joined by ways, and turns what the
 * player does on screen into requests or opened screens. Requests go out through SendLuoyang and
 * return nothing here; their answers arrive later at the handler that Listen registers and are
 * merged into these tables. The map and the rule page each hold that registration with a flag, and
 * closing one of them ends it only if the other is not holding it. Between answers
 * OnSingletonUpdate moves the fight clock and the countdowns on, and the way methods place a march
 * by that clock.
 */
#include "features/cross_server/clan_fight/cross_clan_fight_ctrl.h"

#include <algorithm>

#include "app/config/const_dict.h"
#include "app/config/vt_user_info.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "base/date_time.h"
#include "core/pools/collection_pools.h"
#include "core/services/vt_services.h"
#include "features/clan_fight/controller/clan_fight_ctrl.h"
#include "features/clan_fight/controller/clan_fight_screens.h"
#include "features/cross_server/clan_fight/cross_clan_fight_battle_view.h"
#include "features/cross_server/clan_fight/cross_clan_fight_log_view.h"
#include "features/cross_server/clan_fight/cross_clan_fight_map_view.h"
#include "features/cross_server/clan_fight/cross_clan_fight_rank_view.h"
#include "features/cross_server/clan_fight/cross_clan_fight_requests.h"
#include "features/cross_server/clan_fight/cross_clan_rule_view.h"
#include "net/request_factory.h"
#include "protocol/clan/clan_fight_troop.h"
#include "protocol/config/screen_config.h"
#include "protocol/cross_server/cross_clan_fight.h"
#include "protocol/message_ids.h"
#include "resources/screens/scene_mgr.h"
#include "state/player_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/framework/screens/i_vt_scene_viewer.h"
#include "ui/framework/screens/vt_scene_viewer.h"
#include "ui/toolkit/controls/ui_progress_bar.h"
#include "ui/toolkit/core/ui_widget.h"

namespace vt::cross_server {
namespace {

constexpr auto kFightResponse = static_cast<int16_t>(messages::ResponseId::Luoyang);
constexpr auto kDungeonMapResponse = static_cast<int16_t>(messages::ResponseId::ClanFightMap);

}  // namespace

// Puts a short argument list into the order the request factory takes: there the sites come before
// the troops, the reverse of this signature. The three arguments between the troops and the target
// user are fixed at null, 0 and 0.
void SendLuoyang(int8_t reqType, int32_t pointId, int32_t troopsId, List<int32_t> troops,
                 Map<int32_t, Map<int32_t, int32_t>> sites, int32_t targetUserId, int64_t fightId,
                 int32_t leagueLevel) {
  net::RequestFactory::SendVTQ_LuoyangFightRequest(reqType, pointId, troopsId, std::move(sites),
                                                   std::move(troops), nullptr, 0, 0, targetUserId,
                                                   fightId, leagueLevel);
}

// Colours the foreground of a progress bar that has one; any other element takes the colour
// itself. An id the table does not hold is passed over.
void SetBarColour(core::IVTRefData& table, int id, const glm::vec4& colour) {
  if (!table.Exist(id)) return;
  auto bar = table.GetEngineElement<ui::UIProgressBar>(id);
  if (bar && bar->mFG) return bar->mFG->SetColor(colour);
  ui::VTRefDataExtension::SetColor(table, id, colour);
}

void CrossClanFightCtrl::OnSingletonReset() {
  // A new account starts from nothing: no side, no scores, no clock and no answer handler left
  // over from the last one, whose connection is gone.
  Unlisten();
  // Unlisten pays no heed to the holds, so they are dropped along with it. A flag left true would
  // make IsListening report a registration that is gone.
  mapHolds_ = false;
  ruleHolds_ = false;
  Clear();
  serverTime = 0;
  cdTime = 0;
  isAttacker_ = false;
  selfClanId_ = 0;
  attackScoreValue = 0;
  defendScoreValue = 0;
  generalRevertCDTimes.Clear();
  _tempDeltaTime = 0;
  addList.Clear();
}

void CrossClanFightCtrl::OnSingletonUpdate(float deltaTime) {
  // The clock counts milliseconds and deltaTime is in seconds, so a frame of 0.025 adds 25. An
  // answer that carries serverTime overwrites the sum.
  serverTime += static_cast<int32_t>(deltaTime * 1000.0f);
  _tempDeltaTime += deltaTime;
  if (!(_tempDeltaTime > 1.0f)) return;
  // One tick a frame at most: a long frame leaves the rest for the frames after it.
  _tempDeltaTime -= 1.0f;
  if (!generalRevertCDTimes.Empty()) {
    // The seconds left are gathered in a separate list because the map must not change while it is
    // walked. A general at 3 goes on with 2; one at 1 is dropped, and GetGeneralRevertCDTime then
    // gives 0 for it.
    std::vector<std::pair<int32_t, int32_t>> left;
    for (const auto& [general, seconds] : generalRevertCDTimes) {
      if (seconds >= 2) left.emplace_back(general, seconds - 1);
    }
    generalRevertCDTimes.Clear();
    for (const auto& [general, seconds] : left) generalRevertCDTimes.Set(general, seconds);
  }
  // The step from 1 still announces 0, so listeners hear the end of the countdown. After that the
  // tick stays silent until an answer sets a new time.
  if (cdTime > 0) UpdateCDTime(cdTime - 1);
}

void CrossClanFightCtrl::Listen() {
  if (auto handlers = core::VTServices::Find<core::IResponseHandlers>()) {
    handlers->Register(kFightResponse, *this);
  }
}

// Drops the fight's own registration and the one OnEnterDungeon adds, so leaving needs no separate
// call for the dungeon.
void CrossClanFightCtrl::Unlisten() {
  if (auto handlers = core::VTServices::Find<core::IResponseHandlers>()) {
    handlers->Unregister(kFightResponse, *this);
    handlers->Unregister(kDungeonMapResponse, *this);
  }
}

void CrossClanFightCtrl::OnEnterCrossClanFight() {
  OnEnterCrossClanFight(DateTime::UtcNow().ToUnixMilliseconds());
}

void CrossClanFightCtrl::OnEnterCrossClanFight(int64_t nowMs) {
  const int64_t begin = state::PlayerMgr::Instance()->GetAttributeI64(
      messages::PlayerAttribute::crossClanFightBeginTime);
  // The division cuts towards zero. At 4,999 ms after the begin time the result is -4, which is
  // above -5 and still opens the rule page; at 5,000 ms it is -5 and the map opens.
  const auto seconds = static_cast<int32_t>((begin - nowMs) / 1000);
  if (seconds > kRulePageGrace) return OpenClanRuleView();
  clan_fight::LoadFightScreen(CrossClanFightMapView::kSceneId);
}

void CrossClanFightCtrl::OpenClanRuleView() {
  clan_fight::LoadFightScreen(
      CrossClanRuleView::kSceneId,
      Unbound<void(Ref<ui::IVTSceneViewer>)>([](Ref<ui::IVTSceneViewer> screen) {
        auto self = Instance();
        // The hold is taken when the screen is handed over, not when it is asked for, and the
        // close callback set below gives it back. Setting one without the other would leave the
        // registration standing or end it too early.
        self->ruleHolds_ = true;
        self->Listen();
        if (auto view = RefCast<ui::VTSceneViewerCore>(screen)) {
          view->SetOnCloseCallback(Bind(self, &CrossClanFightCtrl::OnRuleViewClosed));
        }
      }));
}

void CrossClanFightCtrl::OnRuleViewClosed() {
  ruleHolds_ = false;
  // The map may have opened from the rule page and still needs the answers.
  if (!mapHolds_) Unlisten();
}

void CrossClanFightCtrl::OnEnter() {
  mapHolds_ = true;
  // The handler goes in before the request is sent, so that the answer with the whole map finds it
  // registered.
  Listen();
  SendLuoyang(EnterFightReq);
}

void CrossClanFightCtrl::OnExit() {
  Clear();
  SendLuoyang(LeaveFightReq);
  mapHolds_ = false;
  // An open rule page keeps the registration; OnRuleViewClosed then ends it. The two methods
  // mirror each other, so a change to one needs the same change in the other.
  if (!ruleHolds_) Unlisten();
}

// Empties the map's tables but leaves the clock, the side, the scores and the cool-downs as they
// are; OnSingletonReset clears those for a new account.
void CrossClanFightCtrl::Clear() {
  ClearCommonTables();
  ways.Clear();
}

void CrossClanFightCtrl::OnOpenPointMenu(int32_t pointId) {
  SendLuoyang(PointFullReq, pointId);
}

void CrossClanFightCtrl::OnEnterPoint(int32_t pointId) {
  clan_fight::OpenFightScreen<CrossClanFightBattleView>(
      CrossClanFightBattleView::kSceneId,
      [pointId](CrossClanFightBattleView& view) { view.SetData(pointId); });
}

void CrossClanFightCtrl::OnEnterBattle(int32_t pointId) {
  SendLuoyang(PointFullReq, pointId);
}

void CrossClanFightCtrl::OnExitPoint(int32_t pointId, int32_t dungeonInstanceId) {
  (void)dungeonInstanceId;
  SendLuoyang(StopPointReq, pointId);
}

// Sends the stop of OnExitPoint and then the full request of OnEnterBattle for the same point. The
// order matters: with the stop last, the point would end up stopped instead of entered.
void CrossClanFightCtrl::ResetPointBattle(int32_t pointId, int32_t dungeonInstanceId) {
  (void)dungeonInstanceId;
  SendLuoyang(StopPointReq, pointId);
  SendLuoyang(PointFullReq, pointId);
}

void CrossClanFightCtrl::OnMarkPoint(int32_t pointId) {
  SendLuoyang(MarkPointReq, pointId);
}

int32_t CrossClanFightCtrl::GetClanTypeByPointId(int32_t pointId) const {
  Ptr<messages::PointResponse> point = points.Get(pointId);
  // A point the table does not hold counts as the player's own side (1), not as held by nobody
  // (0).
  return point ? GetClanType(point->Clan_id()) : 1;
}

// With the player on side 2, a holder of 2 gives 1 and a holder of 1 gives 2. The result is
// relative to the player, so it must not be stored or compared as a side number.
int32_t CrossClanFightCtrl::GetClanType(int32_t clanId) const {
  if (clanId == 0) return 0;
  // Points and troops carry side numbers, which only the player's side number can be compared
  // with; the player's clan id names a clan of one server.
  return clanId == selfClanId_ ? 1 : 2;
}

bool CrossClanFightCtrl::IsOwn(const messages::TroopsResponse& troop) {
  return troop.User_id() == app::VTUserInfo::GameUserId;
}

// Hands out the stored record itself, not a copy. The merges rely on this: they write into the
// result and every holder of the record sees the change.
Ptr<messages::TroopsResponse> CrossClanFightCtrl::GetTroopByInstance(int32_t instanceId) const {
  for (const auto& troop : selfTeams) {
    if (troop && troop->InstanceId() == instanceId) return troop;
  }
  return nullptr;
}

// A troop without a formation cannot be given orders. ApplyActions clears the formation of a dead
// troop, which takes it out of this list until an update brings a new one.
CrossClanFightCtrl::TroopList CrossClanFightCtrl::GetCanOperationTroops() const {
  TroopList result = TroopList::Make();
  for (const auto& troop : selfTeams) {
    if (troop && troop->General_site() && !troop->General_site().Empty()) result.Add(troop);
  }
  return result;
}

int32_t CrossClanFightCtrl::GetGeneralRevertCDTime(int32_t generalId) const {
  return generalRevertCDTimes.Get(generalId, 0);
}

// Milliseconds since startTime, which must be a time of the fight clock and not of the device. The
// result is negative while the start still lies ahead.
int32_t CrossClanFightCtrl::GetServerDurationTime(int64_t startTime) const {
  return static_cast<int32_t>(serverTime - startTime);
}

void CrossClanFightCtrl::UpdateCDTime(int32_t time) {
  cdTime = time;
  app::GameEventManager::Instance()->Dispatch(app::GameEventConst::CrossClanFight_Update_CDTime,
                                              app::MakeInput(time));
}

// A null id list gives an empty list. The result can be shorter than wayIds, so an index into it
// is not always an index into the ids.
Ptr<CrossClanFightCtrl::WayList> CrossClanFightCtrl::GetWays(const List<int32_t>& wayIds) const {
  Ptr<WayList> list = core::ListPool<Ptr<messages::FightWayResponse>>::Get();
  if (!wayIds) return list;
  for (int32_t id : wayIds) {
    // A way the map does not hold is left out rather than walked as nothing.
    if (Ptr<messages::FightWayResponse> way = ways.Get(id)) list->push_back(way);
  }
  return list;
}

void CrossClanFightCtrl::ReleaseWays(Ptr<WayList> list) {
  if (list) core::ListPool<Ptr<messages::FightWayResponse>>::Release(std::move(list));
}

int32_t CrossClanFightCtrl::GetWayTotalTime(const WayList& list) {
  int32_t total = 0;
  for (const auto& way : list) total += way->WayTime();
  return total;
}

// Walks the legs until their summed time reaches the elapsed time. With legs of 2000 and 3000 ms
// and 3500 elapsed, the first sum 2000 is too small and the second is 5000, so wayIndex is 1 and
// progress is (3500 - 5000 + 3000) / 3000 = 0.5.
CrossWayInfo CrossClanFightCtrl::GetWayInfo(int64_t startTime, const List<int32_t>& wayIds) const {
  CrossWayInfo info;
  const int32_t elapsed = GetServerDurationTime(startTime);
  info.ways = GetWays(wayIds);
  info.totalTime = GetWayTotalTime(*info.ways);
  int32_t sum = 0;
  for (int i = 0; i < static_cast<int>(info.ways->size()); ++i) {
    const messages::FightWayResponse& way = *(*info.ways)[static_cast<size_t>(i)];
    sum += way.WayTime();
    // At exactly 2000 elapsed the first leg is still the current one, with progress 1. Past the
    // last leg's end the loop runs out and wayIndex stays -1, while ways and totalTime are filled
    // all the same.
    if (sum < elapsed) continue;
    info.wayIndex = i;
    info.fromPointId = way.PointA();
    info.toPointId = way.PointB();
    // A way that takes no time is travelled the moment it is reached.
    info.progress = way.WayTime() > 0 ? static_cast<float>(elapsed - sum + way.WayTime()) /
                                            static_cast<float>(way.WayTime())
                                      : 1.0f;
    info.wayTime = static_cast<float>(way.WayTime()) / 1000.0f;
    return info;
  }
  return info;
}

// Rebuilds both member lists on every call and returns a reference to one of them, so a caller
// must not keep it across the next call.
const CrossClanFightCtrl::WayList& CrossClanFightCtrl::GetConnetPathIds() {
  pathIds.clear();
  for (const auto& [id, point] : points) {
    if (point && point->Connet()) pathIds.push_back(id);
  }
  auto connected = [&](int32_t id) {
    return std::find(pathIds.begin(), pathIds.end(), id) != pathIds.end();
  };
  connetList.clear();
  for (const auto& [id, way] : ways) {
    if (!way || !connected(way->PointA()) || !connected(way->PointB())) continue;
    // Two-way roads come as two ways. Of 3 to 5 and 5 to 3 only the one met first is kept, so the
    // pair counts as one connection.
    const bool reverseListed =
        std::any_of(connetList.begin(), connetList.end(), [&](const auto& w) {
          return w->PointA() == way->PointB() && w->PointB() == way->PointA();
        });
    if (!reverseListed) connetList.push_back(way);
  }
  return connetList;
}

void CrossClanFightCtrl::OnOpenSeasonRank() {
  clan_fight::LoadFightScreen(CrossClanFightSeasonRankView::kSceneId);
}

void CrossClanFightCtrl::OnOpenPersonalRank() {
  clan_fight::LoadFightScreen(CrossClanFightPersonalRankView::kSceneId);
}

void CrossClanFightCtrl::OnOpenFightLog() {
  clan_fight::LoadFightScreen(CrossClanFightLogView::kSceneId);
}

// Does nothing when no map view is handed back, so callers such as the delayed call in
// OpenEmbattle need not check whether the map is there.
void CrossClanFightCtrl::FocusToBasePoint(int32_t pointId) {
  if (auto map =
          clan_fight::OpenFightView<CrossClanFightMapView>(CrossClanFightMapView::kSceneId)) {
    map->FocusToBasePoint(pointId);
  }
}

void CrossClanFightCtrl::OnOpenStore() {
  clan_fight::RunFightGoto(app::ConstDict::Instance()->Get(kStoreGoto));
}

// The ordinary clan fight's troop screens. --------------------------------------------------------

namespace {

constexpr int32_t kSelfTeamListSimpleScene = 68202;
constexpr int32_t kSelfTeamListSimpleExtra = 6820201;

}  // namespace

void CrossClanFightCtrl::OnOpenSelfTeamListSimple() {
  // Builds a jump of a single step in code, in the same form as the configured one OnOpenStore
  // runs, so both go through RunFightGoto.
  auto step = MakePtr<data::VTGotoCmd>();
  step->SetSid(kSelfTeamListSimpleScene);
  step->SetExtraId(kSelfTeamListSimpleExtra);
  // The placeholder goes as it stands: this mode has no stationed point to put in.
  step->SetMsg("{0}");
  auto steps = List<Ptr<data::VTGotoCmd>>::Make();
  steps.Add(step);
  auto list = MakePtr<data::VTGotoCmdList>();
  list->SetItems(steps);
  clan_fight::RunFightGoto(list);
}

// The dungeon watch. ------------------------------------------------------------------------------

void CrossClanFightCtrl::OnEnterDungeon(const Ptr<messages::PointResponse>& resp,
                                        OnJoinDungeonCallback onJoin, OnDungeonCallback onRecall,
                                        OnDungeonCallback onExit) {
  // The callbacks are stored before the point is merged below, because that merge raises an event
  // whose listeners may already use them.
  KeepDungeonCallbacks(std::move(onJoin), std::move(onRecall), std::move(onExit));
  // The dungeon's own map messages come too; they are no answers of this fight and are passed by.
  if (auto handlers = core::VTServices::Find<core::IResponseHandlers>()) {
    handlers->Register(kDungeonMapResponse, *this);
  }
  if (resp) UpdatePointResponse(resp);
}

void CrossClanFightCtrl::OnOpenDungeonSelfTeamList(int32_t instanceId) {
  OnOpenSelfTeamList(0, Bind(this, [this, instanceId](List<int32_t> troopIds) {
                       // The callback is looked up when the troops are chosen, not when the list
                       // opens, so the one stored at that moment is called, or none if it is gone.
                       if (onJoinDungeon) onJoinDungeon(instanceId, troopIds);
                     }));
}

}  // namespace vt::cross_server
