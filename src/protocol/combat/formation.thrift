// Formations and troop line-ups for every kind of fight.

namespace * com.dromel.messages
namespace py vtq.combat.formation

include "item/resource.thrift"

/** Loads, improves or saves the formations. */
struct VTQ_FormationRequset {
  /** Operation asked for; values in VTQ_FormationRequsetReqType. */
  1: required i8 reqType
  /** Id of the formation acted on; 0 with operation 0; always present in the client's requests. */
  2: optional i32 id
  /** Operation 5 only: for every formation of the list held by the client. */
  3: optional map<i32, list<i32>> genrealMap
}

/** Values of VTQ_FormationRequset.reqType. */
enum VTQ_FormationRequsetReqType {
  LoadList = 0
  RaiseStars = 2
  RaiseLevel = 3
  SaveTroops = 5
}

/** The formations, or changes to them. */
struct VTQ_FormationAllResponse {
  /** Kind of answer; values in VTQ_FormationAllResponseRespType. */
  1: required i8 respType
  /** Formations: the whole list with kind 0. */
  2: optional list<Formation> formationList
  /** Text of the formations' attribute bonus. */
  3: optional string attributesStr
  /** Not read by the client. */
  4: optional list<i32> battleGeneralFightList
  /** With kinds 2 and 3: the power change of each general of the selected formation's troop. */
  5: optional list<i64> battleGeneralFightList_long
}

/** Values of VTQ_FormationAllResponse.respType. */
enum VTQ_FormationAllResponseRespType {
  FullList = 0
  MergeStars = 2
  MergeLevel = 3
  Replace = 5
}

/** One formation with its level, stars and troops. */
struct Formation {
  /** Formation id: the key by which answers are matched and the key of genrealMap. */
  1: optional i32 id
  /** Display name. */
  2: optional string name
  /** Level text; for a formation in state 0 the text shown on its lock. */
  3: optional string levelDesc
  /** Star level; stars are shown in tiers of five. */
  4: optional i32 starLevel
  /** Experience gathered in the current level. */
  5: optional i64 fightExp
  /** Experience of a full level; the experience bar shows fightExp / maxFightExp. */
  6: optional i64 maxFightExp
  /** 1 available (its troop can be set, its experience bar is shown). */
  7: optional i8 state
  /** Sprite id of a lit star. */
  8: optional i32 starIcon
  /** The formation's troop: general ids in order. */
  9: optional list<i32> battleGeneralIdList
  /** Format text whose placeholder {0} takes add1. */
  10: optional string title
  /** Level. */
  11: optional i32 level
  /** Format text whose placeholder {0} takes add2. */
  12: optional string effectStr
  /** Text shown unchanged. */
  13: optional string battleStr
  /** Format text whose placeholder {0} takes add3. */
  14: optional string starStr
  /** Cost shown with the formation, one reward record per item. */
  15: optional list<resource.VTQ_ResourceResponse> consumeResource
  /** Bonus text shown for the formation in the troop editor. */
  16: optional string additionStr
  /** Number put into title. */
  17: optional i32 add1
  /** Number put into effectStr. */
  18: optional i32 add2
  /** Number put into starStr. */
  19: optional i32 add3
}

/** Loads every line-up or saves the line-up of one kind of fight. */
struct NewPlayerEmbattleRequest {
  /** Operation asked for; values in NewPlayerEmbattleRequestReqType. */
  1: required i8 reqType
  /** Kind of fight; values in EmbattleType. */
  2: optional i32 embattle_type
  /** Always 0 from this client. */
  3: optional i32 sequence_id
  /** Never written by this client (it passes none). */
  4: optional string sequence_name
  /** Troop 1: position mapped to general id. */
  5: optional map<i32, i32> general_site
  /** Troop 2, same form. */
  6: optional map<i32, i32> general_site2
  /** Troop 3, same form. */
  7: optional map<i32, i32> general_site3
  /** Troop 4, same form. */
  8: optional map<i32, i32> general_site4
  /** Confirmation state; left unset by the client. */
  100: optional i8 confirmState
}

/** Values of NewPlayerEmbattleRequest.embattle_type. */
enum EmbattleType {
  /** None; the trailing underscore only avoids a reserved word. */
  None_ = 0 (vt.name = "None")
  PVE = 1
  ClanRank = 2
  FamousGeneralFight = 4
  GrottoChallenge = 6
  HardGrottoChallenge = 7
  ExpeditionChallenge = 8
  AnecdoteFight = 9
  JungleFight = 10
  HookGame = 20
  LadderAttack = 42
  LadderDefense = 43
  SeniorAnecdoteFight = 44
  ChildFight = 45
  ChildrenSuitFight = 46
  ChildrenChessGameFight = 47
  EscortAttack = 49
  PickPeachFight = 51
  WorldMapFight = 52
  SupremacyAttack = 100
  EliteTrial = 102
  StrongholdOfficerAttack = 103
  StrongholdOfficerDefence = 104
  SupremacyDefense = 200
  ClanRankDefence = 300
  CrossClanFight = 400
  LocalEmbattleType = 9999999
  CaptureMengHuo = -1
}

/** Values of NewPlayerEmbattleRequest.reqType. */
enum NewPlayerEmbattleRequestReqType {
  LoadAll = 0
  Save = 1
}

/** The line-ups, all of them or one. */
struct NewPlayerEmbattleResponse {
  /** 0: formations to store; the client ignores the message for any other value. */
  1: required i32 type
  /** Formations, one per kind of fight. */
  2: optional list<NewPlayerEmbattleSequenceResponse> sequence
  /** A single formation. */
  3: optional NewPlayerEmbattleSequenceResponse embattle
}

/** The line-up kept for one kind of fight. */
struct NewPlayerEmbattleSequenceResponse {
  /** Kind of fight; values in EmbattleType. */
  1: optional i32 embattle_type
  /** Not read by the client. */
  2: optional i32 sequence_id
  /** Not read by the client. */
  3: optional string sequence_name
  /** Troop 1: position mapped to general id. */
  4: optional map<i32, i32> general_site
  /** Troop 2. */
  5: optional map<i32, i32> general_site2
  /** Troop 3. */
  6: optional map<i32, i32> general_site3
  /** Troop 4. */
  7: optional map<i32, i32> general_site4
}
