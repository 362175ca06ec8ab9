#pragma once

#include <cstdint>
#include <vector>

#include "base/callback.h"
#include "base/map.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::messages {
class VTQ_GeneralCategoryEffectInfoResponse;
class VTQ_GeneralCategoryEffectResponse;
class VTQ_GeneralResponse;
class VTQ_GeneralSkillResponse;
}  // namespace vt::messages

namespace vt::ui {
class ConsumablePrefabControl;
class UILabel;
class UISprite;
class UITexture;
}  // namespace vt::ui
namespace vt::resources {
class OfficialMiniSkillTip;
}  // namespace vt::resources

namespace vt::army {

// One level's attribute bonuses in the effect upgrade dialog, its mark telling whether the level
// is reached. Hidden until it has a level to show.
class CategoryAttrItem : public core::VTRefBehaviour {
 public:
  static constexpr const char* kReachedSprite = "41400010";
  static constexpr const char* kOpenSprite = "41400000";

  Ref<ui::UISprite> IconSprite;
  Ref<ui::UILabel> AttrLabel;

  void SetData(const Map<int8_t, int32_t>& attributes, int8_t state);

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
};

// The skill a level of an effect grants, greyed until the level is reached. Hidden until it has
// a skill to show.
class CategorySkillItem : public core::VTRefBehaviour {
 public:
  Ref<ui::UITexture> SkillIcon;
  Ref<ui::UILabel> SkillName;
  Ptr<messages::VTQ_GeneralSkillResponse> mSkillData;

  void SetData(const Ptr<messages::VTQ_GeneralSkillResponse>& skill, int8_t state);

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
};

// The levels of one soldier-category effect over the soldier-type page (component 1600020504):
// what each level grants, the cost of the next one and the upgrade button. An answer that
// completes the effect raises a hint and closes the dialog, which makes the page reload.
class VTQCategoryUpgradeViewer : public core::VTRefBehaviour {
 public:
  using Levels = std::vector<Ptr<messages::VTQ_GeneralCategoryEffectResponse>>;
  static constexpr int32_t kComponentId = 1600020504;
  enum Element {
    EffectName = 1,
    SkillItem = 2,
    FirstAttrItem = 3,
    FirstCostAmount = 13,
    SecondCostCount = 14,
    UpgradeButton = 15,
    CompleteMark = 16,
    // The mark on the upgrade button while the next level is affordable.
    UpgradeMark = 17,
    UpgradeControl = 18,
    CostAnchor = 100,
    TipParent = 999,
    OpenAnimation = 1000,
    CloseAnimation = 1001,
  };
  enum Key { UpgradeKey = 101, SkillTipKey = 102, BackKey = 900 };
  static constexpr int8_t kRaiseRequest = 3;
  static constexpr int kCompleteText = 7059;
  static constexpr int kSkillGainedText = 7060;
  static constexpr int32_t kHintTemplate = 2002;
  static constexpr int8_t kSkillHintShow = -1;  // 255 as the hint record's byte
  static constexpr int8_t kPlainHintShow = 2;
  static constexpr const char* kShortColour = "[FF1111]";

  Ptr<messages::VTQ_GeneralResponse> GeneralData;
  Callback<void()> OnClose;
  Ptr<messages::VTQ_GeneralCategoryEffectInfoResponse> InfoData;
  Levels mData;
  Ptr<messages::VTQ_GeneralCategoryEffectResponse> UpgradeData;
  Ref<resources::OfficialMiniSkillTip> skillTip;
  Ptr<messages::VTQ_GeneralSkillResponse> mSkillData;
  Ref<ui::ConsumablePrefabControl> control;

  // "held/need", the held count in red while it falls short.
  static std::string HeldOfNeeded(int32_t held, int32_t needed);

  void SetData(const Levels& levels);
  void SendUpgrade();
  void ShowSkillTip();
  void OnBack() override;
  bool CanUpdate() const { return canUpdate_; }
  void SetCanUpdate(bool value) { canUpdate_ = value; }
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnStart() override;

 private:
  void ShowCost(const messages::VTQ_GeneralCategoryEffectResponse& level);
  void BuildCost();
  void AnnounceCompletion(bool skillSeen);

  bool canUpdate_ = false;
  bool loadingCost_ = false;
  bool loadingTip_ = false;
  bool closing_ = false;
};

}  // namespace vt::army
