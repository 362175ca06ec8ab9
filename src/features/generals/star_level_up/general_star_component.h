#pragma once

#include <cstdint>

#include "base/callback.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::messages {
class VTQ_GeneralResponse;
}

namespace vt::ui {
class ConsumablePrefabControl;
class ItemCellView;
}  // namespace vt::ui

namespace vt::generals {

// The star section of the combined growth page: the stars now and at the next star, what each
// brings, the shards held against those needed, the items a star costs and the button that asks
// for it. The page calls `Init` again whenever the general's star may have changed.
class GeneralStarComponent : public core::VTRefBehaviour {
 public:
  // The cost cells read at the theme's sizes, counts included.
  static constexpr float kCostCellScale = 0.75f;
  enum Element {
    FirstCurrentStar = 1,
    FirstNextStar = 11,
    CurrentBonus = 100,
    NextBonus = 101,
    ShardBar = 102,
    ShardLabel = 103,
    CostMount = 104,
    TopStarMark = 105,
    StarLevelUpButton = 106,
    FindButton = 107,
    EmptyStarSprite = 200,
    LitStarSprite = 201,
    CostSpacing = 202
  };
  enum Key { FindKey = 100, StarLevelUpKey = 101 };
  static constexpr int kStars = 5;
  static constexpr int8_t kStarLevelUp = 1;

  Ref<ui::ConsumablePrefabControl> consumablePrefabControl;
  bool _isLoading = false;
  Callback<void()> onAdd;
  Callback<void()> onRequest;
  bool isFull = false;

  void Init(const Ptr<messages::VTQ_GeneralResponse>& currentGeneral);
  void OnFunction(int code);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }

  static void Describe(engine::ComponentRegistry& registry);

 private:
  void OnListLoaded(const Ref<ui::ConsumablePrefabControl>& list);
  void BuildList();
  void OnCell(Ref<ui::ItemCellView> cell);
  void OnCountChanged(bool satisfied);
  void RequestStar();

  Ptr<messages::VTQ_GeneralResponse> general_;
};

}  // namespace vt::generals
