#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "app/events/event_param.h"
#include "base/callback.h"
#include "base/list.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "core/components/vt_ref_thrift_behaviour.h"
#include "features/family/children/child_right_panel.h"
#include "protocol/family/children_suit.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::messages {
class VTQ_GeneralResponse;
class VTQ_WuQiBagResponse;
class VTQ_WuQiDetailResponse;
}  // namespace vt::messages

namespace vt::ui {
class ConsumablePrefabControl;
class EmptyItem;
class ItemCellView;
class VTRefData;
}  // namespace vt::ui

namespace vt::family {

class EquipDetailView;

// A suit button of the bag window: suit part id and suit name.
using SuitButton = std::pair<int32_t, std::string>;

// The equipment piece of a child's slot in detail (scene 60019): level, name in its quality's
// colour, attributes, text and what an upgrade costs; key 1 takes it off, key 2 upgrades it.
class EquipDetailView : public ui::VTSceneViewerNoneResponse {
 public:
  static constexpr int kSceneId = 60019;
  enum Element {
    ItemMount = 1,
    LevelLabel = 2,
    NameLabel = 3,
    ResourceLabel = 4,
    CostMount = 5,
    FirstAttribute = 50,
    LastAttribute = 99,
    DescLabel = 100
  };
  enum Key { TakeOffKey = 1, UpgradeKey = 2, CloseKey = 900 };

  Callback<void(int)> OnOperation;
  Ref<ui::ItemCellView> _itemData;
  bool _isLoading = false;
  Ref<ui::ConsumablePrefabControl> _consumablePrefabControl;
  bool _loadingCost = false;
  // The slot shown: a later refresh of another slot does not replace it.
  Ptr<messages::ChildrenSuitInfo> _slot;

  void Init(const Ptr<messages::ChildrenSuitInfo>& resp);
  void OnFunction(int keyEvent);
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 private:
  void BindCosts();
};

// One bag item of the suit bag window: name, quality, icon and attributes; its keys go to the
// window.
class EquipSuiteItem : public core::VTRefBehaviour {
 public:
  enum Element {
    NameLabel = 1,
    QualityFrame = 4,
    Icon = 5,
    FirstAttribute = 50,
    LastAttribute = 99
  };

  Callback<void(int, Ref<EquipSuiteItem>)> OnAction;
  Ptr<messages::VTQ_WuQiBagResponse> Resp;

  void Init(const Ptr<messages::VTQ_WuQiBagResponse>& item);
  void OnFunction(int keyEvent);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }

  static void Describe(engine::ComponentRegistry& registry);
};

// The suit bag window of one slot (scene 16000213): suit buttons, and the bag items of the chosen
// suit that fit the slot. Key 1 of an item equips it and closes the window.
class ChildEquipBagView : public ui::VTSceneViewerNoneResponse {
 public:
  static constexpr int kSceneId = 16000213;
  enum Element {
    ButtonParent = 1,
    ButtonTemplate = 2,
    ItemParent = 3,
    ItemTemplate = 4,
    ButtonScroll = 50
  };
  enum Key { EquipKey = 1, CloseKey = 900 };
  static constexpr int kScrollFrames = 5;
  static constexpr float kScrollStrength = 6.0f;

  Callback<void(int, int32_t)> OnRequest;
  int32_t _currentSelectIndex = 0;
  std::vector<Ref<EquipSuiteItem>> equipSuiteItems;
  std::vector<Ref<ui::EmptyItem>> suiteButtons;

  void Init(const std::vector<SuitButton>& buttons, int8_t bodyPart);
  void ButtonClick(int32_t suitPart);
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 private:
  void OnItemAction(int code, Ref<EquipSuiteItem> cell);
};

// One equipment slot of a child: the piece in it with its quality, level and attributes, or
// whether the bag holds a piece that fits. A tap opens the piece, the bag or the item finder.
class ChildEquipsSlotItem : public core::VTRefBehaviour {
 public:
  enum Element {
    QualityFrame = 1,
    Icon = 2,
    CanEquipMark = 3,
    NoneMark = 4,
    LevelLabel = 5,
    FirstAttribute = 50,
    LastAttribute = 99,
    EquipAnimation = 100,
    UpgradeAnimation = 101
  };

  Callback<void(Ref<ChildEquipsSlotItem>)> OnPrepareEquip;
  Callback<void(int, Ref<ChildEquipsSlotItem>)> OnRequest;
  Ptr<messages::ChildrenSuitInfo> Resp;
  // The detail window this slot opened, while it is open.
  Ref<EquipDetailView> _detail;

  void Init(const Ptr<messages::ChildrenSuitInfo>& entry);
  void OnFunction(int keyEvent);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }
  void CheckHaveEquip();
  void PlayEquipAnimation();
  void PlayUpdateAnimation();

  static void Describe(engine::ComponentRegistry& registry);

 private:
  void OnDetailOperation(int key);
};

// The child's equipment page on the child screen: the slots, the suit bonuses and the page-wide
// keys. It only shows what the server's answers (405) carry.
class ChildEquipsPanel : public core::VTRefThriftBehaviour<messages::VTQ_ChildrenSuitResponse>,
                         public IChildRightPanel {
 public:
  static constexpr int EQUIP_TYPE = 6;
  static constexpr int16_t kSuitAnswer = 405;
  enum Element {
    BonusParent = 1,
    BonusTemplate = 2,
    SlotParent = 3,
    SlotTemplate = 4,
    NoBonusMark = 5
  };
  enum Key { EquipBestKey = 100, TakeOffAllKey = 101, UpgradeAllKey = 102, GotoKey = 103 };
  enum Request : int8_t { LoadReq = 0, EquipReq = 1, TakeOffReq = 2, UpgradeReq = 6 };
  enum Answer : int8_t { FullAnswer = 0 };
  static constexpr int32_t kGotoText = 9022;

  Ptr<messages::VTQ_GeneralResponse> _current;
  std::vector<SuitButton> buttons;
  std::vector<Ref<ChildEquipsSlotItem>> childEquipsSlotItems;
  std::vector<Ref<ui::VTRefData>> labels;

  void Init(const Ptr<messages::VTQ_GeneralResponse>& child) override;
  void PlayAnimation() override {}
  void OnFunction(int keyEvent);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }
  Ptr<app::OutEventParam> RefreshEquipUI(const Ptr<app::InputEventParam>& arg);

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnDestroy() override;
  void _OnInit() override;

 private:
  void Send(int8_t reqType, int32_t instanceId);
  void PrepareEquip(Ref<ChildEquipsSlotItem> slot);
  void SlotRequest(int reqType, Ref<ChildEquipsSlotItem> slot);
};

// The attribute lines of a piece, line i into element `first` + i, up to `last`; the rest hidden.
void ShowEquipAttributes(core::IVTRefData& table, const messages::VTQ_WuQiDetailResponse* detail,
                         int first, int last, bool hideRest);

}  // namespace vt::family
