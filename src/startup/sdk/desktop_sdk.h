#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "startup/sdk/i_sdk_entry.h"

namespace vt::engine {
class Browser;
class RuntimePermissions;
class SystemServices;
class ApplicationLifecycle;
}  // namespace vt::engine

namespace vt::startup {

// The SDK of a desktop: takes the calls a phone's publisher SDK takes and answers with the same
// callback envelopes on the main thread, but has no publisher account, store or share sheet. Its
// start answers the SDK information of the deployment settings, which signs in with the game's
// own accounts; a channel sign-in, a share or a store review answers with its failure code, never
// with success, and a payment shows its own notice and ends the attempt as a cancel. Pages open in
// the desktop's browser, application files come from the built-in folder, and tracking stays on the
// machine.
class DesktopSdk final : public ISdkEntry {
 public:
  // The services used; any may be null, and the answer is then "unavailable".
  struct Parts {
    engine::Browser* browser = nullptr;
    engine::SystemServices* system = nullptr;
    engine::RuntimePermissions* permissions = nullptr;
    engine::ApplicationLifecycle* lifecycle = nullptr;
    std::filesystem::path builtinFolder;
  };
  static constexpr const char* kNoAccountText =
      "Signing in through a publisher account is not available on this platform.";
  static constexpr const char* kNoPaymentText = "Payment is not available on this platform.";

  explicit DesktopSdk(Parts parts) : parts_(std::move(parts)) {}

  std::optional<std::string> Call(std::string_view method,
                                  std::optional<std::string_view> argument) override;
  std::optional<std::vector<uint8_t>> GetAssetBytes(std::string_view path) override;
  void SetReceiver(Receiver receiver) override { receiver_ = std::move(receiver); }

  // The last toast shown (tests, the debug overlay).
  const std::string& LastToast() const { return lastToast_; }

 private:
  void Answer(std::string_view type, int code, const std::string& data = {});
  std::optional<std::filesystem::path> BuiltinFile(std::string_view path) const;
  void Login(std::string_view argument);
  void EnterUI(std::string_view argument);
  // Posts a tracking event to the configured tracking address, as a form of its fields.
  void Track(std::string_view event);

  Parts parts_;
  Receiver receiver_;
  std::string lastToast_;
};

}  // namespace vt::startup
