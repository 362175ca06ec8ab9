#pragma once

namespace vt::state {

// Puts the player state into the client: the built-in handling of the server messages that feed
// the stores, and the services the stores give the shared services below them.
struct StateInstall {
  static void Install();
  // Removes the response cases again (tests, a full restart).
  static void Uninstall();
};

}  // namespace vt::state
