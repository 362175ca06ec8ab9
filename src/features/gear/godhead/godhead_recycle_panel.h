#pragma once

#include <cstdint>
#include <vector>

#include "app/events/event_param.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_thrift_behaviour.h"
#include "protocol/item/artifact_forging.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {
class ItemCellView;
}

namespace vt::gear {

class GodheadBagItem;

// The recycling tab of the godhead screen: up to five artifacts tapped in the bag (or all free
// slots filled at once) go into its slots and are recycled in one request; a tap on a slot's
// cell takes the artifact out again.
class GodheadRecyclePanel : public core::VTRefThriftBehaviour<messages::VTQ_ArtifactMakeResponse> {
 public:
  using Item = Ptr<messages::VTQ_WuQiBagResponse>;
  static constexpr int32_t kComponentId = 6812013;
  static constexpr int16_t kArtifactResponse = 391;
  enum Element {
    FillButton = 1,
    RecycleButton = 2,
    FirstSlot = 100,
    PutInEffect = 200,
    RecycleEffect = 300
  };
  enum Key { FillKey = 100, RecycleKey = 101 };
  enum Request : int8_t { RecycleRequest = 17 };
  enum Answer : int8_t { RecycledAnswer = 17 };
  static constexpr int kSlots = 5;
  static constexpr float kRecycleDelay = 0.5f;
  static constexpr float kLoadedDelay = 0.25f;

  std::vector<int32_t> _cycleList;
  std::vector<Ref<GodheadBagItem>> _godheadBagItems;

  void ComponentLoadFinish();
  void OnFunction(int keyEvent);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }
  // True while a recycle waits for its effects: the button takes no second tap then.
  bool IsRecycling() const { return recycling_; }

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnStart() override;
  void _OnEable() override;
  void _OnDisable() override;
  void _OnDestroy() override;
  void _OnInit() override;

 private:
  Ptr<app::OutEventParam> OnCellTapped(const Ptr<app::InputEventParam>& param);
  bool PutIn(const Item& item);
  void TakeOut(Ref<ui::ItemCellView> cell);
  int SlotOf(int32_t instanceId);
  void Fill();
  void Recycle();
  void Send(const std::vector<int32_t>& ids);
  void SetRecycleState();
  void SetFillState();
  void Clear();
  bool recycling_ = false;
  // Each slot's cell, kept while it loads so that a second item never takes the same slot.
  std::vector<Ref<ui::ItemCellView>> cells_ = std::vector<Ref<ui::ItemCellView>>(kSlots);
  std::vector<Item> slotItems_ = std::vector<Item>(kSlots);
};

}  // namespace vt::gear
