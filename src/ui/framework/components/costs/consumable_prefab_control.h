#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "base/callback.h"
#include "base/list.h"
#include "base/ptr.h"
#include "core/components/vt_ref_behaviour.h"
#include "ui/framework/components/costs/consumable_listen_item.h"
#include "ui/toolkit/core/ui_widget.h"

namespace vt::engine {
class ComponentRegistry;
class SceneObject;
}  // namespace vt::engine

namespace vt::ui {

// What an action costs: one item cell per cost record, each showing the owned count against the
// need and kept live while the currencies and the bag change. It tells its screen whether every
// cost is met, sends a tap on a cost to where more can be had, and puts an exchange or plus
// button beside some costs.
class ConsumablePrefabControl : public core::VTRefBehaviour {
 public:
  enum Element { CellTable = 1 };
  using Records = List<Ptr<messages::VTQ_ResourceResponse>>;

  void Build(const Records& records, const std::vector<int>* hiddenParts = nullptr);
  void Build(const Ptr<messages::VTQ_ResourceResponse>& record,
             const std::vector<int>* hiddenParts = nullptr);
  void DataNullProess();
  void AdjustPosition(float x, float y, float z);
  void StyleColumns(int columns);
  void StylePivot(Pivot pivot);
  void StyleCellAlignment(Pivot pivot);
  void StyleItemPadding(float x, float y, float z);
  void StyleItemScale(float scale) { itemScale = scale; }
  float ItemScale() const { return itemScale; }
  void SetPrefabItemId(int32_t id) { itemPrefabId = id; }
  void AttachCheckCallBack(Callback<void(bool)> callback) { checkCallBack = std::move(callback); }
  void GetConcretenessItem(Callback<void(Ref<ItemCellView>)> callback) {
    onGetItem = std::move(callback);
  }
  // True unless an active cell is short of its need (reading colours that cell's need red).
  bool IsSatisfied();
  void ClearListenItem();
  const std::vector<Ref<ItemCellView>>& Cells() const { return consumablePrefabs; }
  const std::vector<std::unique_ptr<ConsumableListenItem>>& Listens() const { return _listens; }

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnDestroy() override;

 private:
  void OnNumberChange(ItemCellView& cell, bool afterBinding);

  std::vector<std::unique_ptr<ConsumableListenItem>> _listens;
  std::vector<Ref<ItemCellView>> consumablePrefabs;
  float itemScale = 1;
  Callback<void(bool)> checkCallBack;
  Callback<void(Ref<ItemCellView>)> onGetItem;
  int32_t itemPrefabId = 100010003;
};

// The extra buttons beside costs: an exchange button for token items, a plus button for another
// kind. At most one per cell, a child of the cell.
class ConsumablePrefabControlExtend {
 public:
  static constexpr int kExchangeButton = 6804501;
  static constexpr int kPlusButton = 6804502;
  static constexpr int kPlusLabel = 3;
  static constexpr int kExchangeGoods = 10;
  static constexpr int kPlusGoods = 11;

  static void AddButton(ItemCellView& cell, const Ptr<messages::VTQ_ResourceResponse>& record,
                        Callback<void()> action);
  static void CreateExchangeButton(ItemCellView& cell,
                                   const Ptr<messages::VTQ_ResourceResponse>& record,
                                   Callback<void()> action);
  static void CreatePlusButton(ItemCellView& cell,
                               const Ptr<messages::VTQ_ResourceResponse>& record,
                               Callback<void()> action);
  static void RemoveButton(ItemCellView& cell);
  static void ListenPositionChanger(ItemCellView& cell);
  static void Clear();
  static Ref<engine::SceneObject> ButtonOf(const ItemCellView& cell);

 private:
  static void Place(ItemCellView& cell, engine::SceneObject& button, bool plus);
  static void Create(ItemCellView& cell, const Ptr<messages::VTQ_ResourceResponse>& record,
                     Callback<void()> action, bool plus);
  static void OnExchange(Ref<ItemCellView> cell, const Ptr<messages::VTQ_ResourceResponse>& record);
  static void OnPlus(Ref<ItemCellView> cell);
  struct Bound {
    Ref<ItemCellView> cell;
    Ref<engine::SceneObject> button;
    bool plus = false;
  };
  static inline std::vector<Bound> bindButtonDict;
};

}  // namespace vt::ui
