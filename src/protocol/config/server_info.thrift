// Server endpoints: one address, one endpoint with the addresses tried in turn, one URL set.

namespace * com.vantory.data
namespace py vtq.config.server_info

/** One server address. */
struct VTAddress {
  /** Host name or IP address text. */
  1: required string ip
  /** TCP port; 0 when the URL carries none. */
  2: optional i32 port
  3: optional bool isIP
}

/** One endpoint: a URL template and the server addresses tried in list order. */
struct VTURL {
  /** Template: {0} takes the server address, {1}, {2}, ... the caller's arguments. */
  1: required string url
  2: optional list<VTAddress> address
}

/** The endpoints of one deployment. */
struct VTURLItem {
  1: required i32 id
  2: optional VTURL appInfo
  3: optional VTURL login
  4: optional VTURL agreement
  /** Announcement page, also probed for whether there is an announcement. */
  5: optional VTURL announcement
  6: optional VTURL appInfoV2
  7: optional VTURL payOrder
  8: optional VTURL agreementV2
  9: optional VTURL appInfoV3
  /** File digest list of an update. */
  10: optional VTURL md5Info
  11: optional VTURL webglRoot
  /** The publisher's extended information. */
  12: optional VTURL extendInfo
}
