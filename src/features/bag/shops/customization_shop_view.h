#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/list.h"
#include "base/map.h"
#include "base/ptr.h"
#include "core/components/vt_ref_behaviour.h"
#include "protocol/item/customized_gift.h"
#include "protocol/item/recharge_gift.h"
#include "ui/framework/screens/vt_ref_component_view.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
class SceneObject;
}  // namespace vt::engine

namespace vt::ui {
class ItemCellView;
class SlotUIItem;
}  // namespace vt::ui

namespace vt::bag {

class CustomizationShopItem;
class CustomizationShopSelectPanel;
class CustomizationShopSelectItem;

// A tap on a slot: the slot's index and the pack it belongs to.
using CustomizationSlotTap = std::function<void(int32_t, const Ptr<messages::CustomizeGiftInfo>&)>;
using CustomizationCandidates = Map<int32_t, List<Ptr<messages::VTQ_ResourceResponse>>>;

// The customization shop (opened by a goto that asks for it): gift packs whose every slot the
// player fills with one of the server's candidates, saves, and then pays for with money. A pack
// sold out by a purchase flies out of the list.
class CustomizationShopView : public ui::VTSceneViewer<messages::VTQ_CustomizeGiftResponse> {
 public:
  static constexpr int kSceneId = 60311;
  enum Element {
    Banner = 1,
    PackGrid = 10,
    PackTemplate = 11,
    SlotTemplate = 12,
    PanelMount = 999,
    CloseButton = 900
  };
  enum Key { CloseKey = 900 };
  enum Answer : int8_t { FullAnswer = 0, ChoicesAnswer = 1, SavedAnswer = 2, BoughtAnswer = 3 };
  enum Request : int8_t { ChoicesRequest = 1, SaveRequest = 2 };

  void OnClickItem(int32_t index, const Ptr<messages::CustomizeGiftInfo>& pack);
  void OnClickPanelItem(int32_t index, const Ptr<messages::CustomizeGiftInfo>& pack);
  void OnSave();
  void _OnFunction(int keyEvent) override;

  const std::vector<Ref<CustomizationShopItem>>& Packs() const { return customizationShopItems; }
  Ref<CustomizationShopSelectPanel> SelectPanel() const { return _selectPanel; }
  const Ptr<messages::CustomizeGiftInfo>& CurrentSelect() const { return currentSelect; }
  int32_t SelectId() const { return _selectId; }
  int32_t RunningFlyOuts() const { return pCount; }

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;

 private:
  void ShowPacks(const List<Ptr<messages::CustomizeGiftInfo>>& packs);
  void RefreshPacks(const List<Ptr<messages::CustomizeGiftInfo>>& packs, bool removeSoldOut);
  void ShowChoices(const CustomizationCandidates& candidates);
  void InitPanel(const CustomizationCandidates& candidates);
  void FlyOutEnded();
  void Send(int8_t reqType, const Ptr<messages::CustomizeGiftInfo>& pack, bool withSlots);

  std::vector<Ref<CustomizationShopItem>> customizationShopItems;
  Ref<CustomizationShopSelectPanel> _selectPanel;
  int32_t _id = 0;
  int32_t _selectId = 0;
  Ptr<messages::CustomizeGiftInfo> currentSelect;
  bool _loading = false;
  int32_t pCount = 0;
};

// Shows a pack's slots in the slot list `parentId` of `owner`, cloned from its element 999, in
// the given order: a chosen reward in state Change, an empty slot in state Add.
void BindCustomizationSlots(
    core::VTRefBehaviour& owner, int parentId, std::vector<Ref<ui::SlotUIItem>>& slots,
    const std::vector<std::pair<int32_t, Ptr<messages::CustomizeGiftInfoAward>>>& entries,
    std::function<void(int32_t)> onTap);

// One pack of the customization shop: name, description, its slots and the buy button, which
// only works once every slot holds a reward.
class CustomizationShopItem : public core::VTRefBehaviour {
 public:
  enum Element {
    NameLabel = 1,
    DescLabel = 2,
    BuyButton = 3,
    SlotList = 4,
    PriceLabel = 5,
    // The template's text value: how the price reads, the amount in {0}.
    PriceFormat = 6,
    FlyOut = 100,
    SlotTemplate = 999
  };
  enum Key { BuyKey = 2 };

  CustomizationSlotTap OnClickItem;

  const Ptr<messages::CustomizeGiftInfo>& Resp() const { return resp; }
  const std::vector<Ref<ui::SlotUIItem>>& Slots() const { return slotUIItems; }
  void SetEleReference(const Ref<engine::SceneObject>& slotTemplate);
  void Init(const Ptr<messages::CustomizeGiftInfo>& pack);
  void OnFunction(int keyEvent);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }
  void PlayRemoveAnimation(std::function<void()> onEnd);

  static void Describe(engine::ComponentRegistry& registry);

 private:
  Ptr<messages::CustomizeGiftInfo> resp;
  std::vector<Ref<ui::SlotUIItem>> slotUIItems;
};

// The selection panel (component 6021001): the pack's slots with a frame on the one being
// chosen, that slot's candidates, and the save button once every slot holds a reward. It works
// on the screen's copy of the pack, so the shown pack changes only by the server's answer.
class CustomizationShopSelectPanel : public ui::VTRefComponentView {
 public:
  static constexpr int32_t kComponentId = 6021001;
  enum Element {
    NameLabel = 1,
    SaveButton = 3,
    SlotList = 4,
    SelectFrame = 5,
    CandidateTemplate = 10,
    CandidateGrid = 11,
    CandidatePanel = 12,
    OpenAnimation = 1000,
    CloseAnimation = 1001,
    SlotTemplate = 999
  };
  enum Key { SaveKey = 3 };
  static constexpr int kConfirmText = 7086;
  static constexpr const char* kCloseMethod = "OnClose";

  CustomizationSlotTap OnClickItem;
  std::function<void()> OnSave;

  void SetEleReference(const Ref<engine::SceneObject>& slotTemplate);
  // Each showing opens with its animation and a save button that waits for every slot.
  void OnShown();
  void Init(int32_t index, const Ptr<messages::CustomizeGiftInfo>& pack,
            const CustomizationCandidates& candidates);
  void FillTopData(int32_t index, const Ptr<messages::CustomizeGiftInfo>& pack);
  void FillItemList(int32_t index, const CustomizationCandidates& candidates);
  void OnClickCandidate(bool selected, Ref<CustomizationShopSelectItem> cell);
  void OnFunction(int keyEvent);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }
  void OnClose();
  // The text the save question names: "{name}x{num}" of every chosen slot, in slot order.
  static std::string ChosenText(const messages::CustomizeGiftInfo& pack);

  const Ptr<messages::CustomizeGiftInfo>& CurrentOperationData() const {
    return currentOperationData;
  }
  const std::vector<Ref<ui::SlotUIItem>>& Slots() const { return slotUIItems; }
  const std::vector<Ref<CustomizationShopSelectItem>>& Candidates() const {
    return shopSelectItems;
  }

  static void Describe(engine::ComponentRegistry& registry);

 private:
  void MarkChosen();
  void UpdateSaveButton();

  Ptr<messages::CustomizeGiftInfo> currentOperationData;
  std::vector<Ref<ui::SlotUIItem>> slotUIItems;
  std::vector<Ref<CustomizationShopSelectItem>> shopSelectItems;
  int32_t selectIndex = 0;
};

// One candidate of the selection panel: its item cell, description and selected mark.
class CustomizationShopSelectItem : public core::VTRefBehaviour {
 public:
  enum Element { ItemMount = 1, DescLabel = 2, SelectedMark = 3 };

  std::function<void(bool, Ref<CustomizationShopSelectItem>)> OnClickItem;

  const Ptr<messages::VTQ_ResourceResponse>& Response() const { return response; }
  Ref<ui::ItemCellView> CacheItem() const { return _cacheItem; }
  void Init(const Ptr<messages::VTQ_ResourceResponse>& reward);
  void SetSelectItem(bool selected);
  bool IsSelect();
  void OnFunction();
  void _OnFunction(int) override { OnFunction(); }

  static void Describe(engine::ComponentRegistry& registry);

 private:
  void ShowDescription();
  void PutMarkOverPicture();

  Ptr<messages::VTQ_ResourceResponse> response;
  Ref<ui::ItemCellView> _cacheItem;
  bool loading = false;
};

}  // namespace vt::bag
