#pragma once

#include <map>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "base/ref.h"
#include "core/services/i_service.h"
#include "engine/render/line_renderer.h"
#include "engine/routines/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace vt::ui {

// Where effects are found by tag; the battle playback fills it. With nothing installed no
// effect is found and lines stay unlinked.
class ILinkParticleFinder : public core::IService {
 public:
  virtual std::vector<Ref<engine::SceneObject>> GetVTFParticlesByTag(std::string_view tag) = 0;
};

// Draws a jagged, flickering line from its effect to the nearest effect of the same tag that is
// not linked yet, so that effects chain one to the next.
class linkParticle : public engine::Component {
 public:
  static constexpr const char* kTag = "LinkParticle";
  static constexpr int kMaxSearches = 10;
  static constexpr double kSearchSeconds = 0.2;
  static constexpr double kRedrawSeconds = 0.01;
  static constexpr float kMinDistance = 0.1f;
  static constexpr float kMaxDistance = 25;
  static constexpr float kDefaultDetail = 1;

  Ref<engine::SceneObject> targetObj;
  std::vector<Ref<engine::SceneObject>> targetArr;
  std::vector<float> ParticleList;
  std::map<float, Ref<engine::SceneObject>> ParticleDic;
  bool isLinked = false;
  float detail = kDefaultDetail;
  float displacement = 1;
  Ref<engine::Transform> StartPosition;
  Ref<engine::Transform> EndPosition;
  float yOffset = 3.17f;
  int findTimes = 0;

  void CountDistacne();
  // Appends the points of a midpoint-displaced line from `start` up to, not including, `dest`.
  void CollectLinPos(const glm::vec3& start, const glm::vec3& dest, float displace);
  const std::vector<glm::vec3>& linePositions() const { return _linePosList; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::Routine Wait();
  engine::Routine UpdatePosition();
  void StartSearch();

  Ref<engine::LineRenderer> _lineRender;
  std::vector<glm::vec3> _linePosList;
};

}  // namespace vt::ui
