#pragma once

namespace vt::net {

// The built-in handling of the answers that carry the client from the login request into the
// game: the server entry and list, the account answer, the login answer with the session id and
// the move to the game server, the enter-game answer and the end of the entry. What belongs to
// the account store, the screens and the game manager goes to the session environment.
struct LoginCases {
  static void Install();
};

}  // namespace vt::net
