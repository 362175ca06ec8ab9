// Customs passes, medals, chapters and checkpoints.

namespace * com.dromel.messages
namespace py vtq.combat.customs_pass

include "item/resource.thrift"
include "session/ranking.thrift"

/** Client request of the customs pass and medal exchange */
struct VTQ_ChimenRequest {
  /** Operation; */
  1: required i8 reqType
  /** Checkpoint key, the id of a ChimenCheckpointInfo; 0 when the operation names no checkpoint */
  2: optional i32 id
  /** Pass key: a chapter's chimenId for its normal pass or its elite_id for its elite pass */
  3: optional i32 chimenId
  /** Confirmation state; left unset by the client */
  100: optional i8 confirmState
}

/** Client request of the customs pass and medal exchange */
struct VTQ_MedalRequest {
  /** Operation asked for; values in VTQ_MedalRequestReqType */
  1: required i8 reqType
  /** Checkpoint key, as in VTQ_ChimenRequest */
  2: optional i32 id
  /** Pass key, as in VTQ_ChimenRequest */
  3: optional i32 chimenId
  /** Mode, a value of AnecdoteType: 0 AnecdoteNomal (normal), 1 AnecdoteSenior (senior) */
  4: optional i32 type
  /** Confirmation state; left unset by the client */
  100: optional i8 confirmState
}

/** Values of VTQ_MedalRequest.reqType. */
enum VTQ_MedalRequestReqType {
  AskChaptersMode = 0
  OpenPass = 1
  ChapterOperationKey = 2
  ScreenOperation = 3
  Fight = 4
  ClaimChapterReward = 5
  AskRankingCurrentMode = 6
}

/** Server answer of the customs pass and medal exchange */
struct VTQ_ChimenResponse {
  /** Kind of answer; values in VTQ_ChimenResponseRespType */
  1: required i8 respType
  /** Chapters (all of them, or the ones updated) */
  2: optional list<ChimenInfo> chimenInfoList
  /** Checkpoints of one pass (all of them, or the ones updated) */
  3: optional list<ChimenCheckpointInfo> chimenCheckpointInfoList
  /** Sweep count, shown as a label text of the constant dictionary (key 6169), ":" and the number */
  4: optional i32 sweepNum
  /** Drop preview, one row per entry: the row's text is the text that the constant dictionary's text dictionary */
  5: optional map<i8, i32> dropResourceMap
  /** Background picture of the checkpoint screen (a UI texture resource) */
  6: optional i32 chimenCheckpointBgImage
  /** Tip text of the checkpoint screen */
  7: optional string chimenCheckpointDesc
}

/** Values of VTQ_ChimenResponse.respType. */
enum VTQ_ChimenResponseRespType {
  ChapterList = 0
  CheckpointsOpenedPass = 1
  SweepCountRefreshed = 2
  SweepCountRefreshed3 = 3
  ChaptersChimenInfoListReplaceEntries = 4
  Ignored = 5
  Ignored6 = 6
  Ignored66 = 66
}

/** Server answer of the customs pass and medal exchange */
struct VTQ_MedalResponse {
  /** Form of the message; */
  1: required i8 respType
  /** Chapters (all of them, or the ones updated) */
  2: optional list<ChimenInfo> chimenInfoList
  /** Checkpoints of one pass (all of them, or the ones updated) */
  3: optional list<ChimenCheckpointInfo> chimenCheckpointInfoList
  /** Sweep count, shown as a label text of the constant dictionary (key 6169), ":" and the number */
  4: optional i32 sweepNum
  /** Drop preview, one row per entry: the row's text is the text that the constant dictionary's text dictionary */
  5: optional map<i8, i32> dropResourceMap
  /** Background picture of the checkpoint screen (a UI texture resource) */
  6: optional i32 chimenCheckpointBgImage
  /** Tip text of the checkpoint screen */
  7: optional string chimenCheckpointDesc
  /** Ranking rows */
  8: optional list<ranking.TopPlayerResponse> top
}

/** One chapter */
struct ChimenInfo {
  /** Chapter key and key of its normal pass; updates replace the chapter with the same key */
  1: optional i32 chimenId
  /** Chapter name; also the title of its checkpoint screen */
  2: optional string name
  /** Key of the chapter's elite pass; sent as chimenId when the elite pass is opened or fought */
  3: optional i32 elite_id
  /** Progress of the elite pass, shown as "{0}/{1}" with elite_max_progress while the chapter is passed */
  4: optional i32 elite_progress
  /** Progress that completes the elite pass; a passed chapter at or above it shows the completion text */
  5: optional i32 elite_max_progress
  /** Chapter state */
  6: optional i8 state
  /** Chapter text */
  7: optional string desc
  /** Unlock text, shown when not empty; the text "-1" marks the chapter complete */
  8: optional string unlockDesc
  /** Background picture of the chapter entry (a UI texture resource) */
  9: optional i32 bgImage
  /** Picture of the chapter entry (a UI texture resource) */
  10: optional i32 image
  /** Chapter reward; the reward button (key 99) previews it unless the reward can be claimed */
  11: optional list<resource.VTQ_ResourceResponse> itemResources
}

/** One checkpoint */
struct ChimenCheckpointInfo {
  /** Checkpoint key; sent back as id; updates replace the checkpoint with the same key */
  1: optional i32 id
  /** Icon id; not read by the client */
  2: optional i32 icon
  /** Coded value; values in ChimenCheckpointInfoState */
  3: optional i8 state
  /** Enemy generals of the checkpoint: picture id of a general to its name */
  4: optional map<i32, string> generalMap
  /** Event text of the checkpoint */
  5: optional string eventDesc
  /** Condition text of the checkpoint */
  6: optional string conditionDesc
  /** Formation condition for the fight: the JSON text of an EmbattleConditionItemList */
  7: optional string conditionStr
  /** Pass the checkpoint belongs to; sent as chimenId when it is fought */
  8: optional i32 chimenId
}

/** Values of ChimenCheckpointInfo.state. */
enum ChimenCheckpointInfoState {
  StillAhead = 0
  CurrentCheckpointCanFought = 1
  PassedCheckpointBelowCarries = 2
}
