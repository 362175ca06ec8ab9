#pragma once

#include <cstdint>

#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_thrift_behaviour.h"
#include "features/clan_fight/controller/clan_fight_ctrl.h"
#include "protocol/clan/clan_fight_event.h"
#include "protocol/clan/clan_fight_point.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::ui {
class ItemCellView;
class ResourcePrefabControl;
}  // namespace vt::ui

namespace vt::clan_fight {

// The first-fight reward of a point (scene 68082): its rewards, the time left to claim them,
// the first three fighters with their kills, the last one apart, the clan that earned it and the
// claim button, in the state the server gives.
class ClanFightFFAwardView : public ui::VTSceneViewer<messages::ClanFightFirstFightAward>,
                             public IClanFightFFAwardView {
 public:
  static constexpr int kSceneId = 68082;
  enum Element {
    RewardMount = 1,
    ClaimButton = 2,
    NoFightPanel = 3,
    ClanLabel = 4,
    FightPanel = 5,
    CountdownLabel = 6,
    FirstFighter = 100,
    FirstKills = 200,
    LastFighter = 300,
    CloseButton = 900,
  };
  enum Key { ClaimKey = 1, CloseKey = 900 };
  enum ClaimState : int32_t { NotYet = 0, Claimable = 1, Claimed = 2 };
  static constexpr int kShownFighters = 3;

  int32_t cdTime = 0;

  void SetPointId(int32_t pointId) override;
  void SetRecord(const Ptr<messages::ClanFightFirstFightAward>& award) override {
    SetVTThriftData(award);
  }
  void UpdateAwards();
  void UpdateCDTime();
  void UpdateButtonState();
  void OnUpdate();
  void AwardClick(Ref<ui::ItemCellView> cell);
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnStart() override;
  void _OnInit() override;
  void _OnDestroy() override;

 private:
  int32_t _pointId = 0;
  Ref<ui::ResourcePrefabControl> rControl;
  bool loading_ = false;
};

// The reward marker on a point: the random reward's icon, or the first-fight reward's, which
// pulses while it may be claimed.
class ClanFightFFAwardIcon : public core::VTRefThriftBehaviour<messages::ClanFightPointResponse> {
 public:
  enum Element { IconSprite = 1, ClaimableGroup = 100 };

 protected:
  void _OnInit() override;
};

}  // namespace vt::clan_fight
