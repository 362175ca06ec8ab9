#pragma once

#include <cstdint>

#include "base/callback.h"
#include "base/ptr.h"
#include "core/components/vt_ref_behaviour.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::messages {
class VTQ_GeneralCategoryEffectInfoResponse;
}

namespace vt::ui {

// One effect of a general's soldier category in the soldier-type page's chain: its icon, name,
// level over its maximum and the skill it grants; inactive (grey, its button off) until the page
// marks it active. Its button is a guide anchor numbered by the page.
class SoldierTypeItem : public core::VTRefBehaviour {
 public:
  enum Element {
    SkillIcon = 1,
    Frame = 2,
    EffectIcon = 3,
    NameLabel = 4,
    LevelLabel = 5,
    Button = 7,
    Connector = 8,
  };
  enum Key { SkillKey = 100, EffectKey = 101 };
  static constexpr int32_t kGuideBase = 1600021500;
  static constexpr int kLevelText = 1005;
  static constexpr const char* kActiveFrame = "4020350";
  static constexpr const char* kInactiveFrame = "4020360";

  Ptr<messages::VTQ_GeneralCategoryEffectInfoResponse> InfoData;
  Callback<void(Ref<SoldierTypeItem>)> CallBack;
  Callback<void(Ref<SoldierTypeItem>)> ClickSkillItem;
  bool IfLast = false;
  bool IsActive = false;

  // The guide id of the item's button: the base plus `value`, or none for 0.
  void SetIndex(int32_t value);
  int32_t GuideId();
  // A last item of its chain hides the connector to the next.
  void SetIsLast(bool last);
  void SetInfoData(const Ptr<messages::VTQ_GeneralCategoryEffectInfoResponse>& effect);
  // 1 active, 0 inactive.
  void SetStates(int state);
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);
};

}  // namespace vt::ui
