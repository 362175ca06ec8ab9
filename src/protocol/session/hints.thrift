// Floating hints, new-function marks, warnings and announcements.

namespace * com.dromel.messages
namespace py vtq.session.hints

include "clan/notice.thrift"

/** One floating hint for a screen. */
struct UIHintResponse {
  /** Presentation of the hint. */
  1: required i8 showType
  /** Screen id the hint is for; 102 means the main screen. */
  2: required i32 uiID
  /** Hint position: the numbered hint anchor of that screen at which the hint is shown. */
  3: required i32 index
  /** Hint text. */
  4: optional string warningContent
  /** Icon id as decimal text; when not empty it becomes the hint's icon number. */
  5: optional string icon
  /** Model id carried into the hint item when set. */
  6: optional i32 modelID
}

/** A batch of floating hints, all for one screen. */
struct UIHintListResponse {
  /** The hints, delivered in list order. */
  1: required list<UIHintResponse> uiHintList
  /** Not read by the client. */
  2: optional i32 award_id
  /** Screen id that all hints of the list go to. */
  3: required i32 uiID
}

/** New-function mark updates. */
struct UpdateHintListResponse {
  /** Mark updates, applied in list order. */
  1: optional list<UpdateHintResponse> hintList
}

/** One new-function mark and its count. */
struct UpdateHintResponse {
  /** New-tag id: a row of the new-tag table (the new-tag manager). */
  1: optional i32 id
  /** Count shown on the mark; 0 removes the mark. */
  2: optional i32 num
  /** For a mark that this update creates. */
  3: optional bool clickDispear
}

/** A server message shown as a box, a bubble or a scrolling notice. */
struct WarningResponse {
  /** Kind of warning; values in WarningResponseType. */
  1: required i8 type
  /** Text of the warning. */
  2: required string warningContent
  /** Sprite name shown beside the text in the message box; no icon when absent. */
  3: optional string icon
  /** Not read by the client. */
  4: optional i16 function_type
  /** True: the message box closes by itself 1 second after it opened. */
  5: optional bool self_closing
}

/** Values of WarningResponse.type. */
enum WarningResponseType {
  ScrollingNotice = 2
  ScrollingNoticeToo = 7
  Bubble = 100
  CloseWebPage = 127
}

/** System announcements, server-wide and for new servers, with the clan notices. */
struct SystemAnnouncesResponse {
  /** Announcement text. */
  1: optional string content
  /** Announcement for all servers. */
  2: optional string allServerContent
  /** Announcement for new servers. */
  3: optional string newServerContent
  /** Clan notices (the clan notice list message); not read by the client. */
  4: optional notice.ClanNoticeListResponse clanNoticeList
}
