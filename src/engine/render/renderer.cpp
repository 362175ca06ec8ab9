/*
 * Keeps each renderer's materials and decides whether one of its draws paints the whole view
 * opaque, so that what was drawn before it can be skipped. `materials_` and `ownMaterial_` run in
 * parallel: a slot starts shared and is copied and flagged the first time a caller asks for a
 * material it may change, which is also the path animated writes take. `HidesView` passes the mesh
 * six indices at a time to `QuadHidesView`, which checks geometry and vertex colours and leaves
 * the texels to `TextureOpaqueIn`. These tests err towards false, because a wrong true would drop
 * visible draws while a wrong false only costs time.
 */
#include "engine/render/renderer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/render_module.h"
#include "engine/render/texture.h"
#include "engine/scene/transform.h"

namespace vt::engine {
namespace {

// `MeshRenderer::DrawMesh` returns a reference, so its null answer needs an object that outlives
// the call.
const Ptr<Mesh> kNoMesh;

// How far, in clip space, a corner may miss the line it lies on (rounding of the matrices).
constexpr float kClipSlack = 1e-4f;

bool Near(float a, float b) {
  return std::abs(a - b) <= kClipSlack;
}

// Whether every texel that sampling the UV rectangle [u0, u1] x [v0, v1] can reach is opaque;
// rows are taken both ways up, and a filtered sample reaches one texel beyond the rectangle.
bool TextureOpaqueIn(const Texture& texture, float u0, float v0, float u1, float v1) {
  if (texture.Format() != TextureFormat::Rgba8) return false;
  // Outside 0..1 the texels reached would depend on the wrap mode, which is not looked at here.
  if (u0 < 0 || v0 < 0 || u1 > 1 || v1 > 1) return false;
  const int width = texture.Width();
  const int height = texture.Height();
  if (width <= 0 || height <= 0) return false;
  // Texel i has its centre at i + 0.5, hence the half taken off before rounding outwards. With
  // size 4, the range 0.25 to 0.75 gives 0.5 and 2.5, so texels 0 to 3 are checked; the clamp
  // keeps the ends inside the texture.
  auto span = [](float from, float to, int size) {
    int first = std::clamp(static_cast<int>(std::floor(from * size - 0.5f)), 0, size - 1);
    int last = std::clamp(static_cast<int>(std::ceil(to * size - 0.5f)), 0, size - 1);
    return std::array<int, 2>{first, last};
  };
  const auto [x0, x1] = span(u0, u1, width);
  // For v from 0 to 0.25 the second span covers 0.75 to 1, the same rows counted from the other
  // edge.
  for (const auto [y0, y1] : {span(v0, v1, height), span(1 - v1, 1 - v0, height)}) {
    if (!texture.OpaqueIn(x0, y0, x1, y1)) return false;
  }
  return true;
}

// Whether the two triangles at `indices` make an axis-aligned rectangle in clip space that
// holds the whole view, opaque in its vertex colours and in `texture` under its UVs.
bool QuadHidesView(const Mesh& mesh, const std::uint32_t* indices, const glm::mat4& toClip,
                   const Texture* texture, const glm::vec4& tiling) {
  const auto& vertices = mesh.Vertices();
  std::array<std::uint32_t, 4> corners{};
  int count = 0;
  for (int i = 0; i < 6; ++i) {
    const std::uint32_t index = indices[i];
    if (index >= vertices.size()) return false;
    // Two triangles forming a quad name six indices but four different corners; more or fewer than
    // four is refused.
    if (std::find(corners.begin(), corners.begin() + count, index) != corners.begin() + count) {
      continue;
    }
    if (count == 4) return false;
    corners[static_cast<std::size_t>(count++)] = index;
  }
  if (count != 4) return false;
  // The triangles share two corners, which must lie across the rectangle from each other.
  std::array<std::uint32_t, 2> shared{};
  int sharedCount = 0;
  for (int i = 0; i < 3; ++i) {
    for (int j = 3; j < 6; ++j) {
      if (indices[i] == indices[j] && sharedCount < 2) shared[sharedCount++] = indices[i];
    }
  }
  if (sharedCount != 2) return false;
  std::array<glm::vec2, 4> clip{};
  glm::vec2 low(1e30f);
  glm::vec2 high(-1e30f);
  for (int i = 0; i < 4; ++i) {
    glm::vec4 p = toClip * glm::vec4(vertices[corners[static_cast<std::size_t>(i)]], 1.0f);
    if (!Near(p.w, 1.0f)) return false;  // a perspective view: no rectangle on the screen
    clip[static_cast<std::size_t>(i)] = glm::vec2(p);
    low = glm::min(low, glm::vec2(p));
    high = glm::max(high, glm::vec2(p));
  }
  for (const glm::vec2& p : clip) {
    // Each corner must sit on a left or right edge and on a bottom or top edge of the bounding
    // box, which turns away rotated and skewed quads.
    if (!(Near(p.x, low.x) || Near(p.x, high.x)) || !(Near(p.y, low.y) || Near(p.y, high.y))) {
      return false;
    }
  }
  auto at = [&](std::uint32_t index) {
    for (int i = 0; i < 4; ++i) {
      if (corners[static_cast<std::size_t>(i)] == index) return clip[static_cast<std::size_t>(i)];
    }
    return glm::vec2(0);
  };
  const glm::vec2 a = at(shared[0]);
  const glm::vec2 b = at(shared[1]);
  // If the shared corners lay along one side, the triangles would overlap and leave part of the
  // box unpainted. This also refuses a triangle that repeats a corner, which can fill `shared`
  // with the same index twice.
  if (Near(a.x, b.x) || Near(a.y, b.y)) return false;
  // Clip space spans -1 to 1, and no slack is given here: an edge at 0.99999 is refused.
  if (low.x > -1 || low.y > -1 || high.x < 1 || high.y < 1) return false;
  const auto& colors = mesh.Colors();
  const auto& uvs = mesh.Uvs();
  glm::vec2 uvLow(1e30f);
  glm::vec2 uvHigh(-1e30f);
  for (std::uint32_t index : corners) {
    // A vertex without a colour entry counts as opaque, whereas a missing UV under a texture is
    // refused below.
    if (index < colors.size() && colors[index].a < 1.0f) return false;
    if (texture == nullptr) continue;
    if (index >= uvs.size()) return false;
    // `tiling` holds the scale in xy and the offset in zw: a UV of 1 with scale 0.5 and offset
    // 0.25 becomes 0.75.
    glm::vec2 uv = uvs[index] * glm::vec2(tiling) + glm::vec2(tiling.z, tiling.w);
    uvLow = glm::min(uvLow, uv);
    uvHigh = glm::max(uvHigh, uv);
  }
  return texture == nullptr || TextureOpaqueIn(*texture, uvLow.x, uvLow.y, uvHigh.x, uvHigh.y);
}

}  // namespace

void Renderer::SetSharedMaterials(std::vector<Ptr<Material>> materials) {
  materials_ = std::move(materials);
  // Keeps the flags as long as the list and marks every new entry shared, so the next
  // `GetMaterial` copies instead of changing the caller's material.
  ownMaterial_.assign(materials_.size(), false);
}

Ptr<Material> Renderer::SharedMaterial() const {
  return materials_.empty() ? nullptr : materials_.front();
}

void Renderer::SetSharedMaterial(Ptr<Material> material) {
  if (materials_.empty()) {
    materials_.push_back(std::move(material));
    ownMaterial_.push_back(false);
    return;
  }
  materials_.front() = std::move(material);
  ownMaterial_.front() = false;
}

Ptr<Material> Renderer::GetMaterial() {
  if (materials_.empty() || !materials_.front()) return nullptr;
  // The flag makes the copy happen once; later calls return the same material until a setter
  // replaces it.
  if (!ownMaterial_.front()) {
    materials_.front() = Material::Copy(*materials_.front());
    ownMaterial_.front() = true;
  }
  return materials_.front();
}

const std::vector<Ptr<Material>>& Renderer::GetMaterials() {
  for (std::size_t i = 0; i < materials_.size(); ++i) {
    // Null slots stay null and unflagged.
    if (materials_[i] && !ownMaterial_[i]) {
      materials_[i] = Material::Copy(*materials_[i]);
      ownMaterial_[i] = true;
    }
  }
  return materials_;
}

glm::dmat4 Renderer::DrawMatrix() const {
  return GetTransform().LocalToWorld();
}

glm::dvec3 Renderer::SortPosition() const {
  return GetTransform().Position();
}

bool Renderer::HidesView(const glm::mat4& toClip) const {
  // With several materials the answer would have to hold for each draw, so only the
  // single-material case is tried.
  if (materials_.size() != 1 || !materials_.front()) return false;
  const Material& material = *materials_.front();
  const Ptr<Mesh>& mesh = DrawMesh();
  if (!mesh) return false;
  const Ptr<Texture> texture = material.MainTexture();
  CoverAnswer asked{mesh->InstanceId(),
                    mesh->Version(),
                    material.InstanceId(),
                    material.Version(),
                    texture ? texture->InstanceId() : 0,
                    texture ? texture->Version() : 0,
                    toClip,
                    false};
  if (asked.meshId == cover_.meshId && asked.meshVersion == cover_.meshVersion &&
      asked.materialId == cover_.materialId && asked.materialVersion == cover_.materialVersion &&
      asked.textureId == cover_.textureId && asked.textureVersion == cover_.textureVersion &&
      asked.toClip == cover_.toClip) {
    return cover_.hides;
  }
  // Stored with `hides` false before the checks, so every early return below leaves a correct
  // answer for the same inputs. Only a quad that passes turns it true.
  cover_ = asked;
  const Ptr<Shader>& shader = material.GetShader();
  if (!shader || !shader->Source().paintsTextureTimesColor) return false;
  // Additive blending adds to what lies beneath, so that still shows.
  if (shader->Blend() == BlendMode::Additive) return false;
  if (material.Color().a < 1.0f) return false;
  for (std::string_view args : shader_properties::kClipArgs) {
    if (material.GetVector(args).x != 0.0f) return false;
  }
  if (material.GetVector(shader_properties::kClipArea) != glm::vec4(0)) return false;
  if (!mesh->SubMeshes().empty()) return false;
  const auto& indices = mesh->Indices();
  const glm::vec4 tiling = material.GetVector(shader_properties::kMainTexSt);
  // Quads are expected at multiples of six indices, and one quad must cover the view alone: two
  // that each cover half do not count.
  for (std::size_t i = 0; i + 6 <= indices.size(); i += 6) {
    if (QuadHidesView(*mesh, indices.data() + i, toClip, texture.Get(), tiling)) {
      cover_.hides = true;
      return true;
    }
  }
  return false;
}

glm::vec4 Renderer::AnimatedColor() const {
  // Reading goes through the shared material, so it never makes a copy; without a material the
  // answer is white.
  Ptr<Material> material = SharedMaterial();
  return material ? material->Color() : glm::vec4(1);
}

void Renderer::SetAnimatedColor(const glm::vec4& color) {
  if (Ptr<Material> material = GetMaterial()) material->SetColor(color);
}

bool Renderer::GetAnimatedFloat(std::string_view name, float& value) const {
  Ptr<Material> material = SharedMaterial();
  // On false, `value` is left as the caller set it.
  if (!material || !material->HasProperty(name)) return false;
  value = material->GetFloat(name);
  return true;
}

void Renderer::SetAnimatedFloat(std::string_view name, float value) {
  if (Ptr<Material> material = GetMaterial(); material && material->HasProperty(name)) {
    material->SetFloat(name, value);
  }
}

void Renderer::OnEnable() {
  // A scene without a render module is allowed, and the renderer is then simply not listed.
  if (RenderModule* module = RenderModule::For(Scene())) module->Add(*this);
}

void Renderer::OnDisable() {
  if (RenderModule* module = RenderModule::For(Scene())) module->Remove(*this);
}

void Renderer::OnCloned(const Component& source, const CloneMap&) {
  const auto& from = static_cast<const Renderer&>(source);
  // A clone shares the source's shared materials and gets copies of its own ones.
  materials_.clear();
  // The flags are taken over first because the loop reads them to choose between copying and
  // sharing. A copied material stays flagged as the clone's own, so `GetMaterial` does not copy it
  // again.
  ownMaterial_ = from.ownMaterial_;
  for (std::size_t i = 0; i < from.materials_.size(); ++i) {
    const Ptr<Material>& material = from.materials_[i];
    materials_.push_back(ownMaterial_[i] && material ? Material::Copy(*material) : material);
  }
  // `moduleSlot_` and `cover_` are not carried over: the slot belongs to the source's own
  // registration, and the clone works out its own cover answer.
  sortingOrder_ = from.sortingOrder_;
  sortingLayerName_ = from.sortingLayerName_;
}

void MeshFilter::OnCloned(const Component& source, const CloneMap&) {
  // The clone points at the same mesh, so changes to that mesh show on both objects.
  mesh_ = static_cast<const MeshFilter&>(source).mesh_;
}

const Ptr<Mesh>& MeshRenderer::DrawMesh() const {
  // The filter is looked up at first use and kept; while none is found, each call looks again, so
  // a filter added later is picked up.
  if (!filter_) filter_ = GetComponent<MeshFilter>();
  return filter_ ? filter_->GetMesh() : kNoMesh;
}

}  // namespace vt::engine
