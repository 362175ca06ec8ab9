#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "protocol/family/child_growth.h"
#include "resources/dialogs/notice_dialogs.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::messages {
class VTQ_GeneralResponse;
}

namespace vt::ui {
class AttributeLabelItem;
class ConsumablePrefabControl;
}  // namespace vt::ui

namespace vt::family {

// The icon of one star ability: grey while locked. A newly unlocked one stays grey until the tip
// that flies its icon lands on it.
class ChildUpStarAbilityItem : public core::VTRefBehaviour, public resources::IStarAbilityItem {
 public:
  enum Element { Icon = 2 };
  static constexpr int kIconPriority = 50;

  Ptr<messages::StudySkill> Resp;
  // The next `Init` leaves the icon's grey state as it is.
  bool Block = false;

  void Init(const Ptr<messages::StudySkill>& skill);
  void OnFunction(int keyEvent);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }
  bool IsGrey();

  int32_t SkillIcon() const override;
  std::string SkillName() const override;
  glm::dvec3 WorldPosition() const override;
  void Refresh() override;

  static void Describe(engine::ComponentRegistry& registry);
};

// The child's star-up: its stars now and next, the bonuses now and after the next star, the star
// abilities, and the star-up button with its cost. A rise of the stars queues its tip and, when
// it unlocked an ability, the tip that flies that ability's icon onto its place.
class ChildUpStarPanel : public core::VTRefBehaviour {
 public:
  enum Element {
    FirstStar = 1,
    FirstNextStar = 11,
    AbilityParent = 20,
    AbilityTemplate = 21,
    StarLevelUpButton = 26,
    CostMount = 27,
    FullMark = 28,
    OverviewButton = 29,
    AttributeParent = 30,
    AttributeTemplate = 31
  };
  enum Key { OverviewKey = 100, StarLevelUpKey = 101 };
  enum Request : int8_t { StarLevelUpReq = 3 };
  static constexpr int kStarCount = 5;
  static constexpr int32_t kStarLevelUpTip = 80005;
  static constexpr int32_t kFlyIconTip = 80006;
  static constexpr float kCostScale = 0.8f;

  std::vector<Ref<ChildUpStarAbilityItem>> childUpStarAbilityItems;
  std::vector<Ref<ui::AttributeLabelItem>> attributeLabelItems;
  Ptr<messages::ChildrenAdvanceInfo> Resp;
  bool _isLoading = false;
  bool _isFull = false;
  Ref<ui::ConsumablePrefabControl> prefabControl;
  Ptr<messages::VTQ_GeneralResponse> _current;

  void ResetData() { Resp = nullptr; }
  void ShowStarLevelUp(const Ptr<messages::ChildrenAdvanceInfo>& next);
  void Init(const Ptr<messages::VTQ_GeneralResponse>& child,
            const Ptr<messages::ChildrenAdvanceInfo>& advance);
  void OnFunction(int keyEvent);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }

  static void Describe(engine::ComponentRegistry& registry);

 private:
  void OnCostChecked(bool covered);
  void ShowFull();
  void FillStars(int first, int32_t level);
};

}  // namespace vt::family
