#include "ui/toolkit/core/ui_draw_call.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/render_module.h"
#include "engine/scene/scene.h"
#include "ui/toolkit/core/ui_panel.h"
#include "ui/toolkit/render/ui_shaders.h"

namespace vt::ui {
namespace {

constexpr const char* kObjectName = "_UIDrawCall";

}  // namespace

const std::array<std::string, UIDrawCall::kMaxClipRects>& UIDrawCall::ClipRangeNames() {
  // The fourth name ends in 4: the shaders of the skeletal animation read it so.
  static const std::array<std::string, kMaxClipRects> names = {"_ClipRange0", "_ClipRange1",
                                                               "_ClipRange2", "_ClipRange4"};
  return names;
}

const std::array<std::string, UIDrawCall::kMaxClipRects>& UIDrawCall::ClipArgsNames() {
  static const std::array<std::string, kMaxClipRects> names = {"_ClipArgs0", "_ClipArgs1",
                                                               "_ClipArgs2", "_ClipArgs3"};
  return names;
}

Ref<UIDrawCall> UIDrawCall::Create(UIPanel& owner, const Ptr<engine::Material>& material,
                                   const Ptr<engine::Texture>& texture,
                                   const Ptr<engine::Shader>& shader) {
  Ref<engine::SceneObject> go = owner.Scene().CreateObject(kObjectName);
  go->SetLayer(owner.Object().Layer());
  Ref<UIDrawCall> dc = go->AddComponent<UIDrawCall>();
  dc->manager = Ref<UIPanel>(&owner);
  dc->panel = Ref<UIPanel>(&owner);
  dc->mInstancxeId = static_cast<int>(go->Id());
  dc->Set(material, texture, shader);
  return dc;
}

void UIDrawCall::Destroy(const Ref<UIDrawCall>& dc) {
  if (UIDrawCall* call = dc.Get()) call->Scene().Destroy(Ref<engine::SceneObject>(&call->Object()));
}

void UIDrawCall::Set(const Ptr<engine::Material>& material, const Ptr<engine::Texture>& texture,
                     const Ptr<engine::Shader>& shader) {
  if (mMaterial == material && mTexture == texture && mShader == shader && mDynamicMat) return;
  mMaterial = material;
  mTexture = texture;
  mShader = shader;
  RebuildMaterial();
}

void UIDrawCall::RebuildMaterial() {
  Ptr<engine::Shader> shader = mShader;
  if (!shader && mMaterial) shader = mMaterial->GetShader();
  if (!shader) {
    if (engine::RenderModule* module = engine::RenderModule::For(Scene())) {
      shader = module->FindShader(engine::shader_names::kTransparentColored);
    }
  }
  mDynamicMat = mMaterial ? engine::Material::Copy(*mMaterial)
                          : MakePtr<engine::Material>(shader, "UIDrawCall");
  if (shader && mDynamicMat->GetShader() != shader) mDynamicMat->SetShader(shader);
  if (mTexture) mDynamicMat->SetMainTexture(mTexture);
  mDynamicMat->SetRenderQueue(mRenderQueue);
  mClipCount = -1;
  mClipTexture = nullptr;
  SetSharedMaterial(mDynamicMat);
}

void UIDrawCall::SyncMaterial() {
  // Helpers change a shared material in place (shine on a texture); the copy follows.
  if (!mMaterial || !mDynamicMat) return;
  for (const engine::Material::VectorProperty& p : mMaterial->Vectors()) {
    if (p.name.rfind("_Clip", 0) == 0) continue;
    if (mDynamicMat->GetVector(p.name) != p.value) mDynamicMat->SetVector(p.name, p.value);
  }
}

void UIDrawCall::SetRenderQueue(int queue) {
  if (mRenderQueue == queue) return;
  mRenderQueue = queue;
  if (mDynamicMat) mDynamicMat->SetRenderQueue(queue);
}

void UIDrawCall::SetVisible(bool visible) {
  if (mVisible == visible) return;
  mVisible = visible;
  SetEnabled(visible);
}

void UIDrawCall::UpdateGeometry() {
  engine::Mesh& mesh = *mMesh;
  int quads = static_cast<int>(verts.size()) / 4;
  int count = quads * 4;
  auto& v = mesh.EditVertices();
  auto& c = mesh.EditColors();
  auto& u = mesh.EditUvs();
  auto& idx = mesh.EditIndices();
  // The quads that differ from what the mesh holds: those before the first difference and after
  // the last draw as before, so only the old and new places of the rest change the picture.
  const int oldQuads =
      c.size() == v.size() && u.size() == v.size() && idx.size() == v.size() / 4 * 6
          ? static_cast<int>(v.size()) / 4
          : -1;
  auto sameQuad = [&](int oldQuad, int newQuad) {
    const auto from = static_cast<std::size_t>(oldQuad) * 4;
    const auto to = static_cast<std::size_t>(newQuad) * 4;
    for (std::size_t k = 0; k < 4; ++k) {
      if (v[from + k] != verts[to + k] || c[from + k] != cols[to + k] ||
          u[from + k] != uvs[to + k]) {
        return false;
      }
    }
    return true;
  };
  // The old and new places of the quads that changed: each apart while the count stands (two
  // avatars marching at either end of one batch change two small boxes, not the span between),
  // the whole span between the first difference and the last when quads came or went.
  engine::Mesh::ChangedBoxes changed;
  auto addQuads = [&](const std::vector<glm::vec3>& from, int first, int end) {
    if (first >= end) return;
    glm::vec3 low(std::numeric_limits<float>::max());
    glm::vec3 high(std::numeric_limits<float>::lowest());
    for (std::size_t k = static_cast<std::size_t>(first) * 4; k < static_cast<std::size_t>(end) * 4;
         ++k) {
      low = glm::min(low, from[k]);
      high = glm::max(high, from[k]);
    }
    changed.Add(low, high);
  };
  const bool partKnown = oldQuads >= 0 && cols.size() >= verts.size() && uvs.size() >= verts.size();
  if (partKnown) {
    int front = 0;
    const int common = std::min(oldQuads, quads);
    while (front < common && sameQuad(front, front)) ++front;
    if (front == oldQuads && front == quads) {
      SyncMaterial();  // the same quads again: the picture stands
      return;
    }
    int back = 0;
    while (back < common - front && sameQuad(oldQuads - 1 - back, quads - 1 - back)) ++back;
    if (oldQuads == quads) {
      for (int q = front; q < quads - back; ++q) {
        if (sameQuad(q, q)) continue;
        addQuads(v, q, q + 1);
        addQuads(verts, q, q + 1);
      }
    } else {
      addQuads(v, front, oldQuads - back);
      addQuads(verts, front, quads - back);
    }
  }
  v.assign(verts.begin(), verts.begin() + count);
  c.assign(cols.begin(), cols.begin() + count);
  u.assign(uvs.begin(), uvs.begin() + count);
  idx.resize(static_cast<std::size_t>(quads) * 6);
  for (int q = 0; q < quads; ++q) {
    std::uint32_t base = static_cast<std::uint32_t>(q * 4);
    std::uint32_t* out = idx.data() + static_cast<std::ptrdiff_t>(q) * 6;
    // Corners run bottom left, top left, top right, bottom right.
    out[0] = base;
    out[1] = base + 1;
    out[2] = base + 2;
    out[3] = base + 2;
    out[4] = base + 3;
    out[5] = base;
  }
  if (partKnown) {
    mesh.MarkChanged(changed);
  } else {
    mesh.MarkChanged();
  }
  SyncMaterial();
}

void UIDrawCall::ClearGeometry() {
  verts.clear();
  norms.clear();
  tans.clear();
  uvs.clear();
  uv2.clear();
  cols.clear();
  mMesh->Clear();
}

void UIDrawCall::SetClipping(const std::array<UIClipRect, kMaxClipRects>& clips, int count) {
  if (!mDynamicMat) return;
  // A texture-mask panel clips by its mask's alpha inside the first rectangle.
  if (clipTexture != mClipTexture) {
    mClipTexture = clipTexture;
    if (mClipTexture) mDynamicMat->SetTexture(kClipTexProperty, mClipTexture);
    mDynamicMat->SetFloat(kClipTexOnProperty, mClipTexture ? 1.0f : 0.0f);
  }
  bool same = count == mClipCount;
  for (int i = 0; same && i < count; ++i) {
    same = clips[i].range == mClips[i].range && clips[i].args == mClips[i].args;
  }
  if (same) return;
  const auto& ranges = ClipRangeNames();
  const auto& args = ClipArgsNames();
  for (int i = 0; i < kMaxClipRects; ++i) {
    if (i < count) {
      mDynamicMat->SetVector(ranges[i], clips[i].range);
      mDynamicMat->SetVector(args[i], clips[i].args);
    } else if (i < mClipCount || mClipCount < 0) {
      // Zero arguments switch a level off in the shaders.
      mDynamicMat->SetVector(ranges[i], glm::vec4(0));
      mDynamicMat->SetVector(args[i], glm::vec4(0));
    }
    mClips[i] = i < count ? clips[i] : UIClipRect();
  }
  mClipCount = count;
}

glm::dmat4 UIDrawCall::DrawMatrix() const {
  if (UIPanel* p = panel.Get()) return p->cachedTransform().LocalToWorld();
  return glm::dmat4(1.0);
}

}  // namespace vt::ui
