#pragma once

#include <cstdint>

#include "core/stores/base_update_manager.h"
#include "protocol/session/push_and_cooldown.h"

namespace vt::state {

// The server's cooldown timers and local ones, counted down once a second. A server timer that
// runs out asks the server again.
class CDTimeManager final
    : public core::BaseUpdateManager<messages::CDTimeResponse, int32_t, CDTimeManager> {
 public:
  using Record = Ptr<messages::CDTimeResponse>;

  // Added with wrap-around to a local timer's id to form its key, apart from the server's ids.
  static constexpr int32_t IdOffset = INT32_MIN;
  static constexpr int8_t kLocalTimer = 127;
  static constexpr int8_t kAskAgain = 2;

  void OnSingletonInit() override;
  void OnSingletonRelease() override;

  void AddCDTime(int32_t id, int32_t seconds, bool notify);
  void RemoveCDTime(int32_t id);
  int32_t GetCDTime(int32_t id) const;

  // Once a second.
  void OnUpdate();

 private:
  static int32_t LocalKey(int32_t id);
};

}  // namespace vt::state
