#pragma once

#include <cstdint>
#include <span>

namespace vt::net {

// The server-driven confirmation: the server answered a request that spends gold with the
// request itself, serialised. Confirming sends it again, unchanged, under the id it carries.
struct ConfirmReplay {
  // The built-in case of the confirmation (response 425): the installed confirmation screen
  // opens on the message; without one it is dropped.
  static void Install();
  // False (logged) when the id has no class in the request-id table or the bytes do not decode.
  static bool Send(int16_t requestType, std::span<const uint8_t> request);
};

// What the confirmation screen shows of the player's gold: the balance before and after paying,
// gold being spent before bought gold.
struct ConfirmationCost {
  int64_t total = 0;        // gold and bought gold
  int64_t totalAfter = 0;   // the same after paying
  int64_t boughtAfter = 0;  // bought gold left
  int64_t goldAfter = 0;    // gold left

  static ConfirmationCost Of(int64_t gold, int64_t bought, int64_t need);
};

}  // namespace vt::net
