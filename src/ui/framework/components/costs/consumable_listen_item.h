#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <vector>

#include "base/ptr.h"
#include "base/ref.h"
#include "protocol/session/player_attribute.h"
#include "state/package_mgr.h"
#include "state/player_mgr.h"

namespace vt::messages {
class VTQ_BagResponse;
class VTQ_ResourceResponse;
}  // namespace vt::messages

namespace vt::ui {

class ItemCellView;

// Binds one cost record to one item cell and keeps the cell's owned count live: an item cost
// counts the bag (with the substitutes its goods kind accepts), a currency cost the player
// attribute the constants name for its kind. Every listening a binding starts ends in `Clear`.
class ConsumableListenItem final : public Trackable,
                                   public state::IPlayerUpdateListener,
                                   public state::IPackageUpdateListener<messages::VTQ_BagResponse> {
 public:
  static constexpr int kTokenGoods = 10;
  static constexpr int kWomanTokenGoods = 99;
  static constexpr int kSoulGoods = 8;
  static constexpr int32_t kUniversalToken = 5526;
  static constexpr int32_t kUniversalWomanToken = 9997;
  static constexpr int32_t kSoulLow = 997;
  static constexpr int32_t kSoulMid = 998;
  static constexpr int32_t kSoulHigh = 999;
  static constexpr int kSoulPotentialStep = 10;

  // Told of every count change; the flag is true for changes after the binding.
  using NumberChange = std::function<void(ItemCellView& cell, bool afterBinding)>;

  ~ConsumableListenItem() override { Clear(); }

  void Bind(ItemCellView& cell, const Ptr<messages::VTQ_ResourceResponse>& record);
  void Clear();
  // The tap on the cost: where to get more of it.
  void OnFunction(ItemCellView& cell);

  bool Using() const { return inUse; }
  bool IsGoods() const { return isGoods; }
  messages::PlayerAttribute Attribute() const { return attribute; }
  // The item ids the binding listens to in the bag: the cost's own and its substitutes.
  const std::vector<int32_t>& ListenedItems() const { return listenedItems; }
  const Ptr<messages::VTQ_ResourceResponse>& Source() const { return _source; }
  Ref<ItemCellView> Cell() const { return _uSource; }
  NumberChange NumberChangeCallBack;

  void UpdatePlayerAttribute(const std::any& val, messages::PlayerAttribute attributeType,
                             state::AttributeValueType attributeValueType) override;
  void UpdatePackageNum(int32_t, int32_t, int32_t, const Ptr<messages::VTQ_BagResponse>&) override {
  }
  void UpdatePackageNum(int32_t itemNum, int32_t itemId,
                        const Ptr<messages::VTQ_BagResponse>& item) override;

  // The owned count of an item cost with its substitutes; `substitutes` gets the ids counted.
  static int64_t CountWithSubstitutes(int32_t itemId, int goodsType,
                                      std::vector<int32_t>* substitutes, int32_t* potential);
  // Whether a record is an item cost (kind 0 with item details naming an item).
  static bool IsItemCost(const messages::VTQ_ResourceResponse& record);
  // The owned amount of a currency attribute: its 32-bit value when set, else its 64-bit one;
  // empty when the player store has no record of it.
  static bool CurrencyValue(messages::PlayerAttribute attribute, int64_t& value);
  static bool AnyToInt64(const std::any& value, int64_t& out);

 private:
  void Recount(int32_t changedId, int32_t changedCount);

  Ptr<messages::VTQ_ResourceResponse> _source;
  Ref<ItemCellView> _uSource;
  messages::PlayerAttribute attribute = static_cast<messages::PlayerAttribute>(0);
  bool isGoods = false;
  bool isToken = false;
  bool isWomanToken = false;
  bool isGeneralSoul = false;
  int32_t generalTrait = 0;
  int32_t itemId = 0;
  bool inUse = false;
  std::vector<int32_t> listenedItems;
};

}  // namespace vt::ui
