#pragma once

#include <cstdint>

#include "base/ptr.h"
#include "base/ref.h"
#include "protocol/clan/clan_fight_point.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::ui {
class ResourcePrefabControl;
}

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::clan {

// The prefect of one clan-fight point: the leader who holds it (its defender, else its attacker)
// with his portrait and name, or the empty seat, over the point's rewards. Its opener holds the
// point record and hands it over with `Init`.
class ClanPrefectView : public ui::VTSceneViewerNoneResponse {
 public:
  // No map button opens the prefect: the scene id is the client's own.
  static constexpr int kSceneId = 6808402;
  enum Element {
    SmallPortrait = 1,
    EmptySeatMark = 2,
    SeatTexture = 3,
    LeaderName = 4,
    LargePortrait = 6,
    RewardMount = 5,
    RewardsCaption = 7
  };
  enum Key { PlayerCardKey = 1, CloseKey = 900 };
  static constexpr float kRewardScale = 0.7f;

  void Init(const Ptr<messages::ClanFightPointResponse>& point);
  int ShowIconImageNode(int32_t iconId);
  const Ptr<messages::ClanFightPointLeader>& Leader() const { return _leader; }
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 private:
  Ref<ui::ResourcePrefabControl> _rpc;
  bool _loading = false;
  Ptr<messages::ClanFightPointLeader> _leader;
};

}  // namespace vt::clan
