// The scene renderer's changed regions: what each draw of a frame is made of and where it
// lands, the regions where this frame differs from the one shown, and the pictures kept of the
// layers that stand under a region's changes.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

#include "engine/render/camera.h"
#include "engine/render/image_effect.h"
#include "engine/render/outline.h"
#include "engine/render/pixel_boxes.h"
#include "engine/render/render_module.h"
#include "engine/render/renderer.h"
#include "engine/render/scene_renderer.h"

namespace vt::engine {
namespace {

using pixel_boxes::Area;
using pixel_boxes::EmptyBox;
using pixel_boxes::Intersect;
using pixel_boxes::Touch;
using pixel_boxes::Union;

// A region keeps a picture of what stands under its changes only when it saves this many draws.
constexpr int kLeastStandingDraws = 2;

// At most this many separate regions are redrawn in a frame; more are merged.
constexpr std::size_t kMostRegions = 4;
// A frame whose changed regions cover more than this share of the display is drawn whole.
constexpr double kMostRegionShare = 0.6;

glm::ivec4 OutToGrid(const glm::ivec4& box) {
  constexpr int grid = SceneRenderer::kRegionGrid;
  auto down = [](int v) { return v >= 0 ? v / grid * grid : -((-v + grid - 1) / grid) * grid; };
  auto up = [&](int v) { return -down(-v); };
  return {down(box.x), down(box.y), up(box.z), up(box.w)};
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

bool KeyLess(const auto& a, const auto& b) {
  if (a.pass != b.pass) return a.pass < b.pass;
  if (a.renderer != b.renderer) return a.renderer < b.renderer;
  if (a.subMesh != b.subMesh) return a.subMesh < b.subMesh;
  return a.material < b.material;
}

}  // namespace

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
  box = OutToGrid(box);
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
  // The grid may reach past the display's edge.
  for (glm::ivec4& region : regions_) {
    region = {std::max(region.x, 0), std::max(region.y, 0), std::min(region.z, width),
              std::min(region.w, height)};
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

void SceneRenderer::CopyKeptLayers(const glm::ivec4& region, const RegionLayers& plan) {
  // The region lies inside the picture's box, and that inside the pass's viewport. The picture
  // is drawn over its box pixel for pixel, cut to the region: a drawn quad joins the frame's
  // other draws, where a copy between two framebuffers would have the software rasteriser
  // finish what waits in the one first.
  const glm::ivec4& box = kept_[plan.picture].layers.box;
  const RenderTargetId picture = device_->Target(
      StandingLayersTarget + static_cast<int>(plan.picture), box.z - box.x, box.w - box.y);
  device_->SetRegion({region.x, region.y, region.z - region.x, region.w - region.y});
  device_->SetViewport(box.x, box.y, box.z - box.x, box.w - box.y);
  device_->DrawPass(picture, *copy_);
}

}  // namespace vt::engine
