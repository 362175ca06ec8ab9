#pragma once

#include <cstdint>

#include "core/components/vt_ref_behaviour.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::allies {

// The allies' grill on the multi-city map. Each time it comes into view it asks the server for
// the bonfire's state; the dungeon city draws the answer (its countdown or its bubble).
class BarbecueBuilding : public core::VTRefBehaviour {
 public:
  static constexpr int8_t kStateRequest = 5;
  static constexpr int32_t kFromBuilding = 1;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnEable() override;
};

}  // namespace vt::allies
