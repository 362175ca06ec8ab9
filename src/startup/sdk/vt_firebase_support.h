#pragma once

#include <cstdint>
#include <string>

#include "base/callback.h"

namespace vt::startup {

// Which of the game's own account and the SDK's account sign-in the player used last, kept
// across runs, for publishers that offer both; steers the login request, the quick login and the
// logout.
class VTFirebaseSupport {
 public:
  enum class ELoginMethod : int32_t { Null = 0, Firebase = 1, Self = 2 };
  // The code of the login method in the settings store.
  static constexpr int SettingKey = 10002;
  // The publisher that never offers the SDK's account sign-in.
  static constexpr int32_t kExcludedPublisher = 1088;
  static constexpr int kFastLoginLog = 72;
  static constexpr int32_t kAutoLoginCode = 142;
  static constexpr int8_t kFastLoginRequest = 3;

  static bool IsEnableFirebaseLogin();
  static ELoginMethod Method();
  static void SetMethod(ELoginMethod method);
  static void TryLogin(Callback<void(int32_t)> loadComp, Callback<void()> selfLoginMethod);
  static void FastLogin();
  static void SetUserNamePassword(const std::string& userName, const std::string& password);
  static int32_t GetLoginReqType();
  static void Logout();
  static void OnLogoutCallback();

  static inline bool IsInGame = false;
};

}  // namespace vt::startup
