/*
 * Holds the four services that the transport calls upward into and hands them out by value. Every
 * accessor goes through State() to one Slot, whose mutex covers the copy or the replacement and
 * nothing more, so a service's own methods run outside the lock. A getter gives null after Clear.
 */
#include "net/net_services.h"

namespace vt::net {
namespace {

// One installed service, read and replaced under its own lock, since the socket's threads read
// some of them.
template <class T>
class Slot {
 public:
  Ptr<T> Get() const {
    std::lock_guard lock(mutex_);
    return value_;
  }
  void Set(Ptr<T> value) {
    std::lock_guard lock(mutex_);
    value_ = std::move(value);
  }

 private:
  mutable std::mutex mutex_;
  Ptr<T> value_;
};

struct Installed {
  Slot<IReloginPrompt> reloginPrompt;
  Slot<ICorruptDataRecovery> corruptDataRecovery;
  Slot<IWaitOverlay> waitOverlay;
  Slot<IConfirmationScreen> confirmationScreen;
};

Installed& State() {
  // Built on the first call, which C++ makes thread-safe, so no set-up step has to run before a
  // socket thread asks.
  static Installed installed;
  return installed;
}

}  // namespace

Ptr<IReloginPrompt> NetServices::ReloginPrompt() {
  return State().reloginPrompt.Get();
}

void NetServices::SetReloginPrompt(Ptr<IReloginPrompt> prompt) {
  State().reloginPrompt.Set(std::move(prompt));
}

Ptr<ICorruptDataRecovery> NetServices::CorruptDataRecovery() {
  return State().corruptDataRecovery.Get();
}

void NetServices::SetCorruptDataRecovery(Ptr<ICorruptDataRecovery> recovery) {
  State().corruptDataRecovery.Set(std::move(recovery));
}

Ptr<IWaitOverlay> NetServices::WaitOverlay() {
  return State().waitOverlay.Get();
}

void NetServices::SetWaitOverlay(Ptr<IWaitOverlay> overlay) {
  State().waitOverlay.Set(std::move(overlay));
}

Ptr<IConfirmationScreen> NetServices::ConfirmationScreen() {
  return State().confirmationScreen.Get();
}

void NetServices::SetConfirmationScreen(Ptr<IConfirmationScreen> screen) {
  State().confirmationScreen.Set(std::move(screen));
}

// Takes the four locks one after another, so another thread may find the overlay gone while the
// prompt is still there.
void NetServices::Clear() {
  State().waitOverlay.Set(nullptr);
  State().reloginPrompt.Set(nullptr);
  State().corruptDataRecovery.Set(nullptr);
  State().confirmationScreen.Set(nullptr);
}

}  // namespace vt::net
