#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/callback.h"
#include "base/ptr.h"
#include "core/services/i_service.h"
#include "core/services/vt_services.h"

namespace vt::startup {

// The sign-in kinds of the publisher SDK that the login screen and its pages use.
enum LoginType : int32_t {
  LoginType_Self = 1,
  LoginType_QuickSdk = 2,
  LoginType_Sdk = 3,
  LoginType_DoubleSdk = 4,
  LoginType_Lumo = 5,
  LoginType_LQ = 6,
  LoginType_SelfFirst = 7,
  LoginType_RILK_Refresh = 9,
  LoginType_QuenbyOpenId = 10,
  LoginType_UseSelf = 800,
  LoginType_Logout = 997,
  LoginType_QuickTokenLogin = 998,
  LoginType_DeleteSDKUser = 999,
};

// What the start-up and login screens ask of the SDK services, the sign-in and the life cycle
// (startup_services.h), in one place. `StartupHost()` answers one registered in `core::VTServices`
// (tests register their own), else one that forwards to those three services; where a service is
// missing a query answers the default below (the game's own accounts, publisher 0, no logo) and a
// command does nothing.
class IStartupHost : public core::IService {
 public:
  // The publisher's sign-in kind; 1 while the build is the one under store review.
  virtual int32_t LoginType() { return LoginType_Self; }
  virtual int32_t Publisher() { return 0; }
  // A publisher of the RILK channels (publisher id modulo 100 is 5).
  virtual bool IsRILKPublisher() { return Publisher() % 100 == 5; }
  virtual bool IsVerifyingSoftware() { return false; }
  virtual int32_t LogoId() { return 0; }
  virtual int32_t LoginBackgroundId() { return 0; }
  // "V{0}_S{1}_C{2}_R{3}": application, script, configuration and asset versions.
  virtual std::string ClientVersionText() { return {}; }
  virtual std::string SoftwareVersionText() { return {}; }
  // The address of the user agreement the SDK information names; empty when none.
  virtual std::string AgreementUrl() { return {}; }
  // Whether the publisher's SDK logs out by itself.
  virtual bool EnableLogout() { return false; }

  // The sign-in variant with the SDK's own accounts: whether the publisher offers it, the method
  // the player last chose (0 none, 1 the SDK's account, 2 the game's own account), its automatic
  // sign-in (`onLoad` with a page to show, `onSelf` for the own-account pages) and its logout.
  virtual bool IsEnableFirebaseLogin() { return false; }
  virtual int32_t LoginMethod() { return 0; }
  virtual void SetLoginMethod(int32_t method) {}
  virtual void TryLogin(Callback<void(int32_t)> onLoad, Callback<void()> onSelf) {
    if (onSelf) onSelf();
  }
  virtual void FirebaseLogout() {}

  // The SDK's sign-in of kind `loginType`; its answer comes back as an SDK message.
  virtual void SdkLogin(int32_t loginType) {}
  virtual void SdkLogout() {}
  // The SDK's quick sign-in; `onFailed` runs when there is none.
  virtual void QuickLogin(Callback<void()> onFailed) {
    if (onFailed) onFailed();
  }
  virtual void ShowGame() {}
  // Connects to the login server through the login addresses of the current address record.
  virtual void ConnectToLoginServer() {}
  // A client event log entry with the publisher, the game server and the open id.
  virtual void SendClientLog(int32_t eventId) {}
  // Preloading after the update: pools, network settings, preloaded assets; `onFinish` after.
  virtual void OnPreload(Callback<void()> onFinish) {
    if (onFinish) onFinish();
  }
  // Deletes the downloaded files and the preferences but the account, and restarts the client.
  virtual void RevertGame() {}
  // Restarts the client in place (a language change).
  virtual void ReloadGame() {}
};

// The host, or one that answers the defaults when none is installed.
Ptr<IStartupHost> StartupHost();

}  // namespace vt::startup
