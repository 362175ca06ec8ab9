#pragma once

#include "base/ref.h"
#include "core/components/vt_ref_thrift_behaviour.h"
#include "protocol/combat/fight_unit.h"

namespace vt::engine {
class ComponentRegistry;
class SceneObject;
}  // namespace vt::engine

namespace vt::battle {

// A commander's card on the HUD: name, portrait, position, official rank and war drum.
class VTFPlayerUI : public core::VTRefThriftBehaviour<messages::FightPlayerData> {
 public:
  enum Element {
    NameLabel = 1,
    Portrait = 2,
    PositionLabel = 3,
    DrumMount = 4,
    RankSprite = 5,
    RankLabel = 6
  };
  static constexpr int kPositionText = 10802;

  Ref<engine::SceneObject> drumObj;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;
};

}  // namespace vt::battle
