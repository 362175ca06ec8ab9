#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/services/i_service.h"

namespace vt::core {

// One row of the index of all tables: where the file of a version name lies under the download
// root and among the built-in resources.
struct TableIndexRow {
  std::string VersionName;
  std::string LocalPath;
  std::string AssetPath;
};

// The index of all tables, kept by the version-item table manager.
class ITableIndex {
 public:
  virtual ~ITableIndex() = default;
  // The first row of that version name (exact, case-sensitive), or nothing.
  virtual std::optional<TableIndexRow> FindRow(std::string_view versionName) = 0;
};

// Finds and decodes configuration table files: the downloaded copy while the runtime or
// publisher-test mode is on, falling back to the built-in copy when it is missing or corrupt;
// tables without an index row come from the built-in "Configure/thrift/{0}". Copies under the
// language code's folder come first while localisation is on. A missing table is no error; a
// corrupt built-in copy throws.
class ThriftTableLoader : public IThriftDataLoad {
 public:
  struct Sources {
    std::function<Ptr<ITableIndex>()> index;        // null or empty: no row for any name
    std::function<std::string()> downloadRoot;      // the writable download root
    std::function<std::string()> languageCode;      // "zh-CN", "Korean", ...
    std::function<bool()> localisationEnabled;      // on in this client
    std::function<bool()> downloadedCopiesAllowed;  // the runtime or publisher-test mode
  };

  static constexpr std::string_view kBuiltinTablePath = "Configure/thrift/{0}";

  explicit ThriftTableLoader(Sources sources);

  Ptr<protocol::TBase> OnLoadThrfitData(TableRecordFactory make,
                                        std::string_view versionName) override;
  // Looks the table up at once and answers on the next frame, on the main thread.
  void OnLoadThrfitDataAsync(TableRecordFactory make, std::string_view versionName,
                             Callback<void(Ptr<protocol::TBase>)> onGet) override;

  // The decoded bytes of the built-in resource `path` (under the language code first), or null
  // when there is none. Decoding errors throw.
  Ptr<protocol::TBase> ReadBuiltin(TableRecordFactory make, const std::string& path);
  // The downloaded copy of a row, or null when it is missing or corrupt (the error is logged).
  Ptr<protocol::TBase> ReadDownloaded(TableRecordFactory make, const TableIndexRow& row);

 private:
  bool Localised() const;

  Sources sources_;
};

}  // namespace vt::core
