#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "state/state_services.h"

namespace vt::testing {

// A role loader for screens that stand a model on a stage: it hands over a bare object at once
// for every role asked by id (with a drawn body under it where the screen looks for one), and
// records the ids asked and the effects put on the roles. Roles made from a template are not
// asked for by these screens and load nothing.
class RecordedRoles final : public state::IRoleLoader {
 public:
  explicit RecordedRoles(engine::Scene& scene, bool withBody = false)
      : scene_(scene), withBody_(withBody) {}
  void Load(const Ptr<data::VTFRoleGenerateTemplete>&, const Ref<engine::SceneObject>&,
            const OnLoaded&) override {}
  void Load(int32_t roleId, const Ref<engine::SceneObject>& parent,
            const OnLoaded& onLoaded) override {
    asked.push_back(roleId);
    Ref<engine::SceneObject> role =
        scene_.CreateObject("role", parent ? &parent->GetTransform() : nullptr);
    if (withBody_) {
      scene_.CreateObject("body", &role->GetTransform())->AddComponent<engine::MeshRenderer>();
    }
    if (onLoaded) onLoaded(role);
  }
  void HandleBuffer(const Ref<engine::SceneObject>&, const List<int32_t>& buffIds,
                    int32_t) override {
    effects += buffIds ? buffIds.Count() : 0;
  }

  // The role ids asked for, in order.
  std::vector<int32_t> asked;
  // How many effects were put on the roles.
  int effects = 0;

 private:
  engine::Scene& scene_;
  bool withBody_;
};

}  // namespace vt::testing
