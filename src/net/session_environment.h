#pragma once

#include <cstdint>
#include <string>

#include "base/ptr.h"
#include "core/services/i_service.h"
#include "protocol/runtime/nullable_string.h"

namespace vt::messages {
class AccountResponse;
class LoginResponse;
class ServerResponse;
class ServerListResponse;
class VTQ_EnterGameResponse;
}  // namespace vt::messages

namespace vt::net {

// What the login senders put into their requests about this client build and its platform.
struct ClientIdentity {
  int32_t publisher = 1;
  int8_t clientType = 11;
  std::string clientVersion = "2.2.415";
  // The full version text: application, script, configuration and asset versions.
  std::string versionText;
  std::string packageName;
  std::string packageHash;
  std::string packageEncryption;
  std::string packageAssets;
  // The login type of a platform sign-in.
  int32_t loginReqType = 1;
  // The inheritance code the account store holds, and its user name.
  protocol::String inheritanceCode;
  protocol::String storedUserName;
};

// The session's side of the login flow, kept by the account store, the login screens and the
// game manager (above the transport). The transport itself keeps the session id, the connection
// flags and the connection; everything else of the login and entry answers is handed here.
// Found through the services registry; with nothing installed every call does nothing. Main
// thread only.
class ISessionEnvironment : public core::IService {
 public:
  ~ISessionEnvironment() override = default;

  virtual ClientIdentity Identity() { return {}; }
  // A client event log post; `text` is empty for most events and never holds a password.
  virtual void SendClientLog(int opType, const std::string& text) {}
  // The player picked a game server.
  virtual void OnServerChosen(int32_t serverId) {}

  // Server entry and list for the login screen.
  virtual void OnServer(const Ptr<messages::ServerResponse>& message) {}
  virtual void OnServerList(const Ptr<messages::ServerListResponse>& message) {}
  // The account answer: store the inheritance code and state; false when the server created an
  // inheritance code (its screen opens and the login goes no further); otherwise store the
  // account and return true.
  virtual bool OnAccount(const Ptr<messages::AccountResponse>& message) { return true; }
  // After the logged-in flag is set; `hadOldAccount` as it was before the answer was stored.
  virtual void OnLoggedIn(bool hadOldAccount) {}
  virtual bool HasOldAccount() { return false; }
  // A login answer without a game server: the device report.
  virtual void OnLoginWithoutServer() {}
  // A login answer naming a game server, before the connection moves there: store it.
  virtual void OnGameServer(const Ptr<messages::LoginResponse>& message) {}
  // The enter-game answer, before the first requests of the game are queued.
  virtual void OnEnterGame(const Ptr<messages::VTQ_EnterGameResponse>& message) {}
  // After those requests: start loading the game.
  virtual void OnGameLoading() {}
  // The end of the entry, and the silent version check.
  virtual void OnEntryDone() {}
  virtual void OnVersionConfigCheck() {}
};

class SessionEnvironment {
 public:
  // The registered environment, or one that does nothing.
  static ISessionEnvironment& Get();
  // Registers `environment` with the services registry; null puts the do-nothing one back.
  static void Set(Ptr<ISessionEnvironment> environment);
};

}  // namespace vt::net
