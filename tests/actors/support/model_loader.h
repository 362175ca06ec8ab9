#pragma once

#include <string>
#include <vector>

#include "actors/support/point_table.h"
#include "actors/vtf_ai_role.h"
#include "core/components/neighbour_services.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace vt::actors::fakes {

// Role models that arrive when the test answers; each carries a binding table with a mount
// point and a saddle, like the content's figures.
class ModelLoader : public core::IResourceLoader {
 public:
  static constexpr int kMountPoint = 30001;
  static constexpr int kSaddle = 40002;
  struct Held {
    Request request;
    Callback<void(core::PoolUnitResult)> onLoaded;
  };
  std::vector<Held> held;
  std::vector<int> asked;

  void Load(const Request& request, Callback<void(core::PoolUnitResult)> onLoaded) override {
    asked.push_back(request.id);
    held.push_back({request, std::move(onLoaded)});
  }
  // Answers every held load, in order; loads asked for meanwhile stay held. `failing` ids fail.
  void Answer(engine::Scene& scene, bool error = false, std::vector<int> failing = {}) {
    auto pending = std::move(held);
    held.clear();
    for (auto& item : pending) {
      if (error || std::find(failing.begin(), failing.end(), item.request.id) != failing.end()) {
        item.onLoaded({nullptr, true});
        continue;
      }
      auto object =
          scene.CreateObject("model " + std::to_string(item.request.id), item.request.parent.Get());
      object->GetTransform().SetLocalPosition(glm::dvec3(5, 5, 5));
      auto table = object->AddComponent<PointTable>();
      auto mount = scene.CreateObject("mount", &object->GetTransform());
      auto saddle = scene.CreateObject("saddle", &object->GetTransform());
      table->SetElement(kMountPoint, Ref<engine::SceneObject>(mount));
      table->SetElement(kSaddle, Ref<engine::SceneObject>(saddle));
      object->AddComponent<VTFAIRole>();
      item.onLoaded({object, false});
    }
  }
  // Answers until nothing more is asked for.
  void AnswerAll(engine::Scene& scene) {
    while (!held.empty()) Answer(scene);
  }
};

}  // namespace vt::actors::fakes
