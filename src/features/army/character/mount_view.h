#pragma once

#include <cstdint>
#include <string>

#include "app/events/event_param.h"
#include "base/ref.h"
#include "features/army/character/character_tab.h"
#include "features/army/character/upgrade_driver.h"
#include "protocol/item/lord_mount.h"
#include "ui/framework/screens/vt_ref_component_view.h"

namespace vt::messages {
class VTQ_GeneralSkillResponse;
}
namespace vt::ui {
class ConsumablePrefabControl;
class VTQGeneralUpgradeSkillTip;
}  // namespace vt::ui

namespace vt::army {

// A small panel of added attributes: one text and a title, shown with an animation and hidden
// with another. The mounts tab shows what all mounts give; the formation-array tab the arrays'
// bonuses.
class MountAddPanel : public ui::VTRefComponentView {
 public:
  static constexpr int kMountComponentId = 6802202;
  static constexpr int kArrayComponentId = 6803202;
  enum Element { DescLabel = 1, TitleLabel = 2, ShowAnimation = 1000, HideAnimation = 1001 };
  enum Key { CloseKey = 900 };

  std::string desc;

  void Init(const std::string& text);
  void SetTitle(const std::string& title);
  void Hide();
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnEable() override;

 private:
  void Hidden();
};

// One skill of the mount: its level and icon; a press hands the cell to the tab.
class MountSkillItem : public core::VTRefBehaviour {
 public:
  enum Element { LevelLabel = 2, IconTexture = 4 };
  enum Key { PressKey = 100 };

  const Ptr<messages::VTQ_GeneralSkillResponse>& SkillResponse() const { return skill_; }
  Callback<void(Ref<MountSkillItem>)> ClickItem;

  void FillData(const Ptr<messages::VTQ_GeneralSkillResponse>& skillResponse);
  void OnFunction();
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 private:
  Ptr<messages::VTQ_GeneralSkillResponse> skill_;
};

// The mounts tab of the character screen (component 68022): the lord's mount at this level and
// the next, its model, experience, upgrade cost and chance, and its skills. The mount is raised
// once or automatically, one request per answer; a skill is raised through its tip; the added
// attributes open in a panel and the skins in their own screen.
class MountTabView : public CharacterTab<messages::VTQ_MountsAllResponse> {
 public:
  static constexpr int kComponentId = 68022;
  static constexpr int16_t kResponseId = 324;
  static constexpr int kExpText = 1005;
  static constexpr int kMaxSkills = 4;
  static constexpr float kBarSeconds = 0.2f;
  static constexpr int kBarDecimals = 2;
  // Large enough that the count under a cost stays readable.
  static constexpr float kCostScale = 1.0f;
  enum Element {
    PanelParent = 1,
    HiddenPart = 3,
    CostMount = 4,
    ModelParent = 11,
    DescLabel = 100,
    NameLabel = 101,
    NextDescLabel = 102,
    NextNameLabel = 103,
    ExpLabel = 104,
    ChanceLabel = 105,
    NotRiddenMark = 106,
    FirstSkill = 200,
    ExpBar = 300,
    UpgradeBurst = 400,
    LevelUpGroup = 401,
  };
  enum Key { AutoKey = 100, OnceKey = 101, AddedKey = 102, SkinsKey = 103 };
  enum RespType : int32_t {
    MountAnswer = 0,
    UpgradeAnswer = 1,
    SkinAnswer = 3,
    AddedAnswer = 4,
    SkillAnswer = 5
  };
  enum ReqType : int8_t { LoadRequest = 0, UpgradeRequest = 1, AddedRequest = 4, SkillRequest = 5 };
  static constexpr int8_t kSkinListRequest = 1;

  Ptr<messages::VTQ_MountsResponse> response;
  Ref<ui::ConsumablePrefabControl> control;
  Ref<MountAddPanel> mountAddPanel;
  Ref<ui::VTQGeneralUpgradeSkillTip> skillTip;
  Ref<MountSkillItem> skillItem;
  Ref<engine::SceneObject> mount;
  int32_t mountImage = 0;
  int32_t mountId = 0;
  bool upLv = false;
  UpgradeDriver driver;

  bool isAutoing() const { return driver.IsAutoing(); }
  void OnFunction(int code);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }
  void Upgrade();
  void SkillClick(Ref<MountSkillItem> item);
  void SkillBttonClick();

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  int16_t ResponseId() const override { return kResponseId; }
  void Load() override;
  void ReleasePanels() override;
  void _OnAwake() override;
  void _OnInit() override;
  void _OnDisable() override;
  void _OnDestroy() override;

 private:
  void FillData();
  void LevelUp();
  void PlayBurst();
  void TweenBar(float value, Callback<void()> then);
  void ShowCosts();
  void OpenAdded();
  void OpenSkins();
  void ShowSkill(const Ptr<messages::VTQ_GeneralSkillResponse>& skill);
  UpgradeDriver::Step NextStep() const;
  Ptr<app::OutEventParam> OnRidden(const Ptr<app::InputEventParam>&);
  Ptr<app::OutEventParam> OnTakenOff(const Ptr<app::InputEventParam>&);

  bool loadingCosts_ = false;
  bool loadingPanel_ = false;
  bool loadingTip_ = false;
};

}  // namespace vt::army
