/*
 * Applies the constant dictionary's overrides to the connection settings, puts the built-in values
 * back and supplies the digest salt. Each setting is stored as its own atomic, so a thread reading
 * during a change may see some new values and some old ones. The salt is a string and takes a
 * mutex instead.
 */
#include "net/net_setting.h"

#include <mutex>
#include <optional>

#include "core/settings/deployment_settings.h"

namespace vt::net {
namespace {

std::mutex& SaltMutex() {
  static std::mutex mutex;
  return mutex;
}
// Set by tests; otherwise the deployment's salt, which start-up settles before the network runs.
std::optional<std::string>& SaltOverride() {
  static std::optional<std::string> salt;
  return salt;
}

}  // namespace

void NetSetting::ApplyOverrides(const Map<int32_t, int32_t>& overrides) {
  if (overrides.IsNull()) return;
  auto apply = [&](int key, std::atomic<int32_t>& setting) {
    // Find returns a pointer, so a key present with the value 0 is stored and differs from an
    // absent key.
    if (const int32_t* value = overrides.Find(key)) setting = *value;
  };
  apply(DurationSendKey, duration_send);
  apply(DurationReceiveKey, duration_receive);
  apply(TimeoutSendKey, timeout_send);
  apply(DurationHeartbeatKey, duration_heartbeat);
  apply(TimeoutResetKey, timeout_reset);
  apply(DurationSleepKey, duration_sleep);
  apply(RetryMaxErrorKey, retry_max_error);
  apply(TimeoutReceiveKey, timeout_receive);
  apply(RetryMaxSendKey, retry_max_send);
  apply(RetryMaxReceiveKey, retry_max_receive);
}

// Repeats the initialisers in the header: a default changed there must be changed here too.
void NetSetting::RestoreDefaults() {
  retry_max_connect = 4;
  retry_max_send = 1;
  retry_max_receive = 1;
  retry_max_error = 3;
  timeout_send = 5000;
  timeout_receive = 5000;
  delay_reconnect_base = 3000;
  delay_reconnect_addition = 1000;
  duration_send = 20;
  duration_receive = 20;
  duration_heartbeat = 10000;
  timeout_reset = 120000;
  duration_sleep = 10;
  maxPackageLength = 32 * 1024 * 1024;
  maxNullPackageCount = 5;
}

std::string NetSetting::DigestSalt() {
  std::lock_guard lock(SaltMutex());
  // Only an unset optional falls through; an empty string still counts as an override.
  if (const std::optional<std::string>& salt = SaltOverride()) return *salt;
  return core::Deployment().digestSalt;
}

void NetSetting::SetDigestSalt(std::optional<std::string> salt) {
  std::lock_guard lock(SaltMutex());
  SaltOverride() = std::move(salt);
}

}  // namespace vt::net
