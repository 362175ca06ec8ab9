#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "base/map.h"
#include "features/activities/hub/i_activity_data.h"
#include "protocol/activity/activity_quest.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::activities {

class OperationalActivityItem;

// The activity hub (scene 60402): a row per running activity group on the left, the panel of the
// selected row on the right. Its opener asks for the list; the screen asks again only when a
// row's countdown runs out. Claims and sign-ins, sent by the panels, come back to it as replies.
class OperationalActivityView : public ui::VTSceneViewer<messages::ActivityQuestResponse> {
 public:
  static constexpr int kSceneId = 60402;
  static constexpr int kRowComponent = 6701001;
  static constexpr int kClockNameText = 6073;
  // Show type -> UI component id of the panel that shows it.
  static constexpr int kPanelDict = 24101;
  static constexpr int kPanelLoadPriority = 50;
  // The hub's own lists; replies of other quest types belong to other screens.
  static constexpr int32_t kHubQuestType = 0;
  enum Element { RowTable = 1, RowScroll = 2, GotoLabel = 3, PanelContainer = 999 };
  enum Answer : int8_t { ListAnswer = 0, ClaimAnswer = 1, ClockAnswer = 2 };

  // The panels loaded, by panel id; kept for the screen's life.
  Map<int32_t, Ref<IActivityData>> showPanelDict = Map<int32_t, Ref<IActivityData>>::Make();
  std::vector<Ref<OperationalActivityItem>> items;
  // The entries by group id, groups in the order the list names them.
  Map<int32_t, ActivityGroup> differDict = Map<int32_t, ActivityGroup>::Make();
  Ref<IActivityData> current;

  void OpenFunctionPanel(Ref<OperationalActivityItem> row);
  void DisableSubPanel();
  void HandleGotoMsg(const std::string& msg) override;
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;

 private:
  void InitFunctionButton(const messages::ActivityQuestResponse& answer);
  void OnQuestClaimed(int32_t questId);
  void OnClockChanged(const Ptr<messages::QianDaoResponse>& clock);
  void OnPanelLoaded(int32_t panelId, Ref<engine::SceneObject> panel);
  void ShowPanel(const Ref<IActivityData>& panel, const ActivityGroup& group);
  Ref<OperationalActivityItem> RowOf(int32_t questId, int* index = nullptr);
  ActivityGroup GroupOf(const ActivityEntry& entry) const;

  // Panels on their way, and the row whose panel shows once its load arrives.
  std::set<int32_t> loadingPanels;
  Ref<OperationalActivityItem> selected;
};

// A row of the activity hub: one activity group, its name, the red dot of what can be claimed
// in it, its countdown and its new-content mark. A tap opens the group's panel.
class OperationalActivityItem : public core::VTRefBehaviour {
 public:
  enum Element {
    RowButton = 1,
    NameLabel = 2,
    CountdownBadge = 3,
    CountdownLabel = 4,
    NewMark = 5
  };
  enum Key { RowKey = 1 };
  enum TipOperation { ShowCount = 1, LowerCount = 2, RaiseCount = 3 };
  enum QuestState : int8_t { Claimable = 2 };
  enum ClockDayState : int8_t { Unsigned = 0, SignedUnclaimed = 2 };
  static constexpr int kCountdownText = 7040;
  // The badge shows for countdowns of fewer whole days than this (sub-key 1).
  static constexpr int kCountdownDayDict = 999999;
  static constexpr int kRedDotPrefab = 300100;
  static constexpr int64_t kLongCountdown = 86401;
  static constexpr int kSecondsPerDay = 86400;

  ActivityEntry Response;
  Callback<void(Ref<OperationalActivityItem>)> OnItemClickCallBack;
  int _finishCount = 0;
  int64_t tickTime = 0;
  std::vector<int32_t> _groups;

  void Init(const ActivityEntry& entry, const ActivityGroup& group);
  bool IsExist(int32_t questId) const;
  void StrikingTip(int num, int operation);
  void OnItemTrigger();
  void TimeTick();
  void OnFunction();
  void _OnFunction(int keyEvent) override;

 protected:
  void _OnStart() override;
  void _OnDestroy() override;

 private:
  void ShowCountdown();
};

}  // namespace vt::activities
