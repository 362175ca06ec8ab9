#pragma once

#include <cstdint>
#include <vector>

#include "base/callback.h"
#include "core/components/vt_ref_thrift_behaviour.h"
#include "protocol/activity/daily_activity.h"
#include "protocol/activity/quest.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {
class ItemCellView;
}

namespace vt::welfare {

// What the rows of the daily screen share: their button texts and sprites by use, and the
// operations of the daily activity request.
struct DailyTexts {
  static constexpr int kProgressFormat = 21101;
  static constexpr int kButtonTexts = 21102;
  static constexpr int kButtonSprites = 21103;
  static constexpr int kDefaultBoxSprite = 10061;
  enum ButtonUse { ClaimButton = 0, GoButton = 1 };
  enum Operation : int8_t { AskActivities = 0, ClaimBox = 1, ClaimActivity = 4, ClaimAll = 5 };
  // The reward cells of the rows: the large first one and the small ones beside it.
  static constexpr int kCell = 100010000;
  static constexpr int kSmallCell = 100010001;
};

// One daily activity of the daily screen's second tab: its name, icon, progress and rewards, and
// a button that claims the reward once earned or goes where the activity is done.
class DialyViewItem : public core::VTRefThriftBehaviour<messages::ActiveMsgResponse> {
 public:
  enum Element {
    NameLabel = 1,
    Icon = 2,
    ProgressLabel = 3,
    CompletionLabel = 5,
    ActionButton = 6,
    RewardArea = 10,
    RewardGrid = 11,
    DoneMark = 12,
    Hidden = 13,
    TurnedDoneAnimation = 101
  };
  enum State : int32_t { NotDone = 0, Done = 1, Claimable = 2 };
  static constexpr float kCellScale = 0.7f;

  std::vector<Ref<ui::ItemCellView>> items;
  Callback<void()> OnTapButton;

  void OnFunction();
  // The action button hands its own element id.
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;
};

// One award box on the daily screen's activity bar: it glows once the day's points reach it, is
// claimed by a touch, shows the rewards while out of reach, and marks itself when claimed.
class DailyAwardBoxItem : public core::VTRefThriftBehaviour<messages::ActiveAwardResponse> {
 public:
  enum Element { BoxButton = 1, ClaimedMark = 4, Glow = 5 };
  enum Key { BoxKey = 1 };

  bool mInited = false;
  bool cacheGotState = false;
  // The day's points, set by the screen before the record.
  int degree = 0;

  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;
};

// One quest of the daily screen's first tab: its name, description, progress and rewards, and a
// button that claims the reward once earned or goes where the quest is done.
class TaskListItem : public core::VTRefThriftBehaviour<messages::QuestResponse> {
 public:
  enum Element {
    NameLabel = 1,
    DescLabel = 2,
    ProgressLabel = 3,
    ActionButton = 4,
    MoreRewards = 5,
    FirstCellMount = 10,
    RewardGrid = 11,
    RemovalAnimation = 100
  };
  static constexpr int8_t kClaimable = 2;
  static constexpr int8_t kClaimQuest = 1;
  static constexpr float kFirstCellScale = 1.2f;
  // The further rewards stand smaller beside the first, large enough for their counts to read.
  static constexpr float kCellScale = 0.62f;

  std::vector<Ref<ui::ItemCellView>> items;
  Ref<ui::ItemCellView> firstItem;

  void OnFunction();
  // The action button hands its own element id.
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;

 private:
  void ShowFirstReward();
  bool loadingFirst_ = false;
};

}  // namespace vt::welfare
