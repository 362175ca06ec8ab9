#pragma once

#include <cstdint>
#include <vector>

#include "base/ptr.h"
#include "core/components/vt_ref_behaviour.h"
#include "protocol/item/store.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::messages {
class VTQ_ResourceResponse;
}

namespace vt::ui {

class ItemCellView;

// One price or owned-amount line of the buy dialog: icon, amount (red while the player owns
// less) and name, with a button to where more can be had.
class BuyViewCostItem : public core::VTRefBehaviour {
 public:
  enum Element { IconSprite = 1, AmountLabel = 2, NameLabel = 3, FindButton = 4 };
  enum Key { FindKey = 1 };

  const Ptr<messages::VTQ_ResourceResponse>& Response() const { return response; }
  void Init(const Ptr<messages::VTQ_ResourceResponse>& d, bool useFind);
  void SetNumber(int64_t n);
  // The chosen count changed: the line shows count times its unit price.
  void NumberChange(int32_t count);
  void OnFunction();
  void _OnFunction(int keyEvent) override;
  // What the player owns of the line's item or currency.
  static int64_t Owned(const messages::VTQ_ResourceResponse& record);

  static void Describe(engine::ComponentRegistry& registry);

 private:
  Ptr<messages::VTQ_ResourceResponse> response;
};

// The buy dialog: the item with the count the player will have, the price per purchase in one or
// more currencies or items, what the player owns of each, and a count chooser. It asks for the
// price when it opens, sends the purchase, and closes on the server's answer.
class BuyItemView : public VTSceneViewer<messages::VTQ_BuyResponse> {
 public:
  static constexpr int kSceneId = 68045;
  enum Element {
    TitleLabel = 1,
    ItemCell = 2,
    CountLabel = 3,
    PriceRows = 4,
    OwnedRows = 5,
    // What the two figures at the cell's feet are: the count needed (7) and the count the
    // player will have once the purchase is made (6).
    NeededLegend = 6,
    AfterBuyingLegend = 7,
    RowTemplate = 10
  };
  enum Key { MinusKey = 100, PlusKey = 101, FillKey = 102, BuyKey = 104 };
  static constexpr int8_t kPriceQuery = 6;
  static constexpr int8_t kPurchase = 7;
  static constexpr int kAlreadyEnoughText = 7142;

  void InitData(ItemCellView& source, const Ptr<messages::VTQ_ResourceResponse>& data);
  void SetItemNumber(int64_t num);
  void ChangerNumberLabel(int32_t count);
  int32_t Count() const { return defaultCount; }
  const std::vector<Ref<BuyViewCostItem>>& PriceItems() const { return priceItems; }
  const std::vector<Ref<BuyViewCostItem>>& MinItems() const { return minItems; }
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;

 private:
  Ref<ItemCellView> Cell();
  void NumberChange(int32_t count);
  void ChangeCount(int32_t count);

  Ptr<messages::VTQ_ResourceResponse> buyItem;
  std::vector<Ref<BuyViewCostItem>> numberChange;  // the rows told of the chosen count
  int32_t defaultCount = 1;
  int32_t itemOldCount = 0;
  std::vector<Ref<BuyViewCostItem>> priceItems;
  std::vector<Ref<BuyViewCostItem>> minItems;
};

}  // namespace vt::ui
