#pragma once

#include <cstdint>
#include <vector>

#include "base/callback.h"
#include "base/list.h"
#include "features/gear/equipment/equipment_rules.h"
#include "features/gear/gear.h"
#include "features/gear/gear_quality_cell.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::messages {
class VTQ_WuQiDetailResponse;
}

namespace vt::gear::equipment {

// A gem of the combination screen: its icon, coloured name, count and attributes; the preview's
// output cell shows the gem that one combination makes instead.
class GemItem : public GearQualityCell {
 public:
  enum Element { IconSprite = 1, NameLabel = 2, FirstLine = 3, CountLabel = 5, QualityFrame = 10 };
  enum Key { TapKey = 100 };
  static constexpr int32_t kLineText = 1011;
  static constexpr int kClearedLines = 2;

  Callback<void(Ref<GemItem>)> Callback;

  const BagEntry& GemData() const { return gem_; }
  void SetGemData(const BagEntry& gem) { gem_ = gem; }
  void Init(const BagEntry& entry);
  // The gem that comes out of combining `detail`'s gem.
  void InitNext(const messages::VTQ_WuQiDetailResponse& detail);
  void OnFunction();
  void _OnFunction(int keyEvent) override;

  static std::vector<std::string> Lines(const Map<int8_t, int32_t>& attributes);
  static void Describe(engine::ComponentRegistry& registry);

 private:
  BagEntry gem_;
};

// The gem combination screen (scene 680230105): the bag's gems by level, highest first; a gem
// held three times or more shows the three that go in, the one that comes out and the cost, and
// is combined once, as often as the money allows, or every gem at once. It follows the bag and
// clears its choice whenever the bag changes.
class EquipGemCombineView : public ui::VTSceneViewerNoneResponse, public IEquipGemCombineView {
 public:
  enum Element {
    CellTemplate = 1,
    CombineButton = 2,
    Grid = 10,
    SelectMarker = 100,
    FirstInput = 200,
    OutputCell = 203,
    Preview = 204,
    CostLabel = 205,
    ChooseHint = 206,
    FewTip = 1002,
    OpenAnimation = 1000,
    CloseAnimation = 1001
  };
  enum Key { CombineKey = 100, CombineAllOfKey = 101, CombineEveryKey = 102, CloseKey = 900 };
  enum Operation : int8_t {
    CombineOnceOperation = 4,
    CombineAllOfOperation = 11,
    CombineEveryOperation = 16
  };
  static constexpr int32_t kGemsPerCombination = 3;
  static constexpr int32_t kConfirmText = 7015;
  static constexpr float kTipSeconds = 1.5f;
  static constexpr const char* kInvisibleMethod = "Invisible";

  std::vector<Ref<GemItem>> gemItems;
  Ref<GemItem> currentSelect;

  // Opens the screen on a gem list (the bag's gems, in bag order).
  static void Open(const List<BagEntry>& gems);
  // How many gems a combine-all of `num` gems at `price` each uses and what it costs with
  // `money`: whole groups of three, fewer when the money runs short.
  static void Estimate(int32_t num, int32_t price, int64_t money, int64_t& count, int64_t& cost);

  void Init(const List<BagEntry>& gems) override;
  void BindData(GemItem& cell, const BagEntry& entry);
  void Clear();
  void ItemClick(Ref<GemItem> cell);
  void Invisible();
  void AddEquip(const BagEntry& entry);
  void UpdateEquip(const BagEntry& entry);
  void RemoveEquip(const BagEntry& entry);
  void Affirm();
  // The close control: the close animation, then the screen closes.
  void HideView();
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnEable() override;
  void _OnDisable() override;

 private:
  bool Has(int element);
  void ShowPart(int element, bool shown);
  void Reposition();
  void CombineAllOf();
  void ParkMarker();
  BagFollow follow_;
  bool closing_ = false;
};

}  // namespace vt::gear::equipment
