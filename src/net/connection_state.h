#pragma once

#include <atomic>

namespace vt::net {

// The session's connection flags, which the response handling sets on the main thread and the
// transport reads on its own threads. The game manager clears them all on the way back to the
// login screen (`Clear`).
struct ConnectionState {
  // Set by the account answer of the login server; while set, heartbeats are sent.
  static inline std::atomic<bool> IsLogined{false};
  // From the login answer that names a game server until the game has been entered.
  static inline std::atomic<bool> IsEnteringGameServer{false};
  static inline std::atomic<bool> IsEnterGameServer{false};
  // Set by the enter-game answer; while set, a long silence asks for a relogin.
  static inline std::atomic<bool> IsConnectedToGameServer{false};

  static void Clear() {
    IsLogined = false;
    IsEnteringGameServer = false;
    IsEnterGameServer = false;
    IsConnectedToGameServer = false;
  }
};

}  // namespace vt::net
