#include "net/net_pool_helper.h"

#include <mutex>
#include <vector>

#include "base/log.h"

namespace vt::net {
namespace {

// The pools keep at most this many free wrappers each; more are dropped.
constexpr std::size_t kMaxFree = 1024;

template <class T>
struct Pool {
  std::mutex mutex;
  std::vector<Ptr<T>> free;

  Ptr<T> Take() {
    std::lock_guard lock(mutex);
    if (free.empty()) return MakePtr<T>();
    auto wrapper = std::move(free.back());
    free.pop_back();
    return wrapper;
  }
  // False when the wrapper is already the free top (returned twice) or the pool is full.
  bool Give(Ptr<T> wrapper) {
    std::lock_guard lock(mutex);
    if (!free.empty() && free.back() == wrapper) return false;
    if (free.size() >= kMaxFree) return true;
    free.push_back(std::move(wrapper));
    return true;
  }
};

Pool<RequestWrapper>& Requests() {
  static Pool<RequestWrapper> pool;
  return pool;
}
Pool<ResponseWrapper>& Responses() {
  static Pool<ResponseWrapper> pool;
  return pool;
}

}  // namespace

RequestWrapperPtr NetPoolHelper::CreateRequest(int16_t requestType, Ptr<protocol::TBase> message) {
  auto wrapper = Requests().Take();
  wrapper->requestType = requestType;
  wrapper->request = std::move(message);
  wrapper->cache = false;
  wrapper->once = false;
  return wrapper;
}

void NetPoolHelper::ReleaseRequest(RequestWrapperPtr wrapper) {
  if (!wrapper || wrapper->cache) return;
  wrapper->request = nullptr;
  if (!Requests().Give(std::move(wrapper))) LogError("ObjectPool Release Error [RequestWrapper]");
}

ResponseWrapperPtr NetPoolHelper::CreateResponse(int16_t responseType,
                                                 Ptr<protocol::TBase> message) {
  auto wrapper = Responses().Take();
  wrapper->responseType = responseType;
  wrapper->response = std::move(message);
  wrapper->cache = false;
  return wrapper;
}

void NetPoolHelper::ReleaseResponse(ResponseWrapperPtr wrapper) {
  if (!wrapper) return;
  wrapper->response = nullptr;
  if (!Responses().Give(std::move(wrapper))) LogError("NetPoolHelper Create Response Error [2]");
}

int NetPoolHelper::FreeRequestCount() {
  std::lock_guard lock(Requests().mutex);
  return static_cast<int>(Requests().free.size());
}

int NetPoolHelper::FreeResponseCount() {
  std::lock_guard lock(Responses().mutex);
  return static_cast<int>(Responses().free.size());
}

void NetPoolHelper::Clear() {
  {
    std::lock_guard lock(Requests().mutex);
    Requests().free.clear();
  }
  std::lock_guard lock(Responses().mutex);
  Responses().free.clear();
}

}  // namespace vt::net
