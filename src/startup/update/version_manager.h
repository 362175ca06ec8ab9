#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/ptr.h"
#include "core/tables/thrift_data_manager.h"
#include "core/tables/thrift_table_loader.h"
#include "protocol/config/version_item.h"
#include "protocol/runtime/nullable_string.h"

namespace vt::startup {

// The index of every configuration table and the one place through which all tables are loaded:
// it is the table-loading service, finding each table's downloaded or built-in copy by its row.
class VersionManager
    : public core::ThriftListDataManager<data::VersionItemList, data::VersionItem, std::string>,
      public core::TableManagerSlot<VersionManager> {
 public:
  static constexpr const char* Path_Download = "{0}/Configure/thrift/VersionItemList.bytes";
  static constexpr const char* Path_Resource = "Configure/thrift/VersionItemList";
  static constexpr const char* PATH_Asset_Localization = "{0}/{1}";
  static constexpr const char* PATH_Template = "{0}/{1}";
  static constexpr const char* PATH_Template_Localization = "{0}/{1}/{2}";

  VersionManager();

  // Makes the manager and registers it as the table-loading service; called at start-up and
  // again after every full restart.
  static void Install();

  // The configuration version of the loaded index; null when the index has none.
  protocol::String Version();
  int NeedUpdateResourceCount() const { return needUpdateResourceCount_; }
  void SetNeedUpdateResourceCount(int count) { needUpdateResourceCount_ = count; }

  bool IsMatch(const Ptr<data::VersionItem>& item, const std::string& key) override;
  // The downloaded index when there is a sound one, else the built-in one.
  void Load() override;
  void LoadList() override;
  void OnSingletonDispose() override { ForgetInstance(); }

  // The table `versionName` as root record T, or null when no copy exists.
  template <class T>
  Ptr<T> GetResVersionData(std::string_view versionName) {
    return PtrCast<T>(loader_->OnLoadThrfitData(&core::MakeTableRecord<T>, versionName));
  }
  // The row's downloaded copy, or null when it is missing or corrupt.
  Ptr<protocol::TBase> readLocal(core::TableRecordFactory make, const data::VersionItem& row);
  // The built-in copy at `path`, under the language's folder first; null when there is none.
  Ptr<protocol::TBase> getAssetData(core::TableRecordFactory make, const std::string& path);

  // The service's entry; routes to the loader.
  const Ptr<core::ThriftTableLoader>& Loader() const { return loader_; }

 private:
  std::optional<core::TableIndexRow> FindRow(std::string_view versionName);

  Ptr<core::ThriftTableLoader> loader_;
  int needUpdateResourceCount_ = 0;
};

}  // namespace vt::startup
