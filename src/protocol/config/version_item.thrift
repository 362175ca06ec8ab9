// The index of all configuration tables: where each table's downloaded and built-in copies lie.

namespace * com.vantory.data
namespace py vtq.config.version_item

/** One table of the index. */
struct VersionItem {
  /** The table's name, the key of the index. */
  1: required string versionName
  2: optional string versionType
  3: optional string downloadTip
  4: optional string currentVersion
  5: optional string lastestVersion
  /** Path of the built-in copy among the built-in resources. */
  6: optional string assetPath
  /** Path of the downloaded copy below the download root. */
  7: optional string localPath
  8: optional string urlPath
  9: optional string unzipPath
  10: optional bool additionUpdate
  11: optional bool needUpdate
  12: optional string dataPath
  13: optional bool valid
}

/** The index's root record. */
struct VersionItemList {
  1: required list<VersionItem> items
  /** The configuration version of this index. */
  2: optional string version
}
