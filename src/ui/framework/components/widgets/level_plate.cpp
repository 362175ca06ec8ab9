#include "ui/framework/components/widgets/level_plate.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/components/i_vt_ref_data.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "ui/framework/components/component_text.h"
#include "ui/toolkit/core/ui_widget.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::ui::components {

LevelPlate::Parts LevelPlate::Find(core::IVTRefData& table, int32_t labelId, int32_t plateId) {
  return {table.GetEngineElement<UILabel>(labelId),
          table.Exist(plateId) ? table.GetEngineElement<UIWidget>(plateId) : nullptr};
}

void LevelPlate::Parts::HidePlate() const {
  if (plate) plate->Object().SetActive(false);
}

void LevelPlate::Show(UILabel& label, UIWidget& plate, UIWidget* within, float scale,
                      int32_t level) {
  label.SetText(level == 0 ? std::string() : LevelText(level));
  Fit(label, plate, within, scale);
}

void LevelPlate::Fit(UILabel& label, UIWidget& plate, UIWidget* within, float scale) {
  if (!templateSize_) templateSize_ = label.fontSize();
  const bool shown = !label.text().empty();
  plate.Object().SetActive(shown);
  if (!shown) return;
  if (scale <= 0.0f) scale = 1.0f;
  const int least = static_cast<int>(std::ceil(static_cast<float>(kLeastSize) / scale - 0.01f));
  // The text takes the room it needs from the corner the template puts it in.
  label.SetPivot(Pivot::TopLeft);
  if (!home_) home_ = label.GetTransform().LocalPosition();
  label.SetOverflowMethod(UILabel::Overflow::ResizeFreely);
  label.SetFontSize(std::max(*templateSize_, least));
  const glm::vec2 printed = label.printedSize();
  label.SetDimensions(static_cast<int>(std::ceil(printed.x)),
                      static_cast<int>(std::ceil(printed.y)));
  // The plate lies under the text, round it by its padding, and grows to the right; where the
  // cell's box would end it, it goes back left as far as the cell's left edge.
  const int width = label.width() + 2 * kPadX;
  glm::dvec3 corner = *home_ + glm::dvec3(-kPadX, kPadY, 0);
  if (within) {
    const std::array<glm::vec3, 4>& box = within->localCorners();
    const double at = within->GetTransform().LocalPosition().x;
    const double left = at + box[0].x;
    const double right = at + box[2].x;
    if (corner.x + width > right) corner.x = std::max(left, right - width);
  }
  plate.SetPivot(Pivot::TopLeft);
  plate.SetDimensions(width, label.height() + 2 * kPadY);
  plate.GetTransform().SetLocalPosition(corner);
  label.GetTransform().SetLocalPosition(corner + glm::dvec3(kPadX, -kPadY, 0));
  // Right under the text, over the picture it lies on.
  plate.SetDepth(label.depth() - 1);
}

}  // namespace vt::ui::components
