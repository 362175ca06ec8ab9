#include "net/response_cache_mgr.h"

#include <memory>

namespace vt::net {
namespace {

std::unique_ptr<ResponseCacheMgr>& Slot() {
  static std::unique_ptr<ResponseCacheMgr> slot;
  return slot;
}

}  // namespace

ResponseCacheMgr& ResponseCacheMgr::Instance() {
  auto& slot = Slot();
  if (!slot) slot = std::make_unique<ResponseCacheMgr>();
  return *slot;
}

void ResponseCacheMgr::ReleaseInstance() { Slot().reset(); }

void ResponseCacheMgr::Cache(int id, Ptr<protocol::TBase> data) {
  caches_[id].push_back(std::move(data));
}

Ptr<protocol::TBase> ResponseCacheMgr::Take(int id) {
  auto found = caches_.find(id);
  if (found == caches_.end()) return nullptr;
  Ptr<protocol::TBase> data = std::move(found->second.front());
  found->second.pop_front();
  if (found->second.empty()) caches_.erase(found);
  return data;
}

}  // namespace vt::net
