// Senders of the dungeon city, world and escort requests.
#include "net/request_factory.h"
#include "net/request_sender.h"

#include "protocol/dungeon/dungeon_ally.h"
#include "protocol/dungeon/dungeon_ally_idle.h"
#include "protocol/dungeon/dungeon_building.h"
#include "protocol/dungeon/dungeon_city.h"
#include "protocol/dungeon/dungeon_map.h"
#include "protocol/dungeon/escort.h"
#include "protocol/dungeon/player_city.h"
#include "protocol/dungeon/robber_barbarian.h"
#include "protocol/dungeon/supremacy.h"
#include "protocol/dungeon/trade_caravan.h"
#include "protocol/dungeon/world_map.h"

namespace vt::net {

using messages::RequestId;

// Builds and sends the requests for the player's city, the world map, dungeons, alliances,
// caravans and escorts. Each sender makes one SendNew call, which names the RequestId and pairs
// message setters with the caller's arguments. Many of the world map senders differ only in which
// fields they set, since they share one message class and one id. The caller therefore has to pass
// a reqType that fits the sender it picked, because no sender here supplies or checks that value.
void RequestFactory::GetPlayerCityRequest(int8_t reqType, int8_t constructType) {
  using M = messages::PlayerCityRequest;
  // Both arguments are int8_t, so a wider integer is narrowed without an error at the call. A
  // value of 200, for example, arrives as -56.
  SendNew<M>(RequestId::PlayerCity, Field(&M::SetReqType, reqType),
             Field(&M::SetConstructType, constructType));
}

// The smallest world map request: only ReqType is set, so it suits operations that need no
// dungeon, user or troop. The other world map senders add fields to this same class.
void RequestFactory::SendVTQ_WorldMapCommonRequest(int8_t reqType) {
  using M = messages::VTQ_WorldMapRequest;
  SendNew<M>(RequestId::WorldMap, Field(&M::SetReqType, reqType));
}

// Adds the dungeon to the common form. A request that also needs a user has to go through one of
// the senders that take user_id, as this one leaves that field unset.
void RequestFactory::SendVTQ_WorldMapSingleRequest(int8_t reqType, int32_t dungeon_id) {
  using M = messages::VTQ_WorldMapRequest;
  SendNew<M>(RequestId::WorldMap, Field(&M::SetReqType, reqType),
             Field(&M::SetDungeon_id, dungeon_id));
}

// Sets the same three fields as SendVTQ_WorldMapInvadeRequest, so for equal arguments the two
// produce the same request. Only the reqType given by the caller can tell the operations apart.
void RequestFactory::SendVTQ_WorldMapOtherSingleRequest(int8_t reqType, int32_t dungeon_id,
                                                        int32_t user_id) {
  using M = messages::VTQ_WorldMapRequest;
  SendNew<M>(RequestId::WorldMap, Field(&M::SetReqType, reqType),
             Field(&M::SetDungeon_id, dungeon_id), Field(&M::SetUser_id, user_id));
}

// The third argument goes to General_id, whereas in the sender above the same position goes to
// User_id. Both are int32_t, so the compiler will not notice if a call uses the wrong sender.
void RequestFactory::SendVTQ_WorldMapUpdateSatrapRequest(int8_t reqType, int32_t dungeon_id,
                                                         int32_t general_id) {
  using M = messages::VTQ_WorldMapRequest;
  SendNew<M>(RequestId::WorldMap, Field(&M::SetReqType, reqType),
             Field(&M::SetDungeon_id, dungeon_id), Field(&M::SetGeneral_id, general_id));
}

void RequestFactory::SendVTQ_WorldMapUpgradeLevelRequest(int8_t reqType, int32_t dungeon_id,
                                                         bool isFull) {
  using M = messages::VTQ_WorldMapRequest;
  // isFull is set when false as well, so the setter is called in both cases and false is not
  // treated as a missing value.
  SendNew<M>(RequestId::WorldMap, Field(&M::SetReqType, reqType),
             Field(&M::SetDungeon_id, dungeon_id), Field(&M::SetIsFull, isFull));
}

// Changing the fields here does not affect SendVTQ_WorldMapOtherSingleRequest, although the bodies
// match; each lists its own setters.
void RequestFactory::SendVTQ_WorldMapInvadeRequest(int8_t reqType, int32_t dungeon_id,
                                                   int32_t user_id) {
  using M = messages::VTQ_WorldMapRequest;
  SendNew<M>(RequestId::WorldMap, Field(&M::SetReqType, reqType),
             Field(&M::SetDungeon_id, dungeon_id), Field(&M::SetUser_id, user_id));
}

// The strategy list sits between the two ids in the parameter list, so unlike in the neighbouring
// senders, dungeon_id and user_id cannot be swapped by accident without a type error.
void RequestFactory::SendVTQ_WorldMapExpulsionRequest(int8_t reqType, int32_t dungeon_id,
                                                      ::vt::List<int32_t> strategyList,
                                                      int32_t user_id) {
  using M = messages::VTQ_WorldMapRequest;
  // The list is this function's own by-value parameter, so it can be moved into the field; code
  // added after this call must not read it.
  SendNew<M>(RequestId::WorldMap, Field(&M::SetReqType, reqType),
             Field(&M::SetDungeon_id, dungeon_id),
             Field(&M::SetStrategyList, std::move(strategyList)), Field(&M::SetUser_id, user_id));
}

// Extends the dungeon and user pair with the troop that is involved. All three ids are int32_t and
// are told apart by position alone at the call.
void RequestFactory::SendVTQ_WorldMapOccupyRequest(int8_t reqType, int32_t dungeon_id,
                                                   int32_t user_id, int32_t troopsId) {
  using M = messages::VTQ_WorldMapRequest;
  SendNew<M>(RequestId::WorldMap, Field(&M::SetReqType, reqType),
             Field(&M::SetDungeon_id, dungeon_id), Field(&M::SetUser_id, user_id),
             Field(&M::SetTroopsId, troopsId));
}

// Names the troop but no dungeon, in contrast to SendVTQ_WorldMapOccupyRequest, which sets both.
// The request therefore identifies its target by TroopsId only.
void RequestFactory::SendVTQ_WorldMapWithdrawRequest(int8_t reqType, int32_t troopsId) {
  using M = messages::VTQ_WorldMapRequest;
  SendNew<M>(RequestId::WorldMap, Field(&M::SetReqType, reqType), Field(&M::SetTroopsId, troopsId));
}

void RequestFactory::SendVTQ_WorldMapEidtSloganRequest(int8_t reqType,
                                                       ::vt::protocol::String slogan) {
  using M = messages::VTQ_WorldMapRequest;
  // The text is forwarded as given, with no test for length or emptiness in this sender.
  SendNew<M>(RequestId::WorldMap, Field(&M::SetReqType, reqType),
             Field(&M::SetSlogan, std::move(slogan)));
}

// Carries a whole formation in one request as a map of maps with integer keys and values. No
// dungeon id goes with it, so the formation is not tied to a dungeon by this message.
void RequestFactory::SendVTQ_WorldMapDungeonEmbattleRequest(
    int8_t reqType, ::vt::Map<int32_t, ::vt::Map<int32_t, int32_t>> general_site) {
  using M = messages::VTQ_WorldMapRequest;
  SendNew<M>(RequestId::WorldMap, Field(&M::SetReqType, reqType),
             Field(&M::SetGeneral_site, std::move(general_site)));
}

void RequestFactory::SendVTQ_WorldMapBattleReplayRequest(int8_t reqType, int64_t fight_id) {
  using M = messages::VTQ_WorldMapRequest;
  // fight_id is 64-bit while the other ids of the world map senders are 32-bit. Keep it in an
  // int64_t on the way here: 3000000000 fits, but would not fit in an int32_t.
  SendNew<M>(RequestId::WorldMap, Field(&M::SetReqType, reqType), Field(&M::SetFight_id, fight_id));
}

// General-purpose sender: all eight values beside reqType are set on each call, including those an
// operation has no use for. They are eight adjacent int32_t parameters, so a call must follow the
// declared order exactly.
void RequestFactory::Send_VTQ_DungeonRequest(int8_t reqType, int32_t dungeon_id,
                                             int32_t dungeon_map_id, int32_t dungeon_general_id,
                                             int32_t num, int32_t build_id, int32_t buff_id,
                                             int32_t user_id, int32_t general_id) {
  using M = messages::VTQ_DungeonRequest;
  SendNew<M>(RequestId::Dungeon, Field(&M::SetReqType, reqType),
             Field(&M::SetDungeon_id, dungeon_id), Field(&M::SetDungeon_map_id, dungeon_map_id),
             Field(&M::SetDungeon_general_id, dungeon_general_id), Field(&M::SetNum, num),
             Field(&M::SetBuild_id, build_id), Field(&M::SetBuff_id, buff_id),
             Field(&M::SetUser_id, user_id), Field(&M::SetGeneral_id, general_id));
}

void RequestFactory::Send_Ally_Request(int8_t reqType, int32_t dungeon_id, int32_t user_id,
                                       ::vt::protocol::String ally_msg) {
  using M = messages::VTQ_DungeonAllyRequest;
  // ally_msg is set on each call, so a request that has no message to give still passes a String
  // through this field.
  SendNew<M>(RequestId::DungeonAlly, Field(&M::SetReqType, reqType),
             Field(&M::SetDungeon_id, dungeon_id), Field(&M::SetUser_id, user_id),
             Field(&M::SetAlly_msg, std::move(ally_msg)));
}

// Uses its own message class and id, separate from Send_Ally_Request. A new alliance field must be
// added to the class whose sender actually needs it.
void RequestFactory::SendVTQ_DungeonAllyAfkRequest(int8_t reqType, int32_t user_id, int32_t id) {
  using M = messages::VTQ_DungeonAllyAfkRequest;
  SendNew<M>(RequestId::DungeonAllyAfk, Field(&M::SetReqType, reqType),
             Field(&M::SetUser_id, user_id), Field(&M::SetId, id));
}

void RequestFactory::SendVTQ_TradeCaravanRequest(int8_t reqType, int32_t dungeon_id,
                                                 int32_t user_id) {
  using M = messages::VTQ_TradeCaravanRequest;
  // The setters match those of the world map senders by name, but they belong to another class.
  // The alias M ties each pointer to the class being sent, so a setter missing from it fails to
  // compile.
  SendNew<M>(RequestId::TradeCaravan, Field(&M::SetReqType, reqType),
             Field(&M::SetDungeon_id, dungeon_id), Field(&M::SetUser_id, user_id));
}

void RequestFactory::SendVTQ_WorldDungeonPVPRequest(int8_t reqType, int32_t dungeon_id,
                                                    int32_t user_id, int32_t target_user_ranking,
                                                    bool thank) {
  using M = messages::VTQ_WorldDungeonPVPRequest;
  // Target_user_ranking takes a ranking, not another user id, although it is an int32_t next to
  // user_id.
  SendNew<M>(RequestId::WorldDungeonPvp, Field(&M::SetReqType, reqType),
             Field(&M::SetDungeon_id, dungeon_id), Field(&M::SetUser_id, user_id),
             Field(&M::SetTarget_user_ranking, target_user_ranking), Field(&M::SetThank, thank));
}

// build_id and build_type travel separately and are not checked against each other here, so the
// caller must supply a matching pair.
void RequestFactory::SendVTQ_BuildFunctionRequest(int8_t reqType, int32_t dungeon_id,
                                                  int32_t build_id, int32_t build_type) {
  using M = messages::VTQ_BuildFunctionRequest;
  SendNew<M>(RequestId::BuildFunction, Field(&M::SetReqType, reqType),
             Field(&M::SetDungeon_id, dungeon_id), Field(&M::SetBuild_id, build_id),
             Field(&M::SetBuild_type, build_type));
}

void RequestFactory::SendVTQ_DungeonInfoRequest(int8_t reqType, int32_t dungeon_id) {
  using M = messages::VTQ_DungeonInfoRequest;
  // Carries only the dungeon and the operation; Send_VTQ_DungeonRequest is a different class under
  // a different id.
  SendNew<M>(RequestId::DungeonInfo, Field(&M::SetReqType, reqType),
             Field(&M::SetDungeon_id, dungeon_id));
}

void RequestFactory::SendVTQ_ClanFightBarbariansRequest(int8_t reqType, int32_t dungeonId,
                                                        int32_t instanceId,
                                                        ::vt::List<int32_t> troopsIdList,
                                                        int32_t dungeon_build_id, int32_t userId) {
  using M = messages::VTQ_ClanFightBarbariansRequest;
  // This class spells its setters SetDungeonId and SetUserId, while others in use here have
  // SetDungeon_id and SetUser_id. Copying a Field line between senders may therefore need a new
  // setter name.
  SendNew<M>(RequestId::ClanFightBarbarians, Field(&M::SetReqType, reqType),
             Field(&M::SetDungeonId, dungeonId), Field(&M::SetInstanceId, instanceId),
             Field(&M::SetTroopsIdList, std::move(troopsIdList)),
             Field(&M::SetDungeon_build_id, dungeon_build_id), Field(&M::SetUserId, userId));
}

// Combines 32-bit dungeon and user ids with a 64-bit fight id, so the last argument can hold
// values that the two before it cannot.
void RequestFactory::SendVTQ_AnnihilateRobberRequest(int8_t reqType, int32_t dungeonId,
                                                     int32_t userId, int64_t fight_id) {
  using M = messages::VTQ_AnnihilateRobberRequest;
  SendNew<M>(RequestId::AnnihilateRobber, Field(&M::SetReqType, reqType),
             Field(&M::SetDungeonId, dungeonId), Field(&M::SetUserId, userId),
             Field(&M::SetFight_id, fight_id));
}

// Two maps of different shape are sent together: generalTroops nests a map under each key, while
// escortTroops maps integers directly to integers. Their types keep them from being exchanged.
void RequestFactory::SendVTQ_PlayerEscortRequest(
    int8_t reqType, int32_t id, ::vt::Map<int32_t, ::vt::Map<int32_t, int32_t>> generalTroops,
    ::vt::Map<int32_t, int32_t> escortTroops, int32_t troopId, int32_t report_id) {
  using M = messages::VTQ_PlayerEscortRequest;
  // Both maps are moved from separate parameters, and each is used once, so the evaluation order
  // of the Field arguments has no effect on the result.
  SendNew<M>(RequestId::PlayerEscort, Field(&M::SetReqType, reqType), Field(&M::SetId, id),
             Field(&M::SetGeneralTroops, std::move(generalTroops)),
             Field(&M::SetEscortTroops, std::move(escortTroops)), Field(&M::SetTroopId, troopId),
             Field(&M::SetReport_id, report_id));
}

}  // namespace vt::net
