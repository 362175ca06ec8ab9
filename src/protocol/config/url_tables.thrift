// The table of server URL sets and the resource list.

namespace * com.vantory.data
namespace py vtq.config.url_tables

include "config/server_info.thrift"

/** Root record of the URL table: the URL sets by id. */
struct VTURLItemList {
  1: required map<i32, server_info.VTURLItem> items
  /** The URL set used when nothing else chooses one. */
  2: optional i32 defaultId
  3: optional server_info.VTURL iosVerCheckUrl
  4: optional i32 iosForceId
}

/** One entry of the resource list. */
struct VTResItem {
  1: optional string name
  2: optional string fileType
  3: optional string hash
}

/** Root record of the resource list. */
struct VTResItemList {
  1: required map<string, VTResItem> items
}
