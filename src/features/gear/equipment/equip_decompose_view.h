#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "base/callback.h"
#include "base/list.h"
#include "features/gear/equipment/equipment_rules.h"
#include "features/gear/gear_quality_cell.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::gear::equipment {

// An entry of the decomposition list: its coloured name and grade (a godhead artifact's required
// level), icon, frame and attributes, and the mark of a picked entry. A click picks or unpicks it;
// an artifact's icon opens it to look at.
class EquipDecomposeItem : public GearQualityCell {
 public:
  enum Element {
    PickedMark = 1,
    NameLabel = 2,
    IconSprite = 3,
    QualityFrame = 4,
    GradeLabel = 5,
    FirstLine = 6
  };
  enum Key { TapKey = 100, IconKey = 101 };
  static constexpr int32_t kGradeText = 6050;
  static constexpr int32_t kArtifactGradeText = 6247;
  static constexpr int32_t kArtifactKind = 101;
  static constexpr int kClearedLines = 2;

  Callback<void(Ref<EquipDecomposeItem>, bool)> SelectNotify;

  const BagEntry& _WuQiBagResponse() const { return entry_; }
  void Init(const BagEntry& entry);
  bool IsPicked() { return IsShown(PickedMark); }
  void SelectThis(bool show) { Show(PickedMark, show); }
  void OnFunction();
  void OnClickIcon();
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 private:
  BagEntry entry_;
};

// One of the five slots of the decomposition: the picked entry's icon and frame; a godhead
// artifact in it opens to look at.
class EquipDecomposeIndexItem : public GearQualityCell {
 public:
  enum Element { IconSprite = 2, QualityFrame = 3 };
  enum Key { TapKey = 100 };

  const BagEntry& wuQiBagResponse() const { return entry_; }
  void FillData(const BagEntry& entry);
  void DefaultView();
  void ClearData();
  void OnFunction();
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnStart() override;

 private:
  BagEntry entry_;
};

// The decomposition page of the bag screen: the bag's entries of one kind, lowest quality first;
// up to five are picked into the slots (by hand or all at once) and decomposed in one request,
// asking first when a picked quality is precious. Godhead artifacts add up what they give.
class EquipDecomposeView : public core::VTRefBehaviour {
 public:
  enum Element {
    Grid = 1,
    ScrollView = 2,
    TotalLabel = 3,
    CellTemplate = 10,
    ArtifactCellTemplate = 11,
    FirstSlot = 100
  };
  enum Key { DecomposeKey = 100, OneKeyKey = 101, GotoKey = 102 };
  static constexpr int kSlotCount = 5;
  static constexpr int8_t kDecomposeOperation = 3;
  static constexpr int32_t kLevelFilter = 2;
  static constexpr int32_t kConfirmTraits = 10415;
  static constexpr int32_t kConfirmText = 6259;
  static constexpr int32_t kGotoText = 100037;
  static constexpr int32_t kArtifactTitleText = 6232;
  static constexpr double kClearDelay = 0.35;
  static constexpr const char* kDelayMethod = "DelayInvoke";

  std::vector<Ref<EquipDecomposeItem>> equipProduct;
  bool _isNotFilter = false;
  std::map<int32_t, int> nodes = {{101, ArtifactCellTemplate}, {6, ArtifactCellTemplate}};
  std::map<int32_t, int32_t> tips = {{101, 7094}};
  std::vector<int32_t> notFilterList = {101, 6};
  std::vector<int32_t> aquiredsKey = {101};
  List<int32_t> decomposeList = List<int32_t>::Make();
  int64_t aquireds = 0;

  void Init(const List<BagEntry>& list, int32_t dType);
  void BindData(EquipDecomposeItem& cell, const BagEntry& entry);
  void Clear();
  void SelectNotify(Ref<EquipDecomposeItem> cell, bool picked);
  void RemoveEquip(const BagEntry& entry);
  void DelayInvoke();
  void OnFunction(int code);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }
  // Opens an artifact in the godhead operation view, to look at only.
  static void ShowArtifact(const BagEntry& entry);

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnEable() override;
  void _OnDisable() override;

 private:
  Ptr<app::OutEventParam> OnRemoved(const Ptr<app::InputEventParam>& param);
  Ref<EquipDecomposeIndexItem> Slot(int i);
  bool Counts(const BagEntry& entry) const;
  void ShowTotal(bool fadeIn);
  void Decompose();
  void OneKey();
  void Send();
  // The template the cached cells were made from; cells of another kind's template go.
  int cellTemplate_ = 0;
  bool following_ = false;
};

}  // namespace vt::gear::equipment
