/*
 * Caches the account's stored values in static fields over two stores: the preferences for plain
 * values, the credential store for the password and the inheritance code. A getter loads its field
 * on first use, taking an empty text, 0 or 127 as not loaded; a setter updates the field and then
 * the store. Clearing a field in memory is therefore not enough to forget a value, as the next
 * read brings it back from the store.
 */
#include "app/config/vt_user_info.h"

#include "app/platform/app_platform.h"
#include "core/logging/x_logger.h"
#include "core/prefs/vt_prefs.h"
#include "engine/platform/credential_store.h"

namespace vt::app {
namespace Prefs = core::VTUtility::Prefs;

const std::string& VTUserInfo::UserName() {
  if (_userName.empty()) _userName = Prefs::GetString(PP_UserName, "");
  return _userName;
}

// An empty value clears only the field, and the stored name returns on the next read; Reset relies
// on this.
void VTUserInfo::SetUserName(std::string value) {
  _userName = std::move(value);
  if (!_userName.empty()) Prefs::SetString(PP_UserName, _userName);
}

const std::string& VTUserInfo::SdkUserName() {
  if (_sdkUserName.empty()) _sdkUserName = Prefs::GetString(PP_SdkUserName, "");
  return _sdkUserName;
}

void VTUserInfo::SetSdkUserName(std::string value) {
  _sdkUserName = std::move(value);
  if (!_sdkUserName.empty()) Prefs::SetString(PP_SdkUserName, _sdkUserName);
}

// Tries the cache, then the protected store, then the old preferences entry. The result refers to
// the cache itself, so it changes with later setters.
const std::string& VTUserInfo::ReadCredential(std::string& cache, const char* credential,
                                              const char* clearKey) {
  if (!cache.empty()) return cache;
  engine::CredentialStore* store = AppPlatform::Credentials();
  std::optional<std::string> stored = store ? store->Get(credential) : std::nullopt;
  // An empty value from the store also counts as found, so the old entry is not looked up in that
  // case.
  if (stored) {
    cache = *stored;
    return cache;
  }
  // An older build kept it in the clear: move it to the protected store and empty the entry.
  std::string clear = Prefs::GetString(clearKey, "");
  if (!clear.empty()) {
    // The old entry is emptied only after the store has accepted the value; otherwise it stays,
    // and a later run can try the move again.
    if (store && store->Set(credential, clear)) {
      Prefs::SetString(clearKey, "");
      Prefs::Save();
    }
    cache = std::move(clear);
  }
  return cache;
}

void VTUserInfo::StoreCredential(const char* credential, const std::string& value) {
  engine::CredentialStore* store = AppPlatform::Credentials();
  if (store == nullptr) {
    // Never in the clear: without a protected store the value lives in memory only.
    core::XLogger::LogWarning("no protected store: the account credential is not kept");
    return;
  }
  store->Set(credential, value);
}

const std::string& VTUserInfo::Password() {
  return ReadCredential(_password, kPasswordCredential, PP_Password);
}

void VTUserInfo::SetPassword(std::string value) {
  _password = std::move(value);
  if (_password.empty()) return;
  StoreCredential(kPasswordCredential, _password);
  Prefs::Save();
}

const std::string& VTUserInfo::InheritanceCode() {
  return ReadCredential(_inheritanceCode, kInheritanceCodeCredential, PP_InheritanceCode);
}

// Unlike SetPassword, this passes an empty code on to the store as well, to overwrite the one kept
// there.
void VTUserInfo::SetInheritanceCode(std::string value) {
  _inheritanceCode = std::move(value);
  StoreCredential(kInheritanceCodeCredential, _inheritanceCode);
  Prefs::Save();
}

int8_t VTUserInfo::InheritanceCodeState() {
  if (_inheritanceCodeState == kStateNotLoaded) {
    _inheritanceCodeState =
        static_cast<int8_t>(Prefs::GetInt(PP_InheritanceCodeState, kStateNotLoaded));
  }
  return _inheritanceCodeState;
}

void VTUserInfo::SetInheritanceCodeState(int8_t value) {
  _inheritanceCodeState = value;
  Prefs::SetInt(PP_InheritanceCodeState, value);
  Prefs::Save();
}

int32_t VTUserInfo::ReadMax(int32_t& cache, const char* key) {
  if (cache == 0) cache = Prefs::GetInt(key, 0);
  return cache;
}

// With 40 stored and the cache still 0, a value of 12 loads 40 and is dropped, while 41 is kept
// and written.
void VTUserInfo::RaiseMax(int32_t& cache, const char* key, int32_t value) {
  // Compared with the stored value, loaded first: a cache not read yet must not let a lower value
  // replace a higher one kept from an earlier run.
  if (value <= ReadMax(cache, key)) return;
  cache = value;
  Prefs::SetInt(key, value);
}

int32_t VTUserInfo::MaxGuideId() {
  return ReadMax(maxGuideId, PP_User_MaxGuidId);
}
void VTUserInfo::SetMaxGuideId(int32_t value) {
  RaiseMax(maxGuideId, PP_User_MaxGuidId, value);
}
int32_t VTUserInfo::MaxPlayerLevel() {
  return ReadMax(maxPlayerLevel, PP_User_MaxPlayerLevel);
}
void VTUserInfo::SetMaxPlayerLevel(int32_t value) {
  RaiseMax(maxPlayerLevel, PP_User_MaxPlayerLevel, value);
}
int32_t VTUserInfo::MaxDungeonMapId() {
  return ReadMax(maxDugeonMapId, PP_User_MaxDungeonMapId);
}
void VTUserInfo::SetMaxDungeonMapId(int32_t value) {
  RaiseMax(maxDugeonMapId, PP_User_MaxDungeonMapId, value);
}

// Needs both name and password unless forced; IsOldAccountThisTime is content with either, so with
// only a name stored the two differ.
bool VTUserInfo::HasOldAccount() {
  if (forceHasOldAccount) return true;
  return !UserName().empty() && !Password().empty();
}

bool VTUserInfo::IsOldAccountThisTime() {
  // Decided once: later sign-ins or a cleared account do not change the answer in this process.
  if (mIsOldAccountThisTime == 0) {
    mIsOldAccountThisTime = (!UserName().empty() || !Password().empty()) ? 1 : -1;
  }
  return mIsOldAccountThisTime == 1;
}

void VTUserInfo::ClearUserNamePasswordInheritanceCode() {
  _userName.clear();
  _password.clear();
  _inheritanceCode.clear();
  _inheritanceCodeState = kStateNotLoaded;
  // Written directly, because SetUserName skips the preferences for an empty value.
  Prefs::SetString(PP_UserName, "");
  StoreCredential(kPasswordCredential, "");
  StoreCredential(kInheritanceCodeCredential, "");
  Prefs::SetInt(PP_InheritanceCodeState, kStateNotLoaded);
  Prefs::Save();
}

void VTUserInfo::Reset() {
  GameServerId = -1;
  AccountId = 0;
  GameUserId = 0;
  SetUserName("");
  SetPassword("");
}

// Touches memory only; the stored values load again on the next read.
void VTUserInfo::ResetForTests() {
  AccountId = 0;
  GameUserId = 0;
  GameRoleName.clear();
  GameRoleIcon = 0;
  GameServerId = -1;
  GameServerName.clear();
  GameServerHost.clear();
  GameServerPort = 0;
  _userName.clear();
  _password.clear();
  _sdkUserName.clear();
  _inheritanceCode.clear();
  _inheritanceCodeState = kStateNotLoaded;
  maxGuideId = 0;
  maxPlayerLevel = 0;
  maxDugeonMapId = 0;
  forceHasOldAccount = false;
  mIsOldAccountThisTime = 0;
}

}  // namespace vt::app
