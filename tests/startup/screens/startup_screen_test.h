#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/config/vt_game_info.h"
#include "app/config/vt_user_info.h"
#include "app/platform/app_platform.h"
#include "core/services/vt_services.h"
#include "core/singletons/engine_host.h"
#include "engine/platform/credential_store.h"
#include "engine/platform/http_client.h"
#include "engine/platform/preferences.h"
#include "startup/screens/startup_screen_services.h"
#include "support/screen_test.h"

namespace vt::startup::testing {

// Web pages by address, answered at once; an address it does not know fails as a server
// that is down would.
class PageServer final : public engine::HttpClient {
 public:
  Ptr<engine::HttpTransfer> Send(engine::HttpRequest request,
                                 engine::HttpCallbacks callbacks) override {
    requests.push_back(request);
    engine::HttpResponse response;
    const std::string url = request.urls.empty() ? std::string() : request.urls.front();
    if (auto found = pages.find(url); found != pages.end()) {
      response.ok = true;
      response.status = 200;
      response.body = found->second;
      response.contentLength = static_cast<int64_t>(found->second.size());
    } else {
      response.error = "connection refused";
    }
    response.url = url;
    if (callbacks.onComplete) callbacks.onComplete(response);
    return MakePtr<Transfer>();
  }
  std::map<std::string, std::string> pages;
  std::vector<engine::HttpRequest> requests;

 private:
  class Transfer final : public engine::HttpTransfer {
   public:
    void Cancel() override {}
  };
};

// What the screens ask of the SDK and the life cycle, written down.
class FakeHost final : public IStartupHost {
 public:
  int32_t LoginType() override { return loginType; }
  int32_t Publisher() override { return publisher; }
  void SdkLogin(int32_t type) override { sdkLogins.push_back(type); }
  void ConnectToLoginServer() override { ++connects; }
  int32_t loginType = LoginType_Self;
  int32_t publisher = 0;
  std::vector<int32_t> sdkLogins;
  int connects = 0;
};

// A screen test with the device parts the start-up screens use: preferences and protected
// credentials in the test's folder, web pages from memory, and a fake SDK host.
class StartupScreenTest : public vt::testing::ScreenTest {
 protected:
  StartupScreenTest() {
    app::VTUserInfo::ResetForTests();
    app::VTGameInfo::ResetForTests();
    preferences_ = std::make_unique<engine::FilePreferences>(DataFolder() / "prefs.json");
    core::EngineHost::AttachPreferences(preferences_.get());
    credentials_ = std::make_unique<engine::EncryptedFileCredentialStore>(DataFolder() / "secure");
    app::AppPlatformParts parts;
    parts.credentials = credentials_.get();
    parts.http = &web;
    parts.persistentDataPath = (DataFolder() / "persistent").string();
    app::AppPlatform::Attach(parts);
    core::VTServices::Instance()->Register<IStartupHost>(host);
  }
  ~StartupScreenTest() override {
    core::VTServices::Instance()->Register<IStartupHost>(nullptr);
    app::AppPlatform::Detach();
    core::EngineHost::AttachPreferences(nullptr);
    app::VTUserInfo::ResetForTests();
    app::VTGameInfo::ResetForTests();
  }

  engine::Preferences& Prefs() { return *preferences_; }

  PageServer web;
  Ptr<FakeHost> host = MakePtr<FakeHost>();

 private:
  std::unique_ptr<engine::FilePreferences> preferences_;
  std::unique_ptr<engine::EncryptedFileCredentialStore> credentials_;
};

}  // namespace vt::startup::testing
