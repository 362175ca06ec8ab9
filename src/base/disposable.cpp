#include "base/disposable.h"

#include <cstddef>
#include <utility>

namespace vt {
namespace {

constexpr std::size_t kFirstPrune = 16;

class ActionDisposable final : public Disposable {
 public:
  explicit ActionDisposable(std::function<void()> onDispose) : onDispose_(std::move(onDispose)) {}
  void Dispose() override {
    if (disposed_) return;
    disposed_ = true;
    // Moved out first, so a dispose action that disposes this again does nothing.
    auto action = std::move(onDispose_);
    if (action) action();
  }
  bool IsDisposed() const override { return disposed_; }

 private:
  std::function<void()> onDispose_;
  bool disposed_ = false;
};

}  // namespace

DisposablePtr MakeDisposable(std::function<void()> onDispose) {
  return MakePtr<ActionDisposable>(std::move(onDispose));
}

void CompositeDisposable::Add(DisposablePtr item) {
  if (!item) return;
  if (disposed_) {
    item->Dispose();
    return;
  }
  // An owner living for the whole run binds a subscription or a timer per visit, most of which
  // end on their own: those go whenever the list reaches a power of two, a constant cost an
  // addition, so that the list holds about what is still live.
  const std::size_t held = items_.size();
  if (held >= kFirstPrune && (held & (held - 1)) == 0) {
    std::erase_if(items_, [](const DisposablePtr& item) { return item->IsDisposed(); });
  }
  items_.push_back(std::move(item));
}

bool CompositeDisposable::Remove(const DisposablePtr& item) {
  for (auto it = items_.begin(); it != items_.end(); ++it) {
    if (*it == item) {
      items_.erase(it);
      return true;
    }
  }
  return false;
}

void CompositeDisposable::Clear() {
  auto items = std::move(items_);
  items_.clear();
  for (auto& item : items) item->Dispose();
}

void CompositeDisposable::Dispose() {
  if (disposed_) return;
  disposed_ = true;
  Clear();
}

void SerialDisposable::Set(DisposablePtr item) {
  if (disposed_) {
    if (item) item->Dispose();
    return;
  }
  auto before = std::exchange(current_, std::move(item));
  if (before) before->Dispose();
}

void SerialDisposable::Dispose() {
  if (disposed_) return;
  disposed_ = true;
  auto before = std::exchange(current_, nullptr);
  if (before) before->Dispose();
}

}  // namespace vt
