#pragma once

#include <string>

#include "core/components/vt_base_mono.h"

namespace vt::actors {

// A scenery animal of the battle field that runs off, once, when a role comes near, and is
// removed a while later.
class VTFAIAnimal : public core::VTBaseMono {
 public:
  float distance = 4;
  // Seconds between proximity checks.
  float tick = 0.5f;
  std::string animationName;
  // Seconds between fleeing and removal.
  float destroyDelayTime = 10;
  float time = 0;
  float dis = 0;

  bool Activated() const { return _activated; }
  // One frame of `seconds` game time.
  void Step(float seconds);
  void checkDistance();
  void goAway();

 protected:
  void Update() override;

 private:
  bool _activated = false;
};

}  // namespace vt::actors
