#pragma once

#include "core/components/vt_base_mono.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::actors {

// The built-in look of an effect model that has no art of its own: a particle system set up in
// code for a strike, a flying shot, an area blast or a buff's aura.
class VTFEffectFigure : public core::VTBaseMono {
 public:
  enum class Kind { Strike = 1, Shot = 2, Blast = 3, Aura = 4 };
  // The effect models the client ships with, by kind.
  static constexpr int kStrikeEffect = 9101;
  static constexpr int kShotEffect = 9102;
  static constexpr int kBlastEffect = 9103;
  static constexpr int kAuraEffect = 9104;

  int kind = static_cast<int>(Kind::Strike);

  static void Register(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
};

}  // namespace vt::actors
