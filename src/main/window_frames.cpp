#include "main/window_frames.h"

#include "engine/platform/window.h"
#include "engine/render/render_module.h"
#include "engine/render/scene_renderer.h"
#include "engine/runtime/engine.h"

namespace vt::main {

WindowFrames::WindowFrames(engine::Engine& engine, engine::RenderModule& module,
                           engine::Window& window, Ptr<engine::SceneRenderer> renderer,
                           Callback<void()> closed)
    : engine_(engine),
      module_(module),
      window_(window),
      renderer_(std::move(renderer)),
      closed_(std::move(closed)) {
  // A frame that changed while the GPU is still on the one before waits for a later frame
  // rather than queuing behind it: on a software rasteriser the queue otherwise grows while
  // anything moves, and what the player does shows ever later.
  renderer_->LimitFramesInFlight(true);
  // A frame in which little changed (a caravan on its road, a countdown, a figure's idle motion)
  // redraws only what changed, into the picture kept from the frame before: drawing every such
  // frame whole kept the software rasteriser's threads busy on screens where nothing else moves
  // (one and a half cores on the allied city). A window that keeps its picture over a swap is
  // drawn into straight; any other through a kept picture, whose copy to the window costs a
  // full-screen pass and waits for the rasteriser.
  renderer_->DrawChangedRegions(true);
  renderer_->SetWindowKeepsPicture(window_.KeepsPictureOnSwap());
  beginStep_ =
      engine_.AddFrameStep(engine::FrameStage::EarlyUpdate, Bind(this, &WindowFrames::BeginFrame));
  endStep_ =
      engine_.AddFrameStep(engine::FrameStage::EndOfFrame, Bind(this, &WindowFrames::EndFrame));
}

WindowFrames::~WindowFrames() {
  engine_.RemoveFrameStep(beginStep_);
  engine_.RemoveFrameStep(endStep_);
}

void WindowFrames::BeginFrame() {
  if (!window_.PumpEvents() && closed_) closed_();
  module_.Display().UpdateFrom(window_);
  if (window_.TakePictureLost()) renderer_->Invalidate();
}

void WindowFrames::EndFrame() {
  if (renderer_->Statistics().drawn) window_.SwapBuffers();
}

}  // namespace vt::main
