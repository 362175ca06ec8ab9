#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/callback.h"
#include "engine/platform/platform_result.h"

namespace vt::engine {

// Services of the operating system beyond device facts: memory, other applications, installing
// a downloaded application package, restarting the program.
class SystemServices {
 public:
  virtual ~SystemServices() = default;
  // Memory the system could give the program now; -1 when unknown.
  virtual int AvailableMemoryMegabytes() = 0;
  virtual bool IsOnWifi() = 0;
  // Hands a downloaded application package to the system's installer.
  virtual PlatformResult InstallApplicationPackage(const std::filesystem::path& package) = 0;
  // Starts another installed application by its package id.
  virtual PlatformResult LaunchApplication(std::string_view packageId) = 0;
  // Takes `folder` as the code package that the next start runs (hot code updates).
  virtual PlatformResult UseCodePackage(const std::filesystem::path& folder) = 0;
  // Ends this process and starts the program again with the same arguments; returns only when
  // that failed.
  virtual PlatformResult RestartProcess() = 0;
};

// A desktop: memory from the kernel, restart by executing itself again. Installing packages,
// starting other applications and code packages do not exist here: `Unavailable`.
class DesktopSystemServices final : public SystemServices {
 public:
  // `arguments`: the program's command line, for the restart.
  explicit DesktopSystemServices(std::vector<std::string> arguments = {})
      : arguments_(std::move(arguments)) {}

  int AvailableMemoryMegabytes() override;
  bool IsOnWifi() override;
  PlatformResult InstallApplicationPackage(const std::filesystem::path&) override {
    return PlatformResult::Unavailable;
  }
  PlatformResult LaunchApplication(std::string_view) override {
    return PlatformResult::Unavailable;
  }
  PlatformResult UseCodePackage(const std::filesystem::path&) override {
    return PlatformResult::Unavailable;
  }
  PlatformResult RestartProcess() override;

 private:
  std::vector<std::string> arguments_;
};

// The in-app web view of phone builds (pages shown inside the game with their own events).
class WebView {
 public:
  virtual ~WebView() = default;
  virtual PlatformResult Load(std::string_view url) = 0;
  virtual void SetVisible(bool visible) = 0;
  virtual void Stop() = 0;
};

// Makes web views; a desktop has none and answers `Unavailable` (the client then opens pages in
// the system browser instead).
class WebViews {
 public:
  virtual ~WebViews() = default;
  // Null, with `result` set, when no web view can be made.
  virtual std::unique_ptr<WebView> Create(PlatformResult* result) = 0;
};

class DesktopWebViews final : public WebViews {
 public:
  std::unique_ptr<WebView> Create(PlatformResult* result) override {
    if (result != nullptr) *result = PlatformResult::Unavailable;
    return nullptr;
  }
};

// The publisher's SDK on phone builds: static calls by name with at most one text argument, and
// answers delivered later as messages.
class PublisherSdk {
 public:
  virtual ~PublisherSdk() = default;
  virtual PlatformResult Call(std::string_view method, std::string_view argument) = 0;
  virtual void SetMessageReceiver(Callback<void(const std::string& message)> receiver) = 0;
};

// No SDK on a desktop: every call answers `Unavailable` and no message ever comes.
class DesktopPublisherSdk final : public PublisherSdk {
 public:
  PlatformResult Call(std::string_view, std::string_view) override {
    return PlatformResult::Unavailable;
  }
  void SetMessageReceiver(Callback<void(const std::string&)>) override {}
};

}  // namespace vt::engine
