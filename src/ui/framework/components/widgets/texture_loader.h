#pragma once

#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "core/components/vt_base_mono.h"

#include "base/ptr.h"

namespace vt::engine {
class ComponentRegistry;
class SceneObject;
class Texture;
}  // namespace vt::engine

namespace vt::ui {

class UITexture;

// A downloaded picture that can be drawn: the platform's web texture implements it.
class UITextureSource {
 public:
  virtual ~UITextureSource() = default;
  virtual Ptr<engine::Texture> Texture() = 0;
};

// Fills a texture widget from a resource id, or from a web picture's address, when the template
// is made.
class TextureLoader : public core::VTMono {
 public:
  Ref<UITexture> texture;
  int32_t imageId = 0;
  int32_t resType = 0;
  std::string imageUrl;
  int32_t imageUrlConstId = 0;
  bool imageUrlEnabledEncoder = false;

  void LoadTexture();
  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;

 private:
  void LoadUrl(const std::string& url);
};

// Destroys its effect object after a time, and can tell another object part-way.
class SM_destroyThisTimedC : public core::VTMono {
 public:
  float destroyTime = 5;
  float skillTime = 0.1f;
  float skill_wait_time = 0;
  Ref<engine::SceneObject> eventReceiver;
  std::string callWhenFinish;
  int32_t lineIndex = 0;

  void createOther();
  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnStart() override;
};

// Stops the particle systems of its effect after a time.
class SM_StopEffect : public core::VTMono {
 public:
  float time = 0;
  void Stop();
  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnStart() override;
};

// One sample of a weapon trail.
struct TronTrailSection {
  TronTrailSection() = default;
  TronTrailSection(const glm::vec3& p, float t) : point(p), time(t) {}
  glm::vec3 point{0};
  glm::vec3 upDir{0};
  float time = 0;
};

}  // namespace vt::ui
