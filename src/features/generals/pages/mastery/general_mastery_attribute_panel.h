#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "protocol/general/growth_line.h"
#include "protocol/general/mastery.h"
#include "ui/framework/components/generals/general_pages.h"
#include "ui/framework/screens/vt_ref_component_view.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {
class ConsumablePrefabControl;
class AttributeLabelItem;
}  // namespace vt::ui

namespace vt::generals {

// One mastery ability of a general: its name and icon, grey with its unlock condition while
// locked. A click shows the ability's small tip.
class GeneralMasteryAttributeAbilityItem : public core::VTRefBehaviour {
 public:
  enum Element { NameLabel = 1, Icon = 2, ConditionLabel = 3, Effect = 100, TipParent = 999 };
  enum Key { TipKey = 1 };

  Ptr<messages::GeneralMasterySkill> Resp;
  void Init(const Ptr<messages::GeneralMasterySkill>& skill);
  void PlayEffect();
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);
};

// The mastery tab of a general (component 16000214, the detail hub's key 21): its mastery
// abilities with their unlock conditions, the mastery's attribute lines, the soldier type with
// the kind it restrains, the cost of the next step with the button that takes it, and the help
// the server writes for it.
class GeneralMasteryAttributePanel
    : public ui::VTRefThriftComponentView<messages::VTQ_GeneralMasteryResponse>,
      public ui::IGeneralPage {
 public:
  static constexpr int32_t kComponentId = 16000214;
  static constexpr int16_t kMasteryResponse = 407;
  enum Element {
    AttributeTable = 1,
    AttributeTemplate = 2,
    RestraintIcon = 3,
    AbilityTable = 4,
    AbilityTemplate = 5,
    CostMount = 6,
    CostGroup = 7,
    SoldierLine = 8,
    RestraintGroup = 9,
    RestraintPlace = 11,
  };
  enum Key { MasteryKey = 100, HelpKey = 999 };
  enum Request : int8_t { Query = 0, Master = 1 };
  enum Answer : int8_t { WholeList = 0, Changed = 1 };
  static constexpr int kSoldierLineText = 7110;
  static constexpr int kSoldierTypeNames = 10404;

  void SetGeneral(const Ptr<messages::VTQ_GeneralResponse>& general) override;
  void _OnFunction(int keyEvent) override;
  const std::string& HelpContent() const { return _helpContent; }
  const std::vector<Ref<GeneralMasteryAttributeAbilityItem>>& Abilities() const {
    return generalMasteryAttributeAbilityItems;
  }

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnDestroy() override;
  void _OnInit() override;

 private:
  void ShowCosts(const List<Ptr<messages::VTQ_ResourceResponse>>& costs);

  std::vector<Ref<GeneralMasteryAttributeAbilityItem>> generalMasteryAttributeAbilityItems;
  std::vector<Ref<ui::AttributeLabelItem>> uILabels;
  Ref<ui::ConsumablePrefabControl> consumablePrefabControl;
  int32_t _generalId = 0;
  std::string _helpContent;
  bool _isLoading = false;
};

}  // namespace vt::generals
