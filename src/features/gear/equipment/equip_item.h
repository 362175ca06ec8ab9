#pragma once

#include <cstdint>

#include "base/callback.h"
#include "base/ptr.h"
#include "core/components/vt_ref_behaviour.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::messages {
class VTQ_WuQiIndexResponse;
class VTQ_WuQiIntensifyResponse;
class VTQ_WuQiRefineResponse;
class VTQ_WuQiDetailResponse;
class VTQ_WuQiBagResponse;
}  // namespace vt::messages

namespace vt::gear::equipment {

// One of the eight slots of the equipment tab: the worn piece's icon and frame, the slot's
// intensify level, its refine stars and its gems, and two marks the bag decides (a piece could
// go on this empty slot; a better piece than the worn one is in the bag). A tap selects the slot
// for the operation view.
class EquipItem : public core::VTRefBehaviour {
 public:
  enum Element {
    QualityFrame = 1,
    IconSprite = 2,
    FirstStar = 10,
    WornGroup = 15,
    EmptyGroup = 16,
    FirstGemIcon = 17,
    FirstGemFrame = 20,
    CanEquipMark = 23,
    BetterMark = 24,
    IntensifyLabel = 33,
    PartValue = 100
  };
  enum Key { TapKey = 100 };

  using Slot = Ptr<messages::VTQ_WuQiIndexResponse>;

  Callback<void(Ref<EquipItem>)> PitchOn;

  const Slot& vTQ_WuQiIndex() const { return slot_; }
  void Init(const Slot& record);
  // `isEmpty`: the slot wears nothing; the mark of that state is asked again.
  void HaveEquip(bool isEmpty);
  bool HaveEquip();
  void ShowAdvance();
  void EquipAlteration();
  void FillData();
  void UpdateIntensifyData(const Ptr<messages::VTQ_WuQiIntensifyResponse>& record);
  void UpdateRefineData(const Ptr<messages::VTQ_WuQiRefineResponse>& record);
  void InitInlayData();
  void FillGemData(int32_t hole, const Ptr<messages::VTQ_WuQiDetailResponse>& gem);
  // A null gem empties the hole: its entry becomes an empty hole, drawn as one.
  void UpdateInlayData(int32_t hole, const Ptr<messages::VTQ_WuQiDetailResponse>& gem);
  void AdornOrUnsnatchEquip(const Ptr<messages::VTQ_WuQiBagResponse>& entry);
  int32_t PartId();
  void OnFunction();
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;

 private:
  bool Has(int element);
  Slot slot_;
};

}  // namespace vt::gear::equipment
