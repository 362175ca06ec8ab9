#pragma once

#include <cstdint>
#include <string>

#include "base/callback.h"
#include "base/list.h"
#include "base/map.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::messages {
class VTQ_ResourceResponse;
class VTQ_WuQiIndexResponse;
}  // namespace vt::messages

namespace vt::ui {
class AttributeItem;
class ConsumablePrefabControl;
}  // namespace vt::ui

namespace vt::gear::equipment {

class EquipSubItem;

// A feature panel of the operation view: filled again with the selected slot's cell whenever the
// slot, the feature or the slot's record changes.
class EquipFeaturePanel : public core::VTRefBehaviour {
 public:
  Ref<EquipSubItem> currentPitchOn;
  virtual void Init(Ref<EquipSubItem> item) = 0;

 protected:
  bool Has(int element);
  // The slot's worn piece as its picture in its quality's frame; an empty slot shows neither.
  void ShowPiece(int icon, int frame, const Ptr<messages::VTQ_WuQiIndexResponse>& slot);
  void ShowText(int element, const std::string& text);
  // Clones the comparison row template under the row table; null when it has no row.
  Ref<ui::AttributeItem> MakeRow(int table, int rowTemplate);
  void ClearRows(int table);
  using Costs = List<Ptr<messages::VTQ_ResourceResponse>>;
  // The cost of the next step under `mount`: the shared cost cells, loaded once and then built
  // with the cost of the slot shown when they arrive.
  void ShowCost(int mount);
  virtual Costs CurrentCost() { return nullptr; }

  Ref<ui::ConsumablePrefabControl> control;

 private:
  bool loadingCost_ = false;
};

// The slot information feature (component 680230101): the part, the worn piece with its quality
// and name, and the piece's, the intensify's and the refine's attributes; its buttons open the
// choice of pieces for the slot and take the worn one off.
class EquipSlotPanel : public EquipFeaturePanel {
 public:
  enum Element {
    PartIcon = 2,
    QualityFrame = 3,
    IconSprite = 4,
    NameLabel = 5,
    PartName = 6,
    PieceAttributes = 10,
    IntensifyAttributes = 11,
    RefineAttributes = 12,
    PartHeading = 13,
    TakeOffButton = 21
  };
  enum Key { EquipKey = 100, TakeOffKey = 101 };
  // What a row of attributes reads while it has none, so that its word keeps its column.
  static constexpr const char* kNoAttributes = "-";
  // One attribute a line: a gap of spaces let the wrap part a name from its amount.
  static constexpr const char* kGap = "\n";

  Callback<void()> OnClickEquipButton;

  void Init(Ref<EquipSubItem> item) override;
  void OnFunction(int code);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }
  // The attributes as one text, each "name+amount" followed by the gap.
  static std::string AttributeText(const Map<int8_t, int32_t>& attributes);

  static void Describe(engine::ComponentRegistry& registry);
};

// The intensify feature (component 680230102): the slot's level now and after the next
// intensify, its attributes now and then, and the cost; its button intensifies the slot once.
class EquipSlotIntensifyPanel : public EquipFeaturePanel {
 public:
  enum Element {
    TitleLabel = 1,
    PartIcon = 2,
    CostMount = 5,
    RowTemplate = 10,
    PartName = 13,
    RowTable = 100
  };
  enum Key { IntensifyKey = 101 };
  static constexpr int32_t kTitleText = 6044;

  void Init(Ref<EquipSubItem> item) override;
  Ref<ui::AttributeItem> MakeAttributeCtrl() { return MakeRow(RowTable, RowTemplate); }
  void OnFunction(int code);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  Costs CurrentCost() override;
};

// The refine feature (component 680230103): the refine level as stars now and after the next
// refine, the raised piece attributes alternating with the refine's own, and the cost; its
// button refines the slot once.
class EquipSlotRefinePanel : public EquipFeaturePanel {
 public:
  enum Element {
    TitleLabel = 1,
    PartIcon = 2,
    PartName = 3,
    CostMount = 5,
    FirstStar = 10,
    FirstNextStar = 20,
    RowTemplate = 99,
    RowTable = 100
  };
  enum Key { RefineKey = 100 };
  static constexpr int32_t kTitleText = 6045;
  static constexpr int32_t kPieceRowText = 6046;
  static constexpr int32_t kRefineRowText = 6047;

  void Init(Ref<EquipSubItem> item) override;
  bool IsFullLevel();
  Ref<ui::AttributeItem> MakeAttributeCtrl() { return MakeRow(RowTable, RowTemplate); }
  void OnFunction(int code);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }
  // "p%(v)": a piece attribute raised by a percentage.
  static std::string RaisedText(int32_t percent, int32_t amount);

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  Costs CurrentCost() override;
};

}  // namespace vt::gear::equipment
