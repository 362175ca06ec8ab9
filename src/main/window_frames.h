#pragma once

#include "base/callback.h"
#include "base/ptr.h"
#include "base/ref.h"

namespace vt::engine {
class Engine;
class RenderModule;
class SceneRenderer;
class Window;
}  // namespace vt::engine

namespace vt::main {

// Ties the engine's frames to the window they show in: before a frame, the window's events and
// its size, and a picture the system may have lost is drawn again; after it, the swap, only for
// a frame that was drawn, since a still frame leaves the window showing the last one (as does a
// changed frame that waits for the GPU to finish the one before). The client program and the
// frame benchmarks run the same steps.
class WindowFrames : public Trackable {
 public:
  // `closed` is called when the player closes the window.
  WindowFrames(engine::Engine& engine, engine::RenderModule& module, engine::Window& window,
               Ptr<engine::SceneRenderer> renderer, Callback<void()> closed);
  ~WindowFrames() override;
  WindowFrames(const WindowFrames&) = delete;
  WindowFrames& operator=(const WindowFrames&) = delete;

 private:
  void BeginFrame();
  void EndFrame();

  engine::Engine& engine_;
  engine::RenderModule& module_;
  engine::Window& window_;
  Ptr<engine::SceneRenderer> renderer_;
  Callback<void()> closed_;
  int beginStep_ = 0;
  int endStep_ = 0;
};

}  // namespace vt::main
