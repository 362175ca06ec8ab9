#pragma once

#include <cstdint>
#include <vector>

#include "base/callback.h"
#include "core/components/vt_ref_behaviour.h"
#include "protocol/family/children_bandit.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {
class ConsumablePrefabControl;
class ItemCellView;
class ResourcePrefabControl;
}  // namespace vt::ui

namespace vt::family {

// The children's fights open the formation editor's children's screen with their kind; the fight
// it sends holds what it was opened for by value.
constexpr int32_t kChildFightEmbattle = 45;
void OpenChildFormation(int32_t embattleType, Callback<void()> onSend);

// The bandit leader (scene 69017): his picture, name and rewards, and the fight once the player
// is of his level.
class ChildHookChallengeView : public ui::VTSceneViewerNoneResponse {
 public:
  static constexpr int kSceneId = 69017;
  enum Element {
    TitleLabel = 1,
    LeaderPicture = 2,
    RewardMount = 3,
    LevelLabel = 4,
    FightButton = 5,
    LeaderLabel = 6,
    BodyTarget = 1003
  };
  enum Key { FightKey = 100, CloseKey = 900 };
  static constexpr int32_t kLevelText = 7100;
  static constexpr int32_t kPlayerLevel = 3;
  // The body's entry: it waits this long after the start, then moves and grows into place.
  static constexpr float kEntryDelay = 0.1f;
  static constexpr float kEntrySeconds = 0.15f;

  Callback<void()> OnCloseProcess;
  Callback<void()> OnClickButton;

  void Init(const Ptr<messages::ChildrenKillBandit>& bandit);
  void _OnFunction(int keyEvent) override;
  // The close animation ends in OnCloseProcess and the unload, whatever completion it was given.
  void PlayAnimOff(Callback<void()> callback) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnStart() override;
  void _OnDestroy() override;

 private:
  void PlayEntry();
  void OnClosed();
  void RunCloseProcess();

  bool closeProcessed_ = false;
  bool _isLoading = false;
  Ref<ui::ResourcePrefabControl> resourcePrefabControl;
  Ptr<messages::ChildrenKillBandit> bandit_;
};

// One reward of the quick kill.
class ChildHookQuikChallengeItem : public core::VTRefBehaviour {
 public:
  enum Element { CellMount = 1 };
  static constexpr int32_t kItemCell = 100010000;

  void Init(const Ptr<messages::VTQ_ResourceResponse>& record);

  static void Describe(engine::ComponentRegistry& registry);

 private:
  Ref<ui::ItemCellView> _rewardCell;
  bool _isLoading = false;
  Ptr<messages::VTQ_ResourceResponse> record_;
};

// The quick kill (scene 69018): its rewards, the kills left, what one costs, and the kill.
class ChildHookQuikChallengeView : public ui::VTSceneViewerNoneResponse {
 public:
  static constexpr float kCostScale = 0.8f;
  static constexpr int kSceneId = 69018;
  enum Element {
    RewardTemplate = 1,
    RewardParent = 2,
    CostGroup = 3,
    CostMount = 4,
    FreeLabel = 5,
    KillButton = 6,
    LeftLabel = 8
  };
  enum Key { KillKey = 100, CloseKey = 900 };
  // The quick kills' counts in words of their own: the shared texts of these ids are a tavern's
  // free draw, a ladder's challenges and the dice's throws, which read as nonsense here.
  static constexpr int32_t kFreeBeforeText = 6901651;
  static constexpr int32_t kFreeAfterText = 6901652;
  static constexpr int32_t kLeftText = 6901650;

  std::vector<Ref<ChildHookQuikChallengeItem>> childHookQuikChallengeItems;
  Callback<void()> onButtonClick;

  void Init(const Ptr<messages::ChildrenKillBandit>& bandit);
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 private:
  bool _isLoading = false;
  Ref<ui::ConsumablePrefabControl> consumablePrefabControl;
  Ptr<messages::ChildrenKillBandit> bandit_;
};

}  // namespace vt::family
