#pragma once

#include <cstdint>
#include <vector>

#include "app/events/event_param.h"
#include "base/callback.h"
#include "core/components/vt_ref_behaviour.h"
#include "features/family/hangup/child_hook_view.h"
#include "protocol/family/child_family.h"
#include "protocol/family/children_bandit.h"
#include "protocol/general/general.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
class Transform;
}  // namespace vt::engine

namespace vt::ui {
class ConsumablePrefabControl;
class VTGeneralIconItem;
class VTGeneralAbstractItem;
}  // namespace vt::ui

namespace vt::family {

// One cell of the dispatch's two children grids: free, or holding a pooled general icon whose
// click asks the screen to move the child to the other grid.
class ChildHookChildItem : public core::VTRefBehaviour {
 public:
  enum Element { IconParent = 1 };
  static constexpr int32_t kIconComponent = 100020001;
  static constexpr float kIconScale = 0.8f;

  Ref<ui::VTGeneralIconItem> IconItem;

  void Init(const Ptr<messages::VTQ_GeneralResponse>& general);
  // The child this cell holds or is loading; null when free.
  const Ptr<messages::VTQ_GeneralResponse>& General() const { return general_; }
  bool IsFree() const { return !general_; }
  void OneKeyClick();
  void ResetData();

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnDestroy() override;

 private:
  void OnIconLoaded(Ref<ui::VTGeneralIconItem> icon);
  void OnIconClick(Ref<ui::VTGeneralAbstractItem> icon);

  Ptr<messages::VTQ_GeneralResponse> general_;
  bool loading_ = false;
};

// The children's dispatch (scene 69019): the task rows; a task's detail moves children from the
// grid of those free into its few slots and sends them off; the hang-up screen keeps the list.
class ChildHookDispatchView : public ui::VTSceneViewer<messages::VTQ_ChildrenBanditResponse> {
 public:
  static constexpr int kSceneId = kChildHookDispatchScene;
  enum Element {
    RowParent = 1,
    RowTemplate = 2,
    RefreshCostMount = 3,
    RefreshButton = 4,
    DetailPanel = 70,
    TaskNameLabel = 71,
    LimitLabel = 72,
    LeastCells = 110,
    CellTemplate = 120,
    FreeGrid = 121,
    SlotParent = 122,
    OpenDetail = 1002,
    CloseDetail = 1003,
    CloseRight = 1004,
    DispatchButton = 130,
    OneKeyButton = 131
  };
  // A row's buttons: choose children for a new task, claim a finished one.
  enum RowButton { ChooseButton = 40, ClaimButton = 42 };
  enum Key { OneKey = 100, DispatchKey = 101, RefreshKey = 102, CloseKey = 900 };
  static constexpr int32_t kFreeRefreshText = 21302;
  static constexpr int32_t kPaidRefreshText = 21303;
  static constexpr float kCounterDelay = 0.5f;
  static constexpr float kGridResetDelay = 0.1f;
  static constexpr float kOneKeyDelay = 0.1f;
  static constexpr float kOneKeySettle = 0.15f;

  static List<Ptr<messages::VTQ_ResourceResponse>> ItemConditionList;

  std::vector<Ref<ChildHookDispatchItem>> childHookDispatchItems;
  List<int32_t> selectIds;
  std::vector<Ref<ChildHookChildItem>> freeChildItems;
  // The cell indexes 0..n-1 the grid of available children is bound over: cell k shows the
  // detail's k-th child, or stays free past the last one.
  List<int32_t> countSite = List<int32_t>::Make();
  std::vector<Ref<ChildHookChildItem>> slotChildItems;
  Ptr<messages::ChildrenTask> openTask;
  Callback<void(Ptr<messages::ChildrenTask>)> OnDeleteItem;
  bool notRequest = false;

  void Init(List<Ptr<messages::ChildrenTask>> tasks, bool isFinish);
  void SetConsumable(const List<Ptr<messages::VTQ_ResourceResponse>>& refreshCost);
  void UpdateItemTime(const Ptr<messages::ChildrenTask>& task);
  void CloseTaskDetail();
  void RefresRightPanel();
  void CloseRightPanel();
  // A child's icon was clicked in the grid under `from`: it moves to the other grid's first free
  // cell, and leaves its own only when it found one.
  void MoveChild(const Ptr<messages::VTQ_GeneralResponse>& general, engine::Transform* from);
  // The task rows' order: state descending, then trait descending, then fewer seconds first.
  static bool TaskBefore(const messages::ChildrenTask& a, const messages::ChildrenTask& b);

  void _OnFunction(int keyEvent) override;
  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnInit() override;
  void _OnDestroy() override;
  void OnLoadedBackgroundComp(ui::VTUIBackground& background) override;

 private:
  void OpenTask(Ptr<messages::ChildrenTask> task);
  void ShowDetail(const messages::VTQ_ChildrenBanditResponse& reply);
  void OneKeySelect();
  void Dispatch();
  bool DetailShown();
  Ptr<app::OutEventParam> OnChildClicked(const Ptr<app::InputEventParam>& arg);

  Ref<ui::ConsumablePrefabControl> consumablePrefabControl;
  List<Ptr<messages::VTQ_ResourceResponse>> refreshCost_;
  bool _isLoading = false;
};

}  // namespace vt::family
