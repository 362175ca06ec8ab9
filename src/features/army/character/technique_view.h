#pragma once

#include <cstdint>
#include <vector>

#include "base/callback.h"
#include "base/list.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "features/army/character/character_tab.h"
#include "features/army/character/technique_operation_panel.h"
#include "protocol/item/artifice.h"
#include "ui/framework/screens/vt_ref_component_view.h"

namespace vt::app {
class InputEventParam;
class OutEventParam;
}  // namespace vt::app

namespace vt::messages {
class AttributesAll;
class RenownInfo;
class VTQ_ResourceResponse;
}  // namespace vt::messages

namespace vt::army {

// One technique of the techniques tab: its name, its progress over its children while it is
// unlocked, what unlocks it while it is not, and a red dot while a missing part's item is in the
// bag. Only an unlocked technique takes a tap.
class TechniqueCell : public core::VTRefBehaviour {
 public:
  enum Element { NameLabel = 1, ProgressBar = 3, ProgressLabel = 4, RequiredLabel = 6 };
  enum Key { PressKey = 100 };
  static constexpr int kProgressText = 1005;
  static constexpr float kBarSeconds = 0.25f;

  TechniqueRecord Response;
  vt::Callback<void(Ref<TechniqueCell>)> OnClickItem;
  bool isActive = false;
  int TotalCount = 0;
  int ActiveCount = 0;

  // Whether a technique is unlocked among `all`: its prerequisite is none of them, or has at
  // least `requiredNum` complete children.
  static bool Unlocked(const messages::Artifice& technique, const List<TechniqueRecord>& all);
  static int CompleteChildren(const messages::Artifice& technique);

  void Init(const TechniqueRecord& record, bool unlocked);
  void Active(bool unlocked);
  void UpdateData(bool isUpdate);
  void CheckRedDot();
  void OnFunction();
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);
};

// The renown's bonus at this level and the next (component 6803701).
class TechniqueAdditionPanel : public ui::VTRefComponentView {
 public:
  static constexpr int kComponentId = 6803701;
  static constexpr int kLevelText = 7073;
  static constexpr int kBonusText = 7062;
  enum Element {
    LevelLabel = 1,
    NextLevelLabel = 2,
    BonusLabel = 3,
    NextBonusLabel = 4,
    ShowAnimation = 1000,
    HideAnimation = 1001,
  };
  enum Key { CloseKey = 900 };

  void Init(int32_t level, int32_t currentAddition, int32_t nextAddition);
  void OnClose();
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnEable() override;
};

// The sum of every technique's bonuses (component 6803703).
class TechniqueAllAdditionPanel : public ui::VTRefComponentView {
 public:
  static constexpr int kComponentId = 6803703;
  static constexpr int kCountTitle = 6144;
  enum Element {
    CountLabel = 1,
    LevelLabel = 2,
    RenownLabel = 3,
    ChildLabel = 4,
    PartLabel = 5,
    TextTable = 10,
    ShowAnimation = 1000,
    HideAnimation = 1001,
  };
  enum Key { CloseKey = 900 };

  void Init(const Ptr<messages::AttributesAll>& attributesAll);
  void Close();
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnEable() override;
};

// The techniques tab of the character screen (component 68037): the renown's level, experience
// and level-up, and every technique with its unlock state and progress; a technique opens its
// operation panel, the renown its bonus panel, and a button the sum of all bonuses. Technique
// data come from the technique store and its merges, renown from response 372.
class TechniqueTabView : public CharacterTab<messages::VTQ_ArtificeResponse> {
 public:
  static constexpr int kComponentId = 68037;
  static constexpr int16_t kResponseId = 372;
  static constexpr int kLevelText = 6149;
  static constexpr int kSecondLevelText = 7017;
  static constexpr int kExpText = 1005;
  static constexpr int kBagCommand = 9008;
  static constexpr int kShopCommand = 100034;
  static constexpr int kLevelUpTag = 300203;
  static constexpr float kBarSeconds = 0.25f;
  enum Element {
    TechniqueList = 1,
    TechniqueTemplate = 2,
    LevelLabel = 50,
    ExpBar = 51,
    ExpLabel = 52,
    LevelUpButton = 53,
    SecondLevelLabel = 54,
    PanelParent = 1000,
  };
  enum Key { RenownKey = 1, BagKey = 2, SummaryKey = 3, ShopKey = 4, AdditionKey = 10 };
  enum RespType : int8_t { Renown = 1, RenownUpdate = 2, Summary = 5 };
  enum ReqType : int8_t { RenownRequest = 1, LevelUpRequest = 2, SummaryRequest = 5 };

  List<Ptr<messages::VTQ_ResourceResponse>> costList;
  std::vector<Ref<TechniqueCell>> items;
  Ref<TechniqueOperationPanel> techniqueOperationPanel;
  Ref<TechniqueCell> currentItem;
  int32_t currentLv = 0;
  int32_t currentAddition = 0;
  int32_t nextAddition = 0;
  bool canUpLv = false;

  void OnFunction(int keyEvent);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }
  void SelectItem(Ref<TechniqueCell> cell);
  void FillRenown(const Ptr<messages::RenownInfo>& renownInfo, bool isUpdate);
  void ViewEnable();
  void OpenTechniqueAdditionPanel();
  void OpenTechniqueAllAdditionPanel(const Ptr<messages::AttributesAll>& attributesAll);

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  int16_t ResponseId() const override { return kResponseId; }
  void Load() override;
  void _OnInit() override;
  void _OnEable() override;
  void _OnDisable() override;

 private:
  void BuildCells(const List<TechniqueRecord>& techniques);
  Ptr<app::OutEventParam> UpdateTechniqueData(const Ptr<app::InputEventParam>& param);
  void SetBar(float value, bool tween);

  bool panelLoading_ = false;
};

}  // namespace vt::army
