#include "ui/toolkit/core/shader_handler.h"

#include "engine/render/render_module.h"
#include "engine/scene/scene.h"

namespace vt::ui {

void ShaderHandler::Init(const Callback<void()>& onFinish) {
  // Warming up would compile every shader here; the switch is off, so start-up goes straight on.
  if (onFinish) onFinish();
}

Ptr<engine::Shader> ShaderHandler::FindShader(const engine::Scene& scene, std::string_view name) {
  auto found = shaders.find(std::string(name));
  if (found != shaders.end()) return found->second;
  const engine::RenderModule* module = engine::RenderModule::For(scene);
  Ptr<engine::Shader> shader = module != nullptr ? module->FindShader(name) : nullptr;
  if (shader) shaders.emplace(std::string(name), shader);
  return shader;
}

}  // namespace vt::ui
