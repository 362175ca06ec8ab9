#pragma once

#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "base/callback.h"
#include "base/ptr.h"
#include "protocol/runtime/t_base.h"

namespace vt::resources {

// One queued dialog: the UI component to show in the dialog host (0 for a deferred action), the
// answer callback (true for yes, confirm or close), the record shown, the queue priority, further
// values read by position, and a goto command run instead of a window when there is no component.
class VTDialogItem {
 public:
  static constexpr int kDefaultPriority = 60;

  int32_t componentId = 0;
  Callback<void(bool)> callback;
  Ptr<protocol::TBase> data;
  int32_t priority = kDefaultPriority;
  std::vector<std::any> extra;
  std::string gotoCmd;

  // "ComponentId=[..] Priority=[..] Msg=[..]", the record masked as in log lines.
  std::string ToString() const;
  // The extra value at `index` as T, or null when missing or of another type.
  template <class T>
  const T* Extra(std::size_t index) const {
    return index < extra.size() ? std::any_cast<T>(&extra[index]) : nullptr;
  }
  // The record at `index` as a `T`: the queue's own operations keep records as plain records,
  // callers may keep them as their own type; anything else is null.
  template <class T>
  Ptr<T> ExtraRecord(std::size_t index) const {
    if (const Ptr<T>* typed = Extra<Ptr<T>>(index)) return *typed;
    if (const Ptr<protocol::TBase>* record = Extra<Ptr<protocol::TBase>>(index)) {
      return PtrCast<T>(*record);
    }
    return nullptr;
  }
};

// Told of every item appended to the dialog queue.
class IDialogMonitor {
 public:
  virtual ~IDialogMonitor() = default;
  virtual void OnAppendDialog(const Ptr<VTDialogItem>& item) = 0;
};

}  // namespace vt::resources
