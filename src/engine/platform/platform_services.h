#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/app_paths.h"
#include "engine/platform/application_lifecycle.h"
#include "engine/platform/browser.h"
#include "engine/platform/clipboard.h"
#include "engine/platform/credential_store.h"
#include "engine/platform/device_info.h"
#include "engine/platform/http_client.h"
#include "engine/platform/main_thread_post.h"
#include "engine/platform/permissions.h"
#include "engine/platform/preferences.h"
#include "engine/platform/system_services.h"

namespace vt::engine {

// The services a platform provides, each behind its interface; all must be given.
struct PlatformParts {
  AppPaths paths;
  std::unique_ptr<Preferences> preferences;
  std::unique_ptr<CredentialStore> credentials;
  std::unique_ptr<HttpClient> http;
  std::unique_ptr<Clipboard> clipboard;
  std::unique_ptr<Browser> browser;
  std::unique_ptr<DeviceInfo> device;
  std::unique_ptr<RuntimePermissions> permissions;
  std::unique_ptr<SystemServices> system;
  std::unique_ptr<WebViews> webViews;
  std::unique_ptr<PublisherSdk> publisherSdk;
};

// Everything the client asks of the device. A phone build replaces only `MakeDesktopPlatform`
// and the classes behind it.
class PlatformServices {
 public:
  explicit PlatformServices(PlatformParts parts);
  ~PlatformServices();
  PlatformServices(const PlatformServices&) = delete;
  PlatformServices& operator=(const PlatformServices&) = delete;

  const AppPaths& Paths() const { return parts_.paths; }
  Preferences& Prefs() { return *parts_.preferences; }
  CredentialStore& Credentials() { return *parts_.credentials; }
  HttpClient& Http() { return *parts_.http; }
  Clipboard& GetClipboard() { return *parts_.clipboard; }
  Browser& GetBrowser() { return *parts_.browser; }
  DeviceInfo& Device() { return *parts_.device; }
  RuntimePermissions& Permissions() { return *parts_.permissions; }
  SystemServices& System() { return *parts_.system; }
  WebViews& GetWebViews() { return *parts_.webViews; }
  PublisherSdk& Sdk() { return *parts_.publisherSdk; }
  // Quitting saves the preferences, as the client relies on.
  ApplicationLifecycle& Lifecycle() { return lifecycle_; }

 private:
  struct QuitSaver;

  PlatformParts parts_;
  ApplicationLifecycle lifecycle_;
  std::unique_ptr<QuitSaver> quitSaver_;
};

// The desktop's services: preferences and credentials in `paths.dataFolder`, HTTP on libcurl,
// the SDL clipboard, the desktop's browser opener. `arguments` is the program's command line,
// for a restart.
std::unique_ptr<PlatformServices> MakeDesktopPlatform(AppPaths paths, std::string packageId,
                                                      PostToMainThread post,
                                                      std::vector<std::string> arguments = {});

}  // namespace vt::engine
