#pragma once

#include "ui/toolkit/core/ui_widget.h"

namespace vt::ui::testing {

// A widget that fills one quad over its rectangle with its material, for tests of panels and
// input that need something drawn without an atlas.
class QuadWidget : public UIWidget {
 public:
  void OnFill(std::vector<glm::vec3>& verts, std::vector<glm::vec2>& uvs,
              std::vector<glm::vec4>& cols) override {
    glm::vec4 d = drawingDimensions();
    verts.insert(verts.end(), {glm::vec3(d.x, d.y, 0), glm::vec3(d.x, d.w, 0),
                               glm::vec3(d.z, d.w, 0), glm::vec3(d.z, d.y, 0)});
    uvs.insert(uvs.end(), {glm::vec2(0, 0), glm::vec2(0, 1), glm::vec2(1, 1), glm::vec2(1, 0)});
    glm::vec4 c = color();
    c.a = finalAlpha;
    cols.insert(cols.end(), 4, c);
  }
};

}  // namespace vt::ui::testing
