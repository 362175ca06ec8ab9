#include "engine/platform/platform_services.h"

#include "base/ref.h"

namespace vt::engine {
namespace {

constexpr const char* kPreferencesFile = "preferences.json";
constexpr const char* kCredentialsFolder = "credentials";

}  // namespace

// Saves the preferences when the application quits; a Trackable so the listener is skipped once
// the services are gone.
struct PlatformServices::QuitSaver : Trackable {
  explicit QuitSaver(Preferences& preferences) : preferences(preferences) {}
  void OnQuit() { preferences.Save(); }
  Preferences& preferences;
};

PlatformServices::PlatformServices(AppPaths paths, std::unique_ptr<Preferences> preferences,
                                   std::unique_ptr<CredentialStore> credentials,
                                   std::unique_ptr<HttpClient> http,
                                   std::unique_ptr<Clipboard> clipboard,
                                   std::unique_ptr<Browser> browser,
                                   std::unique_ptr<DeviceInfo> device,
                                   std::unique_ptr<RuntimePermissions> permissions)
    : paths_(std::move(paths)),
      preferences_(std::move(preferences)),
      credentials_(std::move(credentials)),
      http_(std::move(http)),
      clipboard_(std::move(clipboard)),
      browser_(std::move(browser)),
      device_(std::move(device)),
      permissions_(std::move(permissions)),
      quitSaver_(std::make_unique<QuitSaver>(*preferences_)) {
  lifecycle_.AddQuitListener(Bind(quitSaver_.get(), &QuitSaver::OnQuit));
}

PlatformServices::~PlatformServices() = default;

std::unique_ptr<PlatformServices> MakeDesktopPlatform(AppPaths paths, std::string packageId,
                                                      PostToMainThread post) {
  auto preferences = std::make_unique<FilePreferences>(paths.dataFolder / kPreferencesFile);
  auto credentials =
      std::make_unique<EncryptedFileCredentialStore>(paths.dataFolder / kCredentialsFolder);
  auto device = std::make_unique<LinuxDeviceInfo>(std::move(packageId), paths.dataFolder);
  return std::make_unique<PlatformServices>(
      std::move(paths), std::move(preferences), std::move(credentials),
      std::make_unique<CurlHttpClient>(std::move(post)), std::make_unique<SdlClipboard>(),
      std::make_unique<DesktopBrowser>(), std::move(device),
      std::make_unique<DesktopPermissions>());
}

}  // namespace vt::engine
