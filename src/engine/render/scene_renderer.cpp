#include "engine/render/scene_renderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <chrono>

#include "engine/render/camera.h"
#include "engine/render/image_effect.h"
#include "engine/render/outline.h"
#include "engine/render/pixel_boxes.h"
#include "engine/render/render_module.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/time/clock.h"

namespace vt::engine {
namespace {

// GPU copies of assets nobody holds are freed this often, not every frame.
constexpr int kFramesBetweenSweeps = 300;
// Queues above this are blended and drawn far to near; below it near to far.
constexpr int kLastOpaqueQueue = 2500;

}  // namespace

SceneRenderer::SceneRenderer(RenderModule& module)
    : module_(&module), device_(std::make_unique<GpuDevice>()) {
  const ShaderRegistry& shaders = module.Shaders();
  outlineMask_ = MakePtr<Material>(shaders.Find(shader_names::kOutlineMask), "Outline mask");
  outlineComposite_ =
      MakePtr<Material>(shaders.Find(shader_names::kOutlineComposite), "Outline composite");
  blurHorizontal_ = MakePtr<Material>(shaders.Find(shader_names::kBlur), "Blur horizontal");
  blurVertical_ = MakePtr<Material>(shaders.Find(shader_names::kBlur), "Blur vertical");
  copy_ = MakePtr<Material>(shaders.Find(shader_names::kCopy), "Copy");
}

SceneRenderer::~SceneRenderer() {
  if (frameFence_ != nullptr) glDeleteSync(static_cast<GLsync>(frameFence_));
}

void SceneRenderer::DrawFrame(Scene& scene) {
  auto started = std::chrono::steady_clock::now();
  RenderModule* module = module_.Get();
  if (module == nullptr) return;
  // Text lays itself out first; a label whose characters rebuilt the atlas marks the others,
  // which the second pass lays out again, so no camera draws stale coordinates.
  for (int pass = 0; pass < 2; ++pass) {
    for (Renderer* renderer : module->Renderers()) renderer->PrepareFrame();
  }
  auto time = static_cast<float>(scene.GetTime().UnscaledTime());
  deltaTime_ = static_cast<float>(scene.GetTime().DeltaTime());
  Collect(time);
  const bool still =
      !overlay_ && !moving_ && !invalidated_ && !captureRequested_ && picture_ == shownPicture_;
  // What changed is drawn by a later frame, once the GPU is through with the one before; what
  // it is made of then is written down anew, so that frame draws the picture of its own time.
  // A frame whose picture was asked for is drawn now, whatever the GPU is still on.
  statistics_.waiting = !still && limitInFlight_ && !captureRequested_ && !LastFrameFinished();
  if (statistics_.waiting) {
    statistics_.drawn = false;
    ++statistics_.framesWaited;
    statistics_.milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
            .count();
    return;
  }
  if (++framesSinceSweep_ >= kFramesBetweenSweeps) {
    framesSinceSweep_ = 0;
    device_->CollectGarbage();
  }
  if (onlyCaptured_ && !captureRequested_) {
    statistics_.drawn = false;
    statistics_.milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
            .count();
    return;
  }
  statistics_.cameras = static_cast<int>(passes_.size());
  statistics_.drawn = !still;
  if (!still) {
    statistics_.camerasHidden = 0;
    statistics_.drawsHidden = 0;
    statistics_.drawsKept = 0;
    for (const CameraPass& pass : passes_) {
      if (pass.coveredByLater) {
        ++statistics_.camerasHidden;
        statistics_.drawsHidden += static_cast<int>(pass.count);
      } else {
        statistics_.drawsHidden += static_cast<int>(pass.hidden);
      }
    }
  }
  if (still) {
    ++statistics_.framesStill;
  } else {
    const Display& display = module->Display();
    const int width = display.Width();
    const int height = display.Height();
    // A frame whose changes are few goes into the kept picture: drawn there as regions when it
    // holds the frame drawn last, else whole. Any other frame goes straight to the window, as
    // copying the kept picture out waits for the rasteriser to finish it, where drawing into
    // the window lets the main thread go on meanwhile.
    // A window that keeps its picture between swaps is itself the kept picture.
    const bool few = FindChangedRegions(width, height) && drawRegions_;
    bool partial = false;
    if (windowKeepsPicture_) {
      partial = few && windowHoldsLast_;
      // What the overlay draws over the frame is in no draw's box.
      windowHoldsLast_ = !overlay_;
    } else {
      partial = few && device_->BeginCanvas(width, height) && canvasHoldsLast_;
      canvasHoldsLast_ = few;
    }
    if (!partial) {
      if (few) statistics_.wholeBecause = "the kept picture is not the frame drawn last";
      regions_.assign(1, glm::ivec4(0, 0, width, height));
    }
    invalidated_ = false;
    picture_.swap(shownPicture_);
    passState_.swap(shownPassState_);
    outlineState_.swap(shownOutlineState_);
    records_.swap(shownRecords_);
    byKey_.swap(shownByKey_);
    device_->ResetCounters();
    device_->BindScreen(width, height);
    output_ = RenderTargetId();
    // Camera-facing geometry was built for the last camera that sees it; with several cameras
    // or regions each builds it again for its own.
    const bool prepareAgain = passes_.size() > 1 || regions_.size() > 1;
    glm::ivec4 around{0};
    seenNow_.clear();
    // Every region's kept layers are copied in before anything is drawn: a copy into the picture
    // while draws into it wait makes the software rasteriser finish them first, waking all its
    // threads once more a frame. A picture is taken only of what no region copies this frame
    // (PlanRegion), and the regions lie apart, so no copy lands on another region's draws.
    plans_.assign(regions_.size(), RegionLayers());
    if (partial) {
      for (std::size_t r = 0; r < regions_.size(); ++r) {
        plans_[r] = PlanRegion(regions_[r]);
        if (plans_[r].use == KeptUse::Copy) CopyKeptLayers(regions_[r], plans_[r]);
      }
    }
    for (std::size_t r = 0; r < regions_.size(); ++r) {
      const glm::ivec4& region = regions_[r];
      around = r == 0 ? region : pixel_boxes::Union(around, region);
      if (partial)
        device_->SetRegion({region.x, region.y, region.z - region.x, region.w - region.y});
      if (passes_.empty()) {
        device_->SetViewport(0, 0, width, height);
        device_->Clear(true, glm::vec4(0, 0, 0, 1), true);
      }
      const RegionLayers& plan = plans_[r];
      for (std::size_t p = 0; p < passes_.size(); ++p) {
        const CameraPass& pass = passes_[p];
        if (pass.coveredByLater) continue;
        // The passes before the standing layers' own are in the picture kept.
        if (plan.use == KeptUse::Copy && p < plan.layers.pass) continue;
        DrawCamera(pass, prepareAgain, partial ? &region : nullptr,
                   plan.use != KeptUse::None && p == plan.layers.pass ? &plan : nullptr);
      }
    }
    if (partial) device_->ClearRegion();
    seenBefore_.swap(seenNow_);
    statistics_.partial = partial;
    statistics_.regions = static_cast<int>(regions_.size());
    statistics_.region =
        regions_.empty() ? glm::ivec4(0)
                         : glm::ivec4(around.x, around.y, around.z - around.x, around.w - around.y);
    if (partial) ++statistics_.framesPartial;
    device_->PresentCanvas();
    if (overlay_) {
      device_->BindScreen(width, height);
      overlay_(width, height);
    }
    if (captureRequested_) {
      captureRequested_ = false;
      capture_ = ReadFramebuffer();
    }
    statistics_.drawCalls = device_->DrawCallsThisFrame();
    ++statistics_.framesDrawn;
    FenceFrame();
  }
  statistics_.milliseconds =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
}

void SceneRenderer::Note(const void* data, std::size_t bytes) {
  const auto* from = static_cast<const std::uint8_t*>(data);
  picture_.insert(picture_.end(), from, from + bytes);
}

void SceneRenderer::NoteMaterial(const Material& material) {
  Note(material.InstanceId());
  Note(material.Version());
  for (const Material::TextureProperty& property : material.Textures()) {
    if (!property.texture) continue;
    Note(property.texture->InstanceId());
    Note(property.texture->Version());
  }
  const Ptr<Shader>& shader = material.GetShader();
  if (shader && !shader->Source().timeProperty.empty() &&
      material.GetFloat(shader->Source().timeProperty) != 0.0f) {
    moving_ = true;
  }
}

void SceneRenderer::Collect(float time) {
  passes_.clear();
  items_.clear();
  picture_.clear();
  passState_.clear();
  outlineState_.clear();
  outlineBoxes_.clear();
  records_.clear();
  moving_ = false;
  picturePinned_ = false;
  const Display& display = module_->Display();
  Note(display.Width());
  Note(display.Height());
  for (Camera* camera : module_->Cameras()) CollectCamera(*camera, time);
  // A frame that only takes pictures and draws none still builds what it would draw (text,
  // widgets' geometry, camera-facing quads); the draws' matrices and order, what covers what and
  // the picture's record serve only a frame that is drawn, and took most of such a frame's time.
  if (!FrameIsDrawn()) return;
  for (std::size_t i = 0; i < passes_.size(); ++i) {
    if (!passes_[i].coversView) continue;
    const glm::ivec4& over = passes_[i].rect;
    for (std::size_t j = 0; j < i; ++j) {
      const glm::ivec4& under = passes_[j].rect;
      if (under.x >= over.x && under.y >= over.y && under.x + under.z <= over.x + over.z &&
          under.y + under.w <= over.y + over.w) {
        passes_[j].coveredByLater = true;
      }
    }
  }
  for (const CameraPass& pass : passes_) {
    if (!pass.coveredByLater) NotePass(pass);
  }
}

void SceneRenderer::CollectCamera(Camera& camera, float time) {
  CameraPass pass{&camera, camera.PixelRect(), camera.WorldToView(), DrawState(), items_.size(), 0};
  // The view is kept in double: objects 40,000 units out lose their detail in float unless the
  // camera's position is taken off first.
  const glm::dmat4& view = pass.view;
  pass.state.projection = camera.Projection();
  pass.state.viewToWorld = glm::mat4(glm::inverse(view));
  pass.state.time = time;

  // A frame not drawn only builds each renderer's geometry for the camera.
  const bool drawn = FrameIsDrawn();
  for (Renderer* renderer : module_->Renderers()) {
    if (!camera.Sees(renderer->Object().Layer())) continue;
    if (renderer->SharedMaterials().empty()) continue;
    renderer->PrepareForCamera(camera);
    const Ptr<Mesh>& mesh = renderer->DrawMesh();
    if (!mesh || mesh->Indices().empty() || !drawn) continue;
    glm::dmat4 modelView = view * renderer->DrawMatrix();
    double distance = -(view * glm::dvec4(renderer->SortPosition(), 1.0)).z;
    // With sub-meshes, material i draws sub-mesh i; without, every material draws it all.
    const auto& materials = renderer->SharedMaterials();
    bool split = !mesh->SubMeshes().empty();
    for (std::size_t i = 0; i < materials.size(); ++i) {
      if (!materials[i] || (split && i >= mesh->SubMeshes().size())) continue;
      items_.push_back({renderer, materials[i].Get(), materials[i]->RenderQueue(),
                        renderer->SortingOrder(), distance, renderer->Id(),
                        split ? static_cast<int>(i) : -1, glm::mat4(modelView)});
    }
  }
  if (!drawn) {
    passes_.push_back(pass);
    return;
  }
  auto first = items_.begin() + static_cast<std::ptrdiff_t>(pass.first);
  std::sort(first, items_.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.queue != b.queue) return a.queue < b.queue;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    if (a.distance != b.distance) {
      return a.queue > kLastOpaqueQueue ? a.distance > b.distance : a.distance < b.distance;
    }
    if (a.id != b.id) return a.id < b.id;
    return a.subMesh < b.subMesh;
  });
  pass.count = items_.size() - pass.first;
  // The last draw that paints the whole view hides those before it, unless one of those wrote
  // depth that it tests against.
  for (std::size_t i = pass.count; i-- > 0;) {
    const DrawItem& item = items_[pass.first + i];
    if (!item.renderer->HidesView(pass.state.projection * item.modelView)) continue;
    const ShaderSource& source = item.material->GetShader()->Source();
    bool depthBeneath = false;
    for (std::size_t j = 0; source.depthTest && j < i && !depthBeneath; ++j) {
      const Ptr<Shader>& under = items_[pass.first + j].material->GetShader();
      depthBeneath = !under || under->Source().depthWrite;
    }
    if (depthBeneath) continue;
    pass.hidden = i;
    pass.coversView = true;
    break;
  }
  if (camera.ClearFlags() == CameraClearFlags::SolidColor ||
      camera.ClearFlags() == CameraClearFlags::Skybox) {
    pass.coversView = true;
  }
  passes_.push_back(pass);
}

void SceneRenderer::DrawCamera(const CameraPass& pass, bool prepareAgain, const glm::ivec4* region,
                               const RegionLayers* kept) {
  Camera& camera = *pass.camera;
  const glm::ivec4& rect = pass.rect;
  device_->SetViewport(rect.x, rect.y, rect.z, rect.w);
  // Copied in already, the kept layers hold the clear's colour.
  const bool copied = kept != nullptr && kept->use == KeptUse::Copy && region != nullptr;
  switch (camera.ClearFlags()) {
    case CameraClearFlags::Skybox:
    case CameraClearFlags::SolidColor:
      device_->Clear(!copied, camera.BackgroundColor(), true);
      break;
    case CameraClearFlags::Depth: device_->Clear(false, glm::vec4(0), true); break;
    case CameraClearFlags::Nothing: break;
  }
  DrawState state = pass.state;
  std::size_t first = pass.first + pass.hidden;
  const int keptSlot = kept != nullptr ? StandingLayersTarget + static_cast<int>(kept->picture) : 0;
  if (copied) {
    first = kept->layers.firstChanged;
    statistics_.drawsKept += kept->layers.beneath;
  }
  for (std::size_t i = first; i < pass.first + pass.count; ++i) {
    const DrawItem& item = items_[i];
    if (region != nullptr && !(item.box.x < region->z && region->x < item.box.z &&
                               item.box.y < region->w && region->y < item.box.w)) {
      continue;
    }
    if (kept != nullptr && kept->use == KeptUse::Take && i == kept->layers.firstChanged) {
      const glm::ivec4& box = kept->layers.box;
      const RenderTargetId picture = device_->Target(keptSlot, box.z - box.x, box.w - box.y);
      device_->CopyScreenTo(picture, box.x, box.y, box.z - box.x, box.w - box.y);
      kept_[kept->picture].layers = kept->layers;
      kept_[kept->picture].held = true;
    }
    if (prepareAgain) item.renderer->PrepareForCamera(camera);
    state.modelView = item.modelView;
    device_->Draw(item.renderer->DrawMesh(), *item.material, state, item.subMesh);
  }
  // A region lies clear of every outline (FindChangedRegions), which the picture kept holds.
  if (region == nullptr) DrawOutlines(camera, rect, pass.view, state);
  DrawBlur(camera, rect);
  DrawImageEffects(camera, rect);
}

void SceneRenderer::BindOutput() {
  if (output_.Valid()) return device_->BindTarget(output_);
  device_->BindScreen(module_->Display().Width(), module_->Display().Height());
}

void SceneRenderer::DrawOutlines(Camera& camera, const glm::ivec4& rect, const glm::dmat4& view,
                                 const DrawState& base) {
  for (Outline* outline : module_->Outlines()) {
    if (!outline->IsOn() || !camera.Sees(outline->Object().Layer())) continue;
    // The silhouette goes into a mask, which the composite pass rings with the colour.
    RenderTargetId mask = device_->Target(OutlineMaskTarget, rect.z, rect.w);
    device_->BindTarget(mask);
    device_->Clear(true, glm::vec4(0), true);
    DrawState state = base;
    for (const Ref<Renderer>& renderer : outline->Renderers()) {
      if (!renderer || !renderer->IsActiveAndEnabled()) continue;
      const Ptr<Mesh>& mesh = renderer->DrawMesh();
      if (!mesh) continue;
      state.modelView = glm::mat4(view * renderer->DrawMatrix());
      device_->Draw(mesh, *outlineMask_, state);
    }
    BindOutput();
    device_->SetViewport(rect.x, rect.y, rect.z, rect.w);
    outlineComposite_->SetColor(shader_properties::kOutlineColor, outline->Color());
    outlineComposite_->SetFloat(shader_properties::kOutlineWidth, outline->Width());
    device_->DrawPass(mask, *outlineComposite_);
  }
}

void SceneRenderer::DrawBlur(Camera& camera, const glm::ivec4& rect) {
  Ref<BlurEffect> blur = camera.GetComponent<BlurEffect>();
  if (!blur || !blur->IsActiveAndEnabled() || blur->Iterations() <= 0) return;
  RenderTargetId a = device_->Target(BlurTargetA, rect.z, rect.w);
  RenderTargetId b = device_->Target(BlurTargetB, rect.z, rect.w);
  device_->CopyScreenTo(a, rect.x, rect.y, rect.z, rect.w);
  blurHorizontal_->SetVector(shader_properties::kBlurDirection, {blur->Spread(), 0, 0, 0});
  blurVertical_->SetVector(shader_properties::kBlurDirection, {0, blur->Spread(), 0, 0});
  for (int i = 0; i < blur->Iterations(); ++i) {
    device_->BindTarget(b);
    device_->DrawPass(a, *blurHorizontal_);
    device_->BindTarget(a);
    device_->DrawPass(b, *blurVertical_);
  }
  BindOutput();
  device_->SetViewport(rect.x, rect.y, rect.z, rect.w);
  device_->DrawPass(a, *copy_);
}

void SceneRenderer::DrawImageEffects(Camera& camera, const glm::ivec4& rect) {
  SceneObject& object = camera.Object();
  for (int i = 0; i < object.ComponentCount(); ++i) {
    Component& component = object.GetComponentAt(i);
    auto* effect = dynamic_cast<ImageEffectSource*>(&component);
    if (effect == nullptr || !component.IsActiveAndEnabled()) continue;
    ImageEffectSource::Pass pass;
    if (!effect->OnRenderImage({rect.z, rect.w}, deltaTime_, pass) || !pass.material) continue;
    RenderTargetId source = device_->Target(EffectSourceTarget, rect.z, rect.w);
    device_->CopyScreenTo(source, rect.x, rect.y, rect.z, rect.w);
    int downscale = std::max(pass.downscale, 1);
    if (downscale > 1) {
      // Drawn small, then scaled up by the copy: the cost falls with the square of the factor.
      RenderTargetId reduced = device_->Target(EffectReducedTarget, std::max(rect.z / downscale, 1),
                                               std::max(rect.w / downscale, 1));
      device_->BindTarget(reduced);
      device_->DrawPass(source, *pass.material);
      BindOutput();
      device_->SetViewport(rect.x, rect.y, rect.z, rect.w);
      device_->DrawPass(reduced, *copy_);
    } else {
      BindOutput();
      device_->SetViewport(rect.x, rect.y, rect.z, rect.w);
      device_->DrawPass(source, *pass.material);
    }
  }
}

Image SceneRenderer::RenderCamera(Camera& camera, int width, int height) {
  if (width <= 0 || height <= 0 || !camera.IsActiveAndEnabled() || !module_) return Image();
  for (Renderer* renderer : module_->Renderers()) renderer->PrepareFrame();
  RenderTargetId picture = device_->Target(CameraPictureTarget, width, height);
  // The camera, the renderer's output and its frame time come back however the drawing ends.
  struct Restore {
    SceneRenderer& renderer;
    Camera& camera;
    glm::ivec2 ownTarget;
    float frameDelta;
    ~Restore() {
      camera.SetTargetSize(ownTarget);
      renderer.output_ = RenderTargetId();
      renderer.deltaTime_ = frameDelta;
      // A picture of a camera is seldom taken: its target is not kept.
      renderer.device_->ReleaseTarget(CameraPictureTarget);
      renderer.BindOutput();
    }
  } restore{*this, camera, camera.TargetSize(), deltaTime_};
  output_ = picture;
  camera.SetTargetSize({width, height});
  deltaTime_ = 0;  // the frame's motion was drawn already
  BindOutput();
  device_->SetViewport(0, 0, width, height);
  device_->Clear(true, glm::vec4(0, 0, 0, 1), true);
  // The frame gathers its own again; what it drew last stays for comparing.
  passes_.clear();
  items_.clear();
  picture_.clear();
  passState_.clear();
  outlineState_.clear();
  outlineBoxes_.clear();
  records_.clear();
  CollectCamera(camera, static_cast<float>(camera.Scene().GetTime().UnscaledTime()));
  NotePass(passes_.back());
  DrawCamera(passes_.back(), false);
  device_->BindTarget(picture);
  return device_->ReadPixels(0, 0, width, height);
}

Image SceneRenderer::TakeCapture() {
  Image taken = std::move(capture_);
  capture_ = Image();
  return taken;
}

Image SceneRenderer::ReadFramebuffer() {
  const Display& display = module_->Display();
  return device_->ReadPixels(0, 0, display.Width(), display.Height());
}

void SceneRenderer::Finish() {
  glFinish();
}

bool SceneRenderer::LastFrameFinished() {
  if (finishedCheck_) return finishedCheck_();
  if (frameFence_ == nullptr) return true;
  const GLenum state = glClientWaitSync(static_cast<GLsync>(frameFence_), 0, 0);
  if (state == GL_TIMEOUT_EXPIRED) return false;
  glDeleteSync(static_cast<GLsync>(frameFence_));
  frameFence_ = nullptr;
  return true;
}

void SceneRenderer::FenceFrame() {
  if (frameFence_ != nullptr) glDeleteSync(static_cast<GLsync>(frameFence_));
  frameFence_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  // The frame's commands go to the GPU now rather than at the next swap or read, so that the
  // fence can pass without one.
  glFlush();
}

}  // namespace vt::engine
