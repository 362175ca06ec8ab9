// Customs passes, medals, chapters and checkpoints.

namespace * com.dromel.messages
namespace py vtq.combat.customs_pass

include "item/resource.thrift"
include "session/ranking.thrift"

/** Customs pass operations: chapters, checkpoints, fights and rewards. */
struct VTQ_ChimenRequest {
  /** Operation asked for; values in VTQ_ChimenRequestReqType. */
  1: required i8 reqType
  /** Checkpoint key, the id of a ChimenCheckpointInfo; 0 when the operation names no checkpoint. */
  2: optional i32 id
  /** Pass key: a chapter's chimenId for its normal pass or its elite_id for its elite pass. */
  3: optional i32 chimenId
  /** Confirmation state; left unset by the client. */
  100: optional i8 confirmState
}

/** Values of VTQ_ChimenRequest.reqType. */
enum VTQ_ChimenRequestReqType {
  Chapters = 0
  OpenPass = 1
  Sweep = 2
  ScreenOperation = 3
  Fight = 4
  ClaimChapterReward = 5
}

/** Medal operations: the customs pass operations in a mode, plus the ranking. */
struct VTQ_MedalRequest {
  /** Operation asked for; values in VTQ_MedalRequestReqType. */
  1: required i8 reqType
  /** Checkpoint key, as in VTQ_ChimenRequest. */
  2: optional i32 id
  /** Pass key, as in VTQ_ChimenRequest. */
  3: optional i32 chimenId
  /** Mode, a value of AnecdoteType: 0 AnecdoteNomal (normal), 1 AnecdoteSenior (senior). */
  4: optional i32 type
  /** Confirmation state; left unset by the client. */
  100: optional i8 confirmState
}

/** Values of VTQ_MedalRequest.reqType. */
enum VTQ_MedalRequestReqType {
  Chapters = 0
  OpenPass = 1
  Sweep = 2
  ScreenOperation = 3
  Fight = 4
  ClaimChapterReward = 5
  Ranking = 6
}

/** Chapters and checkpoints of the customs pass. */
struct VTQ_ChimenResponse {
  /** Kind of answer; values in VTQ_ChimenResponseRespType. */
  1: required i8 respType
  /** Chapters (all of them, or the ones updated). */
  2: optional list<ChimenInfo> chimenInfoList
  /** Checkpoints of one pass (all of them, or the ones updated). */
  3: optional list<ChimenCheckpointInfo> chimenCheckpointInfoList
  /** Sweep count, shown as a label text of the constant dictionary (key 6169), ":" and the number. */
  4: optional i32 sweepNum
  /** Drop preview, one row per entry. */
  5: optional map<i8, i32> dropResourceMap
  /** Background picture of the checkpoint screen (a UI texture resource). */
  6: optional i32 chimenCheckpointBgImage
  /** Tip text of the checkpoint screen. */
  7: optional string chimenCheckpointDesc
}

/** Values of VTQ_ChimenResponse.respType. */
enum VTQ_ChimenResponseRespType {
  Chapters = 0
  Checkpoints = 1
  SweepCount = 2
  SweepCountToo = 3
  Updates = 4
  Ignored = 5
  IgnoredToo = 6
  IgnoredResult = 66
}

/** Chapters, checkpoints and ranking of the medals. */
struct VTQ_MedalResponse {
  /** Kind of answer; values in VTQ_MedalResponseRespType. */
  1: required i8 respType
  /** Chapters (all of them, or the ones updated). */
  2: optional list<ChimenInfo> chimenInfoList
  /** Checkpoints of one pass (all of them, or the ones updated). */
  3: optional list<ChimenCheckpointInfo> chimenCheckpointInfoList
  /** Sweep count, shown as a label text of the constant dictionary (key 6169), ":" and the number. */
  4: optional i32 sweepNum
  /** Drop preview, one row per entry. */
  5: optional map<i8, i32> dropResourceMap
  /** Background picture of the checkpoint screen (a UI texture resource). */
  6: optional i32 chimenCheckpointBgImage
  /** Tip text of the checkpoint screen. */
  7: optional string chimenCheckpointDesc
  /** Ranking rows. */
  8: optional list<ranking.TopPlayerResponse> top
}

/** Values of VTQ_MedalResponse.respType. */
enum VTQ_MedalResponseRespType {
  Chapters = 0
  Checkpoints = 1
  SweepCount = 2
  SweepCountToo = 3
  Updates = 4
  Ignored = 5
  IgnoredToo = 6
  IgnoredResult = 66
}

/** One chapter of the customs pass. */
struct ChimenInfo {
  /** Chapter key and key of its normal pass; updates replace the chapter with the same key. */
  1: optional i32 chimenId
  /** Chapter name; also the title of its checkpoint screen. */
  2: optional string name
  /** Key of the chapter's elite pass; sent as chimenId when the elite pass is opened or fought. */
  3: optional i32 elite_id
  /** Progress of the elite pass. */
  4: optional i32 elite_progress
  /** Progress that completes the elite pass. */
  5: optional i32 elite_max_progress
  /** Chapter state; values in ChimenInfoState. */
  6: optional i8 state
  /** Chapter text. */
  7: optional string desc
  /** Unlock text, shown when not empty. */
  8: optional string unlockDesc
  /** Background picture of the chapter entry (a UI texture resource). */
  9: optional i32 bgImage
  /** Picture of the chapter entry (a UI texture resource). */
  10: optional i32 image
  /** Chapter reward; the reward button (key 99) previews it unless the reward can be claimed. */
  11: optional list<resource.VTQ_ResourceResponse> itemResources
}

/** Values of ChimenInfo.state. */
enum ChimenInfoState {
  Locked = 0
  Open = 1
  Passed = 2
  SeniorMode = 3
  FightChapter = 4
  RewardClaimable = 5
}

/** One checkpoint of a pass. */
struct ChimenCheckpointInfo {
  /** Checkpoint key; sent back as id; updates replace the checkpoint with the same key. */
  1: optional i32 id
  /** Icon id; not read by the client. */
  2: optional i32 icon
  /** Coded value; values in ChimenCheckpointInfoState. */
  3: optional i8 state
  /** Enemy generals of the checkpoint: picture id of a general to its name. */
  4: optional map<i32, string> generalMap
  /** Event text of the checkpoint. */
  5: optional string eventDesc
  /** Condition text of the checkpoint. */
  6: optional string conditionDesc
  /** Formation condition for the fight. */
  7: optional string conditionStr
  /** Pass the checkpoint belongs to; sent as chimenId when it is fought. */
  8: optional i32 chimenId
}

/** Values of ChimenCheckpointInfo.state. */
enum ChimenCheckpointInfoState {
  Ahead = 0
  Current = 1
  Passed = 2
}
