#pragma once

#include <cstdint>
#include <vector>

#include "base/callback.h"
#include "base/list.h"
#include "base/ptr.h"
#include "features/gear/equipment/equip_slot_inlay_panel.h"
#include "features/gear/equipment/equipment_rules.h"
#include "features/gear/gear_quality_cell.h"
#include "ui/framework/screens/vt_ref_component_view.h"

namespace vt::gear::equipment {

using GemOperation = GemIndexItem::GemOperation;

// One gem of the gem choice: a bag gem (its name, grade, icon, count and attributes) or the gem
// in use offered for composing; its button says what a tap does, and a mark recommends a gem of a
// higher level than the one in use.
class GemSelectItem : public GearQualityCell {
 public:
  enum Element {
    NameLabel = 1,
    GradeLabel = 3,
    RecommendMark = 4,
    IconSprite = 5,
    QualityFrame = 6,
    CountLabel = 7,
    FirstLine = 50,
    ButtonLabel = 100,
    ButtonSprite = 101
  };
  enum Key { TapKey = 100 };
  static constexpr int32_t kGradeText = 6050;
  static constexpr int32_t kComposeText = 6049;
  static constexpr int32_t kReplaceText = 6048;
  static constexpr int32_t kInlayText = 6043;
  static constexpr int32_t kComposeSprite = 1050080;
  static constexpr int32_t kChooseSprite = 1050010;
  static constexpr int kClearedLines = 2;

  vt::Callback<void(Ref<GemSelectItem>)> Callback;

  const BagEntry& Gem() const { return gem_; }
  const GemIndexItem::Gem& DGem() const { return dGem_; }
  GemOperation Operation() const { return gemOperation; }
  void SetGemOperation(GemOperation operation);
  void Init(const BagEntry& gem);
  void Init(const GemIndexItem::Gem& detail);
  void Recommend(bool show) { Show(RecommendMark, show); }
  // The level this cell's gem is at; 0 without one.
  int32_t Level() const;
  void OnFunction();
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 private:
  void ShowDetail(const messages::VTQ_WuQiDetailResponse& detail);
  BagEntry gem_;
  GemIndexItem::Gem dGem_;
  GemOperation gemOperation = GemOperation::None;
};

// The gem choice of the inlay feature: the bag's gems of one part, each standing for the
// operation the inlay feature asked for, the gem in use first when it can be composed. While
// shown it follows the bag; a pick closes it.
class EquipGemSelectView : public ui::VTRefComponentView {
 public:
  enum Element {
    CellTemplate = 1,
    Grid = 10,
    ScrollPanel = 11,
    OpenAnimation = 1000,
    CloseAnimation = 1001
  };
  enum Key { CloseKey = 900 };

  std::vector<Ref<GemSelectItem>> gemSelects;
  GemOperation operation = GemOperation::None;
  vt::Callback<void(Ref<GemSelectItem>)> Callback;
  Ref<GemSelectItem> useItem;
  Ref<GemIndexItem> currentUseGem;
  // The part whose gems are listed: gems of other parts arriving in the bag are not offered.
  int32_t partId = 0;

  void Init(GemOperation op, const List<BagEntry>& gems);
  void BindData(GemSelectItem& cell, const BagEntry& gem);
  void AddUseGem(GemOperation op, const Ref<GemIndexItem>& hole);
  void CurrentUseItem(const Ref<GemIndexItem>& hole) { currentUseGem = hole; }
  void ClickItem(Ref<GemSelectItem> cell);
  void Hide();
  void AddEquip(const BagEntry& entry);
  void UpdateEquip(const BagEntry& entry);
  void RemoveEquip(const BagEntry& entry);
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnEable() override;
  void _OnDisable() override;

 private:
  void Hidden();
  void Reposition();
  BagFollow follow_;
  bool hiding_ = false;
};

}  // namespace vt::gear::equipment
