#pragma once

#include <cstdint>

#include "core/components/vt_ref_thrift_behaviour.h"
#include "protocol/general/general.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {

// A compact summary of one general: name in its trait's colour, portrait, trait mark and the
// trait's points, level and star row.
class GeneralInfoView : public core::VTRefThriftBehaviour<messages::VTQ_GeneralResponse> {
 public:
  enum Element {
    NameLabel = 1,
    Portrait = 2,
    TraitSprite = 3,
    LevelLabel = 4,
    StarRow = 5,
    TraitMarks = 6,
  };
  // Constant dictionaries by trait: sprite id, number of marks, name colour.
  static constexpr int kTraitSprites = 100012;
  static constexpr int kTraitMarks = 100013;
  static constexpr int kTraitColours = 100014;

  void UpdateTrait(int32_t trait);

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;
};

}  // namespace vt::ui
