#pragma once

#include "base/disposable.h"

namespace vt::core {

// A component that disposes the subscriptions bound to it in its destroy step, and at once any
// bound after that step ran.
class IDisposableOnDestroy {
 public:
  virtual ~IDisposableOnDestroy() = default;
  virtual void AddDisposableOnDestroy(DisposablePtr disposable) = 0;
  virtual bool IsCalledDestroy() const = 0;
};

// Binds subscriptions to a component's life.
class ReactiveDisposableExtension {
 public:
  // With no component, or one whose destruction already ran, the subscription ends at once.
  static DisposablePtr AddTo(DisposablePtr disposable, IDisposableOnDestroy* script) {
    if (!disposable) return disposable;
    if (script == nullptr || script->IsCalledDestroy()) {
      disposable->Dispose();
    } else {
      script->AddDisposableOnDestroy(disposable);
    }
    return disposable;
  }
};

}  // namespace vt::core
