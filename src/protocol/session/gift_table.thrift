// The two-level table of gift buttons and gift cells.

namespace * com.dromel.messages
namespace py vtq.session.gift_table

include "item/resource.thrift"

/** Selects a button of the two-level gift table or claims a gift. */
struct VTQ_2DimensionTableRequest {
  /** Operation asked for; values in VTQ_2DimensionTableRequestReqType. */
  1: required i8 reqType
  /** Id of the selected outer button. */
  2: optional i32 outer_id
  /** Id of the selected inner button. */
  3: optional i32 inside_id
  /** Id of the gift to claim (reqType 2); 0 with reqType 1. */
  4: optional i32 gift_id
  /** 0 from the client. */
  5: optional i32 type_id
  /** Confirmation state; left unset by the client. */
  100: optional i8 confirmState
}

/** Values of VTQ_2DimensionTableRequest.reqType. */
enum VTQ_2DimensionTableRequestReqType {
  SelectInnerButton = 1
  ClaimGift = 2
}

/** The buttons or the gift cells of the two-level gift table. */
struct VTQ_2DimensionTableResponse {
  /** Kind of answer; values in VTQ_2DimensionTableResponseRespType. */
  1: optional i8 respType
  /** RespType 0: each key is an outer button, its value the inner buttons under it, in list order. */
  2: optional map<VTQ_TableButton, list<VTQ_TableButton>> buttons_map
  /** RespType 1: goto command (the goto-command list of) run by the view's go button. */
  3: optional string goto_cmd
  /** RespType 1: a text the view shows with the gifts; when absent the text shown stays. */
  4: optional string goto_text
  /** RespType 1: the gifts of the selected inner button, replacing those shown. */
  5: optional list<VTQ_TableGift> initAndUpdate_list
  /** RespType 0: id of the outer button to select when the table is shown. */
  6: optional i32 outer_id
  /** RespType 0: id of the inner button to select under it. */
  7: optional i32 inside_id
}

/** Values of VTQ_2DimensionTableResponse.respType. */
enum VTQ_2DimensionTableResponseRespType {
  Buttons = 0
  Gifts = 1
  GiftUpdates = 2
}

/** One outer or inner button of the gift table. */
struct VTQ_TableButton {
  /** Button id, sent back as outer_id or inside_id. */
  1: required i32 id
  /** Label of the button. */
  2: optional string button_name
  /** Guide step id that may point at this button. */
  3: optional i32 guide_id
}

/** One gift cell of the gift table. */
struct VTQ_TableGift {
  /** Gift id: sent as gift_id when claiming; matches updates (respType 2). */
  1: required i32 id
  /** Template id of the gift cell (the first gift's value applies to the whole list). */
  2: required i32 gift_prefabId
  /** Title text (styles Title, Award, QR, DescAward). */
  3: optional string gift_title
  /** Rewards, each shown as an item cell whose activation shows the item's tip. */
  4: optional list<resource.VTQ_ResourceResponse> gift_awards
  /** Name of a sprite shown on the cell (style Title). */
  5: optional string gift_attributeStr
  /** Image id: a sprite (style Title) or a texture image (styles QR, GoDwon). */
  6: optional i32 gift_img_id
  /** Claim state. */
  7: optional i8 gift_state
  /** Goto command run when a cell that is not claimable is activated. */
  8: optional string goto_cmd
  /** Not read by the client. */
  9: optional i8 gift_type
  /** Layout of the gift area, 1 or 2; read from the first gift of a list only. */
  10: optional i8 gift_layout
}

/** A business message: an id and its text. */
struct VTQ_clientBizResponse {
  1: required i32 ID
  2: required string msgInfo
}
