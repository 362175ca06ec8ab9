#pragma once

#include <cstdint>
#include <string>

#include "app/clan_fight/clan_fight_battle.h"
#include "base/callback.h"
#include "base/list.h"
#include "base/map.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/response_parser.h"
#include "core/singletons/vt_singleton.h"
#include "features/clan_fight/controller/clan_fight_ctrl_common.h"
#include "features/clan_fight/controller/clan_fight_kinds.h"
#include "protocol/runtime/nullable_string.h"

namespace vt::messages {
class CabinetMemberInfo;
class ClanOfficerResponse;
class ClanFightEventResponse;
class ClanFightFirstFightAward;
class DonateForces;
class ClanFightPointLeader;
class ClanFightPointResponse;
class VTQ_ClanFightMapResponse;
class VTQ_ResourceResponse;
}  // namespace vt::messages

namespace vt::clan_fight {

// The scenes the clan fight opens.
enum ClanFightScene : int32_t {
  SelfTroopListScene = 68072,
  ClanInTroopListScene = 68073,
  BattleArrayScene = 68074,
  // The leaders list: 68084 is the officers of a point, so the list takes an id of its own.
  PointLeaderScene = 6808401,
};

// `VTQ_ClanFightRequest.reqType` values the controller and its screens send.
enum ClanFightReq : int8_t {
  MapReq = 0,
  PointMenuReq = 1,
  OwnTroopsReq = 2,
  SaveFormationReq = 3,
  WatchBattleReq = 13,
  StopWatchingReq = 14,
  LeaveMapReq = 15,
  MarkPointReq = 19,
  FirstFightAwardReq = 28,
  ClanPlayersReq = 33,
  SetPointLeaderReq = 34,
  DonateForcesReq = 38,
};
// `VTQ_ClanFightGarrisonRequest.reqType` of the garrison list of a point.
inline constexpr int8_t kGarrisonListReq = 13;

// How the troop list screen serves its opener.
enum class ClanFightTroopListStyle : int32_t {
  Self = 0,
  SelfSimple = 1,
  ClanIn = 2,
  ClanOut = 3,
  PointLeaderOut = 4,
};

// The screens the controller fills once they are loaded. The feature that owns a screen
// implements its interface on the screen component; a loaded screen that does not is left as it
// opened.

// The first-fight award screen: setting the point asks the server for its record.
class IClanFightFFAwardView {
 public:
  virtual ~IClanFightFFAwardView() = default;
  virtual void SetPointId(int32_t pointId) = 0;
  virtual void SetRecord(const Ptr<messages::ClanFightFirstFightAward>& award) = 0;
};

// The point-leader screen (PointLeaderScene) when it is open: the whole map message that
// carries the leaders or the salary becomes its record.
class IClanFightLeaderView {
 public:
  virtual ~IClanFightLeaderView() = default;
  virtual void SetRecord(const Ptr<messages::VTQ_ClanFightMapResponse>& message) = 0;
};

// The forces-donation screen; the awards are null when it opens without them.
class IDonateForcesView {
 public:
  virtual ~IDonateForcesView() = default;
  virtual void Init(const Ptr<messages::DonateForces>& forces,
                    const List<Ptr<messages::VTQ_ResourceResponse>>& awards) = 0;
};

// The troop list screen. The opener sets the style first, then the callback and the point.
class IClanFightTroopListView {
 public:
  virtual ~IClanFightTroopListView() = default;
  virtual void SetStyle(ClanFightTroopListStyle style) = 0;
  virtual void SetOnCallback(Callback<void(List<int32_t>)> callback) = 0;
  virtual void SetPointId(int32_t pointId) = 0;
};

// The formation editor of the own troops.
class IClanFightBattleArray {
 public:
  virtual ~IClanFightBattleArray() = default;
  virtual void SetSelectTroopId(int32_t troopId) = 0;
};

// The clan's player list: its rows and what a tap on one does.
class IClanPlayerListView {
 public:
  virtual ~IClanPlayerListView() = default;
  virtual void Init(const List<Ptr<messages::CabinetMemberInfo>>& members) = 0;
  virtual void SetOnClick(Callback<void(Ptr<messages::CabinetMemberInfo>)> onClick) = 0;
};

// The screens that show one point leader, the clan leader or the clan's number one.
class IClanFightLeaderInfoView {
 public:
  virtual ~IClanFightLeaderInfoView() = default;
  virtual void SetLeader(const Ptr<messages::ClanFightPointLeader>& leader) = 0;
};

// The battle screen of a point or dungeon instance; it stores itself in the controller's
// `BattleView` while it is open.
class IClanFightBattleView {
 public:
  virtual ~IClanFightBattleView() = default;
  virtual void SetData(int32_t pointId, int32_t clanId) = 0;
  virtual void SetDungeonData(const Ptr<messages::ClanFightPointResponse>& point) = 0;
  // Whether the point's addition state is shown.
  virtual void SetIsShowAdditionState(bool show) = 0;
  // Restarts the battle from the server's current state.
  virtual void ResetBattle() = 0;
  // The troop of the item standing at that place of a fight line, or null.
  virtual Ptr<messages::ClanFightTroopsResponse> GetRoleInFightLine(bool isAttacker, uint8_t lineId,
                                                                    int32_t index) = 0;
};

// The clan notice screen.
class ICountryNoticeComponent {
 public:
  virtual ~ICountryNoticeComponent() = default;
  virtual void Init(const std::string& notice, int32_t noticeTime) = 0;
};

// The screens of the clans feature that the map and its points open, filled once loaded.

// The officers of a point (scene 68084 as a point opens it).
class IClanStrongholdOfficerView {
 public:
  virtual ~IClanStrongholdOfficerView() = default;
  virtual void Init(int32_t pointId) = 0;
};

// The forces of the clans (scene 68129): with a force selected it presses that force's entry
// once its list arrives, handing the button on to the sponsor screen.
class IClanFightClanNewView {
 public:
  virtual ~IClanFightClanNewView() = default;
  virtual void SetSelectForceId(int32_t forceId) = 0;
  virtual void SetClickBtnId(int32_t buttonId) = 0;
};

// The buildings of a point (scene 68135), filled from the buildings answer.
class IClanCityConstructView {
 public:
  virtual ~IClanCityConstructView() = default;
  virtual void SetPointId(int32_t pointId) = 0;
  virtual void SetPointName(const std::string& pointName) = 0;
};

// The NPC level screen of a point (scene 68131).
class IClanNpcLevelView {
 public:
  virtual ~IClanNpcLevelView() = default;
  virtual void Init(const Ptr<messages::ClanFightPointResponse>& point) = 0;
};

// The kings of the three clans (scene 68081), opened by force when the server says so.
class IClanFightKingsView {
 public:
  virtual ~IClanFightKingsView() = default;
  virtual void ForceOpen(const Map<int8_t, Ptr<messages::ClanOfficerResponse>>& kings) = 0;
};

// The one store and command centre of the clan fight: the point table, the player's own troops,
// the point events and their countdowns, the alliance, notice and log of the clan, the troop
// formations and the one battle being watched. The map screen enters it while it is open; a
// dungeon battle enters it on its own, so nothing here needs the map scene. Screens read the
// tables in place and must not keep copies past a map message. Everything belongs to the
// signed-in account: a return to login leaves none of it behind.
class ClanFightCtrl final : public core::VTSingleton<ClanFightCtrl>,
                            public core::IResponseParser,
                            public ClanFightCtrlCommon<messages::ClanFightPointResponse,
                                                       messages::ClanFightTroopsResponse> {
 public:
  using EventTable = Map<int32_t, Ptr<messages::ClanFightEventResponse>>;
  using RoleTable = Map<int32_t, Ptr<app::ClanFightBattleRole>>;

  // The troop id the tutorial's scripted messages give the player's own troop.
  static constexpr int32_t GuidSelfTroopId = 9611;
  // The player preference that keeps when the clan notice was last opened, and the one form the
  // time is written in, so that it reads back the same on every machine.
  static constexpr const char* kNoticeOpenedPref = "PP_Lastest_OpenClanAnnouncement_Time";
  static constexpr const char* kNoticeOpenedPattern = "yyyy/MM/dd HH:mm:ss";

  void OnSingletonReset() override;

  // Life cycle, called by the map screen.
  void OnEnter();
  void OnExit();
  void Clear();
  void OnUpdate();
  void OnParseResponse(const core::ResponseWrapper& resp) override;
  void ParseMapResponse(const Ptr<messages::VTQ_ClanFightMapResponse>& message);
  // Merges one point into the table, collects its troops when it is the watched battle and
  // raises the point's update.
  void UpdatePointResponse(const Ptr<messages::ClanFightPointResponse>& r);
  // Merges `r` into `stored` and returns `stored`, or `r` when nothing is stored.
  static Ptr<messages::ClanFightPointResponse> UpdatePoint(
      const Ptr<messages::ClanFightPointResponse>& stored,
      const Ptr<messages::ClanFightPointResponse>& r);

  // The watched battle.
  void OnEnterPoint(int32_t pointId, int32_t clanId);
  void OnEnterBattle(int32_t pointId, int32_t pointClanId);
  void OnEnterDungeon(const Ptr<messages::ClanFightPointResponse>& point,
                      Callback<void(int32_t, List<int32_t>)> onJoin,
                      Callback<void(int32_t)> onRecall, Callback<void(int32_t)> onExit);
  void OnOpenDungeonSelfTeamList(int32_t instanceId);
  void OnExitPoint(int32_t pointId, int32_t dungeonInstanceId);
  void ResetPointBattle(int32_t pointId, int32_t dungeonInstanceId);
  // Stores `role` under its instance id, replacing an older one.
  void AddBattleRole(const Ptr<app::ClanFightBattleRole>& role);
  Ptr<app::ClanFightBattleRole> GetBattleRole(int32_t instanceId) const;
  void RemoveBattleRole(const Ptr<app::ClanFightBattleRole>& role);
  // The roles that joined since the last call, or null when none did.
  List<Ptr<app::ClanFightBattleRole>> TryGetAddRoles();
  int32_t GetActionSize() const { return actions.Count(); }
  // The next action to play, or null while none may be played.
  Ptr<app::ClanFightAction> TryGetAction();
  bool IsEntered() const { return entered_; }

  // The tables, in place.
  const EventTable& Events() const { return events; }
  void SetEmbattles(FormationTable formations) { embattles = std::move(formations); }
  const RoleTable& BattleRoles() const { return battleRoles; }
  bool IsGuidWar() const { return isGuidWar; }

  // Look-ups.
  Ptr<messages::ClanFightEventResponse> GetPointEvent(int32_t pointId) const;
  // The player's clan.
  int32_t OwnSide() const override;
  int32_t GetCapitalPoint() const;
  static ClanFightClanType GetClanType(int32_t clanId);
  ClanFightClanType GetClanTypeByPointId(int32_t pointId) const;
  Map<int32_t, int32_t> GetClanPointNum() const;
  static bool IsValidCtrLeadPoint();
  bool IsCanFight(bool showMsg) const;

  // Formations of the own troops, edited in place by the formation editor.
  using OnSaveEmbattleCallback = Callback<void(bool isSucc, bool sendToServer)>;
  void InitEmbattle();
  // Sends the formations that differ from the server's, then reports whether it sent any.
  void SaveEmbattle(OnSaveEmbattleCallback callback);
  static bool IsEmptyEmbattle(const Map<int32_t, int32_t>& site);
  bool IsLessGeneralEmbattle(const Map<int32_t, int32_t>& site) const;
  void RemoveAllTempEmbattle();
  void AddEmbattle();
  // Own-troop upkeep of the map message.
  void UpdateTroop(const Ptr<messages::ClanFightTroopsResponse>& r);

  // The tutorial war's placeholder rules.
  static int32_t GetGuidEmenyClanId();
  static void UpdateGuidPointClanId(const Ptr<messages::ClanFightPointResponse>& point);
  static void UpdateGuidTroopClanId(const Ptr<messages::ClanFightTroopsResponse>& troop);

  // Side screens and requests; each returns at once.
  void OnOpenPointMenu(int32_t pointId);
  void OnMarkPoint(int32_t pointId);
  void OnFirstFightAward(int32_t pointId);
  static void OpenClanPlayerList(int32_t pointId);
  static void OpenPointLeaderView(const Ptr<messages::ClanFightPointLeader>& leader);
  static void OpenClanLeaderView(const Ptr<messages::ClanFightPointLeader>& leader);
  static void OpenCapitalLeaderView(const Ptr<messages::ClanFightPointLeader>& leader);
  void OpenNoticeView();
  void OnOpenSelfTeamListSimple();
  void OnOpenReinforcement();
  void OnOpenCampList();
  void OnOpenBaseCamp();

  // The one sender of clan-fight requests, which marks every field as set.
  static void SendClanFightRequest(int8_t reqType, int32_t pointId = 0, int32_t userId = 0);

  // Alliance, notice and log of the player's clan, as the last map message gave them.
  int8_t AllianceClanId = 0;
  int8_t AllianceState = 0;
  int32_t AllylossTime = 0;
  protocol::String AllianceMsg;
  // Not empty while fighting is not allowed; the text says why.
  protocol::String FightState;
  protocol::String clanNotice;
  int32_t clanNoticeTime = 0;
  List<protocol::String> logList = List<protocol::String>::Make();

  Ptr<messages::VTQ_ResourceResponse> Cost;
  List<Ptr<messages::VTQ_ResourceResponse>> Awards;
  int8_t AwardState = 0;

  // The watched battle, on a point or in a dungeon instance.
  int32_t battlePointId = 0;
  int32_t battleInstanceId = 0;
  int32_t battlePointClanId = 0;
  List<Ptr<app::ClanFightAction>> actions = List<Ptr<app::ClanFightAction>>::Make();
  List<Ptr<app::ClanFightBattleRole>> addRoles = List<Ptr<app::ClanFightBattleRole>>::Make();
  Ref<IClanFightBattleView> BattleView;

  // The tutorial war and the real attributes it stands in for.
  bool isGuidWar = false;
  int32_t cacheRealMyPointId = 0;
  int32_t cacheRealStationPointId = 0;

  // The last temporary troop id handed out.
  int32_t tempTroopId = 0;

 private:
  // Runs one goto command of the constant dictionary with "{0}" as the stationed point.
  static void GotoWithStationedPoint(int32_t commandId);
  static void OpenLeaderScreen(int32_t sceneId, const Ptr<messages::ClanFightPointLeader>& leader);
  // The table's record of `r`'s point after merging `r` into it.
  Ptr<messages::ClanFightPointResponse> StorePoint(const Ptr<messages::ClanFightPointResponse>& r);
  // Orders the battle queue: callbacks first, then by action id.
  void SortActions();
  // Starts the tutorial war on a scripted map; replaces a scripted message's placeholders.
  void DetectGuidWar(const messages::VTQ_ClanFightMapResponse& message);
  static void ReplaceGuidPlaceholders(const messages::VTQ_ClanFightMapResponse& message);
  // Fills the open donation screen, or opens it.
  static void ShowDonateForces(const Ptr<messages::DonateForces>& forces,
                               const List<Ptr<messages::VTQ_ResourceResponse>>& awards);
  void Listen();
  // Stops the timer and the map-message handler.
  void Unlisten();

  EventTable events = EventTable::Make();
  RoleTable battleRoles = RoleTable::Make();
  bool entered_ = false;
  // The map-message handler is registered by a dungeon battle watched without the map.
  bool dungeonListening_ = false;
};

}  // namespace vt::clan_fight

// The singleton's code is compiled once, in clan_fight_ctrl.cpp, rather than in every source that
// calls it.
extern template class vt::core::VTSingleton<vt::clan_fight::ClanFightCtrl>;
