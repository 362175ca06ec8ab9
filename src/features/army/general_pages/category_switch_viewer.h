#pragma once

#include <cstdint>
#include <vector>

#include "base/callback.h"
#include "base/list.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"

namespace vt::engine {
class ComponentRegistry;
class SceneObject;
}  // namespace vt::engine

namespace vt::messages {
class VTQ_GeneralCategoryChangeResponse;
class VTQ_GeneralResponse;
class VTQ_GeneralSkillResponse;
}  // namespace vt::messages

namespace vt::ui {
class ConsumablePrefabControl;
class UISprite;
class UITexture;
}  // namespace vt::ui

namespace vt::army {

// The soldier-category switch over the soldier-type page (component 1600020503): the general's
// two categories side by side, each with its name, description, two skills, the soldier in its
// look and the cost of making it the active one, or the mark that it is. Closing it makes the
// page ask for its data again.
class CategorySwitchViewer : public core::VTRefBehaviour {
 public:
  using Categories = std::vector<Ptr<messages::VTQ_GeneralCategoryChangeResponse>>;
  static constexpr int32_t kComponentId = 1600020503;
  enum Element {
    FirstName = 1,
    FirstDesc = 2,
    FirstTopSkill = 3,
    FirstBottomSkill = 4,
    SecondName = 5,
    SecondDesc = 6,
    SecondTopSkill = 7,
    SecondBottomSkill = 8,
    FirstCost = 9,
    SecondCost = 10,
    FirstSwitchGroup = 11,
    FirstActiveMark = 12,
    SecondSwitchGroup = 13,
    SecondActiveMark = 14,
    FirstFreeMark = 17,
    SecondFreeMark = 18,
    FirstSwitchButton = 19,
    SecondSwitchButton = 20,
    // Not authored as fields: the four skill icons and the two category pictures.
    FirstSkillIcon = 21,
    LastSkillIcon = 24,
    FirstTypeSprite = 25,
    SecondTypeSprite = 26,
    FirstCostAnchor = 100,
    SecondCostAnchor = 101,
    FirstModelAnchor = 200,
    SecondModelAnchor = 201,
    TipParent = 999,
  };
  // The skill buttons' keys are 110 + the skill's index, 1 to 4.
  enum Key { SwitchFirstKey = 101, SwitchSecondKey = 102, ShowSkillKey = 110, BackKey = 900 };
  enum Answer : int8_t { Switched = 1, Choices = 4 };
  static constexpr int8_t kSwitchRequest = 1;
  static constexpr int32_t kSoldierRoleBase = 11000;
  static constexpr int kFirstModelNode = 31001;
  static constexpr int kFirstIdleMotion = 1001;
  static constexpr int kModelSortingOrder = 1;

  Ptr<messages::VTQ_GeneralResponse> GeneralData;
  Categories mData;
  std::vector<Ref<ui::UISprite>> SoldierTypeSprite;
  std::vector<Ref<ui::UITexture>> SkillIcon;
  Callback<void()> OnClose;
  Ref<ui::ConsumablePrefabControl> control;
  std::vector<int> soldierNodes{kFirstModelNode, kFirstModelNode + 1};

  void SetData(const Categories& data, int8_t respType);
  void OnSwitchCategory1();
  void OnSwitchCategory2();
  void OnShowSkill(int index);
  void OnBack() override;
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnStart() override;

 private:
  void FindParts();
  void ShowCategories();
  void ShowActive();
  void ShowCost(int category);
  void BuildCost(int category);
  void ShowSoldierModel();
  void OnModelLoaded(int category, const Ref<engine::SceneObject>& role);
  void SendSwitch(int category);
  Ptr<messages::VTQ_GeneralSkillResponse> SkillOf(int index) const;

  bool loadingCost_ = false;
  int costCategory_ = -1;
  std::vector<Ref<engine::SceneObject>> models_;
};

}  // namespace vt::army
