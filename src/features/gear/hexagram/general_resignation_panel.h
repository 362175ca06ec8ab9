#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "base/callback.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "core/components/vt_ref_thrift_behaviour.h"
#include "protocol/general/hexagram.h"
#include "ui/framework/components/generals/general_pages.h"

namespace vt::engine {
class ComponentRegistry;
class SceneObject;
}  // namespace vt::engine

namespace vt::messages {
class HexagramAttributesAll;
class HexagramInfo;
class VTQ_GeneralResponse;
class VTQ_ResourceResponse;
}  // namespace vt::messages

namespace vt::ui {
class ConsumablePrefabControl;
}

namespace vt::gear {

class GeneralResignationItemPanel;

// One of a general's eight hexagram slots: the hexagram worn there with its name and level, or
// an empty slot marked when the bag holds a hexagram for it.
class GeneralResignationItem : public core::VTRefBehaviour {
 public:
  using Info = Ptr<messages::HexagramInfo>;
  enum Element {
    IconButton = 101,
    NameLabel = 102,
    LevelLabel = 103,
    CanWearMark = 104,
    TapArea = 105
  };
  enum Code { ChooseCode = 1, DetailsCode = 2 };
  static constexpr int kGuideAnchor = 1600021701;
  static constexpr int kLevelText = 7017;
  static constexpr int32_t kHexagramType = 5;

  Info Response;
  Callback<void(int, Ref<GeneralResignationItem>)> OnClickItem;

  void Init(const Info& itemData);
  // An empty slot clears its texts and shows whether the bag holds a hexagram for it; true for
  // an empty slot.
  bool CheckIsHaveResignation();
  void UpdateData(const Info& newData);
  void CheckRedDot(int32_t generalId, int idx);
  void OnFunction(int code);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }

  static void Describe(engine::ComponentRegistry& registry);
};

// The hexagram page of the general detail hub (component 16000207, key 17): the locked page with
// its unlock cost, or the general's eight hexagram slots; a slot opens its detail or the choice
// of the bag's hexagrams for it, and a button the general's totals.
class GeneralResignationPanel
    : public core::VTRefThriftBehaviour<messages::VTQ_GeneralHexagramResponse>,
      public ui::IGeneralPage {
 public:
  static constexpr int32_t kComponentId = 16000207;
  static constexpr int kHubKey = 17;
  static constexpr int kHubMount = 17;
  static constexpr int16_t kHexagramResponse = 375;
  enum Element {
    LockedGroup = 1,
    UnlockedGroup = 2,
    FirstSlot = 100,
    LockTemplate = 150,
    SlotTemplate = 151,
    LockedCompanion = 200,
    FadeIn = 201,
    EffectMount = 202,
    CostCaption = 250,
    SourcesButton = 251,
    BagButton = 252,
    UnlockCostMount = 300,
    UnlockAnimation = 500,
    DetailMount = 998,
    ListMount = 999
  };
  // Keys 4 and 5 send request types 3 and 4, slot operations whose effect is the server's own;
  // their answers refill the slots as a wear's does.
  enum Key {
    UnlockKey = 1,
    FindKey = 2,
    BagKey = 3,
    ServerSlotsKey = 4,
    ServerSlotsAltKey = 5,
    TotalsKey = 6
  };
  enum Request : int8_t {
    LoadRequest = 0,
    UnlockRequest = 1,
    WearRequest = 2,
    ServerSlotsRequest = 3,
    ServerSlotsAltRequest = 4,
    RaiseRequest = 5,
    TotalsRequest = 6
  };
  enum Answer : int8_t {
    LoadAnswer = 0,
    UnlockedAnswer = 1,
    ChangedAnswer = 2,
    ServerSlotsAnswer = 3,
    ServerSlotsAltAnswer = 4,
    RaisedAnswer = 5,
    TotalsAnswer = 6
  };
  enum Operation { ReplaceOperation = 1, TakeOffOperation = 2, RaiseOperation = 3 };
  enum SlotChange : int8_t { WearChange = 1, ReplaceChange = 2, TakeOffChange = 3 };
  enum EntryType { WearEntry = 0, ReplaceEntry = 1 };
  static constexpr int kSlots = 8;
  static constexpr int32_t kEffect = 110171;
  static constexpr int32_t kDetailComponent = 1600020702;
  static constexpr int32_t kListComponent = 16000208;
  static constexpr int32_t kTotalsComponent = 1600020701;
  static constexpr int kUnblockText = 6172;
  static constexpr int kBagGotoText = 9009;
  static constexpr float kFadeSeconds = 0.15f;

  Ptr<messages::VTQ_GeneralResponse> currentShowGeneral;
  std::map<int, Ref<GeneralResignationItem>> itemsDict;
  std::vector<Ref<engine::SceneObject>> lockSprites;
  Ptr<messages::VTQ_ResourceResponse> findSource;
  Ref<ui::ConsumablePrefabControl> control;
  Ref<engine::SceneObject> effect;
  float waitTime = 0;
  Ref<GeneralResignationItemPanel> generalResignationItemPanel;

  void SetGeneral(const Ptr<messages::VTQ_GeneralResponse>& general) override;
  void OnForceground() override;
  bool IsResignationUnLock(int8_t state);
  void LockState();
  void UnLockState(const List<Ptr<messages::HexagramInfo>>& infos);
  void WaitAnimationFinish();
  void LockSpriteActive(bool active);
  void ItemsHide();
  void OnFunction(int code);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }
  void ClickResignationItem(int code, Ref<GeneralResignationItem> item);
  void ItemOperation(int operation, Ptr<messages::HexagramInfo> entry);
  void OpenResignationBagPanel(int32_t partId, int entryType);

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnStart() override;
  void _OnDestroy() override;
  void _OnInit() override;

 private:
  void Send(int8_t reqType, int8_t type = 0, int32_t instanceId = 0);
  void ShowUnlockCost(const Ptr<messages::VTQ_ResourceResponse>& cost);
  void OpenTotals(const Ptr<messages::HexagramAttributesAll>& totals);
  int32_t GeneralId() const;
  bool costLoading_ = false;
  bool detailLoading_ = false;
};

}  // namespace vt::gear
