#pragma once

#include <cstdint>
#include <vector>

#include "base/callback.h"
#include "base/list.h"
#include "base/map.h"
#include "features/gear/equipment/equipment_rules.h"
#include "features/gear/gear_quality_cell.h"
#include "ui/framework/screens/vt_ref_component_view.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {
class AttributeLabelItem;
}

namespace vt::gear::equipment {

// A piece of the choice list: its coloured name and grade, icon, frame and attributes, with a
// mark when it beats the worn piece.
class EquipSelectItem : public GearQualityCell {
 public:
  enum Element {
    NameLabel = 1,
    GradeLabel = 3,
    RecommendMark = 4,
    IconSprite = 6,
    QualityFrame = 7,
    FirstLine = 8
  };
  enum Key { TapKey = 100 };
  static constexpr int32_t kGradeText = 6050;
  static constexpr int kClearedLines = 2;

  Callback<void(Ref<EquipSelectItem>)> CallBack;

  const BagEntry& wuQiBagResponse() const { return entry_; }
  void Init(const BagEntry& entry);
  void ShowRecommend(bool show) { Show(RecommendMark, show); }
  void OnFunction();
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 private:
  BagEntry entry_;
};

// The choice of pieces for one part (component 6802304): the bag's pieces of the part, best
// first, the ones better than the worn piece marked; a pick puts it on and closes the list.
class EquipListView : public ui::VTRefComponentView {
 public:
  static constexpr int kComponentId = 6802304;
  enum Element {
    Cells = 1,
    ScrollPanel = 3,
    CellTemplate = 10,
    OpenAnimation = 1000,
    CloseAnimation = 1001
  };
  enum Key { CloseKey = 900 };
  static constexpr int8_t kPutOnOperation = 1;

  std::vector<Ref<EquipSelectItem>> selectItems;

  void Init(const List<BagEntry>& bagList, int32_t recommendCount);
  void ItemButtonClick(Ref<EquipSelectItem> cell);
  void Hide();
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnEable() override;

 private:
  void Hidden();
  bool hiding_ = false;
};

// The attribute summary (component 6802303): what the whole equipment gives and its special
// attributes, as two lists of lines.
class EquipAttributeInfoView : public ui::VTRefComponentView {
 public:
  static constexpr int kComponentId = 6802303;
  enum Element {
    TotalGrid = 1,
    SpecialGrid = 2,
    LabelTemplate = 10,
    OpenAnimation = 1000,
    CloseAnimation = 1001
  };
  enum Key { CloseKey = 900 };

  std::vector<Ref<ui::AttributeLabelItem>> totalAttributeItems;
  std::vector<Ref<ui::AttributeLabelItem>> specialAttributeItems;

  void InitNomalAttribute(const Map<int8_t, int32_t>& attributes);
  void InitSpecialAttribute(const Map<int8_t, int32_t>& attributes);
  void Hide();
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnEable() override;

 private:
  void Bind(int grid, std::vector<Ref<ui::AttributeLabelItem>>& cache,
            const Map<int8_t, int32_t>& attributes);
  void Hidden();
};

}  // namespace vt::gear::equipment
