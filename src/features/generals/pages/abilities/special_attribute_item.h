#pragma once

#include <cstdint>

#include "base/ptr.h"
#include "core/components/vt_ref_behaviour.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::messages {
class SpecialAttribute;
}

namespace vt::generals {

// One special attribute of the awakening panel, unlocked at an awakening level: the tier's star
// and the attribute's text, lit and green once the level is reached.
class SpecialAttributeItem : public core::VTRefBehaviour {
 public:
  enum Element { TierSprite = 1, DescLabel = 2 };
  // The star sprite of each tier of five levels.
  static constexpr int kTierSprites = 100046;
  static constexpr int kLevelsPerTier = 5;
  static constexpr int32_t kLitOffset = 50;

  const Ptr<messages::SpecialAttribute>& Response() const { return response_; }
  int32_t ImgId() const { return imgId; }
  void Init(const Ptr<messages::SpecialAttribute>& d);
  // Lights the cell once `v` reaches the attribute's level; below it the cell stays as it was.
  void SetState(int32_t v);

  static void Describe(engine::ComponentRegistry& registry);

 private:
  Ptr<messages::SpecialAttribute> response_;
  int32_t imgId = 0;
};

}  // namespace vt::generals
