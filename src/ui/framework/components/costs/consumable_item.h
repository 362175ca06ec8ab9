#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "base/callback.h"
#include "core/components/vt_ref_thrift_behaviour.h"
#include "protocol/item/resource.h"
#include "ui/framework/components/costs/consumable_listen_item.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {

class ItemCellView;

// One cost record in the item cell of its template (element 1), its owned count kept live.
class ConsumableItem : public core::VTRefThriftBehaviour<messages::VTQ_ResourceResponse> {
 public:
  enum Element { CellElement = 1 };
  enum Key { FindKey = 1 };

  void SetNumberChangeCallBack(Callback<void(Ref<ItemCellView>)> callback) {
    NumberChangeCallBack = std::move(callback);
  }
  const ConsumableListenItem& Binding() const { return binding; }
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;
  void _OnDestroy() override;

 private:
  ConsumableListenItem binding;
  Callback<void(Ref<ItemCellView>)> NumberChangeCallBack;
};

// The cost records of a list in the item cells its template already holds, their owned counts
// kept live; tells its screen whether every cost is met.
class Consumables : public core::VTRefBehaviour,
                    public state::IPlayerUpdateListener,
                    public state::IPackageUpdateListener<messages::VTQ_BagResponse> {
 public:
  using OnCallbackConsumables = Callback<void(bool isEnough)>;

  void SetData(const List<Ptr<messages::VTQ_ResourceResponse>>& records);
  void SetCallback(OnCallbackConsumables callback) { onCallback = std::move(callback); }
  void callback(bool isEnough) {
    if (onCallback) onCallback(isEnough);
  }
  void checkNum();

  void UpdatePlayerAttribute(const std::any& val, messages::PlayerAttribute attributeType,
                             state::AttributeValueType attributeValueType) override;
  void UpdatePackageNum(int32_t, int32_t, int32_t, const Ptr<messages::VTQ_BagResponse>&) override {
  }
  void UpdatePackageNum(int32_t itemNum, int32_t itemId,
                        const Ptr<messages::VTQ_BagResponse>& item) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnDestroy() override;

 private:
  OnCallbackConsumables onCallback;
  // Cells by item id and by attribute, in the order first added; a later record of the same key
  // takes the key's cell.
  std::vector<std::pair<int32_t, Ref<ItemCellView>>> items;
  std::vector<std::pair<messages::PlayerAttribute, Ref<ItemCellView>>> attris;
};

}  // namespace vt::ui
