#pragma once

#include <cstdint>
#include <vector>

#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "protocol/activity/activity_quest.h"
#include "protocol/activity/quest.h"
#include "protocol/item/bag.h"
#include "state/package_mgr.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::ui {
class ItemCellView;
}

namespace vt::campaign::board {

// One task of a board's prop tasks: its text, its first reward and its claim button or done mark.
class BoardPropTaskItem : public core::VTRefBehaviour {
 public:
  enum Element { DescLabel = 1, RewardMount = 2, ClaimButton = 3, DoneMark = 4 };
  enum QuestState : int8_t { Unfinished = 1, Claimable = 2, Claimed = 4 };
  static constexpr int8_t kClaimRequest = 1;

  Ptr<messages::ActivityQuestMsgResponse> Resp;

  void Init(const Ptr<messages::ActivityQuestMsgResponse>& task);
  void RefreshState();
  void _OnFunction(int keyEvent) override;

 private:
  void ShowReward();
  Ref<ui::ItemCellView> _item;
  bool loading = false;
};

// A board's prop tasks: the tasks about the board's prop item, with how many of it the player
// holds. The board opens it and names the item.
class BoardPropTaskView : public ui::VTSceneViewer<messages::ActivityQuestResponse>,
                          public state::IPackageUpdateListener<messages::VTQ_BagResponse> {
 public:
  enum Element { CountLabel = 1, ItemSprite = 2, TaskGrid = 3, TaskTemplate = 4 };
  enum Answer : int8_t { TaskList = 0, TaskClaimed = 1 };

  int32_t ListenItemId() const { return listenItemId; }
  // Named after the start too, the count and the picture follow the new item at once.
  void SetListenItemId(int32_t id);
  int32_t ItemIcon() const { return itemIcon; }
  void SetItemIcon(int32_t id);
  const std::vector<Ref<BoardPropTaskItem>>& Tasks() const { return _tasks; }

  void UpdatePackageNum(int32_t itemNum, int32_t instanceId, int32_t itemId,
                        const Ptr<messages::VTQ_BagResponse>& item) override;
  void UpdatePackageNum(int32_t itemNum, int32_t itemId,
                        const Ptr<messages::VTQ_BagResponse>& item) override;

 protected:
  // The opener names the item in its load callback, which runs in the base start step.
  void _OnStart() override;
  void _OnInit() override;
  void _OnDestroy() override;

 private:
  void ShowItemIcon();
  void ListenToItem();

  int32_t listenItemId = 0;
  int32_t itemIcon = 0;
  int32_t registeredItem = 0;
  bool started = false;
  bool registered = false;
  std::vector<Ref<BoardPropTaskItem>> _tasks;
};

}  // namespace vt::campaign::board
