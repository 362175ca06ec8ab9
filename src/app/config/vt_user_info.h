#pragma once

#include <cstdint>
#include <string>

namespace vt::app {

// The signed-in account and what this device has reached with it. The account values persist in
// the preferences; the password and the inheritance code only in the platform's protected
// credential store (a value an older build stored in the clear is moved there on first read).
// Main thread only.
class VTUserInfo {
 public:
  static constexpr const char* PP_UserName = "PP_UserName";
  static constexpr const char* PP_Password = "PP_Password";
  static constexpr const char* PP_SdkUserName = "PP_SdkUserName";
  static constexpr const char* PP_InheritanceCode = "PP_InheritanceCode";
  static constexpr const char* PP_InheritanceCodeState = "PP_InheritanceCodeState";
  static constexpr const char* PP_User_MaxGuidId = "PP_User_MaxGuidId";
  static constexpr const char* PP_User_MaxPlayerLevel = "PP_User_MaxPlayerLevel";
  static constexpr const char* PP_User_MaxDungeonMapId = "PP_User_MaxDungeonMapId";
  // Names in the protected credential store.
  static constexpr const char* kPasswordCredential = "account.password";
  static constexpr const char* kInheritanceCodeCredential = "account.inheritanceCode";
  // The inheritance code state not read yet.
  static constexpr int8_t kStateNotLoaded = 127;

  static inline int32_t AccountId = 0;
  static inline int32_t GameUserId = 0;
  static inline std::string GameRoleName;
  static inline int32_t GameRoleIcon = 0;
  static inline int32_t GameServerId = -1;
  static inline std::string GameServerName;
  static inline std::string GameServerHost;
  static inline int32_t GameServerPort = 0;

  static const std::string& UserName();
  static void SetUserName(std::string value);
  static const std::string& Password();
  static void SetPassword(std::string value);
  static const std::string& SdkUserName();
  static void SetSdkUserName(std::string value);
  static const std::string& InheritanceCode();
  static void SetInheritanceCode(std::string value);
  static int8_t InheritanceCodeState();
  static void SetInheritanceCodeState(int8_t value);

  // Highest values reached on this device; a setter keeps the higher of the new and the stored.
  static int32_t MaxGuideId();
  static void SetMaxGuideId(int32_t value);
  static int32_t MaxPlayerLevel();
  static void SetMaxPlayerLevel(int32_t value);
  static int32_t MaxDungeonMapId();
  static void SetMaxDungeonMapId(int32_t value);

  static bool HasOldAccount();
  static void SetHasOldAccount(bool value) { forceHasOldAccount = value; }
  // Whether an account was stored when this was first asked in this process.
  static bool IsOldAccountThisTime();

  static void ClearUserNamePasswordInheritanceCode();
  // Forgets the sign-in; the stored name and password stay and load again on the next read.
  static void Reset();

  // Back to the state of a fresh process (tests).
  static void ResetForTests();

 private:
  static const std::string& ReadCredential(std::string& cache, const char* credential,
                                           const char* clearKey);
  static void StoreCredential(const char* credential, const std::string& value);
  static int32_t ReadMax(int32_t& cache, const char* key);
  static void RaiseMax(int32_t& cache, const char* key, int32_t value);

  static inline std::string _userName;
  static inline std::string _password;
  static inline std::string _sdkUserName;
  static inline std::string _inheritanceCode;
  static inline int8_t _inheritanceCodeState = kStateNotLoaded;
  static inline int32_t maxGuideId = 0;
  static inline int32_t maxPlayerLevel = 0;
  static inline int32_t maxDugeonMapId = 0;
  static inline bool forceHasOldAccount = false;
  static inline int8_t mIsOldAccountThisTime = 0;
};

}  // namespace vt::app
