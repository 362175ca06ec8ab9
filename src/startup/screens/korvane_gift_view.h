#pragma once

#include <vector>

#include "core/components/vt_ref_behaviour.h"
#include "protocol/item/resource.h"
#include "protocol/session/channel_hall.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {
class ResourcePrefabControl;
}

namespace vt::startup {

// A node panel of the channel gift hall.
class NodeSubPanel {
 public:
  virtual ~NodeSubPanel() = default;
  virtual void Init(const Ptr<messages::VTQ_LumoHall>& hall) = 0;
};

// A node's rewards and its claim button; a node not yet earned sends the player to the channel's
// task page instead.
class KorvaneGiftNodePanel : public core::VTRefBehaviour, public NodeSubPanel {
 public:
  enum Element {
    RewardList = 1,
    UnclaimedArea = 2,
    ClaimedMark = 3,
    ClaimableMark = 5,
    TaskAddress = 100
  };
  enum Key { TaskKey = 100, ClaimKey = 101 };
  enum HallState : int8_t { NotEarned = 0, Claimable = 1, Claimed = 2 };
  static constexpr int8_t kClaim = 2;

  Ptr<messages::VTQ_LumoHall> currentData;
  // The shared reward cells under the reward list, loaded with the first node shown.
  Ref<ui::ResourcePrefabControl> items;

  void Init(const Ptr<messages::VTQ_LumoHall>& hall) override;
  void _OnFunction(int code) override;

 protected:
  void _OnStart() override;

 private:
  void ShowRewards();
  bool loadingCells_ = false;
};
// The second node shows nothing of the hall.
class KorvaneGiftHowToEarnPanel final : public core::VTRefBehaviour, public NodeSubPanel {
 public:
  void Init(const Ptr<messages::VTQ_LumoHall>&) override {}
};

// The gift hall of the channel's game hall: tabs of reward nodes that the player claims after
// doing something on the channel's side.
class KorvaneGiftView final : public ui::VTSceneViewer<messages::VTQ_LumoHallResponse> {
 public:
  static constexpr int kSceneId = 50020;
  enum Element { FirstNode = 10, LastNode = 12 };
  static constexpr int kFirstButtonId = 6702101;
  static constexpr float kOpenTabSeconds = 0.2f;
  static constexpr int8_t kAskNode = 1;
  enum RespType : int8_t { Overview = 0, NodeContent = 1 };

  static inline int s_selectNode = 0;
  int current = 0;

  void HideNode();
  void _OnFunction(int keyEvent) override;
  // The button id a tab key asks for.
  static int ButtonOf(int key) { return key % 10 + kFirstButtonId; }

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnStart() override;
  void _OnInit() override;
};

}  // namespace vt::startup
