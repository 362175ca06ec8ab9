#pragma once

#include <any>
#include <cstdint>
#include <vector>

#include "base/ref.h"
#include "resources/tips/sub_view_tip_window.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::core {
class IVTRefData;
}

namespace vt::clan {

// The star-up of a forces: its new star level's text and its stars, the newest one lit by an
// animation a moment after the others.
class SponsorTip : public resources::SubViewTipWindow {
 public:
  static constexpr int32_t kComponent = 681300101;
  enum Element {
    TitleLabel = 1,
    DescLabel = 2,
    StarParent = 3,
    StarTemplate = 4,
    ShowAnimation = 6
  };
  // A star's own table: its lit face and its animation.
  enum StarPart { StarFace = 1, StarAnimation = 100 };
  static constexpr int kTitleFormat = 6318;
  static constexpr int kLightAfterFrames = 2;

  void Init(const std::vector<std::any>& datas) override;
  void OnShowStarContent();
  const std::vector<Ref<core::IVTRefData>>& Stars() const { return stars; }

  static void Describe(engine::ComponentRegistry& registry);

 private:
  void LightStars();
  std::vector<Ref<core::IVTRefData>> stars;
};

// The relationship lines of a forces with the player's clan, under their title.
class RelationshipTip : public resources::SubViewTipWindow {
 public:
  static constexpr int32_t kComponent = 68130001;
  enum Element { TitleLabel = 1, LineParent = 2, LineTemplate = 3 };

  void Init(const std::vector<std::any>& datas) override;
  static void Describe(engine::ComponentRegistry& registry);

 private:
  std::vector<Ref<core::IVTRefData>> lines;
};

}  // namespace vt::clan
