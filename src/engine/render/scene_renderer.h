#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "base/ptr.h"
#include "base/ref.h"
#include "engine/render/gpu_device.h"
#include "engine/render/image.h"
#include "engine/runtime/frame_renderer.h"

namespace vt::engine {

class Camera;
class Renderer;
class RenderModule;

struct FrameStatistics {
  int cameras = 0;
  int drawCalls = 0;        // of the frame drawn last
  double milliseconds = 0;  // time spent in the last DrawFrame, on the CPU side
  bool drawn = false;       // whether the last DrawFrame drew, or found the picture still
  // Of the frame drawn last: cameras and draws left out as something opaque drawn later in the
  // same view covers them.
  int camerasHidden = 0;
  int drawsHidden = 0;
  std::int64_t framesDrawn = 0;
  std::int64_t framesStill = 0;
  // Whether the last DrawFrame found a changed picture but left it for a later frame, since the
  // frame drawn before was not finished yet (`SceneRenderer::LimitFramesInFlight`); the screen
  // still shows the frame before.
  bool waiting = false;
  std::int64_t framesWaited = 0;
  // Of the frame drawn last: whether it drew only the regions that changed (the rest of the
  // picture kept from the frame before), how many, and the box around them in pixels (x, y from
  // the bottom left, width, height); the whole display when it drew everything.
  bool partial = false;
  int regions = 0;
  glm::ivec4 region{0};
  std::int64_t framesPartial = 0;
  // Of the frame drawn last: the draws its regions left out because the picture kept of what
  // stands under their changes holds them (`SceneRenderer` on standing layers).
  int drawsKept = 0;
  // Why the frame drawn last was drawn whole, for tracing; empty when it was not.
  const char* wholeBecause = "";
};

// The one renderer: draws every enabled camera of the render module, by depth, into the
// current GL framebuffer at the display's size. For each camera it clears as asked, sorts what
// the camera's culling mask sees by render queue, then sorting order, then distance (blended
// geometry far to near), draws it with model-view computed relative to the camera in double,
// then draws outlines and the camera's blur. Made on the thread that holds the GL context.
//
// A frame whose picture would be the one drawn last is not drawn again: before drawing, the
// renderer writes down everything the picture is made of (the display's size; each camera's
// viewport, clearing and matrices; each draw's mesh and material by instance and version, their
// textures' versions, its matrix; outlines, blur) and compares that with the last drawn frame.
// A material whose shader moves with the time, or an image effect, is never still. The
// window's buffers then need no swap either (`Statistics().drawn`).
//
// What cannot be seen is not drawn: a draw that paints its whole view opaque
// (`Renderer::HidesView`) hides the camera's draws before it, and a camera that clears or so
// paints its whole viewport hides the cameras before it whose viewports lie inside. Those are
// left out of the frame and out of what its picture is made of, so that a full-screen window
// is not slowed, nor kept from standing still, by the world map and the HUD under it.
//
// What did not change need not be drawn again either (`DrawChangedRegions`). A frame whose
// changes are few is then drawn into a canvas of the display's size that keeps its picture from
// frame to frame, copied to the window (the copy waits for the rasteriser, so a frame that
// changes most of the picture is drawn straight into the window instead, and the canvas then
// holds an older frame), or straight into a window that keeps its picture over a swap
// (`SetWindowKeepsPicture`). Each draw's box on the screen is written down with what it is made of;
// a frame whose cameras stand as before redraws only the boxes of the draws that changed, came,
// went or changed places in the order (their old and new places, or only the changed part of a
// mesh that names it), scissored, with every draw that reaches into them. The whole frame is
// drawn when that would be most of it, and whenever the picture kept cannot be trusted: a canvas
// made anew, a lost picture, a camera that moved or changed, an outline that changed or that a
// change reaches, blur and image effects (which read the picture), or shaders that move with
// the time.
//
// A region that changes frame after frame (a strip sliding in a clipped window, figures that
// walk) mostly shows layers that stand under what changes: the world map, the window's plates.
// Once a region and the draws that stand under its first changed draw are the same two frames
// running, what those draws leave in the region is kept as a picture of its own; while they
// stay the same, the region copies that picture in and draws only from its first changed draw
// on. What the standing draws are made of is compared as for the picture's stillness, so a
// picture kept is never shown over draws that changed; draws under it that write depth keep it
// from being used, as the copy holds no depth.
class SceneRenderer final : public FrameRenderer {
 public:
  // Changed regions grow out to a grid of this many pixels: a change that wanders by a pixel or
  // two from frame to frame (a figure's idle motion) keeps its region, and the picture kept of
  // what stands under it, rather than taking a new one every few frames.
  static constexpr int kRegionGrid = 8;

  explicit SceneRenderer(RenderModule& module);
  ~SceneRenderer() override;

  void DrawFrame(Scene& scene) override;

  // The next DrawFrame reads its picture back before it is shown; TakeCapture hands it over.
  void CaptureNextFrame() { captureRequested_ = true; }
  // With `only` set, each frame is laid out and builds what it would draw as ever, but is sorted,
  // written down and drawn only when its picture was asked for: for a run that wants a picture
  // now and then and never looks at the window, a test's. The first frame drawn after such a spell
  // is drawn from what changed since the frame drawn last, as any other.
  void DrawOnlyCapturedFrames(bool only) { onlyCaptured_ = only; }
  bool HasCapture() const { return !capture_.Empty(); }
  Image TakeCapture();
  // Reads what was drawn so far into the framebuffer, rows from the top.
  Image ReadFramebuffer();
  // Draws `camera` alone, now, into a picture of `width` x `height` pixels (its viewport taken
  // as shares of that picture) and reads it back, rows from the top. The screen is untouched.
  // Empty when the camera is not active or the size is not positive.
  Image RenderCamera(Camera& camera, int width, int height);
  // Waits until the GPU has finished the frame, for measuring.
  void Finish();
  // With the limit on, a changed frame is drawn only once the GPU has finished the frame drawn
  // before it; until then it waits (`Statistics().waiting`) and a later frame draws what is
  // current by then. A software rasteriser slower than the frames otherwise queues up frame
  // after frame, each shown later than the one before, and a picture that has come waits for
  // every frame queued ahead of it. A still frame stays still either way. Off by default; the
  // client's window turns it on.
  void LimitFramesInFlight(bool on) { limitInFlight_ = on; }
  // With it on, a frame with few changes is drawn into the kept picture, as the regions that
  // changed (above). Off by default; the client's window turns it on. With the software
  // rasteriser, copying the kept picture to the window waits for it to finish the frame, which
  // puts some milliseconds on the openings of screens; drawing every small change whole costs
  // the still screens far more.
  void DrawChangedRegions(bool on) { drawRegions_ = on; }
  // Whether the window's picture stays as drawn from one swap to the next (a preserved swap, or
  // a surface with no swap at all). The regions then go straight into the window, with neither
  // the kept picture nor its copy, which on the software rasteriser cost a full-screen pass a
  // frame and waited for the frame's rasterising. Off by default; the window says.
  void SetWindowKeepsPicture(bool keeps) {
    windowKeepsPicture_ = keeps;
    windowHoldsLast_ = false;
  }
  // Whether the GPU has finished the frame drawn last (its picture is whole), without waiting.
  bool LastFrameFinished();
  // Whether the GPU has finished the frame drawn last; the fence written after it by default.
  // Tests put their own in its place.
  void SetFrameFinishedCheck(std::function<bool()> check) { finishedCheck_ = std::move(check); }
  // The next frame is drawn whatever it shows: the window's picture was lost (exposed, resized
  // or shown again).
  void Invalidate() { invalidated_ = true; }
  // Drawn over every camera of each frame, last, into the screen at the display's size in
  // pixels, before a capture reads it; none draws nothing. What it draws is not written down,
  // so no frame is still while one is set.
  void SetOverlay(std::function<void(int width, int height)> overlay) {
    overlay_ = std::move(overlay);
  }

  const FrameStatistics& Statistics() const { return statistics_; }
  GpuDevice& Device() { return *device_; }

 private:
  struct DrawItem {
    Renderer* renderer;
    const Material* material;
    int queue;
    int sortingOrder;
    double distance;
    int id;
    int subMesh;
    glm::mat4 modelView;
    glm::ivec4 box{0};  // pixels it may touch: x0, y0, x1, y1 (exclusive), in its viewport
  };
  // What one drawn item was made of and where it drew, for finding what changed.
  struct DrawRecord {
    std::size_t item;  // in items_, of the frame that wrote it
    std::size_t pass;
    int renderer;
    int subMesh;
    int material;
    int mesh;
    std::uint64_t meshVersion;
    std::uint64_t materialVersion;
    std::uint64_t textures;  // their ids and versions, folded
    SubMesh range;
    glm::mat4 modelView;
    glm::ivec4 box;
  };
  // One camera's part of the frame; its draws are items_[first, first + count).
  struct CameraPass {
    Camera* camera;
    glm::ivec4 rect;
    glm::dmat4 view;
    DrawState state;
    std::size_t first;
    std::size_t count;
    std::size_t hidden = 0;       // the first draws, which a later one of the camera covers
    bool coversView = false;      // nothing drawn before it into its viewport shows
    bool coveredByLater = false;  // a later camera covers its viewport
  };
  // Gathers and sorts every camera's draws and writes down what the picture is made of.
  void Collect(float time);
  void CollectCamera(Camera& camera, float time);
  // False for a frame that only takes pictures and none was asked for.
  bool FrameIsDrawn() const { return !onlyCaptured_ || captureRequested_; }
  // Writes down what a pass shows of the picture.
  void NotePass(const CameraPass& pass);
  // The pixels of the pass that a draw of the vertices in the box `low`..`high` (in their own
  // space) may touch through `modelView`: the box on the screen, cut to what the material's
  // panel clipping and clip area let show.
  static glm::ivec4 DrawBox(const CameraPass& pass, const Material& material,
                            const glm::mat4& modelView, glm::vec3 low, glm::vec3 high);
  void Note(const void* data, std::size_t bytes);
  template <class T>
  void Note(const T& value) {
    Note(&value, sizeof value);
  }
  void NoteMaterial(const Material& material);
  void NotePassState(const CameraPass& pass);
  // Finds the regions that changed since the frame drawn last into `regions_`, and orders this
  // frame's records for the next; false when the whole frame is to be drawn.
  bool FindChangedRegions(int width, int height);
  void AddRegion(glm::ivec4 box);
  // The standing draws under a region's changes: the pass and item of the first draw that
  // reaches into `box` and changed, and what every draw before it that reaches in is made of.
  struct StandingLayers {
    glm::ivec4 box{0};  // x0, y0, x1, y1 (exclusive)
    std::uint64_t key = 0;
    std::size_t pass = 0;
    std::size_t firstChanged = 0;  // in items_
    int beneath = 0;               // draws that reach into the box before it
  };
  // What stands under the changes in `box`; false when nothing changed in it, fewer than two
  // draws stand under the change, depth written beneath would be lost, or its pass does not
  // hold the box.
  bool FindStandingLayers(const glm::ivec4& box, StandingLayers& layers) const;
  // How a region draws its standing layers: from the picture kept, or whole with the picture
  // taken as its first changed draw is reached.
  enum class KeptUse { None, Copy, Take };
  struct RegionLayers {
    KeptUse use = KeptUse::None;
    std::size_t picture = 0;  // in kept_
    StandingLayers layers;
  };
  RegionLayers PlanRegion(const glm::ivec4& region);
  // The device's render targets, by what each holds.
  enum TargetSlot {
    OutlineMaskTarget = 0,
    BlurTargetA = 1,
    BlurTargetB = 2,
    EffectSourceTarget = 3,
    EffectReducedTarget = 4,
    CameraPictureTarget = 5,
    StandingLayersTarget = 6,  // and the slots after it, one for each region (kMostRegions)
  };
  // Copies a region's standing layers in from the picture its plan keeps them in.
  void CopyKeptLayers(const glm::ivec4& region, const RegionLayers& plan);
  // Draws a pass; with a region (x0, y0, x1, y1), only the draws that reach into it, and with
  // `kept` in that pass, the standing layers from the picture kept (or the picture taken).
  void DrawCamera(const CameraPass& pass, bool prepareAgain, const glm::ivec4* region = nullptr,
                  const RegionLayers* kept = nullptr);
  void DrawOutlines(Camera& camera, const glm::ivec4& rect, const glm::dmat4& view,
                    const DrawState& base);
  void DrawBlur(Camera& camera, const glm::ivec4& rect);
  void DrawImageEffects(Camera& camera, const glm::ivec4& rect);
  // Binds what the cameras draw into now: the screen, or a camera's own picture.
  void BindOutput();
  void FenceFrame();

  Ref<RenderModule> module_;
  std::unique_ptr<GpuDevice> device_;
  std::vector<DrawItem> items_;  // kept between frames, so drawing allocates nothing
  std::vector<CameraPass> passes_;
  // What this frame's picture is made of, and what the frame drawn last was made of.
  std::vector<std::uint8_t> picture_;
  std::vector<std::uint8_t> shownPicture_;
  // The same of the cameras alone, with the draws' records, this frame's and the shown one's.
  std::vector<std::uint8_t> passState_;
  std::vector<std::uint8_t> shownPassState_;
  // The same of the outlines, and the pixels each may touch (x0, y0, x1, y1), this frame's.
  std::vector<std::uint8_t> outlineState_;
  std::vector<std::uint8_t> shownOutlineState_;
  std::vector<glm::ivec4> outlineBoxes_;
  std::vector<DrawRecord> records_;
  std::vector<DrawRecord> shownRecords_;
  std::vector<std::uint32_t> byKey_;       // records_ by pass, renderer, sub-mesh and material
  std::vector<std::uint32_t> shownByKey_;  // the same of shownRecords_
  std::vector<std::int64_t> shownOf_;      // for each record, its shown one, or -1
  std::vector<std::uint8_t> matched_;      // for each shown record, whether one of now matched it
  std::vector<glm::ivec4> regions_;        // boxes to draw: x0, y0, x1, y1 (exclusive)
  std::vector<Mesh::Box> changedParts_;    // of the mesh of the record looked at
  std::vector<std::uint8_t> standing_;     // for each record, whether it is drawn as shown
  // The pictures of the standing layers under the regions' changes, one a region at most, and
  // the standing layers seen in the frame before and in this one, which are kept when a frame
  // finds them again.
  struct KeptLayers {
    StandingLayers layers;
    bool held = false;
    std::int64_t usedInFrame = -1;  // framesDrawn of the frame that last copied or took it
  };
  std::vector<KeptLayers> kept_;
  std::vector<StandingLayers> seenBefore_;
  std::vector<StandingLayers> seenNow_;
  std::vector<RegionLayers> plans_;  // this frame's, a region each
  bool picturePinned_ = false;       // something reads or moves the picture: drawn whole
  bool shownUnmatched_ = true;       // the shown frame cannot be matched draw by draw
  bool canvasHoldsLast_ = false;     // the kept picture is the frame drawn last
  bool moving_ = false;              // this frame moves with the time whatever it is made of
  bool invalidated_ = true;
  Ptr<Material> outlineMask_;
  Ptr<Material> outlineComposite_;
  Ptr<Material> blurHorizontal_;
  Ptr<Material> blurVertical_;
  Ptr<Material> copy_;
  RenderTargetId output_;  // invalid while drawing to the screen
  float deltaTime_ = 0;    // the frame's, for image effects that move
  bool captureRequested_ = false;
  bool onlyCaptured_ = false;
  std::function<void(int width, int height)> overlay_;
  Image capture_;
  FrameStatistics statistics_;
  int framesSinceSweep_ = 0;
  bool limitInFlight_ = false;
  bool drawRegions_ = false;
  bool windowKeepsPicture_ = false;
  bool windowHoldsLast_ = false;  // the window shows the frame drawn last, and only that
  std::function<bool()> finishedCheck_;
  void* frameFence_ = nullptr;  // the GL sync object written after the frame drawn last
};

}  // namespace vt::engine
