/*
 * Queues messages first in, first out under each key; a key's entry appears with its first message
 * and goes with its last.
 */
#include "net/response_cache_mgr.h"

#include "core/singletons/vt_singleton_helper.h"

namespace vt::net {
void ResponseCacheMgr::ReleaseInstance() {
  if (HasInstance()) core::VTSingletonHelper::Release(Instance());
}

void ResponseCacheMgr::Cache(int id, Ptr<protocol::TBase> data) {
  caches_[id].push_back(std::move(data));
}

Ptr<protocol::TBase> ResponseCacheMgr::Take(int id) {
  auto found = caches_.find(id);
  if (found == caches_.end()) return nullptr;
  Ptr<protocol::TBase> data = std::move(found->second.front());
  found->second.pop_front();
  // Has() tests only for the key, so an emptied list cannot stay.
  if (found->second.empty()) caches_.erase(found);
  return data;
}

}  // namespace vt::net
