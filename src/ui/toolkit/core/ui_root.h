#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "base/ref.h"
#include "engine/scene/component.h"

namespace vt::ui {

// The top of a UI tree: scales it so that one unit is one pixel of the layout it was made for,
// whatever the window's size. The client's layouts are made for 1280 x 720 and use the
// constrained style, fitting both sides: wider screens show more on the sides, narrower ones
// more above and below, and nothing is ever cut off. The UI camera under the root sees one
// world unit per half screen height.
class UIRoot final : public engine::Component {
 public:
  enum class Scaling { Flexible = 0, Constrained = 1, ConstrainedOnMobiles = 2 };

  static constexpr int kDesignWidth = 1280;
  static constexpr int kDesignHeight = 720;

  // All enabled roots.
  static std::vector<Ref<UIRoot>>& list();

  Scaling scalingStyle = Scaling::Flexible;
  int manualWidth = kDesignWidth;
  int manualHeight = kDesignHeight;
  int minimumHeight = 320;
  int maximumHeight = 1536;
  bool fitWidth = false;
  bool fitHeight = true;
  bool adjustByDPI = false;
  bool shrinkPortraitUI = false;
  int finalMinHeight = 0;
  float maxAspect = 0;

  // The layout's height in units at the current screen size.
  int activeHeight() const;
  // The layout's size in units.
  glm::vec2 activeSize() const;
  // Design units per screen pixel.
  float pixelSizeAdjustment() const;
  float GetPixelSizeAdjustment(int height) const;
  // Applies the scale for the current screen size.
  void UpdateScale();
  // The screen's size in pixels: the render module's display, or the design size without one.
  glm::vec2 screenSize() const;
  // Overrides the screen size (tests; a root drawn into a texture).
  void SetScreenSizeOverride(glm::vec2 size) { mScreenOverride = size; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

 private:
  static inline std::vector<Ref<UIRoot>> sList;
  engine::Transform* mTrans = nullptr;
  glm::vec2 mScreenOverride{0};
};

}  // namespace vt::ui
