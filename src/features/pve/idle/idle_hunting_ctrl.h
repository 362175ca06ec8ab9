#pragma once

#include <any>
#include <cstdint>

#include "base/list.h"
#include "base/map.h"
#include "base/ptr.h"
#include "core/components/response_parser.h"
#include "core/singletons/vt_singleton.h"
#include "features/dungeon_city/dungeon_city.h"
#include "state/player_mgr.h"

namespace vt::messages {
class HuntingBuild;
class HuntingList;
class HuntingPlayer;
class VTQ_HuntingResponse;
}  // namespace vt::messages

namespace vt::pve {

// `VTQ_HuntingRequest.reqType` values.
enum IdleOp : int8_t {
  EnterDungeonOp = 0,
  SendTeamOp = 1,
  SaveEmbattleOp = 2,
  RevertTeamOp = 3,
  HelpOp = 4,
  RevertOwnOp = 5,
  StopHuntingOp = 6,
  StartHuntingOp = 7,
  LineUpSpareKeyOp = 9,
  RefreshOp = 10,
  GetAwardOp = 11,
  DropListOp = 12,
};

// Idle hunting on the client: the player's hunting teams, the hunting buildings of every
// multi-city dungeon the server reported, their countdowns, and the one road to the server
// (request 183 out, response 347 in). The town, formation, plan and award screens read it and
// listen to its events.
class IdleHuntingCtrl final : public core::VTSingleton<IdleHuntingCtrl>,
                              public core::IResponseParser,
                              public state::IPlayerUpdateListener {
 public:
  using Formation = Map<int32_t, int32_t>;
  using Builds = List<Ptr<messages::HuntingBuild>>;
  using Teams = List<Ptr<messages::HuntingList>>;

  // The slot given to a user the dungeon's slot map does not know: after every city.
  static constexpr int32_t kUnknownUserIndex = 10;
  // The most teams a plan counts.
  static constexpr int32_t kMaxPlanTeams = 2;

  // What the controller keeps of one dungeon.
  struct IdleDungeonData {
    int32_t refreshCD = 0;
    Builds builds;
    int32_t cdTime = 0;
    int8_t isAward = 0;
    Map<int32_t, int32_t> userIndexes;
  };

  void OnSingletonInit() override;
  void OnSingletonReset() override;
  void OnSingletonRelease() override;

  // Told by the dungeon city view.
  void OnEnterDungeon(int32_t dungeonId);
  void OnExitDungeon();
  void AddUserIndex(int32_t dungeonId, const Map<int32_t, int32_t>& indexs);
  static bool IsEqual(const Formation& a, const Formation& b);

  // Queries.
  const Teams& HuntingList() const { return huntingList; }
  Ptr<messages::HuntingList> GetHuntingList(int32_t huntingId) const;
  Formation GetEmbattle(int32_t huntingId) const;
  List<int32_t> GetOtherEmbattles(int32_t huntingId) const;
  Builds GetBuilds(int32_t dungeonId) const;
  Ptr<messages::HuntingBuild> GetBuild(int32_t dungeonId, int32_t buildId, int32_t userId) const;
  int32_t GetUserIndex(int32_t dungeonId, int32_t userId) const;
  int8_t IsAward(int32_t dungeonId) const;
  static bool IsContainSelf(const messages::HuntingBuild& build);
  static int32_t GetSelfTeamSum(const messages::HuntingBuild& build);
  static int32_t GetAttackSumPlayerList(const messages::HuntingBuild& build);
  static int32_t GetAttackSumPlayerListL(const messages::HuntingBuild& build);
  static bool IsEmptyPlayerList(const List<Ptr<messages::HuntingPlayer>>& list);
  bool IsContainSelfHuntingList(int32_t dungeonId, bool& isBusy, int32_t& teamSum) const;
  // The own player's entry in a building, or null.
  static Ptr<messages::HuntingPlayer> SelfPlayer(const messages::HuntingBuild& build);

  // Actions.
  void SaveEmbattle(int32_t huntingId, const Formation& generals);
  static void StartHunting(const messages::HuntingBuild& build, int32_t hour);
  static void OnRevertTeam(const messages::HuntingBuild& build, int32_t huntingId);
  static void GetAward(const messages::HuntingBuild& build);
  void OnHelp(const Ptr<messages::HuntingBuild>& build);
  static void SortPlayerList(List<Ptr<messages::HuntingPlayer>>& list,
                             const messages::HuntingBuild& build);
  static void Send(int8_t op, int32_t dungeonId = 0, int32_t listIndex = 0, int32_t buildId = 0,
                   int32_t time = 0, int32_t userId = 0, int32_t huntingId = 0,
                   Formation generalSite = nullptr);

  // Handlers.
  void OnParseResponse(const core::ResponseWrapper& resp) override;
  void OnUpdate();
  void UpdatePlayerAttribute(const std::any& val, state::PlayerAttribute attributeType,
                             state::AttributeValueType attributeValueType) override;

  int32_t CurrentDungeonId = 0;
  bool IsEnterDungeon = false;

  const Map<int32_t, Ptr<IdleDungeonData>>& Cache() const { return cache; }

 private:
  void ParseHunting(const messages::VTQ_HuntingResponse& reply);
  Ptr<IdleDungeonData> Entry(int32_t dungeonId) const;
  Ptr<IdleDungeonData> MakeEntry(int32_t dungeonId);
  void Listen();
  void Unlisten();

  Teams huntingList;
  Map<int32_t, Ptr<IdleDungeonData>> cache = Map<int32_t, Ptr<IdleDungeonData>>::Make();
  bool listening = false;
};

// What the dungeon city view tells the controller, through the services.
class IdleHuntingService final : public dungeon_city::IIdleHuntingCtrl {
 public:
  void OnEnterDungeon(int32_t dungeonId) override;
  void OnExitDungeon() override;
  void AddUserIndex(int32_t dungeonId, const Map<int32_t, int32_t>& userIndex) override;
};

}  // namespace vt::pve
