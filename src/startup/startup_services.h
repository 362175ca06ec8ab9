#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/callback.h"
#include "base/ptr.h"
#include "core/services/i_service.h"
#include "core/services/vt_services.h"

namespace vt::messages {
class AccountResponse;
class RpgFightResponse;
class ServerListResponse;
class ServerResponse;
}  // namespace vt::messages

// What the start-up and login screens ask of the game's life cycle and of the platform SDK's
// services, and what those services ask of the screens. The life cycle and the SDK services fill
// the first three in `StartupInstall::Install()`; the screens fill nothing but implement the two
// small screen interfaces at the end, which the life cycle and the SDK callbacks look for on the
// open screens. Each service is found through `core::VTServices`; with nothing installed a query
// answers its default and a command does nothing.
namespace vt::startup {

// The game's life cycle: the road from the first screen to the login server, and the ways out.
class ILifeCycle : public core::IService {
 public:
  // Connects the socket to the login server: with an empty `url`, to the login addresses of the
  // server address record in use; otherwise to `url`:`port` alone.
  virtual void ConnectToLoginServer(const std::string& url, int32_t port) = 0;
  // The update is done: screen orientation, pools, network settings and the preloads before
  // login; `onFinish` is called once, also after a failed preload.
  virtual void OnPreload(Callback<void()> onFinish) = 0;
  // Asks the player, then installs the downloaded application package at `path`.
  virtual void InstallNewVerApp(const std::string& path) = 0;
  // Wipes the downloads and the preferences except the account, and reloads.
  virtual void RevertGame() = 0;
  // Back to the login screen.
  virtual void Relogin(bool isLogined) = 0;
  // Tells the server and quits.
  virtual void ExitGame() = 0;
  virtual void ForceExitGame() = 0;
};

// Sign-in through the platform SDK and the account's stored login method.
class ISignIn : public core::IService {
 public:
  // Login type values of the SDK vocabulary.
  static constexpr int32_t kLoginSelf = 1;
  static constexpr int32_t kLoginSdk = 3;
  static constexpr int32_t kLoginRilkRefresh = 9;
  static constexpr int32_t kLoginUseSelf = 800;
  static constexpr int32_t kLoginDeleteSdkUser = 999;
  // What `TryLogin` hands to `onLoad` when the login screen should sign in by itself.
  static constexpr int32_t kAutoLogin = 142;

  // The SDK's sign-in page; the answer comes as an SDK callback.
  virtual void Login(int32_t loginType) = 0;
  // The SDK's quick token sign-in; `onFailure` runs when the SDK reports that it failed.
  virtual void QuickLogin(Callback<void()> onFailure) = 0;
  virtual void Logout() = 0;
  // Whether the account's own sign-in may be replaced by the SDK's account sign-in variant.
  virtual bool IsEnableFirebaseLogin() = 0;
  // The stored login method: 0 not chosen, 1 the SDK's account, 2 the game's own account.
  virtual int32_t LoginMethod() = 0;
  virtual void SetLoginMethod(int32_t method) = 0;
  // Automatic sign-in by the stored method: `onLoad` with `kAutoLogin` to sign in with the
  // stored account, `onSelf` to show the own-account form.
  virtual void TryLogin(Callback<void(int32_t)> onLoad, Callback<void()> onSelf) = 0;
  // Quick sign-in by the stored method.
  virtual void FastLogin() = 0;
  // The variant's logout: the session id is dropped and, for the SDK's account, the SDK signs
  // out.
  virtual void FirebaseLogout() {}
  // Hands the own account's name and password to the SDK's page (no log keeps them).
  virtual void SetLoginNamePassword(const std::string& userName, const std::string& password) = 0;
};

// The SDK's facts, pages and reports that the screens show or send.
class ISdkServices : public core::IService {
 public:
  // Whether this build is the one under store review.
  virtual bool IsVerifyingSoftware() = 0;
  virtual bool IsRILKPublisher() = 0;
  virtual int32_t Publisher() = 0;
  // The login type the SDK information asks for (1 under store review).
  virtual int32_t LoginType() = 0;
  virtual bool UseSdkLogin() = 0;
  virtual bool EnableLogout() = 0;
  virtual std::string OpenUserId() = 0;
  virtual std::string PackageName() = 0;
  // "V{client}_S{script}_C{configuration}_R{bundles}".
  virtual std::string GetClientVersion() = 0;
  // The software registration text to show; empty when there is none.
  virtual std::string GetSoftwareVersion() = 0;
  // The user agreement's address; empty when there is none.
  virtual std::string GetAgreementURL() = 0;
  // Resource ids of the login background, the loading background and the logo.
  virtual int32_t LoginBackgroundId() = 0;
  virtual int32_t LoadingBackgroundId() = 0;
  virtual int32_t LogoId() = 0;

  // A signed client event report; `extra` empty for the device text.
  virtual void SendLog(int32_t opType, const std::string& extra) = 0;
  // The system browser, after the address's placeholders are filled.
  virtual void OpenWeb(const std::string& url) = 0;
  virtual void ShareSocialPlatform(const std::string& title, const std::string& text,
                                   const std::string& imagePath, const std::string& imageUrl,
                                   const std::string& url) = 0;
  virtual void ShowToast(const std::string& text) = 0;
  virtual void ShowGame() = 0;
  virtual void TryResetBootstrap() = 0;
  // The player came back from a social platform's page.
  virtual void LinkSocialPlatform(int32_t platformId) = 0;
  // Reads the tracking switches early.
  virtual void InitMonitor() = 0;
  // Whether the runtime log was asked for on the command line.
  virtual bool EnableRuntimeLog() = 0;

  // Permissions and the user agreement.
  virtual bool HasUserAuthorizedPermission() = 0;
  virtual void RequestUserAuthorizedPermission() = 0;
  // 1: the login screen opens the user-agreement dialog.
  virtual int32_t PermissionVersion() = 0;
  virtual void SetPermissionVersion(int32_t version) = 0;
  // The preferences key under which the current agreement's acceptance is kept (1 accepted).
  virtual std::string UserAgreementPrefsKey() = 0;
};

// The login screens' side of the transport's session: the life cycle installs the transport's
// session environment, stores what the answers carry for the account (names, password,
// inheritance code, game server) and hands these on to the screens that register this.
class ILoginScreenFlow : public core::IService {
 public:
  virtual void OnServer(const Ptr<messages::ServerResponse>& message) = 0;
  virtual void OnServerList(const Ptr<messages::ServerListResponse>& message) = 0;
  // The account answer, once the account is stored: the inheritance code screen when the server
  // made a code (false: the login goes no further), or a step back from the password-change or
  // registration page.
  virtual bool OnAccount(const Ptr<messages::AccountResponse>& message) = 0;
  // A login answer without a game server.
  virtual void OnLoginWithoutServer() = 0;
};

// What guide steps ask of the battle and the challenge modes, which lie above the start-up: the
// battle clock, the battle's guide mode and the idle-hunting dungeon. Filled by those features.
class IGuideBattleHooks : public core::IService {
 public:
  virtual void FreezeBattleClock(bool frozen) = 0;
  // Ends the guide mode of the battle on the field, when one is loaded.
  virtual void ExitBattleGuide() = 0;
  // Tells the idle-hunting controller that its current dungeon is entered.
  virtual void EnterIdleDungeon() = 0;
  // The battle field's exit on the way back to login, when one is loaded.
  virtual void ExitBattle() = 0;
  // Loads and keeps what the first fight shows, then `onFinish` (also when nothing loads).
  virtual void CacheFightResources(const Ptr<messages::RpgFightResponse>& fight,
                                   Callback<void()> onFinish) = 0;
};

// What the features above the start-up put back on the way to the login screen, after every
// singleton has been reset and every screen destroyed (the chat's channel choice, for one).
class IReturnToLogin : public core::IService {
 public:
  virtual void OnReturnToLogin() = 0;
};

// Implemented by the agreement screen: the screen opened once the player accepts.
class IAgreementScreen {
 public:
  virtual ~IAgreementScreen() = default;
  virtual void SetNextSceneId(int32_t sceneId) = 0;
};

// Implemented by the login screen: switches to the own-account form.
class ISelfLoginForm {
 public:
  virtual ~ISelfLoginForm() = default;
  virtual void UseSelfLogin() = 0;
};

// A memory report of the SDK or the device, sent on `ui::VTSimpleEvent` under
// `kDeviceMonitorEvent`; 0 where the report has no value.
struct VTDeviceMonitorInfo {
  int64_t max = 0;
  int64_t used = 0;
};
inline constexpr int kDeviceMonitorEvent = 10001;

template <class I>
Ptr<I> FindStartupService() {
  return core::VTServices::Find<I>();
}

}  // namespace vt::startup
