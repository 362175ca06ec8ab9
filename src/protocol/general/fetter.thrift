// General fetters.

namespace * com.dromel.messages
namespace py vtq.general.fetter

include "item/resource.thrift"

/** Loads, activates or upgrades a general's fetters. */
struct VTQ_GeneralFetterRequest {
  /** Operation asked for; values in VTQ_GeneralFetterRequestReqType. */
  1: required i8 reqType
  /** The general whose fetters are meant. */
  2: optional i32 general_id
  /** The fetter for operation 1; 0 for operation 0. */
  3: optional i32 fetter_id
  /** Confirmation state; left unset by the client. */
  100: optional i8 confirmState
}

/** Values of VTQ_GeneralFetterRequest.reqType. */
enum VTQ_GeneralFetterRequestReqType {
  Load = 0
  ActivateOrUpgrade = 1
}

/** A general's fetters, or the one changed. */
struct VTQ_GeneralFetterAllResponse {
  /** Written and read; the client takes no decision on it. */
  1: required i8 type
  /** All fetters of the general in display order. */
  2: optional list<VTQ_GeneralFetterResponse> listGeneralFetter
  /** One fetter after a change; when set, it replaces the shown fetter with the same fetter_id. */
  3: optional VTQ_GeneralFetterResponse generalFetter
  /** The general the response is about. */
  4: optional i32 general_id
}

/** One fetter between generals. */
struct VTQ_GeneralFetterResponse {
  /** The fetter's id; sent back with operation 1. */
  1: optional i32 fetter_id
  /** The fetter's level, shown as level marks while the fetter is active. */
  2: optional i32 level
  /** Display name. */
  3: optional string name
  /** The general ids of the fetter's members, the general itself included. */
  4: optional list<i32> general_list
  /** Short description shown in the fetter list. */
  5: optional string desc
  /** The full effect text shown in the upgrade view. */
  6: optional string total_desc
  /** Carried; no client code reads it. */
  7: optional i32 image
  /** The cost of the next activation or level. */
  8: optional list<resource.VTQ_ResourceResponse> listResponse
  /** 0 while the fetter is not active, non-zero once it is. */
  9: optional i8 state
}
