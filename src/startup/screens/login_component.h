#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"

namespace vt::messages {
class ServerResponse;
class ServerListResponse;
}  // namespace vt::messages

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::startup {

class LoginCoreUI;

// The base of every page of the login screen: a UI component under the screen's page host.
class LoginComponent : public core::VTRefBehaviour {
 public:
  Ref<LoginCoreUI> UI;

  // Asks the login screen for page `id`, with `response` as the chosen server.
  void NextComponent(int id, Ptr<messages::ServerResponse> response = nullptr);
  void OnAccount();
  void DestroySelf();
  // The page's text form, for the log.
  virtual std::string Describe() const { return "LoginComponent"; }
};

// The account page (1023): user name and password of the game's own accounts.
class StartGameScript final : public LoginComponent {
 public:
  enum Element { UserNameInput = 1, PasswordInput = 2, EnterLabel = 3, EnterRow = 4 };
  enum Key {
    LoginKey = 10,
    RegistrationKey = 11,
    ModifyPasswordKey = 12,
    BackKey = 13,
    ResetKey = 14
  };
  static constexpr int kDifferentAccountText = 7135;
  static constexpr int kSameAccountText = 7136;

  bool isLogin = false;

  void OnLogin();
  void OnToGame();
  void OnToRegristration();
  void OnToModifyPassword();
  void OnBackView();
  void OnReset() { GetUser(); }
  void GetUser();
  void onUserNameChange();
  void oPasswordChange();
  void _OnFunction(int keyEvent) override;
  std::string Describe() const override { return "StartGameScript"; }

 protected:
  void _OnStart() override;

 private:
  void OnInputChange(int inputId, const std::string& remembered);
  std::string Input(int id);
};

// The registration page (1025).
class RegristrationScript final : public LoginComponent {
 public:
  enum Element { UserNameInput = 1, PasswordInput = 2 };
  enum Key { RegisterKey = 10, BackKey = 13 };
  void OnRegistration();
  void OnBackView() { NextComponent(1023); }
  void _OnFunction(int keyEvent) override;
  std::string Describe() const override { return "RegristrationScript"; }
};

// The change-password page (1024).
class ModifyPasswordScript final : public LoginComponent {
 public:
  enum Element { UserNameInput = 1, CurrentPasswordInput = 2, NewPasswordInput = 3 };
  enum Key { ModifyKey = 10, BackKey = 13 };
  void OnModifyPassword();
  void OnBackView() { NextComponent(1023); }
  void _OnFunction(int keyEvent) override;
  std::string Describe() const override { return "ModifyPasswordScript"; }

 protected:
  void _OnStart() override;
};

// The server page (1021, 1031): the game server to enter, its enter button and the way to the
// server list.
class ServerScript final : public LoginComponent {
 public:
  enum Element { ServerNameLabel = 1, TipLabel = 2 };
  enum Key { EnterKey = 10, ServerListKey = 11, AccountKey = 12 };
  static constexpr float kClosedServerTint = 0.5f;
  static constexpr int8_t kInheritanceSignIn = 8;

  const Ptr<messages::ServerResponse>& SResponse() const { return sResponse; }
  void SetSResponse(Ptr<messages::ServerResponse> value);
  void OnToServerList();
  void OnServerSelect(Ptr<messages::ServerResponse> server) { SetSResponse(std::move(server)); }
  void OnToGame();
  void InitData();
  void _OnFunction(int keyEvent) override;
  std::string Describe() const override { return "ServerScript"; }

 protected:
  void _OnStart() override;

 private:
  Ptr<messages::ServerResponse> sResponse;
  int64_t initTime = 0;
  // The name's colour from the template, before any state tinted it.
  std::optional<glm::vec4> nameColor_;
};

// The start page (1020) and the SDK sign-in pages (1029, 1032): fast start and the SDK buttons.
class FastGameScript final : public LoginComponent {
 public:
  enum Key {
    StartKey = 10,
    AccountKey = 11,
    LumoKey = 12,
    LQKey = 13,
    SelfLoginKey = 14,
    SdkLoginKey = 15
  };
  static constexpr const char* RILK_OpenId = "RILK_OpenId";
  static constexpr const char* RILK_Token = "RILK_Token";
  static constexpr const char* RILK_TokenTime = "RILK_TokenTime";
  static constexpr int kTokenDays = 4;
  static constexpr float kUnblockSeconds = 10.0f;
  static constexpr int8_t kFastStart = 3;

  void OnStart();
  void OnLogin(int loginType);
  void OnStartLumo();
  void OnStartLQ();
  void sendLoginRequestByRILK(const std::string& uid, const std::string& sessionId,
                              const std::string& gameId);
  void HideLoginButton();
  void _OnFunction(int keyEvent) override;
  std::string Describe() const override { return "FastGameScript"; }

 protected:
  void _OnStart() override;
};

class ServerListViewer;

// One cell of the server list: name, state text and sprite, new-server mark, on a lighter ground
// while its server is the one picked; a closed server cannot be picked.
class ServerListItem final : public core::VTRefBehaviour {
 public:
  enum Element { NameLabel = 1, StateLabel = 2, StateSprite = 3, NewMark = 4 };
  enum Key { PickKey = 1 };
  static constexpr int kStateTexts = 22401;
  // The cell's ground, and its ground while its server is the one picked.
  static constexpr const char* kRow = "list_row";
  static constexpr const char* kPickedRow = "list_row_selected";
  // The state sprite is the row's radio: filled on the picked server only.
  static constexpr const char* kPickedMark = "radio_on";
  static constexpr const char* kMark = "radio_off";

  Ref<ServerListViewer> mParnt;
  Ptr<messages::ServerResponse> response;

  void SetResponse(Ptr<messages::ServerResponse> value);
  void Init();
  // Shows whether this cell's server is the one picked.
  void ShowPicked(const Ptr<messages::ServerResponse>& picked);
  void _OnFunction(int keyEvent) override;
};

// The server list page (1027): the login server's list under four tabs (all, recommended new
// servers, servers with a character, servers logged in before).
class ServerListViewer final : public LoginComponent {
 public:
  enum Element { ServerGrid = 1, CellTemplate = 2, ScrollPanel = 3, FirstTab = 10 };
  enum Key {
    AllTab = 1,
    RecommendedTab = 2,
    RecentlyTab = 3,
    HistoryTab = 4,
    BackKey = 20,
    EnterKey = 21
  };
  static constexpr int8_t kListRequest = 0;

  Ptr<messages::ServerListResponse> response;
  Ptr<messages::ServerResponse> selectedServer;
  std::vector<Ref<ServerListItem>> items;
  int NowServerID = 0;

  void SetResponse(Ptr<messages::ServerListResponse> value);
  void OnSelectionList(int keyEvent);
  void SetToggleState(int tab);
  bool CheckAll();
  bool CheckRecomment();
  bool CheckHistory();
  bool CheckRecently();
  static bool ContainServer(const std::vector<Ptr<messages::ServerResponse>>& list,
                            const Ptr<messages::ServerResponse>& server);
  void UpdateServerList(const std::vector<Ptr<messages::ServerResponse>>& servers);
  void SelectServer(Ptr<messages::ServerResponse> server);
  void OnBack() override;
  void OnToGame();
  void _OnFunction(int keyEvent) override;
  std::string Describe() const override { return "ServerListViewer"; }
  // The servers shown now (tests).
  std::vector<Ptr<messages::ServerResponse>> Shown() const { return shown_; }

 protected:
  void _OnStart() override;

 private:
  std::vector<Ptr<messages::ServerResponse>> shown_;
};

void DescribeLoginPages(engine::ComponentRegistry& registry);

}  // namespace vt::startup
