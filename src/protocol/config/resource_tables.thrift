// Tables of loading screens and preloaded pools: the loading records drawn for the loading
// screen, and the pools made at given stages of the game's life.

namespace * com.vantory.data
namespace py vtq.config.resource_tables

/** One record of the loading tips table. */
struct LoadingItem {
  1: required i32 id
  /** Loading style the record is drawn in. */
  2: required i8 type
  3: optional i32 minGuidId
  4: optional i32 maxGuideId
  5: optional i32 minDungeonId
  6: optional i32 maxDungeonId
  7: optional i32 minPlayerLevel
  8: optional i32 maxPlayerLevel
  9: optional i32 image
  /** A general id whose half-body picture, name and description are shown. */
  10: optional i32 halfImage
  11: optional string title
  /** Lines separated by "/". */
  12: optional string desc
  13: optional string tip
  /** Draw weight. */
  14: optional i32 priority
}

/** Root of the loading tips table, by record id. */
struct LoadingItemList {
  1: required map<i32, LoadingItem> items
}

/** A pool of scene objects made at a stage of the game's life. */
struct PreloadPoolItem {
  1: required i32 id
  2: required i32 resType
  3: optional i32 capacity
  4: optional i32 preloadCount
  5: optional i32 priority
  /** Trim period in milliseconds. */
  6: optional i32 lifeTime
  7: optional i32 maxCapacity
  8: optional i16 lifeCycle
}

/** Root of the preload pool table, in table order. */
struct PreloadPoolItemList {
  1: required list<PreloadPoolItem> items
}
