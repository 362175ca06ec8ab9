/*
 * Connects the start-up screens with the services around them. Screens ask StartupHost for facts
 * and commands, and the forwarding host passes these to the SDK, sign-in and life cycle services
 * or falls back to a default. In the other direction, InstallScreenServices registers small
 * objects through which the session, the update and the server warnings reach the screens that are
 * open at that moment. InstallScreens has the screens describe their types to the engine's
 * registry.
 */
#include "startup/screens/startup_screens_install.h"

#include "app/config/const_dict.h"
#include "app/config/vt_user_info.h"
#include "engine/describe/component_registry.h"
#include "protocol/session/login.h"
#include "resources/dialogs/dialog_mgr.h"
#include "resources/screens/scene_mgr.h"
#include "startup/boot/vt_main.h"
#include "startup/screens/agreement_view.h"
#include "startup/screens/device_info.h"
#include "startup/screens/in_app_web_scene.h"
#include "startup/screens/inheritance_code_viewer.h"
#include "startup/screens/korvane_gift_view.h"
#include "startup/screens/language_helper.h"
#include "startup/screens/login_background.h"
#include "startup/screens/login_component.h"
#include "startup/screens/login_core_ui.h"
#include "startup/screens/login_helper.h"
#include "startup/screens/new_player_info_view.h"
#include "startup/screens/self_closing_trial_screen.h"
#include "startup/screens/share_general_view.h"
#include "startup/screens/startup_screen_services.h"
#include "startup/screens/sync_viewer.h"
#include "startup/screens/system_setting_view.h"
#include "startup/screens/system_social_view.h"
#include "startup/screens/vt_game_sdk_callback.h"
#include "startup/screens/vt_memory_monitor.h"
#include "startup/screens/vt_runtime_tracker.h"
#include "startup/startup_services.h"
#include "startup/update/i_update_questions.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/framework/screens/resources_services.h"

namespace vt::startup {
namespace {

// The screens' facts and commands over the SDK services, the sign-in and the life cycle.
class ForwardingStartupHost final : public IStartupHost {
 public:
  // The three services are looked up once, here, and any of them may be null, so the methods test
  // before they forward. A service registered later is seen by the next host that StartupHost
  // makes, not by this one.
  ForwardingStartupHost()
      : sdk_(FindStartupService<ISdkServices>()),
        signIn_(FindStartupService<ISignIn>()),
        life_(FindStartupService<ILifeCycle>()) {}

  int32_t LoginType() override { return sdk_ ? sdk_->LoginType() : LoginType_Self; }
  int32_t Publisher() override { return sdk_ ? sdk_->Publisher() : 0; }
  // Leaves the test to the SDK services instead of the base's modulo. Without them the answer
  // agrees with the base for publisher 0: 0 % 100 is 0, not 5.
  bool IsRILKPublisher() override { return sdk_ ? sdk_->IsRILKPublisher() : false; }
  bool IsVerifyingSoftware() override { return sdk_ && sdk_->IsVerifyingSoftware(); }
  int32_t LogoId() override { return sdk_ ? sdk_->LogoId() : 0; }
  int32_t LoginBackgroundId() override { return sdk_ ? sdk_->LoginBackgroundId() : 0; }
  std::string ClientVersionText() override { return sdk_ ? sdk_->GetClientVersion() : ""; }
  std::string SoftwareVersionText() override { return sdk_ ? sdk_->GetSoftwareVersion() : ""; }
  std::string AgreementUrl() override { return sdk_ ? sdk_->GetAgreementURL() : ""; }
  bool EnableLogout() override { return sdk_ && sdk_->EnableLogout(); }
  void SdkLogin(int32_t loginType) override {
    if (signIn_) signIn_->Login(loginType);
  }
  void SdkLogout() override {
    if (signIn_) signIn_->Logout();
  }
  bool IsEnableFirebaseLogin() override { return signIn_ && signIn_->IsEnableFirebaseLogin(); }
  int32_t LoginMethod() override { return signIn_ ? signIn_->LoginMethod() : 0; }
  void SetLoginMethod(int32_t method) override {
    if (signIn_) signIn_->SetLoginMethod(method);
  }
  // Only one path takes the callbacks: the sign-in service gets both, or, without it, onSelf runs
  // at once and onLoad is dropped, so that the caller can still go on to the own-account pages.
  void TryLogin(Callback<void(int32_t)> onLoad, Callback<void()> onSelf) override {
    if (signIn_) return signIn_->TryLogin(std::move(onLoad), std::move(onSelf));
    if (onSelf) onSelf();
  }
  void FirebaseLogout() override {
    if (signIn_) signIn_->FirebaseLogout();
  }
  void QuickLogin(Callback<void()> onFailed) override {
    if (signIn_) return signIn_->QuickLogin(std::move(onFailed));
    if (onFailed) onFailed();
  }
  void ShowGame() override {
    if (sdk_) sdk_->ShowGame();
  }
  void ConnectToLoginServer() override {
    if (life_) life_->ConnectToLoginServer(std::string(), 0);
  }
  void SendClientLog(int32_t eventId) override {
    if (sdk_) sdk_->SendLog(eventId, std::string());
  }
  // Without a life cycle onFinish still has to run, since SyncViewer's way from the preload to the
  // login screen continues from it.
  void OnPreload(Callback<void()> onFinish) override {
    if (life_) return life_->OnPreload(std::move(onFinish));
    if (onFinish) onFinish();
  }
  void RevertGame() override {
    if (life_) life_->RevertGame();
  }

 private:
  Ptr<ISdkServices> sdk_;
  Ptr<ISignIn> signIn_;
  Ptr<ILifeCycle> life_;
};

// The login server's answers, as the life cycle's session environment hands them on.
class LoginScreenFlow final : public ILoginScreenFlow {
 public:
  // The response is stored before OnLogined runs, which takes no argument and so has to find it on
  // the screen. With no login screen open the message is dropped.
  void OnServer(const Ptr<messages::ServerResponse>& message) override {
    Ref<LoginCoreUI> screen = LoginCoreUI::Current();
    if (!screen) return;
    screen->SetSResponse(message);
    screen->OnLogined();
  }
  // A response type counts only when the message carries one: unset or 0 passes, a set 3 ends
  // here. The list then goes to the server list page alone; with another page showing it is
  // dropped.
  void OnServerList(const Ptr<messages::ServerListResponse>& message) override {
    Ref<LoginCoreUI> screen = LoginCoreUI::Current();
    if (!screen || !message) return;
    if (message->__isset.respType && message->RespType() != 0) return;
    if (auto page = RefCast<ServerListViewer>(screen->currentComp)) page->SetResponse(message);
  }
  // Answers false for a null message and for one that creates an inheritance code, which opens the
  // code's scene and leaves the current page alone. Any other message answers true, even with no
  // login screen open; if the password or registration page is showing, it goes back first.
  bool OnAccount(const Ptr<messages::AccountResponse>& message) override {
    if (!message) return false;
    if (message->__isset.is_create_inheritanceCode && message->Is_create_inheritanceCode()) {
      if (auto screens = ui::Service<ui::IScreenManager>()) {
        screens->LoadAsync(InheritanceCodeViewer::kShowScene, nullptr);
      }
      return false;
    }
    Ref<LoginCoreUI> screen = LoginCoreUI::Current();
    if (screen && screen->currentComp) {
      if (auto page = RefCast<ModifyPasswordScript>(screen->currentComp)) {
        page->OnBackView();
      } else if (auto page = RefCast<RegristrationScript>(screen->currentComp)) {
        page->OnBackView();
      }
    }
    return true;
  }
  void OnLoginWithoutServer() override { DeviceInfo::GetDeviceInfo(); }
};

// The questions of the version update, as dialogs over the sync screen.
class UpdateQuestions final : public IUpdateQuestions {
 public:
  // The callbacks are copied into the dialog's handler because the answer can come after this call
  // has returned. An empty callback is skipped.
  void AskRetry(const std::string& text, Callback<void()> onRetry,
                Callback<void()> onCancel) override {
    resources::DialogMgr::Instance()->OpenDialog(text,
                                                 Unbound<void(bool)>([onRetry, onCancel](bool yes) {
                                                   if (yes && onRetry) return onRetry();
                                                   if (!yes && onCancel) onCancel();
                                                 }),
                                                 false);
  }
  void Tell(const std::string& text) override {
    resources::DialogMgr::Instance()->OpenMessage(text, false);
  }
  void ReloadGame() override { startup::VTMain::ReloadGame(); }
};

// The web page scenes, which a server warning closes all at once.
class WebViews final : public ui::IWebViews {
 public:
  void CloseAll() override {
    // Closes by type, so the caller needs no list of open pages; without a scene manager there is
    // nothing to do.
    if (resources::SceneMgr::HasInstance()) {
      resources::SceneMgr::Instance()->ForceCloseView(typeid(InAppWebScene));
    }
  }
};

}  // namespace

// A registered host wins. Otherwise each call makes a new forwarding host, so state kept in one
// would be lost by the next call; what must last belongs in the services behind it.
Ptr<IStartupHost> StartupHost() {
  if (Ptr<IStartupHost> host = core::VTServices::Find<IStartupHost>()) return host;
  return MakePtr<ForwardingStartupHost>();
}

void InstallScreens(engine::ComponentRegistry& registry) {
  SyncViewer::Describe(registry);
  SelfClosingTrialScreen::Describe(registry);
  Arrows::Describe(registry);
  ShareGeneralView::Describe(registry);
  SystemSettingView::Describe(registry);
  SystemSocialView::Describe(registry);
  VTGameSdkCallback::Describe(registry);
  KorvaneGiftView::Describe(registry);
  LanguagePanel::Describe(registry);
  NewPlayerInfoView::Describe(registry);
  LoginViewScript::Describe(registry);
  LoginHelper::Describe(registry);
  VTRuntimeTracker::Describe(registry);
  DescribeLoginPages(registry);
  InAppWebScene::Describe(registry);
  PrivacyAgreementView::Describe(registry);
  ImmaturityAnnounceView::Describe(registry);
  HealthNoticeView::Describe(registry);
  AgreementView::Describe(registry);
  AgeTipView::Describe(registry);
  InheritanceCodeCreateViewer::Describe(registry);
  InheritanceCodeShowViewer::Describe(registry);
  InheritanceCodeUseViewer::Describe(registry);
}

void InstallScreenServices() {
  // These objects have no fields and find the current screen or manager when they are called, so a
  // new start can register fresh ones without losing anything.
  core::VTServices::Instance()->Register<ILoginScreenFlow>(MakePtr<LoginScreenFlow>());
  core::VTServices::Instance()->Register<IUpdateQuestions>(MakePtr<UpdateQuestions>());
  core::VTServices::Instance()->Register<ui::IWebViews>(MakePtr<WebViews>());
  // Hears the device's memory reports from now on.
  VTMemoryMonitor::Instance();
}

}  // namespace vt::startup
