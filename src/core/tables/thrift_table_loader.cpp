#include "core/tables/thrift_table_loader.h"
#include "core/logging/x_logger.h"

#include <filesystem>
#include <system_error>

#include "base/file_io.h"
#include "base/format.h"
#include "base/log.h"
#include "core/serialize/thrift_extension.h"
#include "core/singletons/engine_host.h"
#include "core/utility/builtin_resources.h"
#include "engine/runtime/engine.h"
#include "protocol/runtime/t_base.h"

namespace vt::core {
namespace {

bool IsFile(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(std::filesystem::path(path), error);
}

Ptr<protocol::TBase> Decode(TableRecordFactory make, std::string_view bytes) {
  Ptr<protocol::TBase> record = make();
  ThriftExtension::Decode(bytes, *record);
  return record;
}

}  // namespace

ThriftTableLoader::ThriftTableLoader(Sources sources) : sources_(std::move(sources)) {}

bool ThriftTableLoader::Localised() const {
  return (!sources_.localisationEnabled || sources_.localisationEnabled()) &&
         sources_.languageCode && !sources_.languageCode().empty();
}

Ptr<protocol::TBase> ThriftTableLoader::ReadDownloaded(TableRecordFactory make,
                                                       const TableIndexRow& row) {
  std::string root = sources_.downloadRoot ? sources_.downloadRoot() : std::string();
  std::string path;
  if (Localised()) {
    std::string localised = Format("{0}/{1}/{2}", root, sources_.languageCode(), row.LocalPath);
    if (IsFile(localised)) path = localised;
  }
  if (path.empty()) path = Format("{0}/{1}", root, row.LocalPath);
  if (!IsFile(path)) return nullptr;
  try {
    return Decode(make, ReadFile(path));
  } catch (...) {
    // A corrupt download never hides the built-in copy.
    XLogger::LogException(std::current_exception(), row.VersionName);
    return nullptr;
  }
}

Ptr<protocol::TBase> ThriftTableLoader::ReadBuiltin(TableRecordFactory make,
                                                    const std::string& path) {
  IBuiltinResources* resources = BuiltinResources();
  if (resources == nullptr) return nullptr;
  std::optional<std::string> bytes;
  if (Localised()) bytes = resources->LoadText(Format("{0}/{1}", sources_.languageCode(), path));
  if (!bytes) bytes = resources->LoadText(path);
  if (!bytes) return nullptr;
  return Decode(make, *bytes);
}

Ptr<protocol::TBase> ThriftTableLoader::OnLoadThrfitData(TableRecordFactory make,
                                                         std::string_view versionName) {
  Ptr<ITableIndex> index = sources_.index ? sources_.index() : nullptr;
  std::optional<TableIndexRow> row = index ? index->FindRow(versionName) : std::nullopt;
  if (!row) return ReadBuiltin(make, Format(kBuiltinTablePath, versionName));
  bool downloaded = !sources_.downloadedCopiesAllowed || sources_.downloadedCopiesAllowed();
  if (downloaded) {
    if (Ptr<protocol::TBase> record = ReadDownloaded(make, *row)) return record;
  }
  return ReadBuiltin(make, row->AssetPath);
}

void ThriftTableLoader::OnLoadThrfitDataAsync(TableRecordFactory make, std::string_view versionName,
                                              Callback<void(Ptr<protocol::TBase>)> onGet) {
  Ptr<protocol::TBase> record = OnLoadThrfitData(make, versionName);
  engine::Engine* engine = EngineHost::Get();
  if (engine == nullptr) {
    onGet(record);
    return;
  }
  engine->MainThread().Post([onGet = std::move(onGet), record] { onGet(record); });
}

}  // namespace vt::core
