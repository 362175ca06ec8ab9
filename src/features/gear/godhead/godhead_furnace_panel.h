#pragma once

#include <cstdint>
#include <string>

#include "app/events/event_param.h"
#include "base/list.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_thrift_behaviour.h"
#include "features/gear/gear.h"
#include "protocol/item/artifact_forging.h"

namespace vt::ui {
class ConsumablePrefabControl;
class ItemCellView;
}  // namespace vt::ui

namespace vt::gear {

class GodheadBagItem;

// What the identification and the forging tabs of the godhead screen share: an item tapped in
// the bag is looked at in the operation view and put into the panel's slot, with its costs and
// success ratio; pressing the panel's button plays the operation and then asks the server; the
// level line and bar follow the answers. The two tabs differ in their ids, their requests and
// what the operation view shows.
class GodheadFurnacePanel : public core::VTRefThriftBehaviour<messages::VTQ_ArtifactMakeResponse> {
 public:
  using Item = GodheadOperationSettings::Item;
  using Costs = GodheadOperationSettings::Costs;
  static constexpr int16_t kArtifactResponse = 391;
  enum SharedElement { NewItemParent = 200, PutInAnimation = 201, OperationAnimation = 202 };
  static constexpr int kArtifactTitle = 6232;
  static constexpr int kDetailsTitle = 6231;

  Ref<ui::ItemCellView> _planItem;
  Ref<ui::ConsumablePrefabControl> _consumable;
  Ref<GodheadBagItem> _bagItem;
  Ref<GodheadBagItem> _undeterminedItem;

  // The tabbed screen shows the tab: its data are asked for.
  void ComponentLoadFinish();
  // The item in the slot; null while it is empty.
  Item PlanRecord() const;
  // A bar's share: a level without a maximum shows full, with no division.
  static float BarValue(int32_t exp, int32_t expMax);

 protected:
  // The ids and requests of one tab.
  struct Slots {
    int putInEvent;
    int planParent;
    int costMount;
    int ratioLabel;
    int actionButton;
    int8_t loadRequest;
    int8_t previewRequest;
    int8_t operateRequest;
    bool operateAsPlayer;
  };
  virtual const Slots& Ids() const = 0;
  // What the operation view shows for an item tapped in the bag.
  virtual GodheadOperationSettings PreviewSettings(const Item& item) = 0;
  // The tab's own part of putting an item in (its buttons and level line).
  virtual void OnPutIn(const Item& item) = 0;
  virtual void StyleCosts(ui::ConsumablePrefabControl& list) = 0;
  // The tab's own part of a clear.
  virtual void ClearOwn() {}

  void _OnAwake() override;
  void _OnStart() override;
  void _OnEable() override;
  void _OnDisable() override;
  void _OnDestroy() override;

  // Plays the panel's operation (the button pressed stays disabled) and sends `reqType` for the
  // item in the slot once it ends.
  void Operate(int buttonId, int8_t reqType);
  // Shows a level's experience on bar `id`, tweened.
  void ShowBar(int id, int32_t exp, int32_t expMax);
  // Puts `record` in a cell of its own under element 200 and gives back the cell placed there
  // before; `onPlaced` with the new cell.
  void PlaceNewItem(const Item& record, Callback<void(Ref<ui::ItemCellView>)> onPlaced = nullptr);
  // Gives the cell under element 200 back to its pool.
  void ReturnNewItem();
  void Clear();
  void OpenHelp(const std::string& text);

 private:
  Ptr<app::OutEventParam> OnCellTapped(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> OnPutInEvent(const Ptr<app::InputEventParam>& param);
  void BuildCosts(const Costs& costs);
  // The costs' row, its "Cost:" words included, shows only while there are costs to read.
  void ShowCostRow(bool shown);
  void Forget(Ref<GodheadBagItem>& row);

  Item planRecord_;
  Costs pendingCosts_;
  bool costsLoading_ = false;
  bool planLoading_ = false;
  Ref<ui::ItemCellView> newItem_;
};

}  // namespace vt::gear
