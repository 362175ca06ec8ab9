#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "base/ptr.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"

namespace vt::engine {

// How a renderer draws: a named shader, a render queue and named float, vector and texture
// properties. Materials are shared between renderers; `Copy` makes one of a renderer's own.
class Material {
 public:
  explicit Material(Ptr<Shader> shader, std::string name = "Material");
  // A new material with the same shader, queue and properties, and an instance id of its own;
  // it keeps the source's sort id.
  static Ptr<Material> Copy(const Material& source);

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  int InstanceId() const { return instanceId_; }
  // Where the material stands among others when widgets of one depth are ordered: its own
  // instance id, or its first source's for a copy, so that a widget given a variant of its
  // material (greyed, shining) keeps its place among its neighbours.
  int SortId() const { return sortId_; }

  const Ptr<Shader>& GetShader() const { return shader_; }
  void SetShader(Ptr<Shader> shader);

  // The queue set on the material, or the shader's when none was set (-1).
  int RenderQueue() const;
  void SetRenderQueue(int queue);

  bool HasProperty(std::string_view name) const;
  // The material's value, else the shader's starting value, else zero.
  float GetFloat(std::string_view name) const { return GetVector(name).x; }
  glm::vec4 GetVector(std::string_view name) const;
  glm::vec4 GetColor(std::string_view name) const { return GetVector(name); }
  Ptr<Texture> GetTexture(std::string_view name) const;
  void SetFloat(std::string_view name, float value) { SetVector(name, glm::vec4(value, 0, 0, 0)); }
  void SetVector(std::string_view name, glm::vec4 value);
  void SetColor(std::string_view name, glm::vec4 value) { SetVector(name, value); }
  void SetTexture(std::string_view name, Ptr<Texture> texture);

  // Shorthands for the main texture, its tiling and offset, and the colour.
  Ptr<Texture> MainTexture() const { return GetTexture(shader_properties::kMainTex); }
  void SetMainTexture(Ptr<Texture> texture);
  glm::vec4 Color() const { return GetVector(shader_properties::kColor); }
  void SetColor(glm::vec4 color) { SetVector(shader_properties::kColor, color); }
  glm::vec2 MainTextureOffset() const;
  void SetMainTextureOffset(glm::vec2 offset);
  glm::vec2 MainTextureScale() const;
  void SetMainTextureScale(glm::vec2 scale);

  struct VectorProperty {
    std::string name;
    glm::vec4 value;
  };
  struct TextureProperty {
    std::string name;
    Ptr<Texture> texture;
  };
  const std::vector<VectorProperty>& Vectors() const { return vectors_; }
  const std::vector<TextureProperty>& Textures() const { return textures_; }

  // Rises whenever the shader or a property takes another value (not the queue: the order shows
  // that), setting the value held changing nothing, so that the renderer knows a still frame.
  std::uint64_t Version() const { return version_; }

 private:
  std::string name_;
  Ptr<Shader> shader_;
  int renderQueue_ = -1;
  std::vector<VectorProperty> vectors_;
  std::vector<TextureProperty> textures_;
  std::uint64_t version_ = 1;
  int instanceId_;
  int sortId_;
};

}  // namespace vt::engine
