// The campaign road and its layers.

namespace * com.dromel.messages
namespace py vtq.combat.campaign_road

include "combat/fight_unit.thrift"
include "combat/hunting.thrift"
include "dungeon/ally.thrift"
include "dungeon/dungeon_general.thrift"
include "item/resource.thrift"
include "session/player_attribute.thrift"

/** Campaign road operations: fight, invite an ally, sweep and awards. */
struct VTQ_HuarongRoadRequest {
  /** Operation asked for; values in VTQ_HuarongRoadRequestReqType. */
  1: required i8 reqType
  /** The layer to fight (operation 1) or the number of sweeps (operation 5). */
  2: optional i32 id
  /** User id of the ally: the ally fighting along (operation 1) or the player invited. */
  3: optional i32 allyUserId
  /** Confirmation state; left unset by the client. */
  100: optional i8 confirmState
}

/** Values of VTQ_HuarongRoadRequest.reqType. */
enum VTQ_HuarongRoadRequestReqType {
  Fight = 1
  InviteList = 2
  Invite = 3
  SweepDialog = 4
  Sweep = 5
  AwardList = 6
  MoreLayers = 7
  Steps = 8
}

/** State of the campaign road and the answers to its operations. */
struct VTQ_HuarongRoadAllResponse {
  /** Kind of answer; values in VTQ_HuarongRoadAllResponseRespType. */
  1: required i8 respType
  /** The layer a fight result is about (respType 1). */
  2: optional i32 huarongId
  /** Not read by the client. */
  3: optional string name
  /** Layers in road order: the screen's window of layers (respType 0) or more layers to append. */
  4: optional list<VTQ_HuarongRoad> huarongRoadList
  /** The chosen ally's player attributes. */
  5: optional list<player_attribute.UpdatePlayerAttributeResponse> allyInfo
  /** Fighting power text shown for the player's side. */
  6: optional string fightPower
  /** Accumulated award steps: each row shows num over maxNum and its award. */
  7: optional list<fight_unit.HeapAward> heapAwardList
  /** Players who can be invited. */
  8: optional list<ally.Ally_Invite> allyList
  /** The ally chosen (respType 3); stored for the next fight request. */
  9: optional i32 allyUserId
  /** Sweep limit: sweeping is offered while this value is below the id of the current layer. */
  10: optional i32 sweepingBoosId
  /** Data of the sweep dialog (costs and outputs of one sweep). */
  11: optional dungeon_general.VTQ_DungeonGeneralClearResponse openSweepingResponse
  /** Results of the sweeps just run, shown in the sweep results dialog (scene 68015). */
  12: optional list<dungeon_general.VTQ_DungeonGeneralClearResultResponse> sweepingListResponse
  /** 1 = the fight at layer huarongId was won; any other value = lost. */
  13: optional i8 isPass
  /** Award list: one row per entry showing its name, level and the rewards in fightResourceList. */
  14: optional list<hunting.HuntingMonster> dropAwardList
  /** Tip text shown in the sweep dialog. */
  15: optional string extraStr
}

/** Values of VTQ_HuarongRoadAllResponse.respType. */
enum VTQ_HuarongRoadAllResponseRespType {
  State = 0
  FightResult = 1
  InviteList = 2
  Ally = 3
  SweepDialog = 4
  SweepResults = 5
  Drops = 6
  MoreLayers = 7
  Awards = 8
}

/** One layer of the campaign road. */
struct VTQ_HuarongRoad {
  /** Layer id; the fight request names it. */
  1: optional i32 id
  /** Layer name shown on its item. */
  2: optional string name
  /** Coded value; values in VTQ_HuarongRoadState. */
  3: optional i8 state
  /** Rewards of the layer, shown while it is the current layer. */
  4: optional list<resource.VTQ_ResourceResponse> dropAward
  /** Not read by the client. */
  5: optional string fightPower
  /** Enemy fighting power text, shown while it is the current layer. */
  6: optional string npcFightPower
  /** Enemy placement: enemy spot of the battle area (spots 1 to 9) to role id. */
  7: optional map<i32, i32> npcMap
  /** Reward preview of the layer (shown with the title of constant text 6126). */
  9: optional list<resource.VTQ_ResourceResponse> currentAward
}

/** Values of VTQ_HuarongRoad.state. */
enum VTQ_HuarongRoadState {
  NotPassed = 0
  Passed = 1
}
