#pragma once

#include <cstdint>

#include "base/list.h"
#include "base/ptr.h"
#include "features/army/character/character_tab.h"
#include "features/gear/equipment/equip_operation_view.h"
#include "features/gear/equipment/equipment_rules.h"
#include "protocol/item/equipment.h"

namespace vt::app {
class InputEventParam;
class OutEventParam;
}  // namespace vt::app

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::gear::equipment {

class EquipItem;
class EquipListView;
class EquipAttributeInfoView;

// The equipment tab of the character screen (component 68023): the eight slots of the player's
// equipment with the operation view below them, the bag button with the chips' mark, and the
// attribute summary and the choice of pieces on demand. Every equipment answer is applied to the
// slot it names and to the operation view while shown; the slot records are one set, shared by
// the tab's cells, the operation view's cells and its panels.
class EquipmentTab : public army::CharacterTab<messages::VTQ_WuQiAllResponse> {
 public:
  static constexpr int kComponentId = 68023;
  static constexpr int16_t kResponseId = 325;
  static constexpr int kFirstCell = 10;
  static constexpr int kLoadPriority = 50;
  static constexpr int kBagGotoText = 9007;
  static constexpr int kNewTagTemplate = 300200;
  // The elements the tab hides when it wakes, where its template has them.
  static constexpr int kHiddenElements[] = {1, 2, 3, 4};
  enum Element {
    BagButton = 100,
    LoadedPart = 200,
    LoadingPart = 201,
    SummaryMount = 999,
    ListMount = 1000
  };
  enum Key { BagKey = 100, SummaryKey = 101, ResonateKey = 102, BackToFeatureKey = 103 };
  // Operations of request 164 and the answers the tab applies.
  enum Operation : int8_t {
    LoadSlots = 0,
    PutOn = 1,
    TakeOff = 2,
    Intensify = 5,
    Totals = 6,
    Refine = 8,
    Inlay = 9,
    TakeOut = 10,
    Compose = 12,
    Resonance = 13,
    ResonanceRaised = 14
  };

  Ref<EquipOperationView> equipOperationView;
  Ref<EquipAttributeInfoView> equipAttributeInfoView;
  Ref<EquipListView> equipListView;
  SlotList indexSlot;

  void ShowEquipOpertationView();
  void EquipClick(Ref<EquipItem> equip);
  void OnSelectEquip(SlotRecord selectItem);
  void OnFunction(int key);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }
  Ref<EquipItem> CellOf(int32_t part);

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  int16_t ResponseId() const override { return kResponseId; }
  void Load() override;
  void ReleasePanels() override;
  void _OnAwake() override;
  void _OnInit() override;
  void _OnDestroy() override;

 private:
  Ptr<app::OutEventParam> RefreshEquipUI(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> EquipRedDot(const Ptr<app::InputEventParam>& param);
  void Apply(const messages::VTQ_WuQiAllResponse& answer);
  void Refresh(const Ref<EquipItem>& cell);
  void ShowLoaded();
  void OpenSummary();
  void ShowList(List<BagEntry> pieces, int32_t better);
  bool Has(int element);

  EquipOperationView::Resonates pendingResonance_;
  bool loadingSummary_ = false;
  bool loadingList_ = false;
};

}  // namespace vt::gear::equipment
