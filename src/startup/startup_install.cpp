/*
 * Connects the start-up layer to the rest of the client through small adapter classes, each
 * implementing one interface and forwarding to the game manager, the SDK classes or the stored
 * user data. Install() registers them, sets the transport's session environment and adds two
 * response cases, while AttachPlatform() supplies an SDK entry backed by the platform. During
 * login the transport calls StartupSession, which stores the account and server data an answer
 * carries and passes the event on to the screens, the player manager or the monitor. Apart from
 * GameControlService, the adapters hold no objects and look their targets up at call time.
 */
#include "startup/startup_install.h"

#include "app/config/vt_const.h"
#include "app/config/vt_game_info.h"
#include "app/config/vt_user_info.h"
#include "app/events/event_param.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "app/platform/app_platform.h"
#include "app/services/app_services.h"
#include "core/logging/x_file_runtime_logger.h"
#include "core/prefs/vt_prefs.h"
#include "core/services/vt_services.h"
#include "engine/describe/component_registry.h"
#include "engine/platform/platform_services.h"
#include "net/net_services.h"
#include "net/response_case_registry.h"
#include "net/session_environment.h"
#include "protocol/message_ids.h"
#include "protocol/session/enter_game.h"
#include "protocol/session/hints.h"
#include "protocol/session/login.h"
#include "protocol/session/open_platform.h"
#include "resources/dialogs/dialog_mgr.h"
#include "resources/guide/guide_play_store_grade_view.h"
#include "resources/screens/scene_mgr.h"
#include "startup/boot/startup_steps.h"
#include "startup/lifecycle/game_mgr.h"
#include "startup/sdk/android_plugin_handler.h"
#include "startup/sdk/client_log_helper.h"
#include "startup/sdk/desktop_sdk.h"
#include "startup/sdk/pay_manager.h"
#include "startup/sdk/permission_dialogs.h"
#include "startup/sdk/sdk_info.h"
#include "startup/sdk/social_platform_mgr.h"
#include "startup/sdk/vt_firebase_support.h"
#include "startup/sdk/vt_game_sdk_monitor.h"
#include "startup/sdk/vt_game_sdk_plugin.h"
#include "startup/sdk/vt_permission_ctrl.h"
#include "startup/startup_services.h"
#include "startup/tables/play_setting.h"
#include "startup/tables/url_mgr.h"
#include "startup/update/update_dialog_view.h"
#include "startup/update/version_manager.h"
#include "state/player_mgr.h"
#include "state/state_services.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/framework/screens/resources_services.h"

namespace vt::startup {
namespace {

// The result is empty while no game manager is live, so each caller tests it before use.
Ref<GameMgr> Game() {
  return GameMgr::Live();
}

// Asks for the live game manager on every call instead of keeping a reference. The service can
// therefore be registered before the manager exists, and it follows a manager that is replaced
// later. Without one, the commands of ILifeCycle do nothing.
class LifeCycleService final : public ILifeCycle {
 public:
  void ConnectToLoginServer(const std::string& url, int32_t port) override {
    if (Ref<GameMgr> game = Game()) game->ConnectToLoginServer(url, port);
  }
  void OnPreload(Callback<void()> onFinish) override {
    if (Ref<GameMgr> game = Game()) game->OnPreload(std::move(onFinish));
  }
  void InstallNewVerApp(const std::string& path) override {
    if (Ref<GameMgr> game = Game()) game->InstallNewVerApp(path);
  }
  void RevertGame() override {
    if (Ref<GameMgr> game = Game()) game->RevertGame();
  }
  void Relogin(bool isLogined) override {
    if (Ref<GameMgr> game = Game()) game->Relogin(isLogined);
  }
  void ExitGame() override {
    if (Ref<GameMgr> game = Game()) game->ExitGame();
  }
  void ForceExitGame() override {
    if (Ref<GameMgr> game = Game()) game->ForceExitGame();
  }
  // Not an override: ILifeCycle has no back-key call. GameControlService reaches this method
  // through the concrete type.
  void ProcessBackKey() {
    // Without the game manager the screen stack handles the key itself.
    if (Ref<GameMgr> game = Game()) return game->ProcessBackKey();
    resources::SceneMgr::Instance()->ProcessBackKey();
  }
};

// `IGameControl` as its own service object, so each registered interface has one base.
class GameControlService final : public ui::IGameControl {
 public:
  explicit GameControlService(Ptr<LifeCycleService> life) : life_(std::move(life)) {}
  void ProcessBackKey() override { life_->ProcessBackKey(); }
  void ExitGame() override { life_->ExitGame(); }
  void ForceExitGame() override { life_->ForceExitGame(); }
  void Relogin(bool isLogin) override { life_->Relogin(isLogin); }

 private:
  // Shared with the registry, which holds the same object as ILifeCycle. The type has to stay
  // LifeCycleService, because ILifeCycle does not declare ProcessBackKey().
  Ptr<LifeCycleService> life_;
};

class SignInService final : public ISignIn {
 public:
  void Login(int32_t loginType) override { VTGameSdkPlugin::login(loginType); }
  void QuickLogin(Callback<void()> onFailure) override {
    VTGameSdkPlugin::qucikLogin(std::move(onFailure));
  }
  void Logout() override { VTGameSdkPlugin::logout(); }
  bool IsEnableFirebaseLogin() override { return VTFirebaseSupport::IsEnableFirebaseLogin(); }
  // The method crosses the interface as a plain number, so callers need not include the SDK's
  // enum. SetLoginMethod() casts it back, which ties the numbers documented in ISignIn to the
  // order of ELoginMethod; renumbering the enum would change what callers mean.
  int32_t LoginMethod() override { return static_cast<int32_t>(VTFirebaseSupport::Method()); }
  void SetLoginMethod(int32_t method) override {
    VTFirebaseSupport::SetMethod(static_cast<VTFirebaseSupport::ELoginMethod>(method));
  }
  void TryLogin(Callback<void(int32_t)> onLoad, Callback<void()> onSelf) override {
    VTFirebaseSupport::TryLogin(std::move(onLoad), std::move(onSelf));
  }
  void FastLogin() override { VTFirebaseSupport::FastLogin(); }
  void FirebaseLogout() override { VTFirebaseSupport::Logout(); }
  void SetLoginNamePassword(const std::string& userName, const std::string& password) override {
    VTGameSdkPlugin::SetLoginNamePassword(userName, password);
  }
};

class SdkServices final : public ISdkServices {
 public:
  bool IsVerifyingSoftware() override { return SDKInfo::IsVerifyingSoftware(); }
  bool IsRILKPublisher() override { return SDKInfo::IsRILKPublisher(); }
  int32_t Publisher() override { return SDKInfo::Instance()->mPublisher; }
  int32_t LoginType() override { return SDKInfo::Instance()->LoginType(); }
  bool UseSdkLogin() override { return SDKInfo::Instance()->UseSdkLogin(); }
  bool EnableLogout() override { return SDKInfo::Instance()->mEnableLogout; }
  std::string OpenUserId() override { return SDKInfo::Instance()->OpenUserId(); }
  std::string PackageName() override { return SDKInfo::Instance()->PackageName(); }
  std::string GetClientVersion() override { return SDKInfo::GetClientVersion(); }
  std::string GetSoftwareVersion() override { return SDKInfo::GetSoftwareVersion(); }
  std::string GetAgreementURL() override { return SDKInfo::GetAgreementURL(); }
  int32_t LoginBackgroundId() override { return SDKInfo::Instance()->LoginBackgroundId(); }
  int32_t LoadingBackgroundId() override { return SDKInfo::Instance()->LoadingBackgroundId(); }
  int32_t LogoId() override { return SDKInfo::Instance()->LogoId(); }
  // The caller gives only the event and its text. Publisher, server id and open user id are read
  // at the moment of sending, so a report sent after a server change carries the new server.
  void SendLog(int32_t opType, const std::string& extra) override {
    Ptr<SDKInfo> info = SDKInfo::Instance();
    ClientLogHelper::SendLog(opType, info->mPublisher, app::VTUserInfo::GameServerId,
                             info->OpenUserId(), extra);
  }
  void OpenWeb(const std::string& url) override { VTGameSdkPlugin::OpenWeb(url); }
  void ShareSocialPlatform(const std::string& title, const std::string& text,
                           const std::string& imagePath, const std::string& imageUrl,
                           const std::string& url) override {
    VTGameSdkPlugin::ShareSocialPlatform(title, text, imagePath, imageUrl, url);
  }
  void ShowToast(const std::string& text) override { VTGameSdkPlugin::ShowToast(text); }
  void ShowGame() override { VTGameSdkPlugin::showGame(); }
  void TryResetBootstrap() override { VTGameSdkPlugin::TryResetBootstrap(); }
  void LinkSocialPlatform(int32_t platformId) override {
    SocialPlatformMgr::Instance()->Link(platformId);
  }
  void InitMonitor() override { VTGameSdkMonitor::Instance()->Init(); }
  bool EnableRuntimeLog() override { return PlaySetting::EnableRuntimeLog(); }
  bool HasUserAuthorizedPermission() override {
    return VTPermissionCtrl::HasUserAuthorizedPermission();
  }
  void RequestUserAuthorizedPermission() override {
    VTPermissionCtrl::RequestUserAuthorizedPermission();
  }
  int32_t PermissionVersion() override { return VTPermissionCtrl::PermissionVersion(); }
  void SetPermissionVersion(int32_t version) override {
    VTPermissionCtrl::SetPermissionVersion(version);
  }
  std::string UserAgreementPrefsKey() override { return VTPermissionCtrl::UserAgreementPrefsKey(); }
};

// The narrower view of the same SDK information for the app layer, which also feeds it:
// InitWithNet() passes the network's text to the SDKInfo singleton that SdkServices reads, so both
// services work on one state.
class SdkInfoService final : public app::ISdkInfo {
 public:
  bool IsVerifyingSoftware() override { return SDKInfo::IsVerifyingSoftware(); }
  std::string ClientVersion() override { return SDKInfo::Instance()->ClientVersion(); }
  int32_t PublisherId() override { return SDKInfo::Instance()->mPublisher; }
  // Reads the stored field, whereas SdkServices asks the PackageName() method. A rule added to
  // that method does not reach the callers of this one.
  std::string PackageName() override { return SDKInfo::Instance()->mPackageName; }
  void InitWithNet(std::string_view sdkInfo) override { SDKInfo::Instance()->InitWithNet(sdkInfo); }
  void SetDisableChannelSDK(bool disable) override {
    VTGameSdkPlugin::SetDisableChannelSDK(disable);
  }
  std::optional<std::string> GetInstallPath() override { return VTGameSdkPlugin::getInstallPath(); }
};

class PlaySettingsService final : public app::IPlaySettings {
 public:
  bool IsOpenGuide() override { return PlaySetting::IsOpenGuide(); }
};

class ServerUrlsService final : public app::IServerUrls {
 public:
  Ptr<data::VTURLItem> Current() override { return URLMgr::Instance()->Current(); }
};

class PayService final : public ui::IPayService {
 public:
  bool IsOpenPay() override { return PayManager::IsOpenPay(); }
  void Recharge(int32_t amount, int32_t goodsId, int32_t shopId) override {
    PayManager::Instance()->Recharge(amount, goodsId, shopId);
  }
};

class PlatformPages final : public ui::IPlatformPages {
 public:
  // The plugin takes a std::string, and a string view does not convert to one implicitly, hence
  // the explicit copy.
  void OpenWeb(std::string_view url) override { VTGameSdkPlugin::OpenWeb(std::string(url)); }
  void EnterUI(std::string_view text) override { VTGameSdkPlugin::enterUI(text); }
};

class RewardMonitor final : public ui::ISdkMonitor {
 public:
  bool IsEnable() override { return VTGameSdkMonitor::Instance()->IsEnable(); }
  void OnReward(const Ptr<messages::VTQ_ResourceResponse>&) override {
    VTGameSdkMonitor::Instance()->OnReward(0, {});
  }
};

class SdkBridge final : public state::ISdkBridge {
 public:
  void EnterUI(int32_t uiType, const std::vector<std::string>& keys,
               const std::vector<Value>& values) override {
    // Filled in the order of `values`, so position i here still belongs to position i there. For
    // example, the values 5 and "abc" become the 64-bit number 5 and the text "abc".
    std::vector<VTGameSdkPlugin::UiValue> texts;
    for (const Value& value : values) {
      if (const auto* number = std::get_if<int32_t>(&value)) {
        // Widened because the plugin's value type holds 64-bit numbers.
        texts.emplace_back(static_cast<int64_t>(*number));
      } else {
        // Whatever is not an int32_t must be a string here. If Value gains another alternative,
        // std::get throws std::bad_variant_access for it, so this branch has to be extended along
        // with the type.
        texts.emplace_back(std::get<std::string>(value));
      }
    }
    VTGameSdkPlugin::enterUI(uiType, keys, texts);
  }
  void SetJobConfig(const std::string& config) override { VTGameSdkPlugin::setJobConfig(config); }
  std::optional<std::string> JobConfig() override {
    const Ptr<data::VTPublisherInfo>& publisher = app::VTGameInfo::PublisherExtraInfo();
    // Both a missing publisher record and a null text count as no configuration. A text that is
    // present but empty is still returned as a value, so callers can tell the two apart.
    if (!publisher || publisher->JobConfig().IsNull()) return std::nullopt;
    return publisher->JobConfig().Str();
  }
  int32_t JobLevel() override {
    const Ptr<data::VTPublisherInfo>& publisher = app::VTGameInfo::PublisherExtraInfo();
    // Without a publisher record the level is 0, the same answer as for a record that holds 0.
    return publisher ? publisher->JobLevel() : 0;
  }
  void SetLevel(int32_t level) override { VTGameSdkMonitor::Instance()->SetLevel(level); }
  void SetVipLevel(int32_t level) override { VTGameSdkMonitor::Instance()->SetVipLevel(level); }
  void SetPlayerName(const std::string& name) override {
    VTGameSdkMonitor::Instance()->SetPlayerName(name);
  }
  void SetGameServer(int32_t serverId) override {
    VTGameSdkMonitor::Instance()->SetGameServer(serverId);
  }
};

class PublisherInfo final : public ui::IPublisherInfo {
 public:
  int32_t PublisherId() override { return SDKInfo::Instance()->mPublisher; }
};

class GuideHost final : public state::IGuideHost {
 public:
  void GuideStateRevise(bool isRevise) override {
    if (Ref<GameMgr> game = Game()) game->GuideStateRevise(isRevise);
  }
};

// The store's review page of the store invitation, through the SDK.
class StoreReview final : public resources::IStoreReview {
 public:
  void GoPlayStoreReview() override { VTGameSdkPlugin::GoPlayStoreReview(); }
};

// The start-up entry's steps that belong to the SDK and the play switches.
class StartupSteps final : public startup::IStartupSteps {
 public:
  static constexpr const char* kEngineVersionKey = "PP_ENGINE_VERSION";

  // Records the build the client runs as, when it changed since the last run.
  void FixBugs() override {
    namespace Prefs = core::VTUtility::Prefs;
    // On a first run the stored text falls back to the empty string, which differs from a
    // filled-in version, so the version is written. Later starts of the same build return here and
    // leave the preferences untouched.
    if (Prefs::GetString(kEngineVersionKey, "") == app::VTBaseVersion::ClientVersion) return;
    Prefs::SetString(kEngineVersionKey, app::VTBaseVersion::ClientVersion);
  }
  // Tells the SDK's code-update bootstrap that the client has started, and the tracking that
  // the application opened.
  void Bootstrap() override {
    VTGameSdkPlugin::TryResetBootstrap();
    VTGameSdkMonitor::Instance()->OpenApplication();
  }
  void SetEnableRuntimeLog(bool on) override { PlaySetting::SetEnableRuntimeLog(on); }
  void InitSdkInfo(std::string_view json) override { SDKInfo::Instance()->Init(json); }
  void RegisterRuntimeLogger() override { core::XFileRuntimeLogger::Register(); }
  void OnSdkMonitorSetup() override { VTGameSdkMonitor::Instance()->OnSetup(); }
};

class CorruptDataRecovery final : public net::ICorruptDataRecovery {
 public:
  void ResendLoginRequest() override { GameMgr::ResendLoginRequest(); }
};

// The kind of server warning shown as a bubble notice.
constexpr int8_t kBubbleWarning = 100;

// Client event logs of the road into the game.
constexpr int kGameServerLog = 91;
constexpr int kEnterGameLog = 92;
constexpr int kEntryDoneLog = 93;

// The transport's session: the login identity from the SDK information, the event log, the
// entry's steps for the life cycle, and the login screens' answers handed on to them.
class StartupSession final : public net::ISessionEnvironment {
 public:
  // Gathers the login identity afresh on each call, so a retry after the account, the inheritance
  // code or the sign-in variant has changed sends the current values.
  net::ClientIdentity Identity() override {
    Ptr<SDKInfo> info = SDKInfo::Instance();
    net::ClientIdentity identity;
    identity.publisher = info->mPublisher;
    identity.clientType = info->mClientType;
    identity.clientVersion = info->ClientVersion();
    // Two versions travel side by side: clientVersion is the SDK information's own, while this
    // text also names the script, configuration and bundle versions.
    identity.versionText = SDKInfo::GetClientVersion();
    identity.packageName = info->PackageName();
    // The request type must come from the side that runs the sign-in: the Firebase variant while
    // it is enabled, otherwise the SDK information.
    identity.loginReqType = VTFirebaseSupport::IsEnableFirebaseLogin()
                                ? VTFirebaseSupport::GetLoginReqType()
                                : info->GetLoginReqType();
    identity.storedUserName = app::VTUserInfo::UserName();
    // Assigned only when a code is stored, so without one the field keeps the state it was created
    // with instead of receiving an empty text.
    if (!app::VTUserInfo::InheritanceCode().empty()) {
      identity.inheritanceCode = app::VTUserInfo::InheritanceCode();
    }
    return identity;
  }
  void SendClientLog(int opType, const std::string& text) override {
    Ptr<SDKInfo> info = SDKInfo::Instance();
    ClientLogHelper::SendLog(opType, info->mPublisher, app::VTUserInfo::GameServerId,
                             info->OpenUserId(), text);
  }
  // Keeps the choice before any game server has answered. Client logs use this id from here on,
  // and OnGameServer() replaces it only when its answer names a server.
  void OnServerChosen(int32_t serverId) override { app::VTUserInfo::GameServerId = serverId; }
  void OnServer(const Ptr<messages::ServerResponse>& message) override {
    if (auto screens = Screens()) screens->OnServer(message);
  }
  void OnServerList(const Ptr<messages::ServerListResponse>& message) override {
    if (auto screens = Screens()) screens->OnServerList(message);
  }
  // Stores the account first and calls the screens last, so that a screen reading the user data
  // already sees the new values. The result tells the transport whether the login goes on; false
  // stops it.
  bool OnAccount(const Ptr<messages::AccountResponse>& message) override {
    // A field that the server did not send leaves the stored code alone. The null test is needed
    // as well, since a field can be marked as set and still hold no text.
    if (message->__isset.inheritanceCode && !message->InheritanceCode().IsNull()) {
      app::VTUserInfo::SetInheritanceCode(message->InheritanceCode().Str());
    }
    if (message->__isset.inheritanceCodeState) {
      app::VTUserInfo::SetInheritanceCodeState(message->InheritanceCodeState());
    }
    // When the server has just created an inheritance code, the name and password of the answer
    // are not stored, and only the code and its state are kept.
    if (!message->Is_create_inheritanceCode()) {
      const std::string userName = message->UserName().IsNull() ? "" : message->UserName().Str();
      const std::string password = message->Password().IsNull() ? "" : message->Password().Str();
      if (VTFirebaseSupport::IsEnableFirebaseLogin()) {
        // The variant receives both texts as they came, with a null turned into an empty string.
        VTFirebaseSupport::SetUserNamePassword(userName, password);
      } else {
        // Here an empty text never overwrites a stored one: an answer with the name "abc" and no
        // password changes the name and keeps the old password.
        if (!userName.empty()) app::VTUserInfo::SetUserName(userName);
        if (!password.empty()) app::VTUserInfo::SetPassword(password);
      }
    }
    auto screens = Screens();
    if (screens) return screens->OnAccount(message);
    // With no login screens registered, the login continues unless the answer created an
    // inheritance code, which needs a screen to show it.
    return !message->Is_create_inheritanceCode();
  }
  void OnLoggedIn(bool hadOldAccount) override {
    // The screens read the client's copy of the flag (delete account asks for a signed-in
    // player).
    app::VTGameInfo::IsLogined = true;
    state::PlayerMgr::Instance()->OnLoggedIn(hadOldAccount);
    // An account that was not there before counts as a registration. It is reported ahead of the
    // login, so a new player produces both events and a returning one only the login.
    if (!hadOldAccount) VTGameSdkMonitor::Instance()->OnAccountRegister();
    VTGameSdkMonitor::Instance()->OnAccountLogin();
  }
  bool HasOldAccount() override { return app::VTUserInfo::HasOldAccount(); }
  void OnLoginWithoutServer() override {
    if (auto screens = Screens()) screens->OnLoginWithoutServer();
  }
  void OnGameServer(const Ptr<messages::LoginResponse>& message) override {
    // Sent before the answer's id is stored, so this report carries the server id known up to now.
    SendClientLog(kGameServerLog, "");
    app::VTUserInfo::GameServerHost = message->Remote_host().Str();
    app::VTUserInfo::GameServerPort = message->Remote_port();
    // An id of 0 means the answer names no server, and the one kept by OnServerChosen() stays.
    // With 7 chosen, an answer of 0 leaves 7 and an answer of 9 makes it 9.
    if (message->ServerId() != 0) app::VTUserInfo::GameServerId = message->ServerId();
    if (!message->Server_name().IsNull()) {
      app::VTUserInfo::GameServerName = message->Server_name().Str();
    }
    // The pair marks the stage between the two servers: the entry is under way but not complete.
    // OnEnterGame() later sets IsConnectedToGameServer, a third flag.
    app::VTGameInfo::IsEnteringGameServer = true;
    app::VTGameInfo::IsEnterGameServer = false;
    // Takes the stored id and not the message's, so an answer of 0 still reports the chosen
    // server. It therefore has to follow the assignment above, and it precedes OnTrackServer() so
    // that the event finds its server set.
    VTGameSdkMonitor::Instance()->SetGameServer(app::VTUserInfo::GameServerId);
    VTGameSdkMonitor::Instance()->OnTrackServer();
  }
  void OnEnterGame(const Ptr<messages::VTQ_EnterGameResponse>& message) override {
    app::VTGameInfo::IsConnectedToGameServer = true;
    SendClientLog(kEnterGameLog, "");
    // Becomes true only when the Firebase variant is enabled; with the plain sign-in it is false
    // even though the player is in the game.
    VTFirebaseSupport::IsInGame = VTFirebaseSupport::IsEnableFirebaseLogin();
    // The guide engine is an optional service. When none is registered the guide id is skipped,
    // and the rest of the entry runs as usual.
    if (auto guide = core::VTServices::Find<state::IGuideEngine>()) {
      guide->SetLatestGuidId(message->Opration_id());
    }
    state::PlayerMgr::Instance()->OnEnterGame(message);
    VTGameSdkMonitor::Instance()->OnEnterGameServ();
  }
  void OnGameLoading() override {
    if (Ref<GameMgr> game = Game()) game->InToGameServer();
  }
  void OnEntryDone() override {
    SendClientLog(kEntryDoneLog, "");
    if (Ref<GameMgr> game = Game()) game->InitGuide();
    // Stands apart from the game manager test, so the social platforms are set up even when no
    // manager is live. The publisher's switch alone decides.
    if (app::VTGameInfo::EnableSocialPlatform()) SocialPlatformMgr::Instance()->Init();
  }
  void OnVersionConfigCheck() override {
    if (Ref<GameMgr> game = Game()) game->UpdateVersionConfig();
  }

 private:
  // Looked up for each event, since screens may register or leave between two answers. An empty
  // result means nobody is listening, and each caller tests for it.
  static Ptr<ILoginScreenFlow> Screens() { return core::VTServices::Find<ILoginScreenFlow>(); }
};

// Fills in the built-in folder for every desktop SDK made here, so callers pass only the platform
// parts they have. Install() passes none, AttachPlatform() four.
std::shared_ptr<DesktopSdk> MakeDesktopSdk(DesktopSdk::Parts parts) {
  parts.builtinFolder = app::AppPlatform::Parts().streamingAssetsPath;
  return std::make_shared<DesktopSdk>(std::move(parts));
}

// Whether the downloaded tables hold a version name, as the guide asks for its second tables.
class TableVersions final : public ui::ITableVersions {
 public:
  bool HasTable(const std::string& versionName) override {
    // HasInstance() is tested first, so a question asked before the version manager exists gets
    // false and never reaches Instance().
    return VersionManager::HasInstance() && VersionManager::Instance()->GetItem(versionName);
  }
};

}  // namespace

void StartupInstall::Install() {
  core::VTServices& services = *core::VTServices::Instance();
  // One object stands behind both ILifeCycle and IGameControl, so the two interfaces reach the
  // game by the same path.
  auto life = MakePtr<LifeCycleService>();
  services.Register<ILifeCycle>(life);
  services.Register<ui::IGameControl>(MakePtr<GameControlService>(life));
  services.Register<ISignIn>(MakePtr<SignInService>());
  services.Register<ISdkServices>(MakePtr<SdkServices>());
  services.Register<app::ISdkInfo>(MakePtr<SdkInfoService>());
  services.Register<app::IPlaySettings>(MakePtr<PlaySettingsService>());
  services.Register<app::IServerUrls>(MakePtr<ServerUrlsService>());
  services.Register<ui::IPayService>(MakePtr<PayService>());
  services.Register<ui::IPlatformPages>(MakePtr<PlatformPages>());
  services.Register<ui::ITableVersions>(MakePtr<TableVersions>());
  services.Register<ui::ISdkMonitor>(MakePtr<RewardMonitor>());
  services.Register<state::ISdkBridge>(MakePtr<SdkBridge>());
  services.Register<ui::IPublisherInfo>(MakePtr<PublisherInfo>());
  services.Register<state::IGuideHost>(MakePtr<GuideHost>());
  services.Register<resources::IStoreReview>(MakePtr<StoreReview>());
  // A host that brings steps of its own keeps them.
  if (!services.GetService<startup::IStartupSteps>()) {
    services.Register<startup::IStartupSteps>(MakePtr<StartupSteps>());
  }
  net::SessionEnvironment::Set(MakePtr<StartupSession>());
  net::NetServices::SetCorruptDataRecovery(MakePtr<CorruptDataRecovery>());
  // A fallback only: an entry that is already set, for instance by an earlier AttachPlatform(),
  // stays. The empty parts leave the desktop SDK without browser, system, permissions and
  // lifecycle.
  if (!VTGameSdkPlugin::HasEntry()) VTGameSdkPlugin::SetEntry(MakeDesktopSdk({}));
  // The server's warnings, a refused sign-in among them: bubble notices go to the bubble, every
  // other kind to the dialog queue, which shows it as a message box (or a notice).
  net::ResponseCaseRegistry::Instance()->Install(
      static_cast<int16_t>(messages::ResponseId::Warning), [](const net::ResponseWrapperPtr& rw) {
        auto warning = rw->As<messages::WarningResponse>();
        if (warning->Type() == kBubbleWarning) {
          app::GameEventManager::Instance()->Dispatch(app::GameEventConst::NOTICE_BUBBLE,
                                                      app::MakeInput(warning));
          // Without this return a bubble notice would also enter the dialog queue and be shown
          // twice.
          return;
        }
        resources::DialogMgr::Instance()->Response(warning);
      });
  net::ResponseCaseRegistry::Instance()->Install(
      static_cast<int16_t>(messages::ResponseId::OpenPlatform),
      [](const net::ResponseWrapperPtr& rw) {
        SocialPlatformMgr::Instance()->Update(rw->As<messages::VTQ_OpenPlatformResponse>());
      });
}

void StartupInstall::InstallComponents(engine::ComponentRegistry& registry) {
  registry.Register<GameMgr>([](engine::ComponentDescriber<GameMgr>& d) {
    // The quoted names are what templates use to fill the members, so renaming a member is
    // harmless while changing a string breaks the templates that name it.
    d.Field("uiRoot", &GameMgr::uiRoot).Field("uiCacheRoot", &GameMgr::uiCacheRoot);
  });
  DescribePermissionDialogs(registry);
  registry.Register<startup::UpdateDialogView>(
      resources::DescribeDialog<startup::UpdateDialogView>);
}

// Unlike Install(), this replaces whatever SDK entry is set, so it has an effect both before and
// after that call.
void StartupInstall::AttachPlatform(engine::PlatformServices& platform) {
  DesktopSdk::Parts parts;
  // The parts are addresses of objects the platform owns. The platform must therefore outlive the
  // SDK entry built from them.
  parts.browser = &platform.GetBrowser();
  parts.system = &platform.System();
  parts.permissions = &platform.Permissions();
  parts.lifecycle = &platform.Lifecycle();
  VTGameSdkPlugin::SetEntry(MakeDesktopSdk(parts));
  AndroidPluginHandler::SetPlatform(&platform.System());
  // From here on permission checks ask the platform. Before this call every permission counts as
  // granted, and HasUserAuthorizedPermission() answers true.
  VTPermissionCtrl::SetPlatform(&platform.Permissions());
}

void StartupInstall::Uninstall() {
  net::ResponseCaseRegistry::Instance()->Remove(
      static_cast<int16_t>(messages::ResponseId::OpenPlatform));
  // The transport holds the session and the recovery object in static slots, so null is set
  // explicitly to end their use.
  net::SessionEnvironment::Set(nullptr);
  net::NetServices::SetCorruptDataRecovery(nullptr);
  VTGameSdkPlugin::Reset();
  // Both receivers were given plain pointers in AttachPlatform(). They are cleared here so that
  // neither keeps an address into the platform once its owner destroys it.
  AndroidPluginHandler::SetPlatform(nullptr);
  VTPermissionCtrl::SetPlatform(nullptr);
}

}  // namespace vt::startup
