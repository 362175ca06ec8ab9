#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "ui/toolkit/core/ui_sprite.h"

namespace vt::ui {

// A sprite drawn as a band along a path: a road, a route or a line on a map, drawn with the other
// widgets of its panel, in their batch and under their clipping. The image lies across the band
// (its height spans the band's thickness) and repeats along it every `tileLength` units; a tile
// length of 0 stretches it once over the whole path. The joints are mitred, so that a bent path
// keeps its thickness.
class UIPathStrip : public UISprite {
 public:
  // The path in the parent's space. The widget moves to the middle of the points' bounding box
  // and takes its size, so that the panel's culling sees the whole band.
  void SetPath(const std::vector<glm::vec2>& points, float thickness, float tileLength);
  // The path in the widget's own space.
  const std::vector<glm::vec2>& Points() const { return points_; }
  float Thickness() const { return thickness_; }

  void OnFill(std::vector<glm::vec3>& verts, std::vector<glm::vec2>& uvs,
              std::vector<glm::vec4>& cols) override;

  // The quads of a band along `points`, each as four corners: start right, start left, end left,
  // end right (right of the direction of travel), with the share of its tile at either end in
  // `along` (0 to 1). Without the widget, for its tests.
  struct Quad {
    glm::vec2 corners[4];
    float along[2];
  };
  static std::vector<Quad> Band(const std::vector<glm::vec2>& points, float thickness,
                                float tileLength);

 private:
  std::vector<glm::vec2> points_;
  float thickness_ = 8;
  float tileLength_ = 0;
};

}  // namespace vt::ui
