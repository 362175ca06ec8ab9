#include "net/login_cases.h"

#include "net/connection_state.h"
#include "net/net_mgr.h"
#include "net/request_factory.h"
#include "net/response_case_registry.h"
#include "net/session_environment.h"
#include "net/socket_client.h"
#include "protocol/message_ids.h"
#include "protocol/session/enter_game.h"
#include "protocol/session/login.h"

namespace vt::net {
namespace {

using messages::ResponseId;

// The bag request the game asks for first: every page of the bag.
constexpr int8_t kWholeBag = 1;
// The client log event of a server entry proposed to the account, open login screen or not.
constexpr int kServerEntryLog = 81;

// The message as its case expects it; another class fails the dispatch of that message.
template <class T>
Ptr<T> Expect(const ResponseWrapperPtr& rw) {
  Ptr<T> message = rw->As<T>();
  if (!message)
    throw ArgumentError("unexpected message class for response " +
                        std::to_string(rw->responseType));
  return message;
}

constexpr const char* kLoginOwner = "login";
constexpr int kServerListAnswer = 0;

void InstallCase(ResponseId id, ResponseCaseRegistry::Case handling) {
  ResponseCaseRegistry::Instance()->Install(static_cast<int16_t>(id), std::move(handling));
}

void OnLogin(const ResponseWrapperPtr& rw) {
  auto message = Expect<messages::LoginResponse>(rw);
  NetMgr& net = *NetMgr::Instance();
  net.SetSessionId(message->SessionId());
  ISessionEnvironment& session = SessionEnvironment::Get();
  if (message->ServerId() == 0) {
    session.OnLoginWithoutServer();
    return;
  }
  ConnectionState::IsEnteringGameServer = true;
  ConnectionState::IsEnterGameServer = false;
  net.Socket().Reset();
  session.OnGameServer(message);
  VTURL url;
  url.Address.push_back({message->Remote_host().Str(), message->Remote_port()});
  net.Socket().Connect(url);
  // Waits in the queue until the worker has the new connection.
  RequestFactory::SendEnterGameRequest();
}

void OnEnterGame(const ResponseWrapperPtr& rw) {
  auto message = Expect<messages::VTQ_EnterGameResponse>(rw);
  ConnectionState::IsConnectedToGameServer = true;
  ISessionEnvironment& session = SessionEnvironment::Get();
  session.OnEnterGame(message);
  RequestFactory::GetPackageOperation(0, 0, 0, 0, kWholeBag);
  RequestFactory::SendNewGeneralRequest(0, 0, 0, nullptr, 0);
  RequestFactory::SendNewPlayerEmbattleRequest(0, 0, 0, nullptr, nullptr, nullptr, nullptr,
                                               nullptr);
  session.OnGameLoading();
}

void OnAccount(const ResponseWrapperPtr& rw) {
  auto message = Expect<messages::AccountResponse>(rw);
  ISessionEnvironment& session = SessionEnvironment::Get();
  const bool hadOldAccount = session.HasOldAccount();
  if (!session.OnAccount(message)) return;
  ConnectionState::IsLogined = true;
  session.OnLoggedIn(hadOldAccount);
}

}  // namespace

void LoginCases::Install() {
  InstallCase(ResponseId::Server, [](const ResponseWrapperPtr& rw) {
    ISessionEnvironment& session = SessionEnvironment::Get();
    session.OnServer(Expect<messages::ServerResponse>(rw));
    session.SendClientLog(kServerEntryLog, "");
  });
  // The server list is the login's share; a list of roles (kind 1) is the role list's.
  ResponseCaseRegistry::Instance()->Install(
      static_cast<int16_t>(ResponseId::ServerList), kLoginOwner, {kServerListAnswer},
      [](const ResponseWrapperPtr& rw) {
        SessionEnvironment::Get().OnServerList(Expect<messages::ServerListResponse>(rw));
      });
  InstallCase(ResponseId::Account, &OnAccount);
  InstallCase(ResponseId::Login, &OnLogin);
  InstallCase(ResponseId::EnterGame, &OnEnterGame);
  InstallCase(ResponseId::EntryDone,
              [](const ResponseWrapperPtr&) { SessionEnvironment::Get().OnEntryDone(); });
  InstallCase(ResponseId::VersionConfigCheck,
              [](const ResponseWrapperPtr&) { SessionEnvironment::Get().OnVersionConfigCheck(); });
}

}  // namespace vt::net
