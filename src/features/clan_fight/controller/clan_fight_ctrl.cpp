/*
 * Runs a visit to the clan-fight map and answers questions about its points, clans and troops.
 * OnEnter registers for map responses and the one-second update before it requests the map and the
 * player's own troops; OnExit clears the visit's data, tells the server and unregisters. In
 * between, OnUpdate counts down the events and announces each change, while the screen openers
 * configure their views through callbacks or send requests. OnSingletonReset also drops what
 * outlasts a visit, such as alliance and award data.
 */
#include "features/clan_fight/controller/clan_fight_ctrl.h"

#include "app/config/const_dict.h"
#include "app/config/game_cache.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "app/events/second_updater.h"
#include "app/screens/scene_ids.h"
#include "base/date_time.h"
#include "base/text.h"
#include "core/prefs/vt_prefs.h"
#include "core/services/vt_services.h"
#include "features/clan_fight/controller/clan_fight_screens.h"
#include "features/clan_fight/map/clan_fight_ff_award_view.h"
#include "features/clan_fight/map/clan_fight_transport.h"
#include "net/net_mgr.h"
#include "net/request_factory.h"
#include "protocol/clan/clan_cabinet.h"
#include "protocol/clan/clan_fight_event.h"
#include "protocol/clan/clan_fight_point.h"
#include "protocol/clan/clan_fight_troop.h"
#include "protocol/message_ids.h"
#include "resources/dialogs/dialog_mgr.h"
#include "state/player_mgr.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/framework/screens/i_vt_scene_viewer.h"

namespace vt::clan_fight {
namespace {

using messages::PlayerAttribute;

constexpr auto kMapResponse = static_cast<int16_t>(messages::ResponseId::ClanFightMap);
// The capital point's type, and the goto commands of the side lists.
constexpr int32_t kCapitalPointType = 22747;
constexpr int32_t kSelfTeamListSimpleGoto = 9019;
constexpr int32_t kCampListGoto = 9025;
constexpr int32_t kBaseCampGoto = 9026;
constexpr int32_t kReinforcementGoto = 9027;
// The message dialog that shows why fighting is not allowed.
constexpr int32_t kFightStateMessage = 50002002;
constexpr int32_t kFightStatePriority = 60;
// `cabinet` below this may manage point leaders.
constexpr int32_t kLeaderCabinetLimit = 4;
constexpr int8_t kAlliedState = 2;

int32_t Attribute(PlayerAttribute type) {
  return state::PlayerMgr::Instance()->GetAttributeI32(type);
}

}  // namespace

void ClanFightCtrl::OnSingletonReset() {
  // Leaving the account ends a visit that is still open, without a word to the server, whose
  // connection is gone.
  Unlisten();
  // Clear has to run while isGuidWar still holds its value, because only then does it restore the
  // player's real point ids and end the ignoring of network traffic.
  Clear();
  AllianceClanId = 0;
  AllianceState = 0;
  AllylossTime = 0;
  clanNoticeTime = 0;
  Cost = nullptr;
  Awards = nullptr;
  AwardState = 0;
  battlePointId = 0;
  battleInstanceId = 0;
  battlePointClanId = 0;
  // The two lists get fresh empty lists rather than null, unlike Cost and Awards above.
  actions = List<Ptr<app::ClanFightAction>>::Make();
  addRoles = List<Ptr<app::ClanFightBattleRole>>::Make();
  onJoinDungeon = nullptr;
  onRecallDungeon = nullptr;
  onExitDungeon = nullptr;
  BattleView = nullptr;
  tempTroopId = 0;
  isGuidWar = false;
}

void ClanFightCtrl::Listen() {
  if (auto handlers = core::VTServices::Find<core::IResponseHandlers>()) {
    handlers->Register(kMapResponse, *this);
  }
}

void ClanFightCtrl::OnEnter() {
  // The handler is registered before the requests below, so their replies find it in place.
  Listen();
  dungeonListening_ = false;
  app::SecondUpdater::Register(Bind(this, &ClanFightCtrl::OnUpdate));
  entered_ = true;
  ClanFightTransportCtrl::Instance()->Start();
  ClanFightTransportRoadCtrl::Instance()->Start();
  SendClanFightRequest(MapReq);
  SendClanFightRequest(OwnTroopsReq);
}

void ClanFightCtrl::OnExit() {
  // Clearing first switches the network's ignore flag off, when isGuidWar had it on, before the
  // leave request is sent.
  Clear();
  SendClanFightRequest(LeaveMapReq);
  Unlisten();
}

void ClanFightCtrl::Unlisten() {
  entered_ = false;
  dungeonListening_ = false;
  // The updater may already be gone when the client shuts down, hence the check before
  // unregistering.
  if (app::SecondUpdater::HasInstance()) {
    app::SecondUpdater::Unregister(Bind(this, &ClanFightCtrl::OnUpdate));
  }
  if (auto handlers = core::VTServices::Find<core::IResponseHandlers>()) {
    handlers->Unregister(kMapResponse, *this);
  }
}

// Drops the data of one visit, for both OnExit and OnSingletonReset. It sends nothing and leaves
// the registrations to Unlisten.
void ClanFightCtrl::Clear() {
  if (ClanFightTransportCtrl::HasInstance()) ClanFightTransportCtrl::Instance()->Destroy();
  if (ClanFightTransportRoadCtrl::HasInstance()) ClanFightTransportRoadCtrl::Instance()->Destroy();
  // During isGuidWar the player's two point attributes are put back from the cached real values.
  // The flag is lowered first, so a second Clear does not write the cached values again.
  if (isGuidWar) {
    isGuidWar = false;
    net::NetMgr::Instance()->SetIgnoreReqResp(false);
    auto players = state::PlayerMgr::Instance();
    players->UpdatePlayerAttribute(PlayerAttribute::clanFightMyPointId, cacheRealMyPointId);
    players->UpdatePlayerAttribute(PlayerAttribute::clanFightStationedPointId,
                                   cacheRealStationPointId);
  }
  FightState = nullptr;
  AllianceMsg = nullptr;
  ClearCommonTables();
  events.Clear();
  battleRoles.Clear();
  logList.Clear();
  clanNotice = nullptr;
}

void ClanFightCtrl::OnUpdate() {
  for (const auto& [id, event] : events) {
    // Events at 0 are passed over, so the step from 1 to 0 is the last one dispatched and
    // listeners get to see the end.
    if (!event || event->EventTime() < 1) continue;
    event->SetEventTime(event->EventTime() - 1);
    app::GameEventManager::Instance()->Dispatch(app::GameEventConst::ClanFight_Update_Event,
                                                app::MakeInput(event));
  }
  // This countdown stops at 0 and moves only while OnUpdate is registered.
  if (AllylossTime > 0) --AllylossTime;
}

// Expired events stay in the table, so the remaining time is tested as well as the point. With
// several running events for one point, the first in table order is returned.
Ptr<messages::ClanFightEventResponse> ClanFightCtrl::GetPointEvent(int32_t pointId) const {
  for (const auto& [id, event] : events) {
    if (event && event->Point_id() == pointId && event->EventTime() > 0) return event;
  }
  return nullptr;
}

int32_t ClanFightCtrl::OwnSide() const {
  return Attribute(PlayerAttribute::clan);
}

int32_t ClanFightCtrl::GetCapitalPoint() const {
  // The capital's point type comes from the constants table, with 0 when the entry gives no
  // number.
  return FirstOwnPoint(app::ConstDict::Instance()->GetI32(kCapitalPointType, 0));
}

ClanFightClanType ClanFightCtrl::GetClanType(int32_t clanId) {
  // Zero is tested first: a player without a clan may have a clan attribute of 0 too, and unowned
  // points would then count as the player's own.
  if (clanId == 0) return ClanFightClanType::Neutral;
  if (clanId == Attribute(PlayerAttribute::clan)) return ClanFightClanType::Self;
  Ptr<ClanFightCtrl> ctrl = Instance();
  if (clanId == ctrl->AllianceClanId) {
    // A matching clan id is not enough. The state must be 2, and with any other state that clan
    // counts as an enemy.
    return ctrl->AllianceState == kAlliedState ? ClanFightClanType::Alliance
                                               : ClanFightClanType::Enemy;
  }
  return ClanFightClanType::Enemy;
}

ClanFightClanType ClanFightCtrl::GetClanTypeByPointId(int32_t pointId) const {
  Ptr<messages::ClanFightPointResponse> point = GetPoint(pointId);
  // A point that is not in the table counts as the player's own side, not as neutral.
  return point ? GetClanType(point->Clan_id()) : ClanFightClanType::Self;
}

// Counts points per owning clan. Owners 7, 7, 9 and 0 give 7 two points and 9 one; the unowned
// point is left out, and so are points with a type below 1 or equal to UncountedPoint. A clan
// without counted points has no entry, so readers need a default.
Map<int32_t, int32_t> ClanFightCtrl::GetClanPointNum() const {
  auto counts = Map<int32_t, int32_t>::Make();
  for (const auto& [id, point] : points) {
    if (!point || point->PointType() == UncountedPoint || point->PointType() < 1 ||
        point->Clan_id() == 0) {
      continue;
    }
    counts.Set(point->Clan_id(), counts.Get(point->Clan_id(), 0) + 1);
  }
  return counts;
}

bool ClanFightCtrl::IsValidCtrLeadPoint() {
  // The limit itself is excluded: 3 passes and 4 does not.
  return Attribute(PlayerAttribute::cabinet) < kLeaderCabinetLimit;
}

bool ClanFightCtrl::IsCanFight(bool showMsg) const {
  // FightState holds the reason for a refusal, and an empty text means fighting is allowed. The
  // caller decides through showMsg whether the player sees the reason.
  if (FightState.Empty()) return true;
  if (showMsg) {
    resources::DialogMgr::Instance()->OpenMessage(FightState.Str(), true, kFightStateMessage,
                                                  kFightStatePriority);
  }
  return false;
}

int32_t ClanFightTroopRecords::GetTroopListNotNpcSize(const BattleTroops& troops) {
  int32_t count = 0;
  for (const auto& troop : troops) {
    if (troop && troop->ObjectType() != kNpcObject) ++count;
  }
  return count;
}

// Sort order for troop lists: leading object types first, then the earlier AddTime, with null
// entries last. A leading troop added at 50 comes before an ordinary one added at 10.
bool ClanFightTroopRecords::CompareTroopList(const Ptr<messages::ClanFightTroopsResponse>& a,
                                             const Ptr<messages::ClanFightTroopsResponse>& b) {
  auto leads = [](const messages::ClanFightTroopsResponse& troop) {
    for (int8_t type : kLeadingObjectTypes) {
      if (troop.ObjectType() == type) return true;
    }
    return false;
  };
  // Two nulls compare as equal, which std::sort requires of a strict ordering.
  if (!a || !b) return a && !b;
  if (leads(*a) != leads(*b)) return leads(*a);
  return a->AddTime() < b->AddTime();
}

void ClanFightCtrl::OnOpenPointMenu(int32_t pointId) {
  SendClanFightRequest(PointMenuReq, pointId);
}

void ClanFightCtrl::OnMarkPoint(int32_t pointId) {
  SendClanFightRequest(MarkPointReq, pointId);
}

void ClanFightCtrl::OnFirstFightAward(int32_t pointId) {
  // The point id is captured by value because the callback may run after this function has
  // returned.
  OpenFightScreen<IClanFightFFAwardView>(
      ClanFightFFAwardView::kSceneId,
      [pointId](IClanFightFFAwardView& view) { view.SetPointId(pointId); });
}

void ClanFightTroopScreens::OpenClanDungeonView() {
  LoadFightScreen(app::SceneIds::kTeamDungeonHall);
}

void ClanFightTroopScreens::OnOpenSelfTeamList(int32_t pointId,
                                               Callback<void(List<int32_t>)> callback) {
  OpenFightScreen<IClanFightTroopListView>(SelfTroopListScene,
                                           [pointId, callback](IClanFightTroopListView& view) {
                                             view.SetStyle(ClanFightTroopListStyle::Self);
                                             view.SetOnCallback(callback);
                                             view.SetPointId(pointId);
                                           });
}

void ClanFightTroopScreens::OnOpenClanInArmyList() {
  OpenFightScreen<IClanFightTroopListView>(ClanInTroopListScene, [](IClanFightTroopListView& view) {
    view.SetStyle(ClanFightTroopListStyle::ClanIn);
  });
}

// Opens no screen itself, unlike the functions around it; it only asks the server for the garrison
// list of the point.
void ClanFightTroopScreens::OnOpenClanOutTeamList(int32_t pointId) {
  net::RequestFactory::SendVTQ_ClanFightGarrisonRequest(kGarrisonListReq, pointId, 0, nullptr);
}

void ClanFightTroopScreens::OnEditSelfTeamList(int32_t troopId) {
  OpenFightScreen<IClanFightBattleArray>(
      BattleArrayScene, [troopId](IClanFightBattleArray& view) { view.SetSelectTroopId(troopId); });
}

void ClanFightCtrl::OpenClanPlayerList(int32_t pointId) {
  OpenFightScreen<IClanPlayerListView>(
      app::SceneIds::kClanPlayerList, [pointId](IClanPlayerListView& view) {
        // The click handler is set before the player list is requested, so the view can react as
        // soon as entries appear. A click sends the chosen member's user id as the new leader of
        // the captured point; a member without player info is ignored.
        view.SetOnClick(Unbound<void(Ptr<messages::CabinetMemberInfo>)>(
            [pointId](Ptr<messages::CabinetMemberInfo> member) {
              Ptr<messages::CabinetPlayerInfo> player = member ? member->PlayerInfo() : nullptr;
              if (player) SendClanFightRequest(SetPointLeaderReq, pointId, player->User_id());
            }));
        SendClanFightRequest(ClanPlayersReq, pointId);
      });
}

// The three leader views below differ only in their scene id, so a change to how the leader is
// passed belongs here.
void ClanFightCtrl::OpenLeaderScreen(int32_t sceneId,
                                     const Ptr<messages::ClanFightPointLeader>& leader) {
  OpenFightScreen<IClanFightLeaderInfoView>(
      sceneId, [leader](IClanFightLeaderInfoView& view) { view.SetLeader(leader); });
}

void ClanFightCtrl::OpenPointLeaderView(const Ptr<messages::ClanFightPointLeader>& leader) {
  OpenLeaderScreen(app::SceneIds::kPointLeaderInfo, leader);
}

void ClanFightCtrl::OpenClanLeaderView(const Ptr<messages::ClanFightPointLeader>& leader) {
  OpenLeaderScreen(app::SceneIds::kClanLeaderInfo, leader);
}

void ClanFightCtrl::OpenCapitalLeaderView(const Ptr<messages::ClanFightPointLeader>& leader) {
  OpenLeaderScreen(app::SceneIds::kFirstClanLeaderInfo, leader);
}

void ClanFightCtrl::OpenNoticeView() {
  // The opening time is saved when the screen is asked for, whether or not it finishes loading.
  core::VTUtility::Prefs::SetString(kNoticeOpenedPref,
                                    DateTime::Now().ToString(kNoticeOpenedPattern));
  // The screen takes what the controller holds when it has loaded, not when it was asked for.
  OpenFightScreen<ICountryNoticeComponent>(
      app::SceneIds::kCountryNotice, [](ICountryNoticeComponent& view) {
        Ptr<ClanFightCtrl> ctrl = Instance();
        view.Init(ctrl->clanNotice.Str(), ctrl->clanNoticeTime);
      });
}

// Fills the player's stationed point into a command text from the constants table and runs it.
// With station 12, every {0} in the text becomes 12. The attribute is read on each call, so a
// changed station takes effect at once.
void ClanFightCtrl::GotoWithStationedPoint(int32_t commandId) {
  const std::string station = std::to_string(Attribute(PlayerAttribute::clanFightStationedPointId));
  RunFightGoto(ReplaceAll(app::ConstDict::Instance()->Get(commandId), "{0}", station));
}

void ClanFightCtrl::OnOpenSelfTeamListSimple() {
  GotoWithStationedPoint(kSelfTeamListSimpleGoto);
}

void ClanFightCtrl::OnOpenReinforcement() {
  // Set before the goto runs, so whatever the command opens can already read it.
  app::GameCache::IsFightingPanel = true;
  GotoWithStationedPoint(kReinforcementGoto);
}

void ClanFightCtrl::OnOpenCampList() {
  GotoWithStationedPoint(kCampListGoto);
}

void ClanFightCtrl::OnOpenBaseCamp() {
  GotoWithStationedPoint(kBaseCampGoto);
}

// Common path for this controller's simple requests: only the type, the point and the user vary,
// and the remaining arguments go out as zero or null.
void ClanFightCtrl::SendClanFightRequest(int8_t reqType, int32_t pointId, int32_t userId) {
  net::RequestFactory::SendVTQ_ClanFightRequest(reqType, pointId, 0, nullptr, nullptr, 0, 0, userId,
                                                0, 0);
}

}  // namespace vt::clan_fight

// Explicit instantiation makes the compiler emit the singleton's member functions for
// ClanFightCtrl in this translation unit.
template class vt::core::VTSingleton<vt::clan_fight::ClanFightCtrl>;
