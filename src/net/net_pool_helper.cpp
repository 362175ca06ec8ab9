/*
 * Hands out envelopes for requests and responses from two pools and takes them back after use.
 * Each access first makes sure that both pools exist. The cache flag of a request decides whether
 * it returns to its pool, while a response is offered to its pool regardless of that flag.
 */
#include "net/net_pool_helper.h"

#include <mutex>

#include "base/log.h"
#include "core/pools/object_pool.h"

namespace vt::net {
namespace {

// The envelope pools, made on first use and kept for the process (threads of the connection
// may still hand wrappers back while it ends). Giving a wrapper back drops its message.
core::ObjectPool<RequestWrapper>* _requestPool = nullptr;
core::ObjectPool<ResponseWrapper>* _responsePool = nullptr;
std::once_flag poolsMade;

void MakePools() {
  // Threads arriving together wait here until both pools are built, so the accessors below never
  // dereference a null pointer.
  std::call_once(poolsMade, [] {
    _requestPool = new core::ObjectPool<RequestWrapper>(
        nullptr, [](RequestWrapper& wrapper) { wrapper.request = nullptr; });
    _responsePool = new core::ObjectPool<ResponseWrapper>(
        nullptr, [](ResponseWrapper& wrapper) { wrapper.response = nullptr; });
  });
}

core::ObjectPool<RequestWrapper>& Requests() {
  MakePools();
  return *_requestPool;
}
core::ObjectPool<ResponseWrapper>& Responses() {
  MakePools();
  return *_responsePool;
}

}  // namespace

RequestWrapperPtr NetPoolHelper::CreateRequest(int16_t requestType, Ptr<protocol::TBase> message) {
  RequestWrapperPtr wrapper;
  try {
    wrapper = Requests().Get();
  } catch (const std::exception&) {
    // A wrapper made outside the pool never enters it.
    wrapper = MakePtr<RequestWrapper>();
    wrapper->requestType = requestType;
    wrapper->request = std::move(message);
    // Marks the wrapper so that ReleaseRequest leaves it alone.
    wrapper->cache = true;
    return wrapper;
  }
  // Every field is set again, because a reused wrapper still carries the type and flags of its
  // last use.
  wrapper->requestType = requestType;
  wrapper->request = std::move(message);
  wrapper->cache = false;
  wrapper->once = false;
  return wrapper;
}

void NetPoolHelper::ReleaseRequest(RequestWrapperPtr wrapper) {
  // The heartbeat relies on this test: its one wrapper would otherwise lose its message on
  // entering the pool and could be handed out for another request.
  if (!wrapper || wrapper->cache) return;
  Requests().Release(std::move(wrapper));
}

ResponseWrapperPtr NetPoolHelper::CreateResponse(int16_t responseType,
                                                 Ptr<protocol::TBase> message) {
  ResponseWrapperPtr wrapper;
  try {
    wrapper = Responses().Get();
  } catch (const std::exception&) {
    // Unlike a request made this way, this one is not marked, and ReleaseResponse will offer it to
    // the pool.
    wrapper = MakePtr<ResponseWrapper>();
  }
  wrapper->responseType = responseType;
  wrapper->response = std::move(message);
  wrapper->cache = false;
  return wrapper;
}

void NetPoolHelper::ReleaseResponse(ResponseWrapperPtr wrapper) {
  if (!wrapper) return;
  // An error from the pool is logged and goes no further, so the caller carries on without the
  // wrapper.
  try {
    Responses().Release(std::move(wrapper));
  } catch (const std::exception&) {
    LogError("NetPoolHelper Create Response Error [2]");
  }
}

int NetPoolHelper::FreeRequestCount() {
  return Requests().countInactive();
}

int NetPoolHelper::FreeResponseCount() {
  return Responses().countInactive();
}

}  // namespace vt::net
