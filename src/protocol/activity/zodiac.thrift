// The zodiac and fortune-god activities.

include "activity/treasure_chest.thrift"
include "item/resource.thrift"

namespace * com.dromel.messages
namespace py vtq.activity.zodiac

/** One operation of the zodiac activity. */
struct VTQ_ZodiacRequset {
  /** Operation the request asks for */
  1: required i8 reqType
  /** The activity's quest id */
  2: optional i32 questID
  /** Operand: the special good's id for reqType 2 and 4, the box's required_num for reqType 3 */
  3: optional i32 id
}

/** Operations of the request (reqType) */
enum VTQ_ZodiacRequsetReqType {
  State = 0
  ClaimMainAward = 1
  CollectGood = 2
  ClaimBox = 3
  GoodExpired = 4
}

/** The activity's state (respType 0) or the result of one operation. */
struct VTQ_ZodiacResponse {
  /** Kind of answer */
  1: required i8 respType
  /** Title of the panel */
  2: optional string name
  /** Id of the panel's background texture */
  3: optional i32 bgImage
  /** Id of the scene texture drawn over the background */
  4: optional i32 sceneImage
  /** The boxes of the progress bar in increasing required_num */
  5: optional list<ZodiacAwardResponse> zodiacAwardList
  /** Current progress */
  6: optional i32 progressNum
  /** The special goods to collect, each with its item, counts and optional countdown */
  7: optional list<treasure_chest.SpecialGoodsResponse> specialGoodsList
  /** Sprite id of the main award's icon */
  8: optional i32 awardIcon
  /** Contents of the main award */
  9: optional list<resource.VTQ_ResourceResponse> awardList
  /** Name of the main award */
  10: optional string awardName
  /** Caption of the main button */
  11: optional string buttonName
  /** A count shown on the panel under a label from the constant dictionary */
  12: optional i32 haveNum
}

/** Kinds of answer (respType) */
enum VTQ_ZodiacResponseRespType {
  WholeState = 0
  MainAwardWasClaimed = 1
  GoodWasCollected = 2
  BoxWasClaimed = 3
  GoodsCountdownRanOut = 4
}

/** One box of the progress bar. */
struct ZodiacAwardResponse {
  /** Progress at which the box opens */
  1: required i32 required_num
  /** 0 below the threshold, 1 claimable */
  2: required i8 state
  /** Contents of the box */
  3: optional list<resource.VTQ_ResourceResponse> listAward
  /** Sprite id of the box */
  4: optional i32 awardBoxIcon
}

/** One operation of the fortune-god activity. */
struct VTQ_FortuneGodRequset {
  /** Operation the request asks for */
  1: required i8 reqType
  /** The activity's quest id */
  2: optional i32 questID
  /** For reqType 1 the guessed candidate's id */
  3: optional i32 id
}

/** Operations of the request (reqType) */
enum VTQ_FortuneGodRequsetReqType {
  State = 0
  Guess = 1
  Claim = 2
}

/** The activity's state (respType 0) or the result of a guess or a claim. */
struct VTQ_FortuneGodResponse {
  /** Kind of answer */
  1: required i8 respType
  /** Title of the panel */
  2: optional string name
  /** Id of the first candidate */
  3: optional i32 id1
  /** Texture id of the first candidate's picture */
  4: optional i32 icon1
  /** The first candidate's speech text */
  5: optional string text1
  /** Id of the second candidate */
  6: optional i32 id2
  /** Texture id of the second candidate's picture */
  7: optional i32 icon2
  /** The second candidate's speech text */
  8: optional string text2
  /** Contents of the award */
  9: optional list<resource.VTQ_ResourceResponse> awardList
  /** Name of the award */
  10: optional string awardName
  /** Sprite id of the award's icon */
  11: optional i32 awardIcon
  /** Description of the award */
  12: optional string awardDesc
  /** Progress count */
  13: optional i32 num
  /** Count needed */
  14: optional i32 maxNum
  /** Description of the activity */
  15: optional string desc
  /** Id of the candidate the player guessed */
  16: optional i32 selectedId
  /** Caption under the first candidate's picture */
  17: optional string textStr1
  /** Caption under the second candidate's picture */
  18: optional string textStr2
  /** Id of the panel's background texture */
  19: optional i32 bgImage
}

/** Kinds of answer (respType) */
enum VTQ_FortuneGodResponseRespType {
  WholeState = 0
  ResultGuess = 1
  ResultClaim = 2
}
