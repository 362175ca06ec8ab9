#pragma once

#include <cstdint>

#include "base/ref.h"
#include "core/services/vt_services.h"

namespace vt::engine {
class Transform;
}

namespace vt::chat {

// The dungeon city's message board that the chat screen shows for an ally channel. The dungeon
// city fills it; without it the ally channels show their lines alone.
class IAllyMessageBoard : public core::IService {
 public:
  // Shows the board of `dungeonId` in `mount`, as opened by the player, and asks for its data.
  virtual void Open(const Ref<engine::Transform>& mount, int32_t dungeonId) = 0;
};

}  // namespace vt::chat
