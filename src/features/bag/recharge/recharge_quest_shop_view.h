#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "core/components/vt_ref_behaviour.h"
#include "core/timing/vt_tick_helper.h"
#include "features/bag/recharge/reward_list.h"
#include "protocol/activity/activity_quest.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {
class OperationConcreteActivityItem;
}

namespace vt::bag {

// The recharge quest shop (scene 60253): a timed list of quests to follow, claim or buy, one
// panel per quest type, closing itself when its time is up.
class RechargeQuestShopView : public ui::VTSceneViewer<messages::ActivityQuestResponse> {
 public:
  static constexpr int kSceneId = 60253;
  enum Element {
    PanelMount = 1,
    GotoMessageLabel = 2,
    DescLabel = 3,
    CountdownLabel = 4,
    PanelPicture = 5,
    PictureBaseValue = 30,
    CloseButton = 900
  };
  enum Key { CloseKey = 900 };

  // What the screen asks of the panel of one quest type.
  class QuestTypePanel {
   public:
    virtual ~QuestTypePanel() = default;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Init(const List<Ptr<messages::ActivityQuestMsgResponse>>& quests) = 0;
    virtual void DeleteItem(int32_t questId) = 0;
  };

  void HandleGotoMsg(const std::string& msg) override;
  void _OnFunction(int keyEvent) override;

  std::optional<int32_t> CurrentPanelId() const { return _currentPanelId; }
  // The loaded panel of a quest type, or null (none yet, or still loading).
  QuestTypePanel* PanelOf(int32_t id);

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;

 private:
  void Tick();
  void Arrived(int32_t id, const Ref<engine::SceneObject>& object);

  // A quest type's panel, null while its component loads.
  std::map<int32_t, Ref<core::VTRefBehaviour>> _panleDict;
  std::optional<int32_t> _currentPanelId;
  std::optional<int32_t> _residueTime;
  DisposablePtr timer;
};

// The first panel of the quest shop: its quests as rows.
class RechargeQuestListPanel : public core::VTRefBehaviour,
                               public RechargeQuestShopView::QuestTypePanel {
 public:
  static constexpr int32_t kComponentId = 6025301;
  enum Element { RowList = 1, RowTemplate = 2 };

  void Show() override;
  void Hide() override;
  void Init(const List<Ptr<messages::ActivityQuestMsgResponse>>& quests) override;
  void DeleteItem(int32_t questId) override;

  const std::vector<Ref<ui::OperationConcreteActivityItem>>& Items() const { return items; }

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  std::vector<Ref<ui::OperationConcreteActivityItem>> items;
};

// The second panel: the rewards of the last finished quest featured above the other quests.
class RechargeQuestFeaturedPanel : public RechargeQuestListPanel {
 public:
  static constexpr int32_t kComponentId = 6025302;
  enum Element { FeaturedCells = 3 };
  enum Key { HintKey = 100 };
  static constexpr int8_t kFeaturedState = 2;
  static constexpr int32_t kHintText = 6296;
  static constexpr float kCellScale = 0.8f;

  void Init(const List<Ptr<messages::ActivityQuestMsgResponse>>& quests) override;
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 private:
  RewardList featured;
};

}  // namespace vt::bag
