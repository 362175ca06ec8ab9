#pragma once

#include "core/singletons/vt_singleton.h"

namespace vt::family {

// Asks the server for the children's data once the player is on a game server; the business
// loader starts and stops it with the other feature managers.
class ChildrenManager final : public core::VTSingleton<ChildrenManager> {
 public:
  static constexpr int8_t kStartReq = 100;

  void Start();
  void Destroy() {}
};

}  // namespace vt::family
