// The empty record of screens without a server message, and nested binding records.

namespace * com.vantory.data
namespace py vtq.config.bind_records

/** A record with no fields. */
struct VTTBase {
}

/** Outer binding record. */
struct VTBindLv1 {
  1: optional VTBindLv2 bindLv2Val
}

/** Second-level binding record. */
struct VTBindLv2 {
  1: optional VTBindLv3 bindLv3Val
  2: optional list<VTBindLv3> bindLv3List
}

/** Third-level binding record. */
struct VTBindLv3 {
  1: optional i32 i32Val
  2: optional list<i32> i32List
  3: optional map<i32, i32> i32Dict
  4: optional VTBindLv4 bindLv4Val
}

/** Innermost binding record. */
struct VTBindLv4 {
  1: optional i8 i8Val
}
