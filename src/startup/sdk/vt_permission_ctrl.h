#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vt::engine {
class RuntimePermissions;
}

namespace vt::startup {

// Which runtime permissions the game needs (two storage permissions and any the publisher
// adds), whether they are granted, and under which preference key the acceptance of the current
// user agreement is kept. Asks the SDK for the missing permissions.
class VTPermissionCtrl {
 public:
  static constexpr const char* kReadStorage = "android.permission.READ_EXTERNAL_STORAGE";
  static constexpr const char* kWriteStorage = "android.permission.WRITE_EXTERNAL_STORAGE";
  static constexpr const char* kAgreementKeyPattern = "PP_UserAgreement_{0}";
  // The constant holding the version of the agreement in force.
  static constexpr int kAgreementVersion = 350;

  static const std::vector<std::string>& DefaultPermissions();
  static const std::vector<std::string>& Permissions();
  static void AddExtendPermission(const std::vector<std::string>& permissions);
  static bool HasUserAuthorizedPermission();
  static void RequestUserAuthorizedPermission();
  static bool IsNeedPrivancy();
  static std::string UserAgreementPrefsKey();
  static int32_t PermissionVersion() { return permissionVersion; }
  static void SetPermissionVersion(int32_t version) { permissionVersion = version; }

  // The platform's permission query; without one every permission counts as granted.
  static void SetPlatform(engine::RuntimePermissions* permissions) { platform = permissions; }
  static void ResetForTests();

 private:
  static bool IsGranted(const std::string& permission);

  static inline std::vector<std::string> mPermissions;
  static inline int32_t permissionVersion = 0;
  static inline engine::RuntimePermissions* platform = nullptr;
};

}  // namespace vt::startup
