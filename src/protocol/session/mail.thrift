// Mail and customer-service questions.

namespace * com.dromel.messages
namespace py vtq.session.mail

include "item/resource.thrift"

/** Lists, sends, reads, answers or empties mails. */
struct ShortMsgRequest {
  /** Operation asked for; values in ShortMsgRequestReqType. */
  1: required i8 reqType
  /** The mail the operation concerns (reqType 3, 4, 5). */
  2: optional i64 msgID
  /** The mail's msgType (reqType 5); values in MailKind. */
  3: optional i8 msgType
  /** ReqType 5: true accepts, false refuses; false otherwise. */
  4: optional bool ok_or_cancel
  /** ReqType 2: the recipient's name as typed or picked; the empty string otherwise. */
  5: optional string userName
  /** ReqType 2: the body; the empty string otherwise. */
  6: optional string content
  /** The page: for reqType 0 the page asked for, for reqType 1 the page shown. */
  7: optional i8 list_type
  /** ReqType 2: the subject (may be empty). */
  8: optional string title
  /** ReqType 0: the id the mailbox is filtered by. */
  9: optional i32 user_id
  /** Confirmation state; left unset by the client. */
  100: optional i8 confirmState
}

/** Values of ShortMsgRequest.reqType. */
enum ShortMsgRequestReqType {
  ListPage = 0
  ActOnPage = 1
  Send = 2
  TakeAttachments = 3
  MarkRead = 4
  Answer = 5
}

/** A page of mails, one changed mail or the result of sending one. */
struct ShortMsgListResponse {
  /** Kind of answer; values in ShortMsgListResponseRespType. */
  1: required i8 respType
  /** RespType 0: the page of shortMsgResponseList. */
  2: optional i8 list_type
  /** RespType 0: the mails of the page, shown in list order. */
  3: optional list<ShortMsgResponse> shortMsgResponseList
  /** RespType 1: the added or changed mail; respType 2: the sent mail. */
  4: optional ShortMsgResponse shortMsgResponse
}

/** Values of ShortMsgListResponse.respType. */
enum ShortMsgListResponseRespType {
  Page = 0
  MailChanged = 1
  SendResult = 2
}

/** One mail. */
struct ShortMsgResponse {
  /** Id of the mail; with msgType and list_type it identifies the mail for updates. */
  1: optional i64 msgID
  /** Kind of mail; values in MailKind. */
  2: optional i8 msgType
  /** Body, shown in the detail. */
  3: optional string msgContent
  /** For battle-report mails (msgType 1 and 2): the battle id in decimal. */
  4: optional string targetID
  /** Subject, shown in the row and the detail. */
  5: optional string title
  /** Sender's name, shown in the row and the detail through constant format 7021. */
  6: optional string user_name
  /** Attachments: reward records, shown as reward cells in the detail. */
  8: optional list<resource.VTQ_ResourceResponse> resourceList
  /** Sprite id of the row's icon. */
  9: optional i32 icon
  /** Text shown under the sender's name in the detail. */
  10: optional string user_desc
  /** Time of the mail in milliseconds since 1970-01-01 00:00 UTC. */
  11: optional i64 time
  /** Coded value; values in ShortMsgResponseState. */
  12: optional i8 state
  /** Page the mail belongs to; sent back by reqType 3, 4 and 5. */
  13: optional i8 list_type
  /** Sender's user id: sent back by reqType 3 and 5 and used as recipient when the player answers the mail. */
  14: optional i32 user_id
  /** Sprite id of the row's attachment mark. */
  15: optional i32 itemIcon
  /** Extra text by kind: msgType 10, the artifact instance id in decimal. */
  16: optional string extStr
}

/** Values of ShortMsgResponse.msgType. */
enum MailKind {
  PlayerMail = 0
  BattleReport = 1
  BattleReportToo = 2
  Attachments = 3
  Answerable = 4
  Sponsor = 5
  Answerable6 = 6
  Answerable7 = 7
  Answerable8 = 8
  Answerable9 = 9
  ArtifactHelp = 10
}

/** Values of ShortMsgResponse.state. */
enum ShortMsgResponseState {
  Unread = 0
  Done = 2
}

/** Submits a question to customer service or lists the player's questions. */
struct ServiceProblemRequest {
  /** Operation asked for; values in ServiceProblemRequestReqType. */
  1: required i8 reqType
  /** ReqType 0: the question's category. */
  2: optional i8 proplemType
  /** ReqType 0: the question text, never empty (an empty input sends nothing). */
  3: optional string problem_desc
  /** Confirmation state; left unset by the client. */
  100: optional i8 confirmState
}

/** Values of ServiceProblemRequest.reqType. */
enum ServiceProblemRequestReqType {
  Submit = 0
  ListQuestions = 1
}

/** The player's customer-service questions. */
struct ServiceProblemListResponse {
  /** The player's questions, shown in list order as one text block. */
  1: required list<ServiceProblemResponse> serviceProblemList
}

/** One customer-service question and its reply. */
struct ServiceProblemResponse {
  /** No view reads it. */
  1: required i32 id
  /** No view reads it. */
  2: required i8 proplemType
  /** No view reads it. */
  3: required i8 state
  /** Name of the asker, shown first. */
  4: required string nickName
  /** The question. */
  5: required string problem_desc
  /** The answer of customer service, shown after the marker "(GM)：". */
  6: required string problem_reply
}
