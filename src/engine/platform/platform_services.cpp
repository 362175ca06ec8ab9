/*
 * Builds the desktop's services and holds them behind one owner. MakeDesktopPlatform fills a
 * PlatformParts and the constructor refuses it if a service is null, which is why the accessors
 * can dereference without a check. The constructor also ties the quit notice to a save of the
 * preferences.
 */
#include "engine/platform/platform_services.h"

#include "base/error.h"
#include "base/ref.h"

namespace vt::engine {
namespace {

constexpr const char* kPreferencesFile = "preferences.json";
constexpr const char* kCredentialsFolder = "credentials";

}  // namespace

// Saves the preferences when the application quits; a Trackable so the listener is skipped once
// the services are gone.
struct PlatformServices::QuitSaver : Trackable {
  // Holds a reference into the services' `parts_`, so it must not outlive them; `quitSaver_` is
  // declared after `parts_` and is therefore destroyed first.
  explicit QuitSaver(Preferences& preferences) : preferences(preferences) {}
  void OnQuit() { preferences.Save(); }
  Preferences& preferences;
};

PlatformServices::PlatformServices(PlatformParts parts) : parts_(std::move(parts)) {
  // Runs before the dereference of `preferences` below. The paths are not checked.
  if (!parts_.preferences || !parts_.credentials || !parts_.http || !parts_.clipboard ||
      !parts_.browser || !parts_.device || !parts_.permissions || !parts_.system ||
      !parts_.webViews || !parts_.publisherSdk) {
    throw ArgumentError("a platform service is missing");
  }
  quitSaver_ = std::make_unique<QuitSaver>(*parts_.preferences);
  lifecycle_.AddQuitListener(Bind(quitSaver_.get(), &QuitSaver::OnQuit));
}

// Defaulted here because destroying the unique_ptr needs the complete QuitSaver, which the header
// only declares.
PlatformServices::~PlatformServices() = default;

std::unique_ptr<PlatformServices> MakeDesktopPlatform(AppPaths paths, std::string packageId,
                                                      PostToMainThread post,
                                                      std::vector<std::string> arguments) {
  PlatformParts parts;
  parts.preferences = std::make_unique<FilePreferences>(paths.dataFolder / kPreferencesFile);
  parts.credentials =
      std::make_unique<EncryptedFileCredentialStore>(paths.dataFolder / kCredentialsFolder);
  parts.device = std::make_unique<LinuxDeviceInfo>(std::move(packageId), paths.dataFolder);
  parts.http = std::make_unique<CurlHttpClient>(std::move(post));
  parts.clipboard = std::make_unique<SdlClipboard>();
  parts.browser = std::make_unique<DesktopBrowser>();
  parts.permissions = std::make_unique<DesktopPermissions>();
  parts.system = std::make_unique<DesktopSystemServices>(std::move(arguments));
  parts.webViews = std::make_unique<DesktopWebViews>();
  parts.publisherSdk = std::make_unique<DesktopPublisherSdk>();
  // Moved last: the lines above still read `paths.dataFolder`.
  parts.paths = std::move(paths);
  return std::make_unique<PlatformServices>(std::move(parts));
}

}  // namespace vt::engine
