#pragma once

#include <cstdint>
#include <string>

#include "base/ref.h"

namespace vt::engine {
class Transform;
}

namespace vt::actors {

// One floating number a role has queued: what it shows, where, and how long the role's next
// queued number waits after this one appears.
struct VTFHint {
  std::string text;
  int64_t val = 0;
  // The hint kind, which picks the label's look.
  int valType = 0;
  // Seconds.
  float delay = 0;
  Ref<engine::Transform> target;
};

}  // namespace vt::actors
