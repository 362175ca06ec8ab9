#include "engine/render/scene_renderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <string_view>

#include "engine/render/camera.h"
#include "engine/render/image_effect.h"
#include "engine/render/outline.h"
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
enum TargetSlot {
  OutlineMaskTarget = 0,
  BlurTargetA = 1,
  BlurTargetB = 2,
  EffectSourceTarget = 3,
  EffectReducedTarget = 4,
  CameraPictureTarget = 5,
  StandingLayersTarget = 6,  // and the slots after it, one for each region (kMostRegions)
};
// A region keeps a picture of what stands under its changes only when it saves this many draws.
constexpr int kLeastStandingDraws = 2;

// At most this many separate regions are redrawn in a frame; more are merged.
constexpr std::size_t kMostRegions = 4;
// A frame whose changed regions cover more than this share of the display is drawn whole.
constexpr double kMostRegionShare = 0.6;

bool EmptyBox(const glm::ivec4& box) {
  return box.x >= box.z || box.y >= box.w;
}

glm::ivec4 Union(const glm::ivec4& a, const glm::ivec4& b) {
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.z, b.z), std::max(a.w, b.w)};
}

bool Touch(const glm::ivec4& a, const glm::ivec4& b) {
  return a.x <= b.z && b.x <= a.z && a.y <= b.w && b.y <= a.w;
}

std::int64_t Area(const glm::ivec4& box) {
  return EmptyBox(box) ? 0 : std::int64_t{box.z - box.x} * (box.w - box.y);
}

// The pixels of the viewport `rect` that the box `low`..`high` of vertices may touch through
// `toClip`, with a pixel to spare on each side for edges and filtering; the whole viewport
// when some corner lies behind the eye.
glm::ivec4 ScreenBox(const glm::mat4& toClip, glm::vec3 low, glm::vec3 high,
                     const glm::ivec4& rect) {
  const glm::ivec4 whole{rect.x, rect.y, rect.x + rect.z, rect.y + rect.w};
  if (low.x > high.x || low.y > high.y || low.z > high.z) return {0, 0, 0, 0};
  glm::vec2 least(std::numeric_limits<float>::max());
  glm::vec2 most(std::numeric_limits<float>::lowest());
  for (int corner = 0; corner < 8; ++corner) {
    const glm::vec4 point{(corner & 1) != 0 ? high.x : low.x, (corner & 2) != 0 ? high.y : low.y,
                          (corner & 4) != 0 ? high.z : low.z, 1.0f};
    const glm::vec4 clip = toClip * point;
    if (!(clip.w > 1e-6f)) return whole;
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    least = glm::min(least, ndc);
    most = glm::max(most, ndc);
  }
  if (!std::isfinite(least.x) || !std::isfinite(least.y) || !std::isfinite(most.x) ||
      !std::isfinite(most.y)) {
    return whole;
  }
  auto toPixels = [](float ndc, int origin, int size) {
    return static_cast<double>(origin) + (static_cast<double>(ndc) * 0.5 + 0.5) * size;
  };
  auto clampTo = [](double value, int low, int high) {
    return static_cast<int>(std::clamp(value, static_cast<double>(low), static_cast<double>(high)));
  };
  const double x0 = std::floor(toPixels(least.x, rect.x, rect.z)) - 1;
  const double y0 = std::floor(toPixels(least.y, rect.y, rect.w)) - 1;
  const double x1 = std::ceil(toPixels(most.x, rect.x, rect.z)) + 1;
  const double y1 = std::ceil(toPixels(most.y, rect.y, rect.w)) + 1;
  return {clampTo(x0, whole.x, whole.z), clampTo(y0, whole.y, whole.w),
          clampTo(x1, whole.x, whole.z), clampTo(y1, whole.y, whole.w)};
}

// Cuts the box `low`..`high` of a draw's vertices, in their own space, to what the panel
// clipping of its material lets show: at each level that the shader clips at (a variant of
// `_ClipArgsN`) and that is on and unturned, the clip range keeps |p * range.zw + range.xy| < 1
// of the vertex place p. Left as it is where a level is turned or the blend would not hide what
// the clip fades out; a box clipped away whole comes out empty (low above high).
void CutToPanelClip(const Material& material, glm::vec3& low, glm::vec3& high) {
  const Ptr<Shader>& shader = material.GetShader();
  if (!shader) return;
  const ShaderSource& source = shader->Source();
  if (source.blend != BlendMode::Alpha && source.blend != BlendMode::Additive) return;
  for (int level = 0; level < shader_properties::kClipLevels; ++level) {
    const std::string_view argsName = shader_properties::kClipArgs[level];
    const std::string_view rangeName = shader_properties::kClipRanges[level];
    const bool clips = std::any_of(source.variants.begin(), source.variants.end(),
                                   [&](const ShaderVariant& v) { return v.property == argsName; });
    if (!clips) continue;
    const glm::vec4 args = material.GetVector(argsName);
    if (!(args.x > 0 && args.y > 0) || args.z != 0 || args.w != 1) continue;
    const glm::vec4 range = material.GetVector(rangeName);
    for (int axis = 0; axis < 2; ++axis) {
      const float scale = range[axis + 2];
      const float offset = range[axis];
      if (scale == 0) continue;
      float from = (-1 - offset) / scale;
      float to = (1 - offset) / scale;
      if (from > to) std::swap(from, to);
      low[axis] = std::max(low[axis], from);
      high[axis] = std::min(high[axis], to);
    }
  }
}

// Whether the shader clips to a world area (`_ClipArea`, a variant of its own) and the
// material's area is on: then `area` is it (left, bottom, right, top).
bool ClipsToArea(const Material& material, glm::vec4& area) {
  const Ptr<Shader>& shader = material.GetShader();
  if (!shader) return false;
  const auto& variants = shader->Source().variants;
  if (std::none_of(variants.begin(), variants.end(), [](const ShaderVariant& v) {
        return v.property == shader_properties::kClipArea;
      })) {
    return false;
  }
  area = material.GetVector(shader_properties::kClipArea);
  return area != glm::vec4(0);
}

glm::ivec4 Intersect(const glm::ivec4& a, const glm::ivec4& b) {
  const glm::ivec4 both{std::max(a.x, b.x), std::max(a.y, b.y), std::min(a.z, b.z),
                        std::min(a.w, b.w)};
  return EmptyBox(both) ? glm::ivec4(0) : both;
}

bool KeyLess(const auto& a, const auto& b) {
  if (a.pass != b.pass) return a.pass < b.pass;
  if (a.renderer != b.renderer) return a.renderer < b.renderer;
  if (a.subMesh != b.subMesh) return a.subMesh < b.subMesh;
  return a.material < b.material;
}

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
    for (const glm::ivec4& region : regions_) {
      around = &region == regions_.data() ? region : Union(around, region);
      if (partial)
        device_->SetRegion({region.x, region.y, region.z - region.x, region.w - region.y});
      if (passes_.empty()) {
        device_->SetViewport(0, 0, width, height);
        device_->Clear(true, glm::vec4(0, 0, 0, 1), true);
      }
      // Each region is planned as it comes, so that a picture taken for one is not the one
      // that an earlier region of the frame was planned to copy.
      const RegionLayers plan = partial ? PlanRegion(region) : RegionLayers();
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

glm::ivec4 SceneRenderer::DrawBox(const CameraPass& pass, const Material& material,
                                  const glm::mat4& modelView, glm::vec3 low, glm::vec3 high) {
  CutToPanelClip(material, low, high);
  const glm::ivec4 box = ScreenBox(pass.state.projection * modelView, low, high, pass.rect);
  glm::vec4 area;
  if (EmptyBox(box) || !ClipsToArea(material, area)) return box;
  // What shows lies inside the area over the depths the draw spans in the world, so inside
  // that prism's box on the screen too.
  const glm::mat4 toWorld = pass.state.viewToWorld * modelView;
  float nearest = std::numeric_limits<float>::max();
  float farthest = std::numeric_limits<float>::lowest();
  for (int corner = 0; corner < 8; ++corner) {
    const glm::vec4 point{(corner & 1) != 0 ? high.x : low.x, (corner & 2) != 0 ? high.y : low.y,
                          (corner & 4) != 0 ? high.z : low.z, 1.0f};
    const float z = (toWorld * point).z;
    nearest = std::min(nearest, z);
    farthest = std::max(farthest, z);
  }
  const glm::mat4 worldToClip(glm::dmat4(pass.state.projection) * pass.view);
  return Intersect(box, ScreenBox(worldToClip, {area.x, area.y, nearest - 1},
                                  {area.z, area.w, farthest + 1}, pass.rect));
}

void SceneRenderer::NotePass(const CameraPass& pass) {
  Camera& camera = *pass.camera;
  const glm::dmat4& view = pass.view;
  Note(pass.rect);
  Note(camera.ClearFlags());
  Note(camera.BackgroundColor());
  Note(pass.state.projection);
  Note(pass.state.viewToWorld);
  Note(pass.hidden);
  const auto first = items_.begin() + static_cast<std::ptrdiff_t>(pass.first + pass.hidden);
  const auto end = items_.begin() + static_cast<std::ptrdiff_t>(pass.first + pass.count);
  NotePassState(pass);
  const std::size_t passIndex = static_cast<std::size_t>(&pass - passes_.data());
  for (auto item = first; item != end; ++item) {
    const Mesh& mesh = *item->renderer->DrawMesh();
    Note(mesh.InstanceId());
    Note(mesh.Version());
    Note(item->subMesh);
    SubMesh range;
    if (item->subMesh >= 0) range = mesh.SubMeshes()[static_cast<std::size_t>(item->subMesh)];
    if (item->subMesh >= 0) Note(range);
    NoteMaterial(*item->material);
    Note(item->modelView);
    item->box = DrawBox(pass, *item->material, item->modelView, mesh.BoundsMin(), mesh.BoundsMax());
    std::uint64_t textures = 1469598103934665603ull;
    for (const Material::TextureProperty& property : item->material->Textures()) {
      if (!property.texture) continue;
      textures = (textures ^ static_cast<std::uint64_t>(property.texture->InstanceId())) *
                 1099511628211ull;
      textures = (textures ^ property.texture->Version()) * 1099511628211ull;
    }
    records_.push_back({static_cast<std::size_t>(item - items_.begin()), passIndex, item->id,
                        item->subMesh, item->material->InstanceId(), mesh.InstanceId(),
                        mesh.Version(), item->material->Version(), textures, range, item->modelView,
                        item->box});
  }

  // An outline reads the picture under it only within its width of its renderers: it stands
  // while what it is made of does, and a frame whose changes stay clear of its box keeps it.
  auto noteOutline = [this](const auto& value) {
    Note(value);
    const auto* from = reinterpret_cast<const std::uint8_t*>(&value);
    outlineState_.insert(outlineState_.end(), from, from + sizeof value);
  };
  for (Outline* outline : module_->Outlines()) {
    if (!outline->IsOn() || !camera.Sees(outline->Object().Layer())) continue;
    noteOutline(passIndex);
    noteOutline(outline->Color());
    noteOutline(outline->Width());
    glm::ivec4 box{0};
    for (const Ref<Renderer>& renderer : outline->Renderers()) {
      if (!renderer || !renderer->IsActiveAndEnabled() || !renderer->DrawMesh()) continue;
      const Mesh& mesh = *renderer->DrawMesh();
      const glm::mat4 modelView(view * renderer->DrawMatrix());
      noteOutline(mesh.InstanceId());
      noteOutline(mesh.Version());
      noteOutline(modelView);
      const glm::ivec4 drawn = ScreenBox(pass.state.projection * modelView, mesh.BoundsMin(),
                                         mesh.BoundsMax(), pass.rect);
      if (!EmptyBox(drawn)) box = EmptyBox(box) ? drawn : Union(box, drawn);
    }
    const int ring = static_cast<int>(std::ceil(outline->Width())) + 1;
    if (!EmptyBox(box)) outlineBoxes_.push_back(box + glm::ivec4(-ring, -ring, ring, ring));
  }
  Ref<BlurEffect> blur = camera.GetComponent<BlurEffect>();
  if (blur && blur->IsActiveAndEnabled() && blur->Iterations() > 0) {
    picturePinned_ = true;
    Note(blur->Iterations());
    Note(blur->Spread());
  }
  // An image effect hands its pass only as it is drawn, and may move on every frame.
  SceneObject& object = camera.Object();
  for (int i = 0; i < object.ComponentCount(); ++i) {
    Component& component = object.GetComponentAt(i);
    if (dynamic_cast<ImageEffectSource*>(&component) != nullptr && component.IsActiveAndEnabled()) {
      moving_ = true;
      picturePinned_ = true;
    }
  }
}

void SceneRenderer::NotePassState(const CameraPass& pass) {
  auto note = [this](const auto& value) {
    const auto* from = reinterpret_cast<const std::uint8_t*>(&value);
    passState_.insert(passState_.end(), from, from + sizeof value);
  };
  note(pass.rect);
  note(pass.camera->ClearFlags());
  note(pass.camera->BackgroundColor());
  note(pass.state.projection);
  note(pass.state.viewToWorld);
}

void SceneRenderer::AddRegion(glm::ivec4 box) {
  if (EmptyBox(box)) return;
  // A box that meets one already there joins it, and the grown one is looked at again.
  for (std::size_t i = 0; i < regions_.size();) {
    if (Touch(regions_[i], box)) {
      box = Union(box, regions_[i]);
      regions_[i] = regions_.back();
      regions_.pop_back();
      i = 0;
    } else {
      ++i;
    }
  }
  regions_.push_back(box);
  while (regions_.size() > kMostRegions) {
    // Too many apart: the two whose union grows least become one.
    std::size_t bestA = 0;
    std::size_t bestB = 1;
    std::int64_t bestGrowth = std::numeric_limits<std::int64_t>::max();
    for (std::size_t a = 0; a < regions_.size(); ++a) {
      for (std::size_t b = a + 1; b < regions_.size(); ++b) {
        const std::int64_t growth =
            Area(Union(regions_[a], regions_[b])) - Area(regions_[a]) - Area(regions_[b]);
        if (growth < bestGrowth) {
          bestGrowth = growth;
          bestA = a;
          bestB = b;
        }
      }
    }
    glm::ivec4 joined = Union(regions_[bestA], regions_[bestB]);
    regions_.erase(regions_.begin() + static_cast<std::ptrdiff_t>(bestB));
    regions_.erase(regions_.begin() + static_cast<std::ptrdiff_t>(bestA));
    AddRegion(joined);
  }
}

bool SceneRenderer::FindChangedRegions(int width, int height) {
  regions_.clear();
  // Each draw of now is matched with the shown one of its renderer, sub-mesh and material.
  byKey_.resize(records_.size());
  for (std::size_t i = 0; i < records_.size(); ++i) byKey_[i] = static_cast<std::uint32_t>(i);
  std::sort(byKey_.begin(), byKey_.end(),
            [this](std::uint32_t a, std::uint32_t b) { return KeyLess(records_[a], records_[b]); });
  bool ambiguous = false;
  for (std::size_t i = 1; i < byKey_.size() && !ambiguous; ++i) {
    // One renderer drawing one material twice cannot be told apart from itself.
    ambiguous = !KeyLess(records_[byKey_[i - 1]], records_[byKey_[i]]);
  }
  // The frame drawn last is matched only where its records could be told apart as well, and not
  // after it was drawn whole for what reads or moves its picture: what those drew over it is in
  // no draw's box.
  const bool shownUnmatched = shownUnmatched_;
  const bool wholeNow = moving_ || picturePinned_;
  shownUnmatched_ = ambiguous || wholeNow;
  statistics_.wholeBecause = ambiguous        ? "a renderer draws one material twice"
                             : moving_        ? "a shader moves with the time"
                             : picturePinned_ ? "an effect reads the picture"
                             : shownUnmatched ? "the frame before was drawn whole for that"
                             : invalidated_   ? "the picture was lost"
                             : passState_ != shownPassState_       ? "a camera changed"
                             : outlineState_ != shownOutlineState_ ? "an outline changed"
                                                                   : "";
  if (*statistics_.wholeBecause != '\0') return false;
  shownOf_.assign(records_.size(), -1);
  matched_.assign(shownRecords_.size(), 0);
  standing_.assign(records_.size(), 0);
  for (std::size_t now = 0, shown = 0; now < byKey_.size() && shown < shownByKey_.size();) {
    const DrawRecord& a = records_[byKey_[now]];
    const DrawRecord& b = shownRecords_[shownByKey_[shown]];
    if (KeyLess(a, b)) {
      ++now;
    } else if (KeyLess(b, a)) {
      ++shown;
    } else {
      shownOf_[byKey_[now]] = shownByKey_[shown];
      matched_[shownByKey_[shown]] = 1;
      ++now;
      ++shown;
    }
  }
  std::int64_t lastShown = -1;
  for (std::size_t i = 0; i < records_.size(); ++i) {
    const DrawRecord& record = records_[i];
    const std::int64_t shown = shownOf_[i];
    if (shown < 0) {
      AddRegion(record.box);
      continue;
    }
    const DrawRecord& before = shownRecords_[static_cast<std::size_t>(shown)];
    // Draws that changed places in the order change what shows where they overlap. Of two that
    // swapped, the one drawn later now was shown before a draw that comes earlier now: its old
    // and new boxes hold every pixel they share.
    if (shown < lastShown) {
      AddRegion(before.box);
      AddRegion(record.box);
      continue;
    }
    lastShown = shown;
    const bool sameDraw = record.mesh == before.mesh && record.modelView == before.modelView &&
                          record.materialVersion == before.materialVersion &&
                          record.textures == before.textures &&
                          record.range.firstIndex == before.range.firstIndex &&
                          record.range.indexCount == before.range.indexCount;
    if (sameDraw && record.meshVersion == before.meshVersion) {
      standing_[i] = 1;
      continue;
    }
    const Renderer& renderer = *items_[record.item].renderer;
    changedParts_.clear();
    if (sameDraw && renderer.DrawMesh()->ChangedPartsSince(before.meshVersion, changedParts_)) {
      const CameraPass& pass = passes_[record.pass];
      for (const Mesh::Box& part : changedParts_) {
        AddRegion(
            DrawBox(pass, *items_[record.item].material, record.modelView, part.min, part.max));
      }
      continue;
    }
    AddRegion(before.box);
    AddRegion(record.box);
  }
  for (std::size_t i = 0; i < shownRecords_.size(); ++i) {
    if (matched_[i] == 0) AddRegion(shownRecords_[i].box);
  }
  for (const glm::ivec4& region : regions_) {
    for (const glm::ivec4& outline : outlineBoxes_) {
      if (region.x < outline.z && outline.x < region.z && region.y < outline.w &&
          outline.y < region.w) {
        statistics_.wholeBecause = "a change reaches an outline";
        return false;
      }
    }
  }
  std::int64_t area = 0;
  for (const glm::ivec4& region : regions_) area += Area(region);
  const bool small = static_cast<double>(area) <= kMostRegionShare * width * height;
  statistics_.wholeBecause = small ? "" : "the changes cover most of it";
  return small;
}

bool SceneRenderer::FindStandingLayers(const glm::ivec4& box, StandingLayers& layers) const {
  layers = StandingLayers();
  layers.box = box;
  std::uint64_t key = 1469598103934665603ull;
  auto fold = [&key](const auto& value) {
    const auto* from = reinterpret_cast<const std::uint8_t*>(&value);
    for (std::size_t i = 0; i < sizeof value; ++i) key = (key ^ from[i]) * 1099511628211ull;
  };
  fold(box);
  // The frame being drawn has handed its records and cameras over to be the shown ones.
  const std::vector<DrawRecord>& records = shownRecords_;
  for (std::uint8_t byte : shownPassState_) fold(byte);
  // Whether the depth buffer holds more than a clear where the first changed draw is drawn:
  // the picture kept holds colour alone.
  bool depthWritten = false;
  std::size_t passesEntered = 0;
  auto enterPassesTo = [&](std::size_t last) {
    for (; passesEntered <= last; ++passesEntered) {
      const CameraPass& pass = passes_[passesEntered];
      if (pass.coveredByLater) continue;
      if (pass.camera->ClearFlags() != CameraClearFlags::Nothing) depthWritten = false;
      fold(passesEntered);
      fold(pass.hidden);
    }
  };
  for (std::size_t i = 0; i < records.size() && i < standing_.size(); ++i) {
    const DrawRecord& record = records[i];
    if (!(record.box.x < box.z && box.x < record.box.z && record.box.y < box.w &&
          box.y < record.box.w)) {
      continue;
    }
    enterPassesTo(record.pass);
    if (standing_[i] == 0) {
      const glm::ivec4& rect = passes_[record.pass].rect;
      const glm::ivec4 view{rect.x, rect.y, rect.x + rect.z, rect.y + rect.w};
      if (depthWritten || layers.beneath < kLeastStandingDraws || Intersect(box, view) != box) {
        return false;
      }
      layers.pass = record.pass;
      layers.firstChanged = record.item;
      fold(layers.beneath);
      layers.key = key;
      return true;
    }
    ++layers.beneath;
    fold(record.renderer);
    fold(record.subMesh);
    fold(record.material);
    fold(record.mesh);
    fold(record.meshVersion);
    fold(record.materialVersion);
    fold(record.textures);
    fold(record.range.firstIndex);
    fold(record.range.indexCount);
    fold(record.modelView);
    fold(record.box);
    const Ptr<Shader>& shader = items_[record.item].material->GetShader();
    if (!shader || shader->Source().depthWrite) depthWritten = true;
  }
  return false;
}

SceneRenderer::RegionLayers SceneRenderer::PlanRegion(const glm::ivec4& region) {
  if (kept_.empty()) kept_.resize(kMostRegions);
  const std::int64_t frame = statistics_.framesDrawn;
  RegionLayers plan;
  StandingLayers now;
  for (std::size_t i = 0; i < kept_.size(); ++i) {
    KeptLayers& kept = kept_[i];
    if (kept.held && Intersect(kept.layers.box, region) == region &&
        FindStandingLayers(kept.layers.box, now) && now.key == kept.layers.key) {
      kept.usedInFrame = frame;
      plan.use = KeptUse::Copy;
      plan.picture = i;
      plan.layers = now;
      return plan;
    }
  }
  if (!FindStandingLayers(region, now)) return plan;
  // A picture is taken only of layers that stood under a region's changes in the frame before
  // too: a region that wanders from frame to frame would pay for the copy and never use it.
  const bool seen =
      std::any_of(seenBefore_.begin(), seenBefore_.end(),
                  [&](const StandingLayers& before) { return before.key == now.key; });
  if (!seen) {
    seenNow_.push_back(now);
    return plan;
  }
  // Into a free picture, else the one used longest ago; never one this frame copies from.
  std::size_t slot = kept_.size();
  for (std::size_t i = 0; i < kept_.size(); ++i) {
    if (kept_[i].usedInFrame == frame) continue;
    if (!kept_[i].held) {
      slot = i;
      break;
    }
    if (slot == kept_.size() || kept_[i].usedInFrame < kept_[slot].usedInFrame) slot = i;
  }
  if (slot == kept_.size()) return plan;
  kept_[slot].held = false;
  kept_[slot].usedInFrame = frame;
  plan.use = KeptUse::Take;
  plan.picture = slot;
  plan.layers = now;
  return plan;
}

void SceneRenderer::DrawCamera(const CameraPass& pass, bool prepareAgain, const glm::ivec4* region,
                               const RegionLayers* kept) {
  Camera& camera = *pass.camera;
  const glm::ivec4& rect = pass.rect;
  device_->SetViewport(rect.x, rect.y, rect.z, rect.w);
  switch (camera.ClearFlags()) {
    case CameraClearFlags::Skybox:
    case CameraClearFlags::SolidColor: device_->Clear(true, camera.BackgroundColor(), true); break;
    case CameraClearFlags::Depth: device_->Clear(false, glm::vec4(0), true); break;
    case CameraClearFlags::Nothing: break;
  }
  DrawState state = pass.state;
  std::size_t first = pass.first + pass.hidden;
  const int keptSlot = kept != nullptr ? StandingLayersTarget + static_cast<int>(kept->picture) : 0;
  if (kept != nullptr && kept->use == KeptUse::Copy && region != nullptr) {
    // The region lies inside the picture's box, and that inside the pass's viewport.
    const glm::ivec4& box = kept_[kept->picture].layers.box;
    const RenderTargetId picture = device_->Target(keptSlot, box.z - box.x, box.w - box.y);
    device_->CopyTargetToScreen(
        picture,
        {region->x - box.x, region->y - box.y, region->z - region->x, region->w - region->y},
        region->x, region->y);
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
