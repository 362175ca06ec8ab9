#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

#include "base/format.h"
#include "base/log.h"
#include "base/ptr.h"
#include "core/logging/x_logger.h"
#include "core/singletons/type_names.h"

namespace vt::core {

// A pool that threads may share: every take and return holds the pool's lock, callbacks
// included, and an element returned twice in a row is refused with a log line. Hands out the
// last returned element first.
template <class T>
class ObjectPool {
 public:
  using Action = std::function<void(T&)>;

  explicit ObjectPool(Action actionOnGet = nullptr, Action actionOnRelease = nullptr)
      : m_ActionOnGet_(std::move(actionOnGet)), m_ActionOnRelease_(std::move(actionOnRelease)) {}

  Ptr<T> Get() {
    std::lock_guard lock(mutex_);
    Ptr<T> element;
    if (!m_Stack_.empty()) {
      element = std::move(m_Stack_.back());
      m_Stack_.pop_back();
    } else {
      element = MakePtr<T>();
      countAll_.fetch_add(1, std::memory_order_relaxed);
    }
    if (m_ActionOnGet_) m_ActionOnGet_(*element);
    return element;
  }

  void Release(Ptr<T> element) {
    std::lock_guard lock(mutex_);
    // Only the top is compared: a double return with others between goes unnoticed.
    if (!m_Stack_.empty() && m_Stack_.back() == element) {
      XLogger::LogFormat("ObjectPool Release Error [{0}]", {FullTypeName(typeid(T))});
      return;
    }
    if (m_ActionOnRelease_) m_ActionOnRelease_(*element);
    m_Stack_.push_back(std::move(element));
  }

  // Read without the lock, as a figure for logs and tests.
  int countAll() const { return countAll_.load(std::memory_order_relaxed); }
  int countInactive() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(m_Stack_.size());
  }
  int countActive() const { return countAll() - countInactive(); }

 private:
  mutable std::mutex mutex_;
  std::vector<Ptr<T>> m_Stack_;
  Action m_ActionOnGet_;
  Action m_ActionOnRelease_;
  std::atomic<int> countAll_{0};
};

}  // namespace vt::core
