// The quiz activity: answers, questions and ranking.

include "session/ranking.thrift"

namespace * com.dromel.messages
namespace py vtq.activity.quiz

/** Activity quest request (the quiz activity). */
struct VTQ_ActivityQuestRequest {
  /** Operation the request asks for */
  1: required i8 reqType
  /** With 1 the question's quest_id */
  2: optional i32 id
  /** With 1 the chosen option rebuilt from its button */
  3: optional string answer
  /** With 5 the type_id of the quiz answer the screen holds */
  4: optional i32 type_id
  /** Confirmation state; the client leaves it unset */
  100: optional i8 confirmState
}

/** Operations of the request (reqType) */
enum VTQ_ActivityQuestRequestReqType {
  Answer = 1
  RefreshRanking = 5
}

/** Activity quest answer (the quiz activity). */
struct VTQ_ActivityQuestResponse {
  /** Kind of answer */
  1: required i8 respType
  /** Every question of the quiz */
  2: optional list<QuestInfo> questInfoList
  /** The ranking, one row per entry */
  3: optional list<ranking.TopPlayerResponse> top
  /** Not read by the client */
  4: optional string title
  /** Id of the background picture */
  5: optional i32 back_image
  /** Remaining seconds of the quiz */
  6: optional i32 duration
  /** One question after a change */
  7: optional QuestInfo questInfo
  /** Help text */
  8: optional string content
  /** The quiz's type id, kept and sent back by the ranking refresh */
  9: optional i32 type_id
  /** Id of the title picture */
  10: optional i32 titleImage
}

/** One question. */
struct QuestInfo {
  /** Question id */
  1: required i32 quest_id
  /** The question text, typed out letter by letter */
  2: optional string content
  /** The answer options, one option button each, in list order */
  3: optional list<string> answerList
  /** 0: not answered */
  4: required i8 state
}
