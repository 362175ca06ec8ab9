#pragma once

#include <map>
#include <memory>
#include <string>

#include "app/config/vt_game_info.h"
#include "app/config/vt_user_info.h"
#include "app/paths/vt_l_const.h"
#include "app/platform/app_platform.h"
#include "core/logging/x_logger.h"
#include "core/serialize/thrift_extension.h"
#include "core/services/vt_services.h"
#include "core/support/core_test.h"
#include "engine/platform/credential_store.h"
#include "protocol/runtime/record_codec.h"

namespace vt::testing {

// Configuration tables served from memory by version name, as encoded table files.
class MemoryTables final : public core::IThriftDataLoad {
 public:
  void Put(const std::string& versionName, const protocol::TBase& record) {
    files[versionName] = protocol::RecordCodec::Serialize(record);
  }
  Ptr<protocol::TBase> OnLoadThrfitData(core::TableRecordFactory make,
                                        std::string_view versionName) override {
    ++loads;
    auto found = files.find(std::string(versionName));
    if (found == files.end()) return nullptr;
    Ptr<protocol::TBase> record = make();
    core::ThriftExtension::Decode(found->second, *record);
    return record;
  }
  void OnLoadThrfitDataAsync(core::TableRecordFactory, std::string_view,
                             Callback<void(Ptr<protocol::TBase>)>) override {}

  std::map<std::string, std::string> files;
  int loads = 0;
};

// The framework fixture with the client's shared services on top: a protected credential store
// and the persistent folder in the test's data folder, tables from memory, and every static
// record back at its fresh state before and after.
class AppTest : public CoreTest {
 protected:
  AppTest() {
    ResetStatics();
    credentials_ = std::make_unique<engine::EncryptedFileCredentialStore>(DataFolder() / "secure");
    app::AppPlatformParts parts;
    parts.credentials = credentials_.get();
    parts.persistentDataPath = (DataFolder() / "persistent").string();
    parts.streamingAssetsPath = (DataFolder() / "builtin").string();
    app::AppPlatform::Attach(parts);
    tables = MakePtr<MemoryTables>();
    core::VTServices::Instance()->Register<core::IThriftDataLoad>(tables);
    // The client's log lines reach the test's log checks.
    core::XEngineLogger::Register();
  }
  ~AppTest() override {
    core::XEngineLogger::Unregister();
    app::AppPlatform::Detach();
    ResetStatics();
  }

  static void ResetStatics() {
    app::VTGameInfo::ResetForTests();
    app::VTUserInfo::ResetForTests();
    app::VTLConst::ResetForTests();
  }

  // Re-registers the table service after a release of every singleton.
  void RegisterTables() { core::VTServices::Instance()->Register<core::IThriftDataLoad>(tables); }

  engine::CredentialStore& Credentials() { return *credentials_; }

  Ptr<MemoryTables> tables;

 private:
  std::unique_ptr<engine::EncryptedFileCredentialStore> credentials_;
};

}  // namespace vt::testing
