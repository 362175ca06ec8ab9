#pragma once

#include <vector>

#include "base/callback.h"

namespace vt::engine {

class Window;

// What the screen is like now: its size in pixels and its density. The client is laid out for a
// landscape screen of 1280 x 720 and scales from these facts to any window size and density.
class Display {
 public:
  static constexpr int kDesignWidth = 1280;
  static constexpr int kDesignHeight = 720;
  // What desktop screens report when the system gives no figure.
  static constexpr float kBaseDpi = 96.0f;

  // Size of the drawable in pixels.
  int Width() const { return width_; }
  int Height() const { return height_; }
  // Drawable pixels per window point.
  float PixelDensity() const { return density_; }
  float Dpi() const { return kBaseDpi * density_; }
  float Aspect() const { return height_ > 0 ? static_cast<float>(width_) / height_ : 1.0f; }

  // The factor from design units to pixels that keeps the whole 1280 x 720 layout visible: by
  // height on screens wider than 16:9, by width on narrower ones.
  float DesignScale() const;

  // Takes the size from the window; tells the listeners when it changed.
  void UpdateFrom(const Window& window);
  void Set(int width, int height, float density);
  void AddChangeListener(Callback<void()> listener) { listeners_.push_back(std::move(listener)); }

 private:
  int width_ = kDesignWidth;
  int height_ = kDesignHeight;
  float density_ = 1.0f;
  std::vector<Callback<void()>> listeners_;
};

}  // namespace vt::engine
