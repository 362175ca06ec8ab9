#include "net/net_services.h"

namespace vt::net {
namespace {

struct Installed {
  std::mutex mutex;
  Ptr<IReloginPrompt> reloginPrompt;
  Ptr<ICorruptDataRecovery> corruptDataRecovery;
  Ptr<IWaitOverlay> waitOverlay;
};

Installed& State() {
  static Installed installed;
  return installed;
}

}  // namespace

Ptr<IReloginPrompt> NetServices::ReloginPrompt() {
  std::lock_guard lock(State().mutex);
  return State().reloginPrompt;
}

void NetServices::SetReloginPrompt(Ptr<IReloginPrompt> prompt) {
  std::lock_guard lock(State().mutex);
  State().reloginPrompt = std::move(prompt);
}

Ptr<ICorruptDataRecovery> NetServices::CorruptDataRecovery() {
  std::lock_guard lock(State().mutex);
  return State().corruptDataRecovery;
}

void NetServices::SetCorruptDataRecovery(Ptr<ICorruptDataRecovery> recovery) {
  std::lock_guard lock(State().mutex);
  State().corruptDataRecovery = std::move(recovery);
}

Ptr<IWaitOverlay> NetServices::WaitOverlay() {
  std::lock_guard lock(State().mutex);
  return State().waitOverlay;
}

void NetServices::SetWaitOverlay(Ptr<IWaitOverlay> overlay) {
  std::lock_guard lock(State().mutex);
  State().waitOverlay = std::move(overlay);
}

void NetServices::Clear() {
  std::lock_guard lock(State().mutex);
  State().waitOverlay = nullptr;
  State().reloginPrompt = nullptr;
  State().corruptDataRecovery = nullptr;
}

}  // namespace vt::net
