#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/callback.h"
#include "base/list.h"
#include "protocol/item/bag.h"
#include "protocol/item/general_shop.h"
#include "protocol/item/weapon.h"
#include "state/vt_general_item.h"
#include "ui/framework/buttons/vt_guide_notify.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {

class ItemCellView;
class UILabel;
class VTGeneralIconItem;

// The dialog that shows one item in detail (a bag item, shop goods or an equipment entry): the
// item with its description, a count chooser, two buttons whose labels and actions the opener
// gives, and the generals that need the item for their weapons.
class ItemViewer : public VTSceneViewerNoneResponse {
 public:
  static constexpr int kSceneId = 60008;
  // How wide the item's name under its cell may run, where the dialog has no heading for it.
  static constexpr int kNameWidth = 240;
  enum Element {
    CellElement = 1,
    DescLabel = 2,
    RightButton = 3,
    LeftButton = 4,
    CountInput = 5,
    CountChooser = 6,
    GeneralList = 8,
    GeneralGroup = 9,
    LackMark = 10,
    TypeMarkShown = 11,
    TypeMarkHidden = 12,
    SecondDescLabel = 13,
    // The item's name across the dialog, over the cell and the description.
    NameHeading = 14,
    // What the chosen count of a bag item sells for; hidden for what does not sell.
    SaleValueLabel = 15
  };
  enum Key { RightKey = 1, LeftKey = 2, PlusKey = 11, MinusKey = 12, MaxKey = 13 };
  static constexpr int kIconCard = 100020000;
  // The general icons made for the list; a longer list scrolls through them.
  static constexpr int kPooledIcons = 6;

  using OnItemAction = Callback<void(int32_t)>;
  struct WeaponCostItem {
    Ptr<state::VTGeneralItem> VTGeneralItem;
    int32_t HaveNumber = 0;
    int32_t Number = 0;
  };

  const Ptr<protocol::TBase>& Response() const { return response; }
  void SetResponse(Ptr<protocol::TBase> value);
  void OnInit();
  void SetLeftButton(OnItemAction action, const std::string& text, int spriteId,
                     VTUITriggerState state);
  void SetRightButton(OnItemAction action, const std::string& text, int spriteId,
                      VTUITriggerState state);
  void SetInputNum(int32_t num, int32_t min, int32_t max);
  int32_t Num() const { return _num; }
  void SetNum(int32_t value);
  void InputNum();
  // The coins the chosen count sells for, or 0 for a record that is no bag item that sells.
  int64_t SaleValue() const;
  void _OnFunction(int keyEvent) override;
  void GeneralEquipMaterial(const Ptr<messages::VTQ_BagResponse>& bag);
  void GeneralEquipMaterial(const Ptr<messages::VTQ_ShopInfoResponse>& goods);
  void GeneralEquipMaterial(const std::vector<WeaponCostItem>& list);
  static std::vector<WeaponCostItem> GetRelevanceData(int32_t itemId);

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnDestroy() override;

 private:
  void ShowSaleValue();
  Ref<ItemCellView> Cell();
  void DetailForm(const Ptr<messages::VTQ_ItemDetailResponse>& detail);
  void ResourceForm(const Ptr<messages::VTQ_ResourceResponse>& record);
  void DescriptionFromTable(int32_t icon, const std::string& fallback);
  void ShowWholeName(core::IVTRefData& cell);
  void ClearLabels();

  OnItemAction leftAction;
  OnItemAction rightAction;
  Ptr<protocol::TBase> response;
  int32_t _num = 0;
  int32_t _minNum = 1;
  int32_t _maxNum = 1;
  std::vector<Ref<UILabel>> labels;
  std::vector<Ref<VTGeneralIconItem>> cFGeneralIconItems;
};

}  // namespace vt::ui
