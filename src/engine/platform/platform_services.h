#pragma once

#include <memory>
#include <string>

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

namespace vt::engine {

// Everything the client asks of the device, each behind its interface. A phone build replaces
// only `MakeDesktopPlatform` and the classes behind it.
class PlatformServices {
 public:
  PlatformServices(AppPaths paths, std::unique_ptr<Preferences> preferences,
                   std::unique_ptr<CredentialStore> credentials, std::unique_ptr<HttpClient> http,
                   std::unique_ptr<Clipboard> clipboard, std::unique_ptr<Browser> browser,
                   std::unique_ptr<DeviceInfo> device,
                   std::unique_ptr<RuntimePermissions> permissions);
  ~PlatformServices();
  PlatformServices(const PlatformServices&) = delete;
  PlatformServices& operator=(const PlatformServices&) = delete;

  const AppPaths& Paths() const { return paths_; }
  Preferences& Prefs() { return *preferences_; }
  CredentialStore& Credentials() { return *credentials_; }
  HttpClient& Http() { return *http_; }
  Clipboard& GetClipboard() { return *clipboard_; }
  Browser& GetBrowser() { return *browser_; }
  DeviceInfo& Device() { return *device_; }
  RuntimePermissions& Permissions() { return *permissions_; }
  // Quitting saves the preferences, as the client relies on.
  ApplicationLifecycle& Lifecycle() { return lifecycle_; }

 private:
  struct QuitSaver;

  AppPaths paths_;
  std::unique_ptr<Preferences> preferences_;
  std::unique_ptr<CredentialStore> credentials_;
  std::unique_ptr<HttpClient> http_;
  std::unique_ptr<Clipboard> clipboard_;
  std::unique_ptr<Browser> browser_;
  std::unique_ptr<DeviceInfo> device_;
  std::unique_ptr<RuntimePermissions> permissions_;
  ApplicationLifecycle lifecycle_;
  std::unique_ptr<QuitSaver> quitSaver_;
};

// The desktop's services: preferences and credentials in `paths.dataFolder`, HTTP on libcurl,
// the SDL clipboard, the desktop's browser opener.
std::unique_ptr<PlatformServices> MakeDesktopPlatform(AppPaths paths, std::string packageId,
                                                      PostToMainThread post);

}  // namespace vt::engine
