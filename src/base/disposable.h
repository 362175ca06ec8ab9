#pragma once

#include <functional>
#include <vector>

#include "base/ptr.h"

namespace vt {

// Something that ends: a subscription, a timer, a pending load. Disposing twice does nothing.
class Disposable {
 public:
  virtual ~Disposable() = default;
  virtual void Dispose() = 0;
  virtual bool IsDisposed() const = 0;
};

using DisposablePtr = Ptr<Disposable>;

// Runs `onDispose` once, at the first `Dispose`.
DisposablePtr MakeDisposable(std::function<void()> onDispose);

// Holds many disposables and disposes them together. One added after the group was disposed is
// disposed at once, so nothing bound late outlives its owner.
class CompositeDisposable final : public Disposable {
 public:
  void Add(DisposablePtr item);
  // Takes `item` out without disposing it; false when it was not held.
  bool Remove(const DisposablePtr& item);
  void Clear();  // disposes and forgets the held items; the group stays usable
  int Count() const { return static_cast<int>(items_.size()); }

  void Dispose() override;
  bool IsDisposed() const override { return disposed_; }

 private:
  std::vector<DisposablePtr> items_;
  bool disposed_ = false;
};

// Holds one disposable at a time; setting another disposes the one before.
class SerialDisposable final : public Disposable {
 public:
  void Set(DisposablePtr item);
  const DisposablePtr& Get() const { return current_; }

  void Dispose() override;
  bool IsDisposed() const override { return disposed_; }

 private:
  DisposablePtr current_;
  bool disposed_ = false;
};

}  // namespace vt
