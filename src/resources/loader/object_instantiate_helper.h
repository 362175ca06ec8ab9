#pragma once

#include <mutex>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "base/callback.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/singletons/vt_singleton.h"

namespace vt::engine {
class SceneObject;
class SceneTemplate;
class Transform;
}  // namespace vt::engine

namespace vt::resources {

// Told of a new instance and whether making it failed.
using InstantiateDone = Callback<void(Ref<engine::SceneObject>, bool)>;

// Makes instances at once: clones of a scene object, or the tree of a template. Without a
// parent the instance lies at the top of the scene; with one it takes the parent's layer.
class ObjectInstantiateHelper {
 public:
  static void Instantiate(const engine::SceneObject& obj, const InstantiateDone& onComplete,
                          const glm::dvec3& position, const glm::quat& rotation,
                          engine::Transform* parent = nullptr, bool isWorldSpace = false);
  static void Instantiate(const engine::SceneTemplate& obj, const InstantiateDone& onComplete,
                          const glm::dvec3& position, const glm::quat& rotation,
                          engine::Transform* parent = nullptr, bool isWorldSpace = false);
};

// Clones later, a few at a time, so that refilling pools never costs more than `Max` clones in
// one frame: every `Delay` seconds the first `Max` queued clones are made.
class ObjectInstantiateAsyncHelper final
    : public core::VTSingletonUpdate<ObjectInstantiateAsyncHelper> {
 public:
  static constexpr float Delay = 3.0f;
  static constexpr int Max = 5;

  void Instantiate(Ref<engine::SceneObject> obj, InstantiateDone onComplete,
                   const glm::dvec3& position, const glm::quat& rotation,
                   Ref<engine::Transform> parent, bool isWorldSpace = false);
  int QueuedCount();

  void OnSingletonUpdate(float deltaTime) override;
  void OnSingletonRelease() override;

 private:
  struct InstantiateTask {
    Ref<engine::SceneObject> obj;
    InstantiateDone onComplete;
    glm::dvec3 position{0.0};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Ref<engine::Transform> parent;
    bool isWorldSpace = false;
  };
  std::mutex lock_;
  std::vector<InstantiateTask> tasks_;
  float delayTime_ = 0.0f;
};

}  // namespace vt::resources
