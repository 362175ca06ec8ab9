/*
 * Holds a shader, a queue and short lists of named properties, searched in order. Vector reads
 * fall back from the material to the shader's defaults, while writes go only to the material.
 * Changes to the shader or a property raise the version, by which a renderer can tell that its
 * picture is out of date.
 */
#include "engine/render/material.h"

namespace vt::engine {

Material::Material(Ptr<Shader> shader, std::string name)
    : name_(std::move(name)),
      shader_(std::move(shader)),
      instanceId_(NextAssetInstanceId()),
      sortId_(instanceId_) {}

Ptr<Material> Material::Copy(const Material& source) {
  // The constructor gives the copy its own instance id and a fresh version. Textures stay shared
  // by pointer, while the property lists are separate, so later sets on either material do not
  // reach the other.
  auto copy = MakePtr<Material>(source.shader_, source.name_);
  copy->renderQueue_ = source.renderQueue_;
  copy->vectors_ = source.vectors_;
  copy->textures_ = source.textures_;
  copy->sortId_ = source.sortId_;
  return copy;
}

void Material::SetShader(Ptr<Shader> shader) {
  if (shader == shader_) return;
  shader_ = std::move(shader);
  ++version_;
}

void Material::SetRenderQueue(int queue) {
  // The queue only orders the draws, and the renderer sees the order itself: the panels number
  // their draw calls' queues afresh whenever a screen comes or goes, and a draw that keeps its
  // place in the order is drawn as before, so it leaves the version alone.
  renderQueue_ = queue;
}

int Material::RenderQueue() const {
  // Any negative queue counts as unset, so setting -1 hands the choice back to the shader.
  if (renderQueue_ >= 0) return renderQueue_;
  return shader_ ? shader_->Queue() : render_queue::kGeometry;
}

bool Material::HasProperty(std::string_view name) const {
  for (const auto& entry : vectors_) {
    if (entry.name == name) return true;
  }
  for (const auto& entry : textures_) {
    if (entry.name == name) return true;
  }
  // Only the shader's vector defaults are asked here. A texture entry counts above even when it
  // holds null, although GetTexture then returns the same null as for an absent name.
  return shader_ && shader_->Default(name) != nullptr;
}

glm::vec4 Material::GetVector(std::string_view name) const {
  for (const auto& entry : vectors_) {
    if (entry.name == name) return entry.value;
  }
  if (shader_) {
    if (const glm::vec4* value = shader_->Default(name)) return *value;
  }
  return glm::vec4(0);
}

Ptr<Texture> Material::GetTexture(std::string_view name) const {
  for (const auto& entry : textures_) {
    if (entry.name == name) return entry.texture;
  }
  return nullptr;
}

void Material::SetVector(std::string_view name, glm::vec4 value) {
  for (auto& entry : vectors_) {
    if (entry.name == name) {
      if (entry.value == value) return;
      entry.value = value;
      ++version_;
      return;
    }
  }
  // The first set of a name adds an entry and raises the version even if the value equals the
  // shader's default. Growing the list can invalidate references into Vectors().
  vectors_.push_back({std::string(name), value});
  ++version_;
}

void Material::SetTexture(std::string_view name, Ptr<Texture> texture) {
  for (auto& entry : textures_) {
    if (entry.name == name) {
      if (entry.texture == texture) return;
      entry.texture = std::move(texture);
      ++version_;
      return;
    }
  }
  textures_.push_back({std::string(name), std::move(texture)});
  ++version_;
}

void Material::SetMainTexture(Ptr<Texture> texture) {
  SetTexture(shader_properties::kMainTex, std::move(texture));
}

glm::vec2 Material::MainTextureOffset() const {
  // One vector holds both: scale in x and y, offset in z and w.
  glm::vec4 st = GetVector(shader_properties::kMainTexSt);
  return {st.z, st.w};
}

void Material::SetMainTextureOffset(glm::vec2 offset) {
  // Read first so that the scale survives: (2, 2, 0, 0) with offset (0.5, 0) is stored as (2, 2,
  // 0.5, 0). A scale that came from the shader's default becomes the material's own.
  glm::vec4 st = GetVector(shader_properties::kMainTexSt);
  SetVector(shader_properties::kMainTexSt, {st.x, st.y, offset.x, offset.y});
}

glm::vec2 Material::MainTextureScale() const {
  glm::vec4 st = GetVector(shader_properties::kMainTexSt);
  return {st.x, st.y};
}

void Material::SetMainTextureScale(glm::vec2 scale) {
  glm::vec4 st = GetVector(shader_properties::kMainTexSt);
  SetVector(shader_properties::kMainTexSt, {scale.x, scale.y, st.z, st.w});
}

}  // namespace vt::engine
