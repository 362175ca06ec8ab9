#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/callback.h"
#include "base/list.h"
#include "base/map.h"
#include "features/gear/equipment/equipment_rules.h"
#include "features/gear/gear.h"
#include "features/gear/gear_quality_cell.h"
#include "state/equip_bag_manager.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::app {
class InputEventParam;
class OutEventParam;
}  // namespace vt::app

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::gear::equipment {

class EquipDecomposeView;
using RedDots = Map<int32_t, bool>;

// A chip of the bag: its icon, frame and count, with a mark when enough are held to compose a
// piece. A click opens its detail to compose or sell some.
class EquipChipItem : public GearQualityCell {
 public:
  enum Element { IconSprite = 1, QualityFrame = 2, CountLabel = 3 };
  enum Key { TapKey = 100 };
  static constexpr int kNewTagTemplate = 300200;

  const BagEntry& _WuQiBagResponse() const { return entry_; }
  void Init(const BagEntry& entry);
  void RedDot(bool on);
  void OnFunction();
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 private:
  BagEntry entry_;
};

// The chip page of the bag screen: every chip, following the bag while shown.
class EquipChipBagView : public core::VTRefBehaviour {
 public:
  enum Element { Grid = 1, ScrollPanel = 3, CellTemplate = 10 };

  std::vector<Ref<EquipChipItem>> equipChips;
  RedDots initRedDotDict;

  void Init(const List<BagEntry>& list);
  void RedDot(const RedDots& table);
  void AddEquip(const BagEntry& entry);
  void UpdateEquip(const BagEntry& entry);
  void RemoveEquip(const BagEntry& entry);

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnEable() override;
  void _OnDisable() override;
  void _OnDestroy() override;

 private:
  Ptr<app::OutEventParam> EquipRedDot(const Ptr<app::InputEventParam>& param);
  void Reposition();
  BagFollow follow_;
};

// A piece of the equipment page: coloured name and grade, icon, frame and attributes.
class EquipProductItem : public GearQualityCell {
 public:
  enum Element { NameLabel = 1, IconSprite = 2, QualityFrame = 3, GradeLabel = 4, FirstLine = 5 };
  enum Key { TapKey = 100 };
  static constexpr int32_t kGradeText = 6050;
  static constexpr int kClearedLines = 2;

  Callback<void(Ref<EquipProductItem>)> CallBack;

  const BagEntry& _WuQiBagResponse() const { return entry_; }
  void Init(const BagEntry& entry);
  void OnFunction();
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 private:
  BagEntry entry_;
};

// The attributes of one piece of the equipment page, over the page.
class EquipAttributeDialogView : public GearQualityCell {
 public:
  enum Element {
    IconSprite = 1,
    QualityFrame = 2,
    NameLabel = 3,
    AttributeLabel = 4,
    OpenAnimation = 1000,
    CloseAnimation = 1001
  };
  enum Key { CloseKey = 900 };

  void Display(const BagEntry& entry);
  void Hide();
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnStart() override;
  void _OnEable() override;
};

// The equipment page of the bag screen: every finished piece, following the bag while shown.
class EquipProductView : public core::VTRefBehaviour {
 public:
  enum Element { Grid = 1, Dialog = 2, ScrollPanel = 3, CellTemplate = 10 };

  std::vector<Ref<EquipProductItem>> equipProduct;

  void Init(const List<BagEntry>& list);
  void BindData(EquipProductItem& cell, const BagEntry& entry);
  void ItemClick(Ref<EquipProductItem> cell);
  void AddEquip(const BagEntry& entry);
  void UpdateEquip(const BagEntry& entry);
  void RemoveEquip(const BagEntry& entry);

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnEable() override;
  void _OnDisable() override;

 private:
  void Reposition();
  BagFollow follow_;
};

// The equipment bag screen (scene 6802302): chips, finished pieces and the decomposition of one
// kind of the bag on three tabs. The opener chooses the kind the decomposition lists.
class EquipBagView : public ui::VTSceneViewerNoneResponse, public IEquipBagView {
 public:
  enum Element {
    SharedPart = 1,
    ProductPage = 2,
    ChipPage = 3,
    DecomposePage = 4,
    ChipTab = 5,
    ProductTab = 6,
    DecomposeTab = 7,
    TipLabel = 8,
    DecomposeHint = 9,  // the decomposition's own line, in the place of the shared one
    OpenAnimation = 1000,
    CloseAnimation = 1001
  };
  enum Key { CloseKey = 900 };
  static constexpr int kNewTagTemplate = 300200;

  int32_t DecomposeType() const { return decomposeType_; }
  // IEquipBagView. A kind set while the decomposition page is shown lists that kind at once.
  void SetDecomposeType(int32_t type) override;
  void SetTip(const std::string& text) override;

  static constexpr const char* kFirstPageMethod = "ShowFirstPage";
  void ShowFirstPage();
  void OnChip();
  void OnProduct();
  void OnDecompose();
  void OpenEquipBag(const Ptr<app::OutEventParam>& answer);
  void HideView();
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnEable() override;
  void _OnDestroy() override;

 private:
  Ptr<app::OutEventParam> EquipRedDot(const Ptr<app::InputEventParam>& param);
  bool Has(int element);
  void ShowPart(int element, bool shown);
  bool ToggleOn(int element);
  void Fetch(state::ToggleItem toggle);
  template <class Page>
  Ref<Page> PageAt(int element);

  int32_t decomposeType_ = 0;
  bool closing_ = false;
  // Kinds for which the decomposition tab stays visible.
  static constexpr int32_t _buttonShowType[] = {0, 101, 6};
};

}  // namespace vt::gear::equipment
