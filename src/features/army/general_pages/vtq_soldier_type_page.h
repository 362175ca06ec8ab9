#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/callback.h"
#include "base/list.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "core/components/vt_ref_thrift_behaviour.h"
#include "protocol/general/soldier_category.h"
#include "ui/framework/components/generals/general_pages.h"

namespace vt::engine {
class ComponentRegistry;
class SceneObject;
}  // namespace vt::engine

namespace vt::messages {
class VTQ_GeneralResponse;
class VTQ_GeneralSkillResponse;
}  // namespace vt::messages

namespace vt::ui {
class SoldierTypeItem;
}

namespace vt::army {

class CategorySwitchViewer;
class VTQCategoryUpgradeViewer;

// One skill row of the total-bonus window.
class CategorySkillRow : public core::VTRefBehaviour {
 public:
  static void Describe(engine::ComponentRegistry& registry);
};

// The summed bonuses of a general's active soldier category: its attributes and the skills the
// categories give, each greyed while it is not in force.
class VTQCategoryAttrsViewer : public core::VTRefBehaviour {
 public:
  static constexpr int32_t kComponentId = 1600020502;
  enum Element { Title = 13, SkillTable = 99, SkillTemplate = 100, Picture = 101 };
  enum RowElement { RowIcon = 1, RowText = 11 };
  enum Key { BackKey = 1 };
  static constexpr int kTitleText = 7032;
  static constexpr int kActiveSkillText = 7033;
  static constexpr int kInactiveSkillText = 7034;

  // The element an attribute's value is written to.
  static int AttributeElement(int attributeId);
  void SetData(const Ptr<messages::VTQ_GeneralCategoryAllResponse>& answer,
               const std::string& spriteName);
  void OnBack() override;
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 private:
  std::vector<Ref<CategorySkillRow>> skills;
};

// The soldier-type page of a general (component 16000205, the detail hub's key 15): both soldier
// categories' effects in one interleaved chain, the active category marked and its effects
// opened in learning order, the switch button, and the total bonuses. An effect's tap asks for
// its levels; the switch and the effect's levels come back as dialogs over the page.
class VTQSoldierTypePage
    : public core::VTRefThriftBehaviour<messages::VTQ_GeneralCategoryAllResponse>,
      public ui::IGeneralPage {
 public:
  static constexpr int32_t kComponentId = 16000205;
  static constexpr int16_t kCategoryResponse = 317;
  static constexpr int32_t kSwitchDialog = 1600020503;
  static constexpr int32_t kUpgradeDialog = 1600020504;
  enum Element {
    TotalButton = 11,
    ActiveMarker = 20,
    EffectTable = 99,
    EffectTemplate = 100,
    EffectScroll = 101,
    OpenAnimation = 500,
    DialogParent = 999,
  };
  enum Key { SwitchKey = 1, TotalKey = 11 };
  enum Request : int8_t { Load = 0, Switch = 1, EffectLevels = 2, RaiseEffect = 3, Choices = 4 };
  enum Answer : int8_t {
    FullState = 0,
    Switched = 1,
    Levels = 2,
    Raised = 3,
    SwitchChoices = 4,
  };
  static constexpr int kActiveButtonText = 6034;
  static constexpr int kNoActiveButtonText = 6035;
  static constexpr const char* kActiveButtonSprite = "1050010";
  static constexpr const char* kNoActiveButtonSprite = "1050080";
  enum SwitchElement { SwitchButton = 12, ButtonLabel = 13 };

  // The effects of each category interleaved: first of category 0, first of category 1, and on;
  // the longer list's remaining effects follow in turn.
  static List<Ptr<messages::VTQ_GeneralCategoryEffectInfoResponse>> Interleave(
      const List<Ptr<messages::VTQ_GeneralCategoryResponse>>& categories);
  // Which of a category's effects, learned in order, are open to the player.
  static std::vector<bool> ActiveSoldier(
      const List<Ptr<messages::VTQ_GeneralCategoryEffectInfoResponse>>& effects);

  void SetGeneral(const Ptr<messages::VTQ_GeneralResponse>& general) override;
  int32_t GeneralId() const { return generalId; }
  void SetGeneralId(int32_t id);
  void SendRequest();
  void OnClickSwitchCategory();
  void ShowTotalAttrs();
  void OnClickSoldierTypeChild(Ref<ui::SoldierTypeItem> item);
  void OnClickSoldierSkillItem(Ref<ui::SoldierTypeItem> item);
  void _OnFunction(int keyEvent) override;

  const std::vector<Ref<ui::SoldierTypeItem>>& Items() const { return soldierTypeItems; }
  const Ptr<messages::VTQ_GeneralCategoryAllResponse>& Data() const { return mData; }
  // The item the list last scrolled to, or null.
  const Ref<ui::SoldierTypeItem>& ScrolledTo() const { return scrolledTo; }
  const Ref<CategorySwitchViewer>& SwitchTip() const { return switchTip; }
  const Ref<VTQCategoryUpgradeViewer>& UpgradeTip() const { return upgradeTip; }

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnDestroy() override;
  void _OnInit() override;

 private:
  void SetData(const Ptr<messages::VTQ_GeneralCategoryAllResponse>& answer);
  void ShowFullState(const Ptr<messages::VTQ_GeneralCategoryAllResponse>& answer);
  void MarkActive(int activeIndex, const Ptr<messages::VTQ_GeneralCategoryResponse>& category);
  void ShowSwitchTip(const Ptr<messages::VTQ_GeneralCategoryAllResponse>& answer);
  void OnSwitchTipLoaded(Ref<CategorySwitchViewer> tip);
  void ShowUpgradeTip(const Ptr<messages::VTQ_GeneralCategoryAllResponse>& answer);
  void OnUpgradeTipLoaded(Ref<VTQCategoryUpgradeViewer> tip);
  void OnUpgradeTipClosed();

  Ptr<messages::VTQ_GeneralResponse> GeneralData;
  int32_t generalId = 0;
  Ptr<messages::VTQ_GeneralCategoryAllResponse> mData;
  Ptr<messages::VTQ_GeneralCategoryEffectInfoResponse> tmpData;
  // The sprite handed to the total-bonus window; no answer names one.
  std::string tmpSpriteName;
  std::vector<Ref<ui::SoldierTypeItem>> soldierTypeItems;
  Ref<ui::SoldierTypeItem> scrolledTo;
  bool startAnimation = true;
  Ref<CategorySwitchViewer> switchTip;
  Ref<VTQCategoryUpgradeViewer> upgradeTip;
  // The answers that came while their dialog was still loading; the newest is shown on arrival.
  Ptr<messages::VTQ_GeneralCategoryAllResponse> pendingSwitch_;
  Ptr<messages::VTQ_GeneralCategoryAllResponse> pendingUpgrade_;
};

}  // namespace vt::army
