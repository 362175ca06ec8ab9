#pragma once

#include <string_view>

#include "base/ptr.h"
#include "base/ref.h"
#include "engine/fonts/font.h"
#include "engine/scene/component.h"

namespace vt::engine {
class Camera;
class RenderModule;
class Scene;
class TextLabel;
}  // namespace vt::engine

namespace vt::main {

// The layer the interface is drawn on; the world camera leaves it out.
constexpr std::string_view kUiLayerName = "UI-1";

// Keeps an orthographic interface camera showing the whole 1280 x 720 layout at any window
// size: one world unit is one layout pixel, and the text is rasterised at the pixels it covers.
class DesignFit final : public engine::Component {
 public:
  void Track(Ref<engine::TextLabel> label, int layoutSize);

 protected:
  void LateUpdate() override;

 private:
  struct Tracked {
    Ref<engine::TextLabel> label;
    int layoutSize;
  };
  std::vector<Tracked> labels_;
  float lastScale_ = 0;
};

// Builds the demonstration scene from built-in content: a textured quad (from SVG), an
// animated model with an outline, a fountain of particles, a 2D skeleton, a frame of lines and
// text in Latin, Chinese, Japanese, Korean and Vietnamese, through a world camera and an
// interface camera.
void BuildDemoScene(engine::Scene& scene, engine::RenderModule& module,
                    const Ptr<engine::Font>& font);

}  // namespace vt::main
