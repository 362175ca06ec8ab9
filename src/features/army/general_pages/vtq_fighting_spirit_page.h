#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/list.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_thrift_behaviour.h"
#include "protocol/general/soul.h"
#include "ui/framework/components/generals/general_pages.h"

namespace vt::engine {
class ComponentRegistry;
class SceneObject;
}  // namespace vt::engine

namespace vt::messages {
class VTQ_GeneralResponse;
class VTQ_ResourceResponse;
}  // namespace vt::messages

namespace vt::ui {
class ConsumablePrefabControl;
class SpiritSkillItem;
class VTQGeneralUpgradeSkillTip;
class nTweenGroup;
}  // namespace vt::ui

namespace vt::generals {
class GeneralConsumePanel;
}

namespace vt::army {

// The fighting-spirit page of a general (component 16000204, the detail hub's key 14): the
// soul's level and attributes, the next level's cost and upgrade, the soul's eight skills with a
// tip to raise one, a one-key raise of every skill that can be paid for, and the panel of what
// feeds a soul. A level that opens a skill flies the skill's picture to its slot.
class VTQFightingSpiritPage
    : public core::VTRefThriftBehaviour<messages::VTQ_GeneralSoulAllResponse>,
      public ui::IGeneralPage {
 public:
  static constexpr int32_t kComponentId = 16000204;
  static constexpr int32_t kSkillItemComponent = 1600020401;
  static constexpr int16_t kSoulResponse = 315;
  static constexpr int kSlots = 8;
  static constexpr int kTitleText = 7010;
  static constexpr int kUpgradedText = 6033;
  static constexpr int kFlightGroup = 1;
  enum Element {
    MaleMark = 1,
    FemaleMark = 2,
    TitleLabel = 3,
    FirstAttribute = 4,
    OtherAttribute = 8,
    // The caption and value of the other attributes, shown only while the soul has one.
    OtherAttributeRow = 28,
    FirstSlot = 10,
    FirstItemView = 18,
    FirstMoneyView = 19,
    FirstCostText = 20,
    SecondItemView = 21,
    SecondMoneyView = 22,
    SecondCostText = 23,
    UpgradeButton = 24,
    FlyingTexture = 25,
    OnceKeyButton = 27,
    CostAnchor = 100,
    OpenAnimation = 500,
    WindowParent = 999,
  };
  enum Key { UpgradeKey = 24, OnceKeyKey = 27, FeedKey = 100 };
  enum ReqType : int8_t { Load = 0, RaiseSoul = 1, RaiseSkill = 2, FeedPanel = 5, OnceKey = 100 };
  enum RespType : int8_t {
    Loaded = 0,
    SoulRaised = 1,
    SkillRaised = 2,
    SkillTop = 3,
    FeedData = 5,
    OnceKeyDone = 100,
  };
  static constexpr int8_t kMoneyCost = 1;
  static constexpr int8_t kItemCost = 0;

  // The element a soul attribute's value goes to.
  static int AttributeElement(int attributeId);
  // A cost's text: what is held over what is needed, the held part red when short; money alone,
  // red when short.
  static std::string CostText(const messages::VTQ_ResourceResponse& cost, int64_t held);
  // What the player holds of a cost: money for a money cost, else the bag's count of the item.
  static int64_t Held(const messages::VTQ_ResourceResponse& cost);

  Ptr<messages::VTQ_GeneralResponse> GeneralData;
  Ref<engine::SceneObject> UpgradeSkillTexture;
  Ref<ui::nTweenGroup> TweenGroup;
  Ptr<messages::VTQ_GeneralSoulAllResponse> SoulData;
  Ref<ui::VTQGeneralUpgradeSkillTip> skillTip;
  Ref<ui::ConsumablePrefabControl> control;
  std::vector<Ref<ui::SpiritSkillItem>> spiritSkills;
  std::vector<int32_t> unlockLvs;
  bool startAnimation = true;
  int32_t tmpSkillId = -1;
  Ref<generals::GeneralConsumePanel> generalConsumePanel;

  void SetGeneral(const Ptr<messages::VTQ_GeneralResponse>& general) override;
  int32_t GeneralId() const { return generalId; }
  void SetGeneralId(int32_t id);
  void OnClickUpgrade();
  void ShowUpgradeSkillTip(Ref<ui::SpiritSkillItem> item);
  void OnUpgradeSoulSkill();
  void OnOnceKeyUpgradeSoulSkill();
  void OnFunction(int key);
  void _OnFunction(int keyEvent) override;
  void HideAnimTex();
  void CheckOnceKeyUpgradeSoulSkillButtonState();

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnDestroy() override;
  void _OnInit() override;

 private:
  void SetData(const Ptr<messages::VTQ_GeneralSoulAllResponse>& answer);
  void ShowRaisedHint();
  void ShowSoul(const messages::VTQ_GeneralSoulResponse& soul);
  void FlyUnlockedSkill(int32_t level);
  void ShowSkills(const Ptr<messages::VTQ_GeneralSoulResponse>& soul);
  void OnSlotLoaded(Ref<ui::SpiritSkillItem> item);
  void PlaceSlots();
  void ShowCosts(const List<Ptr<messages::VTQ_ResourceResponse>>& costs);
  // The cost records' own views and texts (18 to 23), written again whenever what is held
  // changes, so that they tell the same counts as the cost cells over them.
  void ShowCostTexts(const List<Ptr<messages::VTQ_ResourceResponse>>& costs);
  void ShowTip(const Ptr<messages::VTQ_GeneralSoulSkillResponse>& skill);
  Ptr<messages::VTQ_GeneralSoulResponse> Soul() const;
  void SetButton(int id, bool usable);
  void FindFlyingTexture();
  void ShowSpiritFace(int32_t id, int32_t iconId);

  int32_t generalId = 0;
  bool slotsLoading_ = false;
  bool slotsPlaced_ = false;
  int slotsArrived_ = 0;
  bool tipLoading_ = false;
  bool panelLoading_ = false;
  bool costLoading_ = false;
};

}  // namespace vt::army
