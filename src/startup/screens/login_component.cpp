/*
 * Drives the login pages: account sign-in, registration, password change, fast start, the chosen
 * server and the server list. Pages change through UI, which loads the next one by number and can
 * be handed a server to take along. Sign-ins leave through RequestFactory or the startup host's
 * SdkLogin, and the handlers do not wait for the result. The stored user data prefills inputs and
 * tells a changed account from the remembered one. In the server list, the answer selects a tab,
 * the tab filters the servers, and the rows report a pick back to the viewer.
 */
#include "startup/screens/login_component.h"

#include "app/config/const_dict.h"
#include "app/config/vt_user_info.h"
#include "app/platform/app_platform.h"
#include "base/date_time.h"
#include "base/log.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/prefs/vt_prefs.h"
#include "engine/describe/component_registry.h"
#include "engine/platform/credential_store.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "net/request_factory.h"
#include "protocol/session/login.h"
#include "startup/screens/login_core_ui.h"
#include "startup/screens/startup_screen_services.h"
#include "startup/sdk/vt_game_sdk_callback_handler.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/toolkit/controls/event_delegate.h"
#include "ui/toolkit/core/ui_sprite.h"
#include "ui/toolkit/text/ui_input.h"

namespace vt::startup {
namespace {

using Ext = ui::VTRefDataExtension;
using Base = core::VTRefDataBaseExtension;
using User = app::VTUserInfo;

constexpr int8_t kSignIn = 0;
constexpr int8_t kRegister = 1;
constexpr int8_t kChangePassword = 2;
// Last argument of GetLoginRequest: 1 goes with account requests, 0 with ids and tokens that come
// from a platform sign-in.
constexpr int32_t kAccountLogin = 1;
constexpr int32_t kPlatformLogin = 0;
// Fills the position in which OnModifyPassword sends the new password, for account requests that
// change none.
const char* const kNoNewPassword = "0";

bool OwnAccounts(int32_t type) {
  return type == LoginType_Self || type == LoginType_SelfFirst;
}

// Shared by pages that have no common input code. A missing table or input reads as empty.
std::string InputOf(core::VTBaseRefBehaviour& page, int id) {
  Ref<core::IVTRefData> table = page.RefData();
  if (!table) return {};
  const std::string* value = Ext::GetInputValue(*table, id);
  return value ? *value : std::string();
}

void SetInput(core::VTBaseRefBehaviour& page, int id, const std::string& text) {
  if (Ref<core::IVTRefData> table = page.RefData()) Ext::SetInputValue(*table, id, text);
}

}  // namespace

// LoginComponent -------------------------------------------------------------------------------

void LoginComponent::NextComponent(int id, Ptr<messages::ServerResponse> response) {
  // Without a UI the page change is dropped silently. The server, when given, is handed on to the
  // page loader.
  if (UI) UI->LoadComponent(id, std::move(response));
}

void LoginComponent::OnAccount() {
  NextComponent(LoginCoreUI::AccountPage);
}

void LoginComponent::DestroySelf() {
  Object().Scene().Destroy(Ref<engine::SceneObject>(&Object()));
}

// StartGameScript -------------------------------------------------------------------------------

std::string StartGameScript::Input(int id) {
  return InputOf(*this, id);
}

void StartGameScript::_OnStart() {
  LoginComponent::_OnStart();
  // Fills the inputs before the change handlers are attached below, so prefilling does not reach
  // OnInputChange through them.
  GetUser();
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  if (Ref<ui::UIInput> input = table->GetEngineElement<ui::UIInput>(UserNameInput)) {
    ui::EventDelegate::Set(input->onChange, Bind(this, [this] { onUserNameChange(); }));
  }
  if (Ref<ui::UIInput> input = table->GetEngineElement<ui::UIInput>(PasswordInput)) {
    ui::EventDelegate::Set(input->onChange, Bind(this, [this] { oPasswordChange(); }));
  }
}

void StartGameScript::GetUser() {
  Ptr<IStartupHost> host = StartupHost();
  // With Firebase login enabled the host's LoginMethod decides and LoginType is not consulted;
  // otherwise LoginType decides. Own accounts get the remembered name and password, while SDK
  // accounts start their sign-in as soon as the page opens.
  if (host->IsEnableFirebaseLogin()) {
    switch (host->LoginMethod()) {
      case LoginCoreUI::OwnAccountMethod:
        SetInput(*this, UserNameInput, User::UserName());
        SetInput(*this, PasswordInput, User::Password());
        break;
      case LoginCoreUI::SdkAccountMethod:
        User::SetHasOldAccount(true);
        host->SdkLogin(LoginType_QuickSdk);
        break;
      default: break;
    }
    return;
  }
  switch (host->LoginType()) {
    case LoginType_Self:
    case LoginType_SelfFirst:
      SetInput(*this, UserNameInput, User::UserName());
      SetInput(*this, PasswordInput, User::Password());
      break;
    case LoginType_QuickSdk:
      User::SetHasOldAccount(true);
      host->SdkLogin(LoginType_QuickSdk);
      break;
    // Marks the old account like the case above but starts no sign-in; that waits for the login
    // key.
    case LoginType_Sdk: User::SetHasOldAccount(true); break;
    default: break;
  }
}

void StartGameScript::OnInputChange(int inputId, const std::string& remembered) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  std::string value = Input(inputId);
  if (value.empty()) {
    // An emptied input hides the enter row and leaves isLogin as it was.
    Base::SetVisible(*table, EnterRow, false);
    return;
  }
  Base::SetVisible(*table, EnterRow, true);
  // True when the text differs from the remembered value. With "lumo1" stored, typing "lumo1"
  // gives false and the same-account label, while "lumo2" gives true and makes OnLogin sign in
  // anew.
  isLogin = value != remembered;
  Ext::SetConstText(*table, EnterLabel, isLogin ? kDifferentAccountText : kSameAccountText);
}

void StartGameScript::onUserNameChange() {
  OnInputChange(UserNameInput, User::UserName());
}

void StartGameScript::oPasswordChange() {
  OnInputChange(PasswordInput, User::Password());
}

void StartGameScript::OnLogin() {
  Ptr<IStartupHost> host = StartupHost();
  const int32_t type = host->LoginType();
  const bool variant = host->IsEnableFirebaseLogin();
  LogInfo("StartGameScript isLogin=[{}] LoginType=[{}] IsEnableFirebaseLogin=[{}]", isLogin, type,
          variant);
  // The input matches the remembered account, so go on with the server already known instead of
  // signing in as someone else.
  if (!isLogin) return OnToGame();
  // The same split as in GetUser: LoginMethod counts when Firebase login is enabled, LoginType
  // when it is not. Whatever is not an own account goes to the SDK, and the typed text is not
  // used.
  if (variant) {
    if (host->LoginMethod() != LoginCoreUI::OwnAccountMethod) {
      return host->SdkLogin(LoginType_QuickSdk);
    }
  } else if (!OwnAccounts(type)) {
    return host->SdkLogin(LoginType_QuickSdk);
  }
  std::string typed = Input(UserNameInput);
  // Needs both names: with nothing stored there is no old account to leave, and a blank input
  // names no new one. With Firebase login enabled the stored code is kept.
  if (!variant && !typed.empty() && !User::UserName().empty() && typed != User::UserName()) {
    // Another account: the stored code belongs to the old one.
    User::SetInheritanceCode(std::string());
  }
  net::RequestFactory::GetLoginRequest(kSignIn, typed, Input(PasswordInput),
                                       std::string(kNoNewPassword), kAccountLogin);
}

void StartGameScript::OnToGame() {
  Ptr<messages::ServerResponse> server = UI ? UI->SResponse() : nullptr;
  // An open server is chosen directly, without another sign-in. With no server, or one below the
  // open state, the typed account is signed in instead.
  if (server && server->State() >= LoginCoreUI::kOpenState) {
    return net::RequestFactory::SendServerRequest(LoginCoreUI::kChooseServer, server->Server_id(),
                                                  0);
  }
  net::RequestFactory::GetLoginRequest(kSignIn, Input(UserNameInput), Input(PasswordInput),
                                       std::string(kNoNewPassword), kAccountLogin);
}

void StartGameScript::OnToRegristration() {
  NextComponent(LoginCoreUI::RegistrationPage);
}

void StartGameScript::OnToModifyPassword() {
  NextComponent(LoginCoreUI::ModifyPasswordPage);
}

void StartGameScript::OnBackView() {
  // The old-account flag matters only for own accounts; other login types return to the start page
  // regardless of it.
  if (!OwnAccounts(StartupHost()->LoginType())) return NextComponent(LoginCoreUI::StartPage);
  NextComponent(User::HasOldAccount() ? LoginCoreUI::SelfServerPage : LoginCoreUI::StartPage);
}

void StartGameScript::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case LoginKey: return OnLogin();
    case RegistrationKey: return OnToRegristration();
    case ModifyPasswordKey: return OnToModifyPassword();
    case BackKey: return OnBackView();
    case ResetKey: return OnReset();
    default: break;
  }
}

// RegristrationScript, ModifyPasswordScript -----------------------------------------------------

void RegristrationScript::OnRegistration() {
  // Sends the inputs as typed, blanks included; no check is made on this side.
  net::RequestFactory::GetLoginRequest(kRegister, InputOf(*this, UserNameInput),
                                       InputOf(*this, PasswordInput), std::string(kNoNewPassword),
                                       kAccountLogin);
}

void RegristrationScript::_OnFunction(int keyEvent) {
  if (keyEvent == RegisterKey) return OnRegistration();
  if (keyEvent == BackKey) OnBackView();
}

void ModifyPasswordScript::_OnStart() {
  LoginComponent::_OnStart();
  // Prefills the stored name, leaving the two passwords to type.
  SetInput(*this, UserNameInput, User::UserName());
}

void ModifyPasswordScript::OnModifyPassword() {
  // The current password takes the usual password position and the new one the position that other
  // account requests fill with "0".
  net::RequestFactory::GetLoginRequest(kChangePassword, InputOf(*this, UserNameInput),
                                       InputOf(*this, CurrentPasswordInput),
                                       InputOf(*this, NewPasswordInput), kAccountLogin);
}

void ModifyPasswordScript::_OnFunction(int keyEvent) {
  if (keyEvent == ModifyKey) return OnModifyPassword();
  if (keyEvent == BackKey) OnBackView();
}

// ServerScript ----------------------------------------------------------------------------------

void ServerScript::_OnStart() {
  LoginComponent::_OnStart();
  initTime = DateTime::Now().Ticks();
  // A server that UI already holds is shown at once, and no sign-in is sent.
  if (UI && UI->SResponse()) return SetSResponse(UI->SResponse());
  // A stored inheritance code changes just the kind of the request; the name and password sent are
  // the same in both cases.
  const int8_t kind = User::InheritanceCode().empty() ? kSignIn : kInheritanceSignIn;
  net::RequestFactory::GetLoginRequest(kind, User::UserName(), User::Password(),
                                       std::string(kNoNewPassword), kAccountLogin);
}

void ServerScript::SetSResponse(Ptr<messages::ServerResponse> value) {
  sResponse = std::move(value);
  // A null server is stored, but the labels keep what they showed before.
  if (sResponse) InitData();
}

void ServerScript::InitData() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !sResponse) return;
  Ext::SetText(*table, ServerNameLabel, sResponse->Server_name().Str());
  // The state tints the name's own colour, so it keeps reading on the page's ground: full for an
  // open server, dimmed for a closed one.
  if (!nameColor_) nameColor_ = Ext::GetColor(*table, ServerNameLabel);
  const float tint = sResponse->State() != 0 ? 1.0f : kClosedServerTint;
  // The tint scales red, green and blue; the alpha is passed on unchanged.
  Ext::SetColor(*table, ServerNameLabel, {glm::vec3(*nameColor_) * tint, nameColor_->a});
  Base::SetVisible(*table, TipLabel, true);
}

void ServerScript::OnToServerList() {
  NextComponent(LoginCoreUI::ServerListPage);
}

void ServerScript::OnToGame() {
  if (UI) UI->GotoGame(sResponse);
}

void ServerScript::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case EnterKey: return OnToGame();
    case ServerListKey: return OnToServerList();
    case AccountKey: return OnAccount();
    default: break;
  }
}

// FastGameScript --------------------------------------------------------------------------------

void FastGameScript::_OnStart() {
  LoginComponent::_OnStart();
  Ptr<IStartupHost> host = StartupHost();
  if (host->IsRILKPublisher()) {
    // Where the SDK's sign-in left them: the token in the protected store, the rest in the
    // preferences.
    std::string openId = core::VTUtility::Prefs::GetString(RILK_OpenId);
    std::string token = VTGameSdkCallbackHandler::RilkToken();
    // Both parts are needed for a silent sign-in. Without them the page stays as it is and waits
    // for a key.
    if (openId.empty() || token.empty()) return;
    // A token with no stored time skips the age check; a time that cannot be parsed ends the
    // silent sign-in.
    if (std::string stored = core::VTUtility::Prefs::GetString(RILK_TokenTime); !stored.empty()) {
      int64_t ticks = 0;
      try {
        ticks = std::stoll(stored);
      } catch (const std::exception&) {
        return;
      }
      // The division drops part days, so a token aged kTokenDays and a few hours still passes; it
      // is turned away once another full day is complete.
      if ((DateTime::Now().Ticks() - ticks) / DateTime::kTicksPerDay > kTokenDays) return;
    }
    host->SdkLogin(LoginType_RILK_Refresh);
    // Uses the token read above, not one the refresh may bring, since the refresh is started
    // without waiting for it.
    net::RequestFactory::GetLoginRequest(kSignIn, openId, token, std::string(), kPlatformLogin);
    return;
  }
  int32_t type = host->LoginType();
  if (type == LoginType_QuickSdk || type == LoginType_SelfFirst) {
    // These two types start by themselves, so the button is blocked first to keep a tap from
    // starting a second sign-in.
    HideLoginButton();
    OnStart();
  }
}

void FastGameScript::HideLoginButton() {
  Ref<ui::VTUIEventTrigger> button = Object().GetComponentInChildren<ui::VTUIEventTrigger>(true);
  if (!button) return;
  button->SetState(ui::VTUITriggerState::ShowButDisable);
  // The button comes back after the delay whether or not the sign-in succeeded, so the player can
  // try again. It is tested once more because the page may have closed meanwhile.
  StartCoroutineWaitForSeconds(kUnblockSeconds, [button] {
    if (button) button->SetState(ui::VTUITriggerState::Normal);
  });
}

void FastGameScript::OnStart() {
  // UI can hold back a start; a page without UI is not held back.
  if (UI && !UI->IsCanLogin()) return;
  Ptr<IStartupHost> host = StartupHost();
  if (host->LoginType() == LoginType_Self) {
    // A fast start has no name or password to give, so "0" fills all three text arguments and the
    // request kind tells it apart from a sign-in.
    net::RequestFactory::GetLoginRequest(kFastStart, std::string("0"), std::string("0"),
                                         std::string("0"), kAccountLogin);
    return;
  }
  host->SdkLogin(LoginType_QuickSdk);
}

void FastGameScript::OnLogin(int loginType) {
  if (UI) UI->OnLoginFunc(loginType);
}

void FastGameScript::OnStartLumo() {
  StartupHost()->SdkLogin(LoginType_Lumo);
}

void FastGameScript::OnStartLQ() {
  StartupHost()->SdkLogin(LoginType_LQ);
}

void FastGameScript::sendLoginRequestByRILK(const std::string& uid, const std::string& sessionId,
                                            const std::string& gameId) {
  // The platform's values travel in the account positions: uid as name, sessionId as password and
  // gameId in place of the new password.
  net::RequestFactory::GetLoginRequest(kSignIn, uid, sessionId, gameId, kPlatformLogin);
}

void FastGameScript::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case StartKey: return OnStart();
    case AccountKey: return OnAccount();
    case LumoKey: return OnStartLumo();
    case LQKey: return OnStartLQ();
    case SelfLoginKey: return OnLogin(LoginType_UseSelf);
    case SdkLoginKey: return OnLogin(LoginType_Sdk);
    default: break;
  }
}

// The server list -------------------------------------------------------------------------------

void ServerListItem::SetResponse(Ptr<messages::ServerResponse> value) {
  response = std::move(value);
  Init();
}

void ServerListItem::Init() {
  Ref<core::IVTRefData> table = RefData();
  // Without a server the row keeps its earlier look.
  if (!table || !response) return;
  Ext::SetText(*table, NameLabel, response->Server_name().Str());
  // The flag is optional in the message, so its presence is tested first and an unset flag counts
  // as not new.
  Base::SetVisible(*table, NewMark, response->__isset.isNewServer && response->IsNewServer());
  Ext::SetText(
      *table, StateLabel,
      app::ConstDict::Instance()->GetStringListValue(kStateTexts, response->State()).Str());
  // State 0 means closed: the mark turns gray, the collider is switched off and the button is
  // disabled. _OnFunction tests the state once more before it accepts a pick.
  const bool closed = response->State() == 0;
  Ext::SetSpriteGray(*table, StateSprite, closed);
  Ext::SetBoxColliderEnable(*table, PickKey, !closed);
  if (Ref<ui::VTUIEventTrigger> button =
          Object().GetComponentInChildren<ui::VTUIEventTrigger>(true)) {
    button->SetState(closed ? ui::VTUITriggerState::ShowButDisable : ui::VTUITriggerState::Normal);
  }
}

void ServerListItem::ShowPicked(const Ptr<messages::ServerResponse>& picked) {
  // Compared by server id, not by pointer, since the same server can arrive as separate objects in
  // the two lists of the answer.
  const bool isPicked = picked && response && picked->Server_id() == response->Server_id();
  if (Ref<core::IVTRefData> table = RefData()) {
    Ext::SetSpriteName(*table, StateSprite, isPicked ? kPickedMark : kMark);
  }
  Ref<ui::UISprite> back = Object().GetComponent<ui::UISprite>();
  if (back) back->SetSpriteName(isPicked ? kPickedRow : kRow);
}

void ServerListItem::_OnFunction(int keyEvent) {
  if (keyEvent != PickKey || !mParnt || !response || response->State() == 0) return;
  mParnt->SelectServer(response);
}

void ServerListViewer::SelectServer(Ptr<messages::ServerResponse> server) {
  selectedServer = std::move(server);
  // Goes through the rows again so that the one picked before loses its mark when the new one gets
  // it.
  for (const Ref<ServerListItem>& item : items) {
    if (item) item->ShowPicked(selectedServer);
  }
}

void ServerListViewer::_OnStart() {
  LoginComponent::_OnStart();
  net::RequestFactory::SendServerRequest(kListRequest, 0, 0);
}

void ServerListViewer::SetResponse(Ptr<messages::ServerListResponse> value) {
  response = std::move(value);
  if (!response) return;
  // CheckRecently serves as the test here: it is true when the player has a role on some listed
  // server. Otherwise the tab with all servers opens.
  SetToggleState(CheckRecently() ? RecentlyTab : AllTab);
}

void ServerListViewer::SetToggleState(int tab) {
  Ref<core::IVTRefData> table = RefData();
  // Tab numbers count from 1 and toggle elements from FirstTab, so tab 1 is FirstTab itself and
  // tab 3 lies two further on.
  if (table) Ext::SetToggleValue(*table, FirstTab + tab - 1, true, false);
  OnSelectionList(tab);
}

void ServerListViewer::OnSelectionList(int keyEvent) {
  switch (keyEvent) {
    case AllTab: CheckAll(); break;
    case RecommendedTab: CheckRecomment(); break;
    case RecentlyTab: CheckRecently(); break;
    case HistoryTab: CheckHistory(); break;
    default: break;
  }
}

// Compares by name, unlike the picked mark, which goes by id. A null on either side matches
// nothing.
bool ServerListViewer::ContainServer(const std::vector<Ptr<messages::ServerResponse>>& list,
                                     const Ptr<messages::ServerResponse>& server) {
  for (const auto& known : list) {
    if (known && server && known->Server_name() == server->Server_name()) return true;
  }
  return false;
}

bool ServerListViewer::CheckAll() {
  if (!response) return false;
  std::vector<Ptr<messages::ServerResponse>> servers;
  // Servers already logged into come first, then those of the other list whose name is not there
  // yet: A, B followed by B, C gives A, B, C.
  if (response->__isset.hasLoginServerResponseList && response->HasLoginServerResponseList()) {
    for (const auto& server : response->HasLoginServerResponseList()) {
      if (server) servers.push_back(server);
    }
  }
  if (response->__isset.newServerResponseList && response->NewServerResponseList()) {
    for (const auto& server : response->NewServerResponseList()) {
      if (server && !ContainServer(servers, server)) servers.push_back(server);
    }
  }
  UpdateServerList(servers);
  return true;
}

bool ServerListViewer::CheckRecomment() {
  if (!response) return false;
  std::vector<Ptr<messages::ServerResponse>> servers;
  if (response->__isset.newServerResponseList && response->NewServerResponseList()) {
    for (const auto& server : response->NewServerResponseList()) {
      // Being in this list is not enough; the server must also carry the new-server flag.
      if (server && server->__isset.isNewServer && server->IsNewServer()) servers.push_back(server);
    }
  }
  UpdateServerList(servers);
  return true;
}

bool ServerListViewer::CheckRecently() {
  if (!response) return false;
  std::vector<Ptr<messages::ServerResponse>> servers;
  if (response->__isset.newServerResponseList && response->NewServerResponseList()) {
    for (const auto& server : response->NewServerResponseList()) {
      if (server && server->IsHasRole()) servers.push_back(server);
    }
  }
  // Returns before the update, so the rows stay as they are; SetResponse takes the false as a sign
  // to open the other tab.
  if (servers.empty()) return false;
  UpdateServerList(servers);
  return true;
}

bool ServerListViewer::CheckHistory() {
  if (!response) return false;
  std::vector<Ptr<messages::ServerResponse>> servers;
  if (response->__isset.hasLoginServerResponseList && response->HasLoginServerResponseList()) {
    for (const auto& server : response->HasLoginServerResponseList()) {
      if (server) servers.push_back(server);
    }
  }
  // Updates even when no server was found, which empties the list instead of leaving the rows of
  // another tab.
  UpdateServerList(servers);
  return true;
}

void ServerListViewer::UpdateServerList(const std::vector<Ptr<messages::ServerResponse>>& servers) {
  // Recorded before the table is needed, so it holds the filtered servers even when the page
  // cannot draw them.
  shown_ = servers;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  auto list = List<Ptr<messages::ServerResponse>>::Make();
  for (const auto& server : servers) list.Add(server);
  Ref<ServerListViewer> self(this);
  Ext::UpdateListRef<ServerListItem, Ptr<messages::ServerResponse>>(
      *table, ServerGrid, CellTemplate, items, list,
      [self](ServerListItem& item, const Ptr<messages::ServerResponse>& server) {
        // The parent is set first because a tap reports to it. ShowPicked must follow SetResponse,
        // as it compares the row's new server with the picked one; rows are reused and may still
        // carry an old mark.
        item.mParnt = self;
        item.SetResponse(server);
        item.ShowPicked(self->selectedServer);
      },
      [self] {
        if (!self) return;
        if (Ref<core::IVTRefData> table = self->RefData()) {
          // The grid is arranged before the scroll view is reset, so the reset works on the new
          // layout.
          Ext::Reposition(*table, ServerGrid);
          if (Ref<ui::UIScrollView> scroll =
                  table->GetEngineElement<ui::UIScrollView>(ScrollPanel)) {
            scroll->ResetPosition();
          }
        }
      });
}

void ServerListViewer::OnToGame() {
  // If the game cannot be entered with the picked server, the page falls back to the server page.
  if (!UI || !UI->GotoGame(selectedServer)) OnBack();
}

void ServerListViewer::OnBack() {
  int page = StartupHost()->LoginType() == LoginType_Self ? LoginCoreUI::SelfServerPage
                                                          : LoginCoreUI::SdkServerPage;
  // The picked server goes along to the server page; it is null when nothing was picked.
  NextComponent(page, selectedServer);
}

void ServerListViewer::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case AllTab:
    case RecommendedTab:
    case RecentlyTab:
    // The tab keys are also the tab numbers, so the key can be passed on unchanged.
    case HistoryTab: return OnSelectionList(keyEvent);
    case BackKey: return OnBack();
    case EnterKey: return OnToGame();
    default: break;
  }
}

void DescribeLoginPages(engine::ComponentRegistry& registry) {
  registry.Register<StartGameScript>([](engine::ComponentDescriber<StartGameScript>& d) {
    // The two change handlers are registered under their exact names, so renaming a method means
    // looking at the string beside it too.
    d.Method("onUserNameChange", &StartGameScript::onUserNameChange)
        .Method("oPasswordChange", &StartGameScript::oPasswordChange);
  });
  registry.Register<RegristrationScript>();
  registry.Register<ModifyPasswordScript>();
  registry.Register<ServerScript>();
  registry.Register<FastGameScript>();
  registry.Register<ServerListItem>();
  registry.Register<ServerListViewer>();
}

}  // namespace vt::startup
