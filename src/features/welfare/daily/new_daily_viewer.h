#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "app/screens/scene_ids.h"
#include "base/disposable.h"
#include "core/stores/base_update_manager.h"
#include "protocol/activity/daily_activity.h"
#include "protocol/activity/quest.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::welfare {

class DailyAwardBoxItem;
class DialyViewItem;
class TaskListItem;

// The daily screen (scene 60401): the player's quests, kept live as the server changes them, and
// the day's activities with their points, the award boxes along the points bar and a button
// that claims every box within reach.
class NewDailyViewer : public ui::VTSceneViewer<messages::ActiveDegreeResponse>,
                       public core::IUpdateListener<messages::QuestResponse, int32_t> {
 public:
  static constexpr int kSceneId = app::SceneIds::kDailyQuests;
  enum Element {
    QuestTab = 1,
    ActivityTab = 2,
    QuestArea = 10,
    QuestScroll = 11,
    QuestGrid = 12,
    ActivityArea = 20,
    ActivityScroll = 21,
    ActivityGrid = 22,
    TodayWelfareLabel = 23,
    PointsBar = 40,
    PointsLabel = 41,
    QuestTemplate = 100,
    ActivityTemplate = 101,
    ClaimAllButton = 200,
    CloseButton = 900
  };
  enum Tab { NoTab = 0, Quests = 1, Activities = 2 };
  enum Key { ClaimAllKey = 200 };
  // A goto that opens the screen without choosing a tab.
  static constexpr int kAnyShownTab = -1;
  static constexpr float kSwitchSeconds = 0.2f;
  static constexpr float kRefreshSeconds = 2.0f;

  // One quest change waiting for the one before it to finish playing.
  struct TaskUpdateAction {
    Ptr<messages::QuestResponse> item;
    int32_t key = 0;
    core::EUpdateType type = core::EUpdateType::Update;
  };

  void OnSwitch(int tab);
  void OnFunction(int keyCode);
  void OnClickOneKey();
  // Asks for the activities again a moment after a claim, once the server has counted it.
  void DelayInvoke();
  void DelayRequest();
  void HandleGotoExtraEvent(int extraId) override;
  void _OnFunction(int keyEvent) override;

  void UpdateItem(const Ptr<messages::QuestResponse>& item, int32_t key,
                  core::EUpdateType type) override;
  void UpdateItemList(const Map<int32_t, Ptr<messages::QuestResponse>>& items) override;

  int CurrentKeyCode() const { return currentKeyCode; }
  const std::vector<Ref<TaskListItem>>& Tasks() const { return tasks; }
  const std::vector<Ref<DialyViewItem>>& Dialys() const { return dialys; }
  const std::vector<Ref<DailyAwardBoxItem>>& Boxes() const { return dialyAwards; }
  size_t QueuedChanges() const { return updateQueue.size(); }

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnDestroy() override;
  void _OnInit() override;

 private:
  void ShowActivities(const messages::ActiveDegreeResponse& answer);
  bool ShowChangedActivity(const messages::ActiveDegreeResponse& answer);
  void SortActivities();
  void ShowBoxes(const messages::ActiveDegreeResponse& answer);
  void ShowQuests();
  void ServeQueue();
  void PlayChange(const TaskUpdateAction& change);
  void EndChange();

  int currentKeyCode = NoTab;
  std::vector<Ref<TaskListItem>> tasks;
  std::vector<Ref<DialyViewItem>> dialys;
  std::vector<Ref<DailyAwardBoxItem>> dialyAwards;
  std::deque<TaskUpdateAction> updateQueue;
  bool isUpdateTask = false;
  DisposablePtr pendingRefresh_;
};

}  // namespace vt::welfare
