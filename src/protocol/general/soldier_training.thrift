// Soldier training types, nodes and attributes.

namespace * com.dromel.messages
namespace py vtq.general.soldier_training

include "item/resource.thrift"

/** Soldier training operations: types, nodes, training and attributes. */
struct VTQ_PlayerSoldiersTrainRequest {
  /** Operation asked for; values in VTQ_PlayerSoldiersTrainRequestReqType. */
  1: optional i8 reqType
  /** Soldier type (1 to 5); 0 when the operation concerns all types. */
  2: optional i32 soldiers_id
  /** Training level the operation concerns; 0 where the operation needs none. */
  3: optional i32 level
  /** Confirmation state; left unset by the client. */
  100: optional i8 confirmState
}

/** Values of VTQ_PlayerSoldiersTrainRequest.reqType. */
enum VTQ_PlayerSoldiersTrainRequestReqType {
  Types = 0
  Nodes = 1
  TrainNode = 2
  Attributes = 3
  QuickTrain = 4
}

/** Soldier training types, nodes and attributes. */
struct VTQ_PlayerSoldiersTrainAllResponse {
  /** Kind of answer; values in VTQ_PlayerSoldiersTrainAllResponseRespType. */
  1: optional i8 respType
  /** The attributes of one type (respType 3). */
  2: optional VTQ_PlayerSoldiersTrainAttResponse attResponse
  /** The nodes of one type at one level in display order, ten per level (respTypes 1 and 4). */
  3: optional list<VTQ_PlayerSoldiersTrainResponse> listResponse
  /** The soldier types in display order (respTypes 0, 2 and 4). */
  4: optional list<VTQ_PlayerSoldiersTrainTypeResponse> typeListResponse
  /** The node that has just been trained (respType 2). */
  5: optional VTQ_PlayerSoldiersTrainResponse trainResponse
}

/** Values of VTQ_PlayerSoldiersTrainAllResponse.respType. */
enum VTQ_PlayerSoldiersTrainAllResponseRespType {
  Types = 0
  Nodes = 1
  NodeTrained = 2
  Attributes = 3
  QuickTrainResult = 4
}

/** One soldier type in training. */
struct VTQ_PlayerSoldiersTrainTypeResponse {
  /** The soldier type (1 to 5), sent back as Soldiers_id. */
  1: optional i32 soldiers_id
  /** The type's current training level, shown on the type entry and on the page's type button. */
  2: optional i32 level
  /** Type name; the node panel's and the training dialog's title is name followed by ConstDict text 6022. */
  3: optional string name
  /** Image id; the client does not read it. */
  4: optional i32 image
  /** Number of levels: level entries 1 to max_level are listed. */
  5: optional i32 max_level
  /** True shows the upgrade mark on the page's type button. */
  6: optional bool isCanUpgrade
  /** Buff id that the tab applies. */
  7: optional i32 effect
}

/** One training node. */
struct VTQ_PlayerSoldiersTrainResponse {
  /** Soldier type of the node; the client does not read it. */
  1: optional i32 soldiers_id
  /** Level of the node; the client does not read it. */
  2: optional i32 level
  /** Id of the node: a changed node. */
  3: optional i32 train_id
  /** Node name, shown by the page with each two-character sequence backslash and n replaced by a line break. */
  4: optional string name
  /** Image id; the client does not read it. */
  5: optional i32 image
  /** Node description. */
  6: optional string desc
  /** Cost of training the node; the views show the cost of the first node with state 0. */
  7: optional list<resource.VTQ_ResourceResponse> upgradeConditionList
  /** 0 not trained (locked; the tab draws it at alpha 0.5), 1 trained. */
  8: optional i8 state
}

/** The attributes one soldier type grants. */
struct VTQ_PlayerSoldiersTrainAttResponse {
  /** The type (1 to 5); the page's attribute dialog turns on the toggle of that type. */
  1: optional i32 soldiers_id
  /** Attribute type to value. */
  2: optional map<i8, i32> total_property
  /** Summary text of the type's attributes (the tab's element 102). */
  3: optional string all_desc
}
