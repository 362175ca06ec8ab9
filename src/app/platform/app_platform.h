#pragma once

#include <string>
#include <utility>

namespace vt::engine {
class CredentialStore;
class DeviceInfo;
class HttpClient;
}  // namespace vt::engine

namespace vt::app {

// What the client's shared services read of the device: its folders, identity and language,
// the protected credential store and the HTTP client. The start-up fills it from the platform
// services (tests from fixtures); with nothing filled, folders and texts are empty, the
// credential store and the HTTP client absent.
struct AppPlatformParts {
  engine::CredentialStore* credentials = nullptr;  // not owned
  engine::HttpClient* http = nullptr;              // not owned
  engine::DeviceInfo* device = nullptr;            // not owned; the device's facts
  std::string persistentDataPath;                  // the writable folder kept across runs
  std::string streamingAssetsPath;                 // the read-only built-in files
  std::string deviceUniqueIdentifier;
  // The system language as "ll" or "ll-RR" ("zh-TW", "ja", "fr-FR"); empty when unknown.
  std::string systemLanguage;
  bool debugBuild = false;
};

class AppPlatform {
 public:
  static const AppPlatformParts& Parts() { return parts_; }
  static void Attach(AppPlatformParts parts) { parts_ = std::move(parts); }
  static void Detach() { parts_ = AppPlatformParts(); }

  static engine::CredentialStore* Credentials() { return parts_.credentials; }
  static engine::HttpClient* Http() { return parts_.http; }
  static engine::DeviceInfo* Device() { return parts_.device; }

 private:
  static inline AppPlatformParts parts_;
};

}  // namespace vt::app
