#pragma once

#include <deque>
#include <map>

#include "base/ptr.h"
#include "core/singletons/vt_singleton.h"
#include "protocol/runtime/t_base.h"

namespace vt::net {

// Keeps received messages in arrival order under an integer key until a screen takes them: the
// dungeon city holds messages that arrive while it cannot apply them. Main thread only.
class ResponseCacheMgr final : public core::VTSingleton<ResponseCacheMgr> {
 public:
  static void ReleaseInstance();

  void Cache(int id, Ptr<protocol::TBase> data);
  // The oldest message of `id`, taken out; null when none (or not a `T`).
  template <class T>
  Ptr<T> TryGet(int id) {
    return PtrCast<T>(Take(id));
  }
  Ptr<protocol::TBase> Take(int id);
  bool Has(int id) const { return caches_.contains(id); }
  // A return to the login screen forgets everything cached.
  void OnSingletonReset() override { caches_.clear(); }

 private:
  // A key is present only while its list is not empty.
  std::map<int, std::deque<Ptr<protocol::TBase>>> caches_;
};

}  // namespace vt::net
