#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/components/vt_ref_thrift_behaviour.h"
#include "protocol/general/general.h"
#include "state/general_mgr.h"
#include "ui/framework/screens/i_vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
class SceneObject;
}  // namespace vt::engine

namespace vt::ui {

// Gives a role model back to its pool, or destroys it when it has none.
void ReturnRole(const Ref<engine::SceneObject>& role);

// A general as a role model with a squad of soldier models inside a template, bound to one
// general record; follows the store's changes of image, soldier image and equipment buffers and
// gives every model back to its pool when the screen closes.
class VTGeneralRoleCreator : public core::VTRefThriftBehaviour<messages::VTQ_GeneralResponse>,
                             public state::IGeneralUpdateListener,
                             public IPoolHost {
 public:
  enum Element { GeneralAnchor = 1 };
  static constexpr int kSoldierRoleOffset = 10000;
  static constexpr int kScaleDict = 999999;
  static constexpr int kNormalBuffers = 0;

  int32_t max = 0;  // soldiers in the squad; 0 = the general's potential

  void SetAnimation(int v) { animationId = v; }
  void DoAction(const std::function<void(engine::SceneObject&)>& action);
  void PoolPush() override;
  Ref<engine::SceneObject> General() const { return general; }
  const std::vector<Ref<engine::SceneObject>>& Soldiers() const { return soldiers; }

  void UpdateGeneralAttribute(const std::any& val, const std::any& oldVal, int32_t key,
                              int32_t attributeType,
                              state::AttributeValueType attributeValueType) override;
  void UpdateItem(const Ptr<state::VTGeneralItem>&, int32_t, core::EUpdateType) override {}
  void UpdateItemList(const Map<int32_t, Ptr<state::VTGeneralItem>>&) override {}

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnInit() override;
  void _OnDestroy() override;

 private:
  void LoadGeneral();
  void LoadSoldiers();
  void ApplyBuffers();
  bool HasAnchor();

  Ref<engine::SceneObject> general;
  std::vector<Ref<engine::SceneObject>> soldiers;
  int animationId = 0;
  // Each load remembers the request it answers: only the latest one is shown.
  uint64_t generalLoad = 0;
  uint64_t soldierLoad = 0;
};

}  // namespace vt::ui
