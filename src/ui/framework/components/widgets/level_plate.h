#pragma once

#include <cstdint>
#include <optional>

#include <glm/vec3.hpp>

#include "base/ref.h"

namespace vt::core {
class IVTRefData;
}

namespace vt::ui {
class UILabel;
class UIWidget;
}  // namespace vt::ui

namespace vt::ui::components {

// A level in the corner of a shared cell or card, written as the game writes levels ("Lv.20")
// on a small dark plate of its own. The text never shrinks into the corner: it keeps a size a
// player reads at the scale the cell is drawn, and the plate grows with it to the right of the
// corner, over the picture and the frame if need be, so that a small cell's level reads as a
// level too.
class LevelPlate {
 public:
  // The parts a cell's table names for its level: the label, and the plate where its template
  // gives the level one.
  struct Parts {
    Ref<UILabel> label;
    Ref<UIWidget> plate;

    bool Plated() const { return label && plate; }
    // Hides the plate of a cell that shows no level.
    void HidePlate() const;
  };
  static Parts Find(core::IVTRefData& table, int32_t labelId, int32_t plateId);

  // The least size, in pixels on the screen, the level is drawn at.
  static constexpr int kLeastSize = 16;
  // How far the plate reaches round the text, in the cell's own pixels.
  static constexpr int kPadX = 5;
  static constexpr int kPadY = 1;

  // Writes `level` on `label` and fits `plate`, a sibling of the label, under it; `within`, a
  // sibling too (the cell's frame), is the box the plate keeps to where it can, and `scale` the
  // scale the label is drawn at. A level of 0 shows neither.
  void Show(UILabel& label, UIWidget& plate, UIWidget* within, float scale, int32_t level);
  // Sizes the text and the plate again for the scale the cell is drawn at now.
  void Fit(UILabel& label, UIWidget& plate, UIWidget* within, float scale);

 private:
  std::optional<int> templateSize_;
  // Where the template puts the text's top left corner.
  std::optional<glm::dvec3> home_;
};

}  // namespace vt::ui::components
