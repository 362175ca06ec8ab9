/*
 * Turns the skeleton meshes handed to OnSkeletonMesh into one engine mesh, flat at z = 0, with a
 * sub-mesh and a material slot for each run. Draws first compares the incoming mesh with what is
 * held, and an equal one ends the work there. Otherwise the buffers are refilled and MaterialFor
 * supplies materials from a cache keyed by texture name and blend mode. The renderer's material
 * list is set again only when the sequence of materials differs.
 */
#include "engine/render/skeleton_renderer.h"

#include "engine/render/render_module.h"

namespace vt::engine {
namespace {

// Lives as long as the program, so TextureOf can return a reference even for a run that names no
// texture.
const std::string kNoTexture;

const std::string& TextureOf(const SkeletonMesh::Run& run) {
  return run.texture != nullptr ? *run.texture : kNoTexture;
}

}  // namespace

SkeletonRenderer::SkeletonRenderer() : mesh_(MakePtr<Mesh>("Skeleton")) {}

void SkeletonRenderer::SetTexture(const std::string& name, Ptr<Texture> texture) {
  for (auto& [known, held] : textures_) {
    if (known == name) {
      held = texture;
      // MaterialFor reads textures_ only when it creates a material, so cached ones must be given
      // the replacement here. One name can have several, one for each blend mode.
      for (RunMaterial& run : runMaterials_) {
        if (run.texture == name) run.material->SetMainTexture(texture);
      }
      return;
    }
  }
  textures_.emplace_back(name, std::move(texture));
}

// The reference points into runMaterials_, which a later call may reallocate by adding an entry,
// so use or copy it before asking again.
const Ptr<Material>& SkeletonRenderer::MaterialFor(const std::string& texture,
                                                   SkeletonBlend blend) {
  for (const RunMaterial& run : runMaterials_) {
    if (run.blend == blend && run.texture == texture) return run.material;
  }
  Ptr<Shader> shader;
  if (RenderModule* module = RenderModule::For(Scene())) {
    // Additive has its own shader and every other blend mode shares the sprite shader, though each
    // mode still gets a separate material.
    shader = module->FindShader(blend == SkeletonBlend::Additive ? shader_names::kParticlesAdditive
                                                                 : shader_names::kSprite);
  }
  auto material = MakePtr<Material>(shader, "Skeleton " + texture);
  for (const auto& [known, held] : textures_) {
    if (known == texture) material->SetMainTexture(held);
  }
  runMaterials_.push_back({texture, blend, material});
  return runMaterials_.back().material;
}

bool SkeletonRenderer::Draws(const SkeletonMesh& source) const {
  const auto& vertices = mesh_->Vertices();
  const auto& colors = mesh_->Colors();
  const auto& uvs = mesh_->Uvs();
  const auto& indices = mesh_->Indices();
  const auto& subMeshes = mesh_->SubMeshes();
  // The sizes must agree first, because the loops below use one index for the mesh, the source and
  // drawn_.
  if (vertices.size() != source.vertices.size() || colors.size() != vertices.size() ||
      uvs.size() != vertices.size() || indices.size() != source.indices.size() ||
      subMeshes.size() != source.runs.size() || drawn_.size() != source.runs.size()) {
    return false;
  }
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    const SkeletonVertex& vertex = source.vertices[i];
    if (vertices[i] != glm::vec3(vertex.position, 0.0f) || uvs[i] != vertex.uv ||
        colors[i] != vertex.color) {
      return false;
    }
  }
  for (std::size_t i = 0; i < indices.size(); ++i) {
    // Applies the same replacement as the filling code. With 4 vertices, a source index of 7 is
    // stored as 0, and comparing the raw 7 would make an unchanged pose look new each time.
    const std::uint32_t index = source.indices[i] < vertices.size() ? source.indices[i] : 0;
    if (indices[i] != index) return false;
  }
  for (std::size_t i = 0; i < source.runs.size(); ++i) {
    const SkeletonMesh::Run& run = source.runs[i];
    if (subMeshes[i].firstIndex != run.firstIndex || subMeshes[i].indexCount != run.indexCount) {
      return false;
    }
    // Searches the cache directly, since MaterialFor could add to it and this method is const. A
    // run with no cached material counts as a change.
    const RunMaterial* material = nullptr;
    for (const RunMaterial& known : runMaterials_) {
      if (known.blend == run.blend && known.texture == TextureOf(run)) material = &known;
    }
    if (material == nullptr || material->material != drawn_[i]) return false;
  }
  return true;
}

void SkeletonRenderer::OnSkeletonMesh(const SkeletonMesh& source) {
  // A pose the same as the one drawn (a held key, an animation at its end) leaves the mesh as it
  // stands, so that the picture can stand still too.
  if (Draws(source)) return;
  auto& vertices = mesh_->EditVertices();
  auto& colors = mesh_->EditColors();
  auto& uvs = mesh_->EditUvs();
  auto& indices = mesh_->EditIndices();
  auto& subMeshes = mesh_->EditSubMeshes();
  vertices.clear();
  colors.clear();
  uvs.clear();
  indices.clear();
  subMeshes.clear();
  for (const SkeletonVertex& vertex : source.vertices) {
    vertices.emplace_back(vertex.position, 0.0f);
    uvs.push_back(vertex.uv);
    colors.push_back(vertex.color);
  }
  // Runs after the vertices are filled, because the range check uses their new count.
  for (std::uint16_t index : source.indices) {
    // A skeleton mesh that points past its vertices draws nothing rather than garbage.
    indices.push_back(index < vertices.size() ? index : 0);
  }
  // Materials change only when the runs do, so a steady animation allocates nothing here.
  bool same = drawn_.size() == source.runs.size();
  for (std::size_t i = 0; i < source.runs.size(); ++i) {
    const SkeletonMesh::Run& run = source.runs[i];
    subMeshes.push_back({run.firstIndex, run.indexCount});
    const Ptr<Material>& material = MaterialFor(TextureOf(run), run.blend);
    if (same && drawn_[i] != material) same = false;
  }
  // Slot i of drawn_ belongs to sub-mesh i, so order matters: runs going from A, B to B, A need no
  // new material but still rebuild the list. The loop above has already created every material, so
  // this one only finds them.
  if (!same) {
    drawn_.clear();
    for (std::size_t i = 0; i < source.runs.size(); ++i) {
      const SkeletonMesh::Run& run = source.runs[i];
      drawn_.push_back(MaterialFor(TextureOf(run), run.blend));
    }
    SetSharedMaterials(drawn_);
  }
  mesh_->MarkChanged();
}

// The mesh, runMaterials_ and drawn_ are not copied here, so the clone makes its own materials as
// runs reach it, and SetTexture on one object leaves the other's cache alone.
void SkeletonRenderer::OnCloned(const Component& source, const CloneMap& map) {
  Renderer::OnCloned(source, map);
  textures_ = static_cast<const SkeletonRenderer&>(source).textures_;
}

}  // namespace vt::engine
