#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "base/ptr.h"
#include "base/ref.h"
#include "engine/platform/display.h"
#include "engine/render/material.h"
#include "engine/render/render_layers.h"
#include "engine/render/shader.h"

namespace vt::engine {

class Scene;
class Camera;
class Renderer;
class Outline;

// The scene's drawing side: the cameras and renderers that are enabled (they register here in
// their OnEnable and leave in OnDisable), the shaders by name and the display the frame is
// drawn for. One per scene, made by the scene's owner before or after the components; the
// renderer draws what it lists.
class RenderModule final : public Trackable {
 public:
  // Registers with `scene`, takes in the cameras and renderers already enabled there, and
  // installs the built-in shaders.
  explicit RenderModule(Scene& scene);
  ~RenderModule() override;
  RenderModule(const RenderModule&) = delete;
  RenderModule& operator=(const RenderModule&) = delete;

  // The module of `scene`, or null when it has none (tests without drawing).
  static RenderModule* For(const Scene& scene);

  ShaderRegistry& Shaders() { return shaders_; }
  const ShaderRegistry& Shaders() const { return shaders_; }
  // A shader by name, or null.
  Ptr<Shader> FindShader(std::string_view name) const { return shaders_.Find(name); }
  // A shared material of a built-in shader, for renderers given none.
  const Ptr<Material>& DefaultMaterial() const { return defaultMaterial_; }

  RenderLayers& Layers() { return layers_; }
  const RenderLayers& Layers() const { return layers_; }

  vt::engine::Display& Display() { return display_; }
  const vt::engine::Display& Display() const { return display_; }

  // Enabled cameras by depth (lowest first, drawn first); ties keep instance-id order.
  const std::vector<Camera*>& Cameras();
  // The enabled camera marked main, else null.
  Camera* MainCamera() const;
  const std::vector<Renderer*>& Renderers() const { return renderers_; }
  const std::vector<Outline*>& Outlines() const { return outlines_; }

  // Called by the components themselves.
  void Add(Camera& camera);
  void Remove(Camera& camera);
  void Add(Renderer& renderer);
  void Remove(Renderer& renderer);
  void Add(Outline& outline);
  void Remove(Outline& outline);

 private:
  const Scene* scene_;  // the owner of the components listed here; outlives the module
  ShaderRegistry shaders_;
  Ptr<Material> defaultMaterial_;
  vt::engine::Display display_;
  RenderLayers layers_;
  // Components are listed while enabled and take themselves off in OnDisable, before they go.
  std::vector<Camera*> cameras_;
  bool camerasSorted_ = true;
  std::vector<Renderer*> renderers_;
  std::vector<Outline*> outlines_;
};

}  // namespace vt::engine
