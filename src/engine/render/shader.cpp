/*
 * Keeps shaders in a vector searched by name, where registering looks for a match before
 * appending, so a name appears at most once.
 */
#include "engine/render/shader.h"

#include <algorithm>

namespace vt::engine {

// The pointer leads into this shader's own defaults, so it must not outlive the shader. The first
// entry wins if a name is repeated.
const glm::vec4* Shader::Default(std::string_view property) const {
  for (const auto& entry : source_.defaults) {
    if (entry.name == property) return &entry.value;
  }
  return nullptr;
}

Ptr<Shader> ShaderRegistry::Register(std::string name, ShaderSource source) {
  auto shader = MakePtr<Shader>(std::move(name), std::move(source));
  for (auto& existing : shaders_) {
    if (existing->Name() == shader->Name()) {
      // Replacing the slot in place keeps the name's position in Names().
      existing = shader;
      return shader;
    }
  }
  shaders_.push_back(shader);
  return shader;
}

Ptr<Shader> ShaderRegistry::Find(std::string_view name) const {
  for (const auto& shader : shaders_) {
    if (shader->Name() == name) return shader;
  }
  return nullptr;
}

std::vector<std::string> ShaderRegistry::Names() const {
  std::vector<std::string> names;
  names.reserve(shaders_.size());
  for (const auto& shader : shaders_) names.push_back(shader->Name());
  return names;
}

}  // namespace vt::engine
