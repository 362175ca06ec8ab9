#pragma once

namespace vt::engine {

class Scene;

// Draws a frame of the scene; the renderer fills it. The engine calls it once a frame, after
// every component's `OnBeforeDraw`.
class FrameRenderer {
 public:
  virtual ~FrameRenderer() = default;
  virtual void DrawFrame(Scene& scene) = 0;
};

}  // namespace vt::engine
