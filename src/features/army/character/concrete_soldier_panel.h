#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/callback.h"
#include "base/list.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "protocol/general/soldier_training.h"
#include "ui/framework/screens/vt_ref_component_view.h"

namespace vt::ui {
class ConsumablePrefabControl;
class VTGeneralIconItem;
}  // namespace vt::ui

namespace vt::army {

using SoldierKind = Ptr<messages::VTQ_PlayerSoldiersTrainTypeResponse>;
using SoldierNode = Ptr<messages::VTQ_PlayerSoldiersTrainResponse>;

// One training node of a soldier kind's level: whether it is trained, its kind and its bonus.
// A node not yet trained is drawn faint behind its lock, though not so faint that its words fade
// into the plate (at half strength they stood out from it by only 2:1).
class SoldierItem : public core::VTRefBehaviour {
 public:
  enum Element { ActiveMark = 1, LockMark = 2, KindLabel = 3, DescLabel = 4 };
  static constexpr float kActiveAlpha = 1.0f;
  static constexpr float kLockedAlpha = 0.75f;

  SoldierNode response;

  void Init(const SoldierNode& record);
  void UpdateData();
  // Takes the lock off the next node to train (`undo` puts it back).
  void UndoLock(bool undo);
  void SetTitle(const std::string& text);
  void ItemAlpha(float alpha);

  static void Describe(engine::ComponentRegistry& registry);
};

// One level of a kind's ladder; a tap hands the item to the panel.
class SoldierLevelItem : public core::VTRefBehaviour {
 public:
  enum Element { LevelButton = 1, LevelLabel = 2, ReachedMark = 100 };
  enum Key { PressKey = 100 };
  static constexpr int kLevelText = 7013;

  int Level = 0;
  vt::Callback<void(Ref<SoldierLevelItem>)> Callback;

  void Init(int level);
  // Marks the level against the kind's current and last levels; the current one is chosen.
  void UpdateState(int currentLevel, int maxLevel);
  void OnFunction();
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);
};

// The detail of one soldier kind (component 6802901): its level ladder, the ten nodes of the
// level viewed with a pointer at the next one and its cost, a general with two soldiers of the
// kind, and the three strongest generals who lead it. Nodes are trained one at a time or all
// that can be paid for at once.
class ConcreteSoldierPanel : public ui::VTRefComponentView {
 public:
  static constexpr int kComponentId = 6802901;
  static constexpr int kGeneralRole = 2001;
  static constexpr int kSoldierRoleBase = 11000;
  static constexpr int kTitleSuffix = 6022;
  static constexpr int kGeneralIconCard = 100020000;
  static constexpr int kNodes = 10;
  static constexpr float kNodeTurnDegrees = 36.0f;
  static constexpr int kTopGenerals = 3;
  static constexpr int kModelSortingOrder = 3;
  static constexpr float kQuickResetSeconds = 5.0f;
  enum Element {
    FirstNode = 1,
    LastNode = 10,
    GeneralAnchor = 11,
    LeftSoldierAnchor = 12,
    RightSoldierAnchor = 13,
    Pointer = 14,
    TopGenerals = 15,
    TitleLabel = 100,
    Ladder = 110,
    LadderItem = 111,
    SelectionFrame = 112,
    CostAnchor = 200,
    QuickButton = 300,
    TrainButton = 301,
    ShowAnimation = 1000,
    HideAnimation = 1001,
    FrameParking = 9999,
  };
  enum Key { AttributesKey = 100, QuickKey = 101, TrainKey = 102, CloseKey = 900 };
  enum ReqType : int8_t { NodesRequest = 1, TrainRequest = 2, QuickRequest = 4 };

  Callback<void(SoldierKind)> ShowAttCallback;
  bool isQuiking = false;
  std::vector<Ref<SoldierLevelItem>> lvMapping;
  SoldierKind button;
  std::vector<Ref<ui::VTGeneralIconItem>> topItem;
  Ref<engine::SceneObject> general;
  Ref<engine::SceneObject> leftSoldier;
  Ref<engine::SceneObject> rightSoldier;
  int bufferId = -1;
  int soldierId = 0;
  std::optional<int> CurrentSoldierLv;
  Ref<SoldierLevelItem> currentLv;
  Ref<ui::ConsumablePrefabControl> control;

  void Init(const SoldierKind& record);
  void Init(const List<SoldierNode>& nodes);
  void UpdateData(const SoldierNode& record);
  // The records of the shown nodes not yet trained, in node order.
  List<SoldierNode> GetNotActive();
  void QuikingState(bool on);
  void LocalResetButtonState();
  void ItemClick(Ref<SoldierLevelItem> levelItem);
  void PointDir(int index);
  void SortSoldier(int kind);
  void Hide();
  void PoolPush();
  void OnFunction(int key);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }
  void LateUpdate() override;

  Ref<SoldierItem> Node(int index);

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnEable() override;

 private:
  void PointAtNext();
  void ShowCost(const List<Ptr<messages::VTQ_ResourceResponse>>& costs);
  void LoadModels(const messages::VTQ_PlayerSoldiersTrainTypeResponse& record);
  void LoadSoldier(int anchor, Ref<engine::SceneObject>& slot, bool& loading);
  void SetTrainButtons(bool usable);
  int LevelViewed() const;

  bool loadingGeneral_ = false;
  bool loadingLeftSoldier_ = false;
  bool loadingRightSoldier_ = false;
  bool loadingCost_ = false;
  int quickSerial_ = 0;
  int topSerial_ = 0;
};

}  // namespace vt::army
