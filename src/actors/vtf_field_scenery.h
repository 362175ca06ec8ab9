#pragma once

#include "core/components/vt_base_mono.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::actors {

// The built-in scenery of a battle that has no art of its own, made of blocks when it wakes: a
// grass field with a trodden strip where the sides meet, rocks, trees and both sides' tents at
// its edges; or, for the children's bouts, a courtyard of flagstones within low walls.
class VTFFieldScenery : public core::VTBaseMono {
 public:
  enum class Kind { Field = 1, Courtyard = 2 };

  int kind = static_cast<int>(Kind::Field);

  static void Register(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;

 private:
  bool built_ = false;
};

}  // namespace vt::actors
