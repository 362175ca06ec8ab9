#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/callback.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "startup/startup_services.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::messages {
class ServerResponse;
class ServerListResponse;
}  // namespace vt::messages

namespace vt::engine {
class ComponentRegistry;
class HttpTransfer;
}  // namespace vt::engine

namespace vt::startup {

class LoginComponent;

// The login screen (scene 50101): a fixed frame (background, logo, versions, announcement,
// agreement and delete-account buttons) around one exchangeable page in its middle, a UI
// component loaded by template id. Exactly one page is shown at a time; every change destroys the
// previous page. It signs the player in, shows the game server to enter and sends the choice;
// the login server's answers then carry the client into the game.
class LoginCoreUI : public ui::VTSceneViewerNoneResponse, public ISelfLoginForm {
 public:
  static constexpr int kSceneId = 50101;
  enum Element {
    ClientVersionLabel = 1,
    BackgroundTexture = 2,
    LogoTexture = 3,
    SoftwareVersionLabel = 4,
    PageHost = 10,
    NewAnnouncementMark = 20,
    AgreementButton = 21,
    DeleteAccountButton = 23,
    ReviewHidden = 24,
    LanguageParent = 25,
    AgreementToggle = 27,
    ServerAnsweredPanel = 60,
    LanguagePanelElement = 789,
    CanLoginToggle = 800,
    ChooserHost = 1000,
  };
  enum Key {
    AnnouncementKey = 20,
    AgreementKey = 21,
    FirebaseLogoutKey = 22,
    DeleteAccountKey = 23,
    WebViewKey = 50,
    LanguageKey = 51,
    ShowInheritanceKey = 60,
    UseInheritanceKey = 61,
  };
  // Page templates.
  enum Page {
    StartPage = 1020,
    SelfServerPage = 1021,
    AccountPage = 1023,
    ModifyPasswordPage = 1024,
    RegistrationPage = 1025,
    ServerListPage = 1027,
    SdkLoginPage = 1029,
    SdkServerPage = 1031,
    RilkLoginPage = 1032,
    // The choice between the SDK's account and the game's own, of the sign-in variant.
    AccountChoicePage = 142,
  };
  // The sign-in methods of the variant with the SDK's own accounts.
  enum Method { NoMethod = 0, SdkAccountMethod = 1, OwnAccountMethod = 2 };
  static constexpr int kDayBackground = 5010101;
  static constexpr int kNightBackground = 5010102;
  static constexpr int kPublisherTextureType = 34;
  static constexpr int kPageResourceType = 16;
  // The publisher whose login screen carries the test login-server chooser (a scene template).
  static constexpr int32_t kTestPublisher = 1;
  static constexpr int kChooserResourceType = 12;
  static constexpr int kLoadPriority = 50;
  static constexpr int kBackgroundPriority = 100;
  // Client log events.
  static constexpr int kInitLogEvent = 70;
  // Texts and dictionaries of the constant dictionary.
  static constexpr int kNoServerText = 50011;
  static constexpr int kAgreementMissingText = 500017;
  static constexpr int kDeleteNotSignedInText = 22409;
  static constexpr int kDeleteConfirmText = 22402;
  static constexpr int kDeleteConfirmAgainText = 22403;
  static constexpr int kDeleteVerifyText = 22404;
  static constexpr int kDeleteVerifyWordText = 22405;
  static constexpr int kAnnouncementTitleText = 6124;
  static constexpr int kAnnouncementDaysDict = 323;
  static constexpr int kAgreementPublishersDict = 500016;
  static constexpr int kAgreementToggleTextDict = 500018;
  static constexpr int kHelpTextDict = 500002;
  // Preferences.
  static constexpr const char* PP_Logined_Time = "PP_Logined_Time";
  static constexpr const char* PP_UserAgreementState = "PP_UserAgreementState";
  // Other scenes.
  // Server request kinds.
  static constexpr int8_t kChooseServer = 1;
  static constexpr int8_t kDeleteAccount = 6;
  static constexpr int8_t kSignIn = 0;
  // The ServerResponse state from which a server is open.
  static constexpr int8_t kOpenState = 1;

  // The open login screen, or null.
  static Ref<LoginCoreUI> Current();
  // Whether the announcement opened `elapsedTicks` ago is due again: past the day limit when
  // that is one or more, else past the second limit.
  static bool AnnouncementDueAfter(int64_t elapsedTicks, int32_t dayLimit, int32_t secondLimit);

  Ref<LoginComponent> currentComp;
  bool hasNewAnnouncement = false;
  const Ptr<messages::ServerResponse>& SResponse() const { return sResponse; }
  // Stores a server answer and routes it to the page that shows it.
  void SetSResponse(Ptr<messages::ServerResponse> value);

  virtual void Init();
  virtual void OnInited();
  virtual void OnContinue() {}
  virtual void LoadComponent(int id, Ptr<messages::ServerResponse> response = nullptr);
  virtual void OnSelectLanguage() {}
  virtual void OnWebViewOpen() {}
  // Buttons of other publishers' login screens, which do nothing on this one.
  void OnMoreGame() {}
  void OnShare(int keyEvent) {}
  void OnAgeAgree() {}
  void UseSelfLogin() override {}
  virtual bool IsCanLogin() { return true; }

  bool GotoGame(const Ptr<messages::ServerResponse>& server);
  void OnLogined();
  void OpenAnnouncement(Callback<void()> callback);
  void OpenUserAgreement(Callback<void()> callback);
  void DeleteUser(Callback<void()> onDelete);
  void OnLoginFunc(int loginType);
  void LoginServer();
  void OnHelp() override;
  static std::optional<std::string> GetLoginHelpContent(int32_t publisherId);
  void ToRecommendedServer();
  // True when the publisher does not require the agreement toggle before entering.
  static bool NoBreakLogin();

  void _OnFunction(int keyEvent) override;

  // Whether the user-agreement toggle is on; process-wide, read whenever a player enters.
  static inline bool IsAgreeUserAgreement = false;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnStart() override;
  void _OnDestroy() override;

  Ptr<messages::ServerResponse> sResponse;

 private:
  void OnBackgroundLoaded(Ref<engine::SceneObject> background);
  void AfterBackground();
  void ProbeAnnouncement();
  bool AnnouncementDue();
  void ShowText(int id, const std::string& text);

  // The open login screen (weak).
  static inline Ref<LoginCoreUI> current_;
  Ptr<engine::HttpTransfer> probe_;
  int pageLoad_ = 0;
};

// The login screen of this client: picks the first page by the publisher's sign-in kind, keeps
// the user-agreement toggle and the optional sign-in toggle, and opens the language panel.
class LoginViewScript final : public LoginCoreUI {
 public:
  void OnContinue() override;
  void UseSelfLogin() override;
  void OnSelectLanguage() override;
  bool IsCanLogin() override;

  void ShowLoginUI();
  void ShowSelfLoginUI();
  bool IsOpenUserAgreementButton();
  void InitUserAgreementButtonState();
  void OnAgreeUserAgreement();

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnStart() override;

 private:
  bool initValue = false;
};

}  // namespace vt::startup
