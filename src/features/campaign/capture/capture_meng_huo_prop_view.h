#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "base/callback.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "features/campaign/capture/capture_meng_huo_troops.h"
#include "protocol/family/capture_meng_huo.h"
#include "protocol/item/resource.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
class Transform;
}  // namespace vt::engine

namespace vt::ui {
class ItemCellView;
}

namespace vt::campaign {

class CaptureMengHuoTeamItem;

// One medicament in a cell of the bag; a tap asks whether to use it.
class CaptureMengHuoMedicamentItem : public core::VTRefBehaviour {
 public:
  enum Element { CellMount = 1 };
  // The shared item cell with a count written large enough to read once shrunk.
  static constexpr int32_t kItemCell = 6291101;
  // An item cell shrunk into a bag cell.
  static constexpr float kCellScale = 0.7f;
  // The cell's count is drawn at this size while it is shrunk, so that it stays readable; the
  // cell takes its own size back when the bag closes, as it returns to the pool.
  static constexpr int kShrunkCountFontSize = 36;

  const Ptr<messages::VTQ_ResourceResponse>& Response() const { return response_; }
  Callback<void(int32_t)> OnUseCallBack;
  Ref<ui::ItemCellView> _item;

  void Init(const Ptr<messages::VTQ_ResourceResponse>& data);
  void _OnFunction(int keyEvent) override;
  void _OnDestroy() override;

  static void Describe(engine::ComponentRegistry& registry);

 private:
  Ptr<messages::VTQ_ResourceResponse> response_;
  bool loading_ = false;
  int cellCountFontSize_ = 0;
};

// The capture event's medicament bag (scene 62911): the event's medicaments in a bag of 49 cells
// and the player's troops; a medicament is used on the chosen troop, or on none for those that
// need no target.
class CaptureMengHuoPropView : public ui::VTSceneViewer<messages::VTQ_CaptureMengHuoResponse> {
 public:
  static constexpr int kSceneId = 62911;
  enum Element { TroopGrid = 10, MedicamentTemplate = 11, NoTroops = 12, FirstBagRow = 20 };
  static constexpr int kTroopTemplate = 100;
  static constexpr int kBagRows = 7;
  static constexpr int kBagColumns = 7;
  // Medicaments used without a target troop.
  static constexpr int32_t kUntargetedList = 21423;
  static constexpr int32_t kNoTarget = -1;

  std::vector<Ref<CaptureMengHuoTeamItem>> _currentTroops;
  std::vector<std::pair<Ref<engine::Transform>, Ref<CaptureMengHuoMedicamentItem>>> _bagDictionary;
  std::vector<Ref<CaptureMengHuoMedicamentItem>> _currentMedicaments;
  TroopList _indexList = TroopList::Make();
  Ref<CaptureMengHuoTeamItem> _currentSelectTroop;

  void InitBagMapping();
  engine::Transform* GetEmptyCell();
  void OnSelectTeam(Ref<CaptureMengHuoTeamItem> sel);
  void OnUseCallBack(int32_t medicamentId);

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;
  void _OnDestroy() override;

 private:
  void FillTroops(const TroopList& battleList);
  void FillMedicaments(const List<Ptr<messages::VTQ_ResourceResponse>>& records);
  void UpdateMedicament(const Ptr<messages::VTQ_ResourceResponse>& record);
};

}  // namespace vt::campaign
