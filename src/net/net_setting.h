#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>

#include "base/map.h"

namespace vt::net {

// The timings and retry limits of the connection, in milliseconds where they are times. Built-in
// defaults; the constant dictionary's network entry overrides some of them at start-up
// (`ApplyOverrides`). Read by the worker and I/O threads, so each value is atomic.
struct NetSetting {
  static inline std::atomic<int32_t> retry_max_connect{4};
  static inline std::atomic<int32_t> retry_max_send{1};
  static inline std::atomic<int32_t> retry_max_receive{1};
  static inline std::atomic<int32_t> retry_max_error{3};
  static inline std::atomic<int32_t> timeout_send{5000};
  static inline std::atomic<int32_t> timeout_receive{5000};
  static inline std::atomic<int32_t> delay_reconnect_base{3000};
  static inline std::atomic<int32_t> delay_reconnect_addition{1000};
  static inline std::atomic<int32_t> duration_send{20};
  static inline std::atomic<int32_t> duration_receive{20};
  static inline std::atomic<int32_t> duration_heartbeat{10000};
  static inline std::atomic<int32_t> timeout_reset{120000};
  static inline std::atomic<int32_t> duration_sleep{10};
  // Largest valid server packet, length field included.
  static inline std::atomic<int32_t> maxPackageLength{32 * 1024 * 1024};
  static inline std::atomic<int32_t> maxNullPackageCount{5};

  // Keys of the constant dictionary's network entry.
  enum OverrideKey {
    DurationSendKey = 1,
    DurationReceiveKey = 2,
    TimeoutSendKey = 3,
    DurationHeartbeatKey = 4,
    TimeoutResetKey = 5,
    DurationSleepKey = 6,
    RetryMaxErrorKey = 7,
    TimeoutReceiveKey = 8,
    RetryMaxSendKey = 9,
    RetryMaxReceiveKey = 10,
  };
  // The constant dictionary id that holds the overrides.
  static constexpr int kOverrideDictionary = 307;

  // Replaces the default of every key present; other keys keep their values. A null dictionary
  // changes nothing.
  static void ApplyOverrides(const Map<int32_t, int32_t>& overrides);
  // Puts every value back to its built-in default (tests, a fresh start).
  static void RestoreDefaults();

  // The salt appended to every request digest: eight ASCII characters shared with the game
  // server, the deployment setting `digest_salt`. Tests may put another in its place; null goes
  // back to the deployment's.
  static std::string DigestSalt();
  static void SetDigestSalt(std::optional<std::string> salt);
};

}  // namespace vt::net
