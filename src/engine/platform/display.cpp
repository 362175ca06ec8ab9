#include "engine/platform/display.h"

#include <algorithm>

#include "engine/platform/window.h"

namespace vt::engine {

float Display::DesignScale() const {
  float byHeight = static_cast<float>(height_) / kDesignHeight;
  float byWidth = static_cast<float>(width_) / kDesignWidth;
  return std::min(byHeight, byWidth);
}

void Display::UpdateFrom(const Window& window) {
  Set(window.DrawableWidth(), window.DrawableHeight(), window.PixelDensity());
}

void Display::Set(int width, int height, float density) {
  if (width == width_ && height == height_ && density == density_) return;
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
  density_ = density > 0 ? density : 1.0f;
  auto listeners = listeners_;
  for (const auto& listener : listeners) listener();
}

}  // namespace vt::engine
