#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/component.h"

namespace vt::engine {

class Renderer;

// Highlights the renderers of its object and its children with a coloured outline drawn around
// their silhouette, over everything the camera drew. Off until switched on.
class Outline final : public Component {
 public:
  static constexpr float kDefaultWidth = 3.0f;  // pixels

  // Switches the outline on, constantly, in `color`; picks up the renderers under the object.
  void ConstantOn(glm::vec4 color);
  void ConstantOff();
  bool IsOn() const { return on_; }
  glm::vec4 Color() const { return color_; }
  float Width() const { return width_; }
  void SetWidth(float pixels) { width_ = pixels; }
  // Looks for the renderers under the object again, after children were added.
  void RefreshRenderers();
  const std::vector<Ref<Renderer>>& Renderers() const { return renderers_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnCloned(const Component& source, const CloneMap& map) override;

 private:
  bool on_ = false;
  glm::vec4 color_{1, 1, 0, 1};
  float width_ = kDefaultWidth;
  std::vector<Ref<Renderer>> renderers_;
};

// Blurs what its camera drew, for screens that show a blurred scene behind them.
class BlurEffect final : public Component {
 public:
  int Iterations() const { return iterations_; }
  void SetIterations(int iterations) { iterations_ = iterations; }
  // Distance between taps in pixels; larger blurs more.
  float Spread() const { return spread_; }
  void SetSpread(float spread) { spread_ = spread; }

 protected:
  void OnCloned(const Component& source, const CloneMap& map) override;

 private:
  int iterations_ = 2;
  float spread_ = 1.5f;
};

}  // namespace vt::engine
