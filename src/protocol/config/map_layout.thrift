// The layout of a tiled map: tiles, objects, dungeon stops and walking paths.

namespace * com.vantory.data
namespace py vtq.config.map_layout

/** A point. */
struct VTVector {
  1: optional double x
  2: optional double y
  3: optional double z
  4: optional double w
}

/** One placed object of a map. */
struct VTMapItem {
  1: optional i16 x
  2: optional i16 y
  3: optional i16 width
  4: optional i16 height
  /** Tile resource id, or the object's id (building, function, path key). */
  5: optional i32 id
  /** Resource id of the object's template. */
  6: optional i32 prefabId
  /** Function id; for a function building its last two digits give the function type. */
  8: optional i32 functionId
  /** Goto command run when a function building is tapped. */
  9: optional string gotoCmd
  10: optional i32 guid
  /** Scale of a building in thousandths, applied only when set. */
  11: optional i16 scale
}

/** A walking path; the last point is the destination. */
struct VTMapPath {
  1: required i32 id
  2: optional list<VTVector> positions
}

/** Root of one map file. */
struct VTMap {
  1: required i32 id
  2: optional list<VTMapItem> backgrounds
  3: optional list<VTMapItem> buildings
  4: optional list<VTMapItem> levels
  5: optional list<VTMapItem> funtions
  6: optional list<VTMapItem> guids
  7: optional list<VTMapItem> anims
  /** Dungeon stops in route order. */
  8: optional list<VTMapItem> dungeons
  /** Walking paths by path id. */
  9: optional map<i32, VTMapPath> paths
}
