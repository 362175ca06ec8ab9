#include "engine/scene/instance_id.h"

#include <atomic>

namespace vt::engine {
namespace {

// A counter, not a service: nothing to release, and ids stay unique across engines made one
// after another in one process (tests).
std::atomic<InstanceId> nextInstanceId{1};

}  // namespace

InstanceId NewInstanceId() {
  return nextInstanceId.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace vt::engine
