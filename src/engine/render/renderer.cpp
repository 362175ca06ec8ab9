#include "engine/render/renderer.h"

#include "engine/render/render_module.h"
#include "engine/scene/transform.h"

namespace vt::engine {
namespace {

const Ptr<Mesh> kNoMesh;

}  // namespace

void Renderer::SetSharedMaterials(std::vector<Ptr<Material>> materials) {
  materials_ = std::move(materials);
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
  if (!ownMaterial_.front()) {
    materials_.front() = Material::Copy(*materials_.front());
    ownMaterial_.front() = true;
  }
  return materials_.front();
}

const std::vector<Ptr<Material>>& Renderer::GetMaterials() {
  for (std::size_t i = 0; i < materials_.size(); ++i) {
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

glm::vec4 Renderer::AnimatedColor() const {
  Ptr<Material> material = SharedMaterial();
  return material ? material->Color() : glm::vec4(1);
}

void Renderer::SetAnimatedColor(const glm::vec4& color) {
  if (Ptr<Material> material = GetMaterial()) material->SetColor(color);
}

bool Renderer::GetAnimatedFloat(std::string_view name, float& value) const {
  Ptr<Material> material = SharedMaterial();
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
  if (RenderModule* module = RenderModule::For(Scene())) module->Add(*this);
}

void Renderer::OnDisable() {
  if (RenderModule* module = RenderModule::For(Scene())) module->Remove(*this);
}

void Renderer::OnCloned(const Component& source, const CloneMap&) {
  const auto& from = static_cast<const Renderer&>(source);
  // A clone shares the source's shared materials and gets copies of its own ones.
  materials_.clear();
  ownMaterial_ = from.ownMaterial_;
  for (std::size_t i = 0; i < from.materials_.size(); ++i) {
    const Ptr<Material>& material = from.materials_[i];
    materials_.push_back(ownMaterial_[i] && material ? Material::Copy(*material) : material);
  }
  sortingOrder_ = from.sortingOrder_;
  sortingLayerName_ = from.sortingLayerName_;
}

void MeshFilter::OnCloned(const Component& source, const CloneMap&) {
  mesh_ = static_cast<const MeshFilter&>(source).mesh_;
}

const Ptr<Mesh>& MeshRenderer::DrawMesh() const {
  if (!filter_) filter_ = GetComponent<MeshFilter>();
  return filter_ ? filter_->GetMesh() : kNoMesh;
}

}  // namespace vt::engine
