#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "base/callback.h"
#include "base/disposable.h"
#include "core/components/vt_ref_behaviour.h"
#include "protocol/family/child_family.h"
#include "protocol/family/children_bandit.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
class Camera;
class SceneObject;
class Transform;
}  // namespace vt::engine

namespace vt::ui {
class ConsumablePrefabControl;
class ResourcePrefabControl;
}  // namespace vt::ui

namespace vt::family {

// The hang-up's scenes and the bandit request's operations.
constexpr int32_t kChildHookScene = 69016;
constexpr int32_t kChildHookDispatchScene = 69019;
enum BanditOperation : int8_t {
  AskHangUp = 0,
  FightLeader = 1,
  HangUpKey = 2,
  QuickKill = 3,
  TaskAction = 5,
  RefreshTasks = 6,
  AskTaskDetail = 7,
  DispatchChildren = 8,
  FinishTask = 9
};
// Task states as the client treats them.
enum TaskState : int8_t { TaskNew = 1, TaskRunning = 2, TaskTimeUp = 3, TaskDone = 4 };

void SendBandit(BanditOperation operation, int32_t id = 0, List<int32_t> children = nullptr);

// One dispatch task: its picture, name, time left, rewards and costs, and the part for its state.
class ChildHookDispatchItem : public core::VTRefBehaviour {
 public:
  enum Element {
    Picture = 1,
    TimeLabel = 2,
    NameLabel = 3,
    RewardMount = 20,
    CostMount = 21,
    NewPart = 30,
    RunningPart = 31,
    TimeUpPart = 32
  };
  enum Key { OpenKey = 100, ActionKey = 101, FinishKey = 102 };
  static constexpr int32_t kTimeUpText = 6269;
  // Half size made the cost's count unreadable; three quarters keeps it legible in the row.
  static constexpr float kCostScale = 0.75f;

  Ptr<messages::ChildrenTask> Resp;
  Callback<void()> OnClickItem;
  Callback<void(Ptr<messages::ChildrenTask>)> OnOpenTask;
  int32_t showSecondTime = 3599;

  void Init(const Ptr<messages::ChildrenTask>& task);
  void UpdateTime();
  void OnItemClick();
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 private:
  void ShowCells();

  Ref<ui::ResourcePrefabControl> resourcePrefabControl;
  Ref<ui::ConsumablePrefabControl> consumablePrefabControl;
  bool _isLoading = false;
  bool _loadingCost = false;
};

class ChildHookFightSimulator;

// The children's bandit hang-up: the hang-up clock and its box, the rewards, a fight of the
// children against bandits that plays on the client alone, and the strip of dispatched tasks.
class ChildHookView : public ui::VTSceneViewer<messages::VTQ_ChildrenBanditResponse> {
 public:
  static constexpr int kSceneId = kChildHookScene;
  enum Element {
    TitleLabel = 1,
    Box = 2,
    RewardMount = 3,
    NoteLabel = 4,
    HangUpBar = 5,
    HangUpLabel = 6,
    LootTemplate = 7,
    LootParent = 8,
    StripGroup = 15,
    LastStageGroup = 16,
    FirstStageSprite = 20,
    SecondStageSprite = 21,
    ThirdStageSprite = 22,
    SecondStageAfter = 29,
    ThirdStageAfter = 30,
    StripTemplate = 50,
    StripParent = 51,
    DispatchButton = 120,
    BackPicture = 888,
    Simulator = 900
  };
  enum Key {
    LeaderKey = 100,
    QuickKey = 101,
    DispatchKey = 102,
    HangUpRequestKey = 103,
    CloseKey = 900
  };
  static constexpr int32_t kHiddenRewardParts = 100105;
  static constexpr int32_t kLootSprites = 10019;
  // Large enough for a cell's count to read at the size of the screen's other small texts.
  static constexpr float kRewardScale = 0.8f;
  static constexpr float kLootSeconds = 0.3f;
  static constexpr const char* kFightLayer = "Default";
  // The damage numbers' layer: one that no interface camera draws (those see the layers of the
  // screens), so that only the fight's number camera draws them, over the fight.
  static constexpr int kNumberLayer = 30;
  // The camera that draws this screen: its own when it has one, else the one that sees its layer.
  engine::Camera* ScreenCamera();

  Ptr<messages::ChildrenKillBandit> childrenKillBandit;
  List<Ptr<messages::ChildrenTask>> childrenTaskInfo;
  List<Ptr<messages::VTQ_ResourceResponse>> childrenTaskInfoRefresResource;
  List<Ptr<messages::VTQ_ResourceResponse>> itemConditionList;
  std::vector<Ref<ChildHookDispatchItem>> childHookDispatchItems;
  std::vector<Ptr<messages::ChildrenTask>> childrenTasks;
  int32_t imgId = 0;

  void UpdateChildrenKillBanditData(const messages::ChildrenKillBandit& newData);
  static void UpdateChildTaskData(messages::ChildrenTask& stored,
                                  const messages::ChildrenTask& received);
  void UpdateChildrenTaskInfoData(int8_t respType, const List<Ptr<messages::ChildrenTask>>& tasks);
  void ShowDispatchItem();
  // The dispatch screen removed a done task from its rows.
  void DropTask(Ptr<messages::ChildrenTask> task);
  void OnDropItem(const glm::dvec3& position);
  void TickHangUp();
  void TickTasks();
  Ref<ChildHookFightSimulator> FightSimulator() const;
  int FreeLoot() const { return static_cast<int>(uISprites.size()); }

  void _OnFunction(int keyEvent) override;
  // Beside the screen's own layer: the fight's roles on "Default", its numbers' panel on the top
  // interface layer, and its two cameras drawn just after the screen, the numbers last.
  void SetLayer(int layer, int level) override;
  // A screen opened over the hang-up hides its fight: the fight's cameras draw after the
  // hang-up's own, which would put the fight over the screen above.
  void _OnForceground(bool topViewerIsfullScreen) override;
  void _OnBackground(bool topViewerIsfullScreen, int topSceneId) override;
  void ShowFight(bool shown);

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnStart() override;
  void _OnInit() override;
  void Update() override;

 private:
  // One loot icon on its way to the box, then fading there.
  struct Flight {
    Ref<engine::SceneObject> sprite;
    glm::dvec3 from{0};
    float elapsed = 0;
    bool arrived = false;
  };
  void ShowRewards();
  void SyncNumberCamera();
  void Fly(Flight& flight, float delta);

  std::vector<Flight> flights_;
  bool _isLoading = false;
  Ref<ui::ResourcePrefabControl> resourcePrefabControl;
  DisposablePtr _tick;
  DisposablePtr _taskTick;
  Ref<engine::Transform> boxNode;
  std::vector<Ref<engine::SceneObject>> uISprites;
};

}  // namespace vt::family
