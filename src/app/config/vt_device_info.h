#pragma once

#include <cstdint>
#include <string>

namespace vt::app {

// Facts and switches of the device that many parts read.
class VTDeviceInfo {
 public:
  static constexpr const char* kInvalidDeviceId = "invalid";
  static constexpr int kDeviceIdMaxLength = 64;

  // The device's unique identifier, at most 64 characters; "invalid" until the user agreement of
  // the current version has been accepted.
  static std::string DeviceUniqueIdentifier();
  // Whether the device is short of memory; pools are then not preloaded. Nothing sets it.
  static bool IsLimitMemory() { return mIsLimitMem; }
  // No limit is reported.
  static int64_t GetAvailableMaxMemory() { return 0; }
  static bool IsSupportLeftBackButton() { return isSupportLeftBackButton; }
  static void SetIsSupportLeftBackButton(bool value) { isSupportLeftBackButton = value; }
  static bool IsSupportWindowBackButton() { return isSupportWindowBackButton; }
  static void SetIsSupportWindowBackButton(bool value) { isSupportWindowBackButton = value; }
  // The Japanese variant of the asset bundles is off in this client.
  static bool IsEnableJanaeseLanguage() { return false; }

 private:
  static inline bool mIsLimitMem = false;
  static inline bool isSupportLeftBackButton = false;
  static inline bool isSupportWindowBackButton = false;
};

// The preference key under which the accepted version of the user agreement is recorded (1 when
// accepted): "PP_UserAgreement_{0}" with the agreement version of the constant dictionary.
std::string UserAgreementPrefsKey();

}  // namespace vt::app
