#pragma once

#include <cstdint>
#include <vector>

#include "base/callback.h"
#include "base/list.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "features/army/character/character_tab.h"
#include "features/army/character/upgrade_driver.h"
#include "protocol/item/banner.h"
#include "ui/framework/screens/vt_ref_component_view.h"

namespace vt::ui {
class ConsumablePrefabControl;
}

namespace vt::army {

// One war flag of the strip, or the large flag of the player's own: its name, its model, and
// the marks of a skill, of a next flag and of the current one. A tap on a flag with a skill asks
// for its detail.
class WarFlagItem : public core::VTRefBehaviour {
 public:
  enum Element { NameLabel = 1, ModelParent = 2, SkillMark = 3, NextMark = 4, CurrentMark = 5 };
  enum Key { PressKey = 100 };

  Callback<void(int)> IndexNotify;
  Callback<void(Ref<WarFlagItem>)> ModelLoadComplete;
  Callback<void(Ref<WarFlagItem>)> ClickDetail;
  int Index = 0;
  Ref<engine::SceneObject> model;

  const Ptr<messages::VTQ_BannerResponse>& BannerResponse() const { return banner_; }
  // Fills the strip's item; its model is loaded once.
  void SetBannerResponse(const Ptr<messages::VTQ_BannerResponse>& banner);
  void InitCurrentWarFlag(const Ptr<messages::VTQ_BannerResponse>& record, bool isUpgrade);
  // Brings the item to the middle of its strip and says so.
  void ClickDir();
  void OnFunction();
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 private:
  void LoadModel(bool notify);
  Ptr<messages::VTQ_BannerResponse> banner_;
  bool loading_ = false;
};

// The name and skill of one flag, coming in with one animation and going with another.
class WarFlagItemDetailPanel : public ui::VTRefComponentView {
 public:
  static constexpr int kComponentId = 6802101;
  enum Element { NameLabel = 1, SkillLabel = 2, ShowAnimation = 1000, HideAnimation = 1001 };
  enum Key { CloseKey = 900 };

  Callback<void()> onClose;

  void Init(const Ref<WarFlagItem>& item);
  void Hide();
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnEable() override;

 private:
  void Hidden();
};

// The war flag tab of the character screen (component 68021): the chain of flags as a strip to
// scroll, the player's flag large, this level's and the next's texts, experience, chance and the
// cost of an upgrade. The flag is upgraded once or automatically, one request per answer, until
// the flag changes, a cost is missing, the chain ends or the tab is hidden.
class WarFlagTabView : public CharacterTab<messages::VTQ_BannerAllResponse> {
 public:
  static constexpr int kComponentId = 68021;
  static constexpr int16_t kResponseId = 323;
  static constexpr int kLevelText = 7017;
  static constexpr float kBarSeconds = 0.2f;
  static constexpr int kBarDecimals = 2;
  static constexpr float kSettleSeconds = 0.4f;
  static constexpr float kStartStrength = 8.0f;
  enum Element {
    Strip = 1,
    StripPanel = 3,
    DetailParent = 4,
    CurrentParent = 5,
    ItemTemplate = 10,
    LevelDesc = 100,
    LevelLabel = 101,
    NextLevelDesc = 102,
    NextLevelLabel = 103,
    CostMount = 104,
    ExpLabel = 150,
    ChanceLabel = 151,
    ExpBar = 200,
    LevelUpEffect = 300,
    LeftLimit = 400,
    RightLimit = 401,
  };
  enum Key { AutoKey = 100, OnceKey = 101, PreviousKey = 200, NextKey = 201 };
  static constexpr int8_t kLoadRequest = 0;
  static constexpr int8_t kUpgradeRequest = 1;

  Ptr<messages::VTQ_BannerAllResponse> bannerAllResponse;
  int32_t oldBannerId = 0;
  bool isInit = false;
  bool isUpLv = false;
  std::vector<Ref<WarFlagItem>> warFlagItems;
  List<Ptr<messages::VTQ_BannerResponse>> allBanner =
      List<Ptr<messages::VTQ_BannerResponse>>::Make();
  Ref<ui::ConsumablePrefabControl> control;
  Ptr<messages::VTQ_BannerResponse> current;
  Ref<WarFlagItem> currentWarFlag;
  int currentItemIdx = 0;
  UpgradeDriver driver;

  bool isAutoing() const { return driver.IsAutoing(); }
  void OnFunction(int code);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }
  void LateUpdate() override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  int16_t ResponseId() const override { return kResponseId; }
  void Load() override;
  void _OnAwake() override;
  void _OnInit() override;
  void _OnDisable() override;

 private:
  void FillData();
  void FlagChanged();
  void TweenBar(float value, Callback<void()> then);
  void ShowCosts(const List<Ptr<messages::VTQ_ResourceResponse>>& costs);
  void MarkStrip();
  void Centre(int direction);
  UpgradeDriver::Step NextStep() const;
  void OnIndex(int index) { currentItemIdx = index; }
  void OnModelLoaded(Ref<WarFlagItem> item);
  void OpenDetail(Ref<WarFlagItem> item);
  void SettleStrip();

  bool loadingCosts_ = false;
};

}  // namespace vt::army
