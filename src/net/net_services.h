#pragma once

#include <mutex>
#include <string>

#include "base/ptr.h"

namespace vt::net {

// What the transport asks of the screens and the game manager, which lie above it. Each is
// installed by its owner; with nothing installed the call does nothing.

// The loading screen's relogin prompt. Called from the socket worker thread: the implementation
// passes the work to the main thread.
class IReloginPrompt {
 public:
  virtual ~IReloginPrompt() = default;
  // The connection was lost, or the server fell silent.
  virtual void Relogin() = 0;
  // None of the server's addresses ("host:port, host:port") could be connected to.
  virtual void CouldNotConnect(const std::string& addresses) = 0;
};

// The game manager's recovery from corrupt compressed data while entering the game server:
// reload the client and tell the player `kPleaseLoginAgain`, once until the reload has run.
// Called from a receive thread.
class ICorruptDataRecovery {
 public:
  static constexpr const char* kPleaseLoginAgain = "Please login again";

  virtual ~ICorruptDataRecovery() = default;
  virtual void ResendLoginRequest() = 0;
};

struct ConnectMonitorItem;

}  // namespace vt::net

namespace vt::messages {
class VTQ_ConfirmResponse;
}  // namespace vt::messages

namespace vt::net {

// The loading overlay's network wait: `Lock` on the main thread when a watched request goes
// out; `UnLock` when its answer arrives, on a receive thread (the overlay passes the work to the
// main thread).
class IWaitOverlay {
 public:
  virtual ~IWaitOverlay() = default;
  virtual void Lock(const ConnectMonitorItem& row) = 0;
  virtual void UnLock(const ConnectMonitorItem& row) = 0;
};

// The confirmation screen of a request that spends gold: the server answered it with the
// request itself and what it costs (response 425), and the screen lets the player send it again
// (`ConfirmReplay`), go to the recharge screen or close. Main thread.
class IConfirmationScreen {
 public:
  virtual ~IConfirmationScreen() = default;
  virtual void Open(const Ptr<messages::VTQ_ConfirmResponse>& message) = 0;
};

class NetServices {
 public:
  static Ptr<IReloginPrompt> ReloginPrompt();
  static void SetReloginPrompt(Ptr<IReloginPrompt> prompt);
  static Ptr<ICorruptDataRecovery> CorruptDataRecovery();
  static void SetCorruptDataRecovery(Ptr<ICorruptDataRecovery> recovery);
  static Ptr<IWaitOverlay> WaitOverlay();
  static void SetWaitOverlay(Ptr<IWaitOverlay> overlay);
  static Ptr<IConfirmationScreen> ConfirmationScreen();
  static void SetConfirmationScreen(Ptr<IConfirmationScreen> screen);
  // Removes everything installed (tests, release).
  static void Clear();
};

}  // namespace vt::net
