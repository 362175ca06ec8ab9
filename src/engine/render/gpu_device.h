#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "base/ptr.h"
#include "engine/render/image.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace vt::engine {

// What one draw of a mesh needs besides mesh and material: matrices relative to the camera
// (already made small in double, see Renderer) and the time for animated shaders.
struct DrawState {
  glm::mat4 modelView{1};
  glm::mat4 projection{1};
  glm::mat4 viewToWorld{1};
  float time = 0;
};

// An offscreen colour buffer (with depth) that passes draw into and sample from.
struct RenderTargetId {
  int index = -1;
  bool Valid() const { return index >= 0; }
};

// The OpenGL ES 3 side of drawing: compiles shaders on first use, uploads textures and meshes
// when they change, frees GPU copies of assets that are gone, keeps offscreen targets and
// draws. Made and used on the thread that holds the current GL context.
class GpuDevice {
 public:
  GpuDevice();
  ~GpuDevice();
  GpuDevice(const GpuDevice&) = delete;
  GpuDevice& operator=(const GpuDevice&) = delete;

  // Binds the window's framebuffer (or a target) of that size; while a canvas is begun, the
  // canvas stands in for it.
  void BindScreen(int width, int height);
  // The picture of the window's size that frames draw into instead of the window, so that what
  // one frame drew stays for the next: the window's back buffer holds nothing certain after a
  // swap. Binds it as the screen, and says whether it holds what was drawn into it last (false
  // when it was made anew: its pixels are undefined, or could not be made: the window is bound).
  bool BeginCanvas(int width, int height);
  // Copies the canvas whole to the window's framebuffer, which is bound as the screen again.
  void PresentCanvas();
  // Confines clears and draws into the screen to `rect` (x, y, width, height in pixels from the
  // bottom left), besides each viewport; off draws the whole viewport again.
  void SetRegion(const glm::ivec4& rect);
  void ClearRegion();
  void BindTarget(RenderTargetId target);
  void SetViewport(int x, int y, int width, int height);
  void Clear(bool color, glm::vec4 value, bool depth);

  // Draws the mesh, or only sub-mesh `subMesh` of it when that is 0 or more.
  void Draw(const Ptr<Mesh>& mesh, const Material& material, const DrawState& state,
            int subMesh = -1);
  // Draws a full-screen pass with `material`, whose `_MainTex` is the colour of `source`.
  void DrawPass(RenderTargetId source, const Material& material);

  // A target of at least this size, reused between frames; `slot` tells targets apart.
  RenderTargetId Target(int slot, int width, int height);
  // Frees the GPU side of a target that is seldom used; the screen is bound when it was.
  void ReleaseTarget(int slot);
  // Copies a rectangle of the bound framebuffer into a target.
  void CopyScreenTo(RenderTargetId target, int x, int y, int width, int height);

  // The pixels of the bound framebuffer, rows from the top.
  Image ReadPixels(int x, int y, int width, int height);

  // Frees GPU copies of textures, meshes and shaders that no one holds any more.
  void CollectGarbage();
  int DrawCallsThisFrame() const { return drawCalls_; }
  void ResetCounters() { drawCalls_ = 0; }

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  int drawCalls_ = 0;
};

}  // namespace vt::engine
