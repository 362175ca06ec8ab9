#include "startup/update/version_manager.h"

#include <filesystem>
#include <system_error>

#include "app/localization/vt_localization_mgr.h"
#include "app/paths/vt_l_const.h"
#include "base/file_io.h"
#include "base/format.h"
#include "core/logging/x_logger.h"
#include "core/serialize/thrift_extension.h"
#include "core/services/vt_services.h"
#include "startup/update/download_paths.h"

namespace vt::startup {
namespace {

// The index seen by the loader: the manager of the moment, looked up at each call so that a
// restart's fresh manager serves every later load.
class CurrentIndex final : public core::ITableIndex {
 public:
  explicit CurrentIndex(std::function<std::optional<core::TableIndexRow>(std::string_view)> find)
      : find_(std::move(find)) {}
  std::optional<core::TableIndexRow> FindRow(std::string_view versionName) override {
    return find_(versionName);
  }

 private:
  std::function<std::optional<core::TableIndexRow>(std::string_view)> find_;
};

// The table-loading service as registered: forwards to the manager's loader.
class VersionDataLoad final : public core::IThriftDataLoad {
 public:
  Ptr<protocol::TBase> OnLoadThrfitData(core::TableRecordFactory make,
                                        std::string_view versionName) override {
    return VersionManager::Instance()->Loader()->OnLoadThrfitData(make, versionName);
  }
  void OnLoadThrfitDataAsync(core::TableRecordFactory make, std::string_view versionName,
                             Callback<void(Ptr<protocol::TBase>)> onGet) override {
    VersionManager::Instance()->Loader()->OnLoadThrfitDataAsync(make, versionName,
                                                                std::move(onGet));
  }
};

bool IsFile(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

}  // namespace

VersionManager::VersionManager() {
  core::ThriftTableLoader::Sources sources;
  sources.index = [] {
    return Ptr<core::ITableIndex>(MakePtr<CurrentIndex>(
        [](std::string_view name) { return VersionManager::Instance()->FindRow(name); }));
  };
  sources.downloadRoot = [] { return app::VTLConst::DownloadRootPath(); };
  sources.languageCode = [] { return app::VTLocalizationMgr::Localization(); };
  sources.localisationEnabled = [] { return app::VTLocalizationMgr::EnableLocalization(); };
  loader_ = MakePtr<core::ThriftTableLoader>(std::move(sources));
  _versionName = "VersionItemList";
}

void VersionManager::Install() {
  Instance();
  core::VTServices::Instance()->Register<core::IThriftDataLoad>(MakePtr<VersionDataLoad>());
}

protocol::String VersionManager::Version() {
  if (!_Data()) Load();
  const Ptr<data::VersionItemList>& data = _Data();
  if (!data || !data->__isset.version) return nullptr;
  return data->Version();
}

bool VersionManager::IsMatch(const Ptr<data::VersionItem>& item, const std::string& key) {
  return item && item->VersionName() == std::string_view(key);
}

void VersionManager::Load() {
  Ptr<data::VersionItemList> index;
  std::string downloaded = Format(Path_Download, app::VTLConst::DownloadRootPath());
  if (IsFile(downloaded)) {
    try {
      index = core::ThriftExtension::ToThrift<data::VersionItemList>(ReadFile(downloaded));
    } catch (...) {
      core::XLogger::LogException(std::current_exception(), downloaded);
    }
  }
  if (!index) {
    index = PtrCast<data::VersionItemList>(
        loader_->ReadBuiltin(&core::MakeTableRecord<data::VersionItemList>, Path_Resource));
  }
  SetData(index);
  LoadList();
}

void VersionManager::LoadList() {
  const Ptr<data::VersionItemList>& data = _Data();
  _SetList(data ? data->Items() : nullptr);
}

std::optional<core::TableIndexRow> VersionManager::FindRow(std::string_view versionName) {
  Ptr<data::VersionItem> item = GetItem(std::string(versionName));
  if (!item) return std::nullopt;
  core::TableIndexRow row;
  row.VersionName = item->VersionName().Str();
  // A downloaded index could otherwise send a read anywhere on the disk; such a row keeps only
  // its built-in copy.
  if (StaysBelowRoot(item->LocalPath().View())) row.LocalPath = item->LocalPath().Str();
  row.AssetPath = item->AssetPath().Str();
  return row;
}

Ptr<protocol::TBase> VersionManager::readLocal(core::TableRecordFactory make,
                                               const data::VersionItem& row) {
  if (!StaysBelowRoot(row.LocalPath().View())) return nullptr;
  core::TableIndexRow indexRow{row.VersionName().Str(), row.LocalPath().Str(),
                               row.AssetPath().Str()};
  return loader_->ReadDownloaded(make, indexRow);
}

Ptr<protocol::TBase> VersionManager::getAssetData(core::TableRecordFactory make,
                                                  const std::string& path) {
  return loader_->ReadBuiltin(make, path);
}

}  // namespace vt::startup
