#pragma once

#include <cstdint>

#include "base/callback.h"
#include "base/ptr.h"
#include "features/gear/equipment/equip_slot_panels.h"
#include "features/gear/gear_quality_cell.h"

namespace vt::messages {
class VTQ_WuQiDetailResponse;
}

namespace vt::gear::equipment {

class GemSelectItem;

// One gem hole of the inlay feature: the gem in it with its quality, name and attributes, or an
// empty hole with a mark when the bag holds a gem that fits it. A tap offers gems to inlay, or
// replacements for the gem in it.
class GemIndexItem : public GearQualityCell {
 public:
  enum class GemOperation : int8_t { None = 0, Inlay = 1, Replace = 2, Compose = 3 };
  enum Element {
    NameLabel = 1,
    CanInlayMark = 5,
    QualityFrame = 6,
    IconSprite = 7,
    FirstLine = 100
  };
  enum Key { TapKey = 100 };
  static constexpr int kClearedLines = 2;

  using Gem = Ptr<messages::VTQ_WuQiDetailResponse>;

  vt::Callback<void(Ref<GemIndexItem>, GemOperation)> Callback;

  const Gem& gem() const { return gem_; }
  int32_t GemIndex() const { return gemIndex_; }
  int32_t PartId() const { return partId_; }
  bool HoldsGem() const;
  void Init(int32_t partId, int32_t gemIndex, const Gem& gem);
  void OnFunction();
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 private:
  Gem gem_;
  int32_t gemIndex_ = 0;
  int32_t partId_ = 0;
};

// The gem feature (component 680230104): the slot's gem set and one cell per hole; a tapped hole
// opens the gem choice of its part, and a picked gem is inlaid, replaces the gem in the hole, or
// (offered first when the bag holds another gem of its level) composes it into the next level.
class EquipSlotInlayPanel : public EquipFeaturePanel {
 public:
  enum Element {
    TitleLabel = 1,
    PartIcon = 2,
    SetLabel = 3,
    SetIcon = 4,
    FirstHole = 10,
    PartName = 13,
    GemChoice = 100,
    Spare = 101
  };
  enum Key { GotoKey = 100, CombineKey = 101 };
  enum Operation : int8_t { InlayOperation = 9, ComposeOperation = 12 };
  static constexpr int32_t kTitleText = 6043;
  static constexpr int32_t kSetText = 7016;
  static constexpr int32_t kGotoText = 100028;

  void Init(Ref<EquipSubItem> item) override;
  void SlotClick(Ref<GemIndexItem> hole, GemIndexItem::GemOperation op);
  void OnFunction(int code);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnStart() override;

 private:
  void Picked(Ref<GemSelectItem> cell);
  // The hole the open choice is for.
  Ref<GemIndexItem> choosingFor_;
};

}  // namespace vt::gear::equipment
