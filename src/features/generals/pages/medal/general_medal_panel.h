#pragma once

#include <cstdint>
#include <vector>

#include "base/callback.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "core/components/vt_ref_thrift_behaviour.h"
#include "protocol/general/growth_line.h"
#include "protocol/general/medal.h"
#include "ui/framework/components/generals/general_pages.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {
class AttributeLabelItem;
class ConsumablePrefabControl;
}  // namespace vt::ui

namespace vt::generals {

// One skill of a general's medal: its name and picture, locked until the medal reaches its level.
class GeneralMedalItem : public core::VTRefBehaviour {
 public:
  enum Element { NameLabel = 1, Picture = 2, LockMark = 3, UnlockAnimation = 100 };
  enum Key { TipKey = 1 };

  Ptr<messages::GenralMedalSkill> Resp;
  Callback<void(Ref<GeneralMedalItem>)> OnClickItem;

  void Init(const Ptr<messages::GenralMedalSkill>& skill);
  // Unlocks a locked skill with its animation; an unlocked one stays as it is.
  void UnLock();
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);
};

// The medal tab of a general (component 16000210, the detail hub's key 18): the medal's icon and
// level, the attributes of this level and the next, the cost of the next step with the button
// that takes it, and the medal's skills, each opened at a medal level.
class GeneralMedalPanel : public core::VTRefThriftBehaviour<messages::VTQ_GenralMedalResponse>,
                          public ui::IGeneralPage {
 public:
  static constexpr int32_t kComponentId = 16000210;
  static constexpr int16_t kMedalResponse = 383;
  static constexpr int32_t LOCKLEVEL = -1;
  enum Element {
    MedalIcon = 1,
    LevelNumber = 2,
    CurrentLevelLabel = 3,
    NextLevelLabel = 4,
    CurrentAttributes = 5,
    NextAttributes = 6,
    SkillTable = 7,
    SkillScroll = 8,
    AttributeTemplate = 10,
    SkillTemplate = 11,
    LockedCostMount = 50,
    CostMount = 51,
    LockedGroup = 60,
    UnlockedGroup = 61,
    LockedMark = 100,
    LockedShade = 150,
    TipParent = 999,
    HighPotentialPart = 1000,
  };
  enum Request : int8_t { Query = 0, UnlockOrRaise = 1 };
  static constexpr int kLevelText = 7082;
  static constexpr int kTopLevelText = 22008;
  static constexpr int kRequirementText = 6196;
  static constexpr int kIconSprites = 100053;
  static constexpr int32_t kHighPotential = 10;

  void SetGeneral(const Ptr<messages::VTQ_GeneralResponse>& general) override;
  void OnFunction(int code);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }
  void FillData();

  int32_t MedalLv() const { return medalLv; }
  const std::vector<Ref<GeneralMedalItem>>& Skills() const { return generalMedalItems; }

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnDestroy() override;
  void _OnInit() override;

 private:
  void ShowSkillTip(Ref<GeneralMedalItem> item);
  void ScrollToFirstLocked(float delay);
  void BuildCosts(const List<Ptr<messages::VTQ_ResourceResponse>>& costs, int mount);

  int32_t generalId = 0;
  int32_t actionCode = -1;
  std::vector<Ref<ui::AttributeLabelItem>> currentLabelItems;
  std::vector<Ref<ui::AttributeLabelItem>> nextLabelItems;
  std::vector<Ref<GeneralMedalItem>> generalMedalItems;
  Ref<ui::ConsumablePrefabControl> control;
  bool loadingCosts = false;
  int32_t medalLv = LOCKLEVEL;
};

}  // namespace vt::generals
