#pragma once

#include <cstdint>
#include <vector>

#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_thrift_behaviour.h"
#include "features/clan_fight/controller/clan_fight_ctrl.h"
#include "protocol/clan/clan_fight_map.h"
#include "protocol/clan/clan_fight_point.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::clan {

class ClanFightLeaderItem;

// The leaders of the war's points: one row a point with its leader or an empty seat for the
// cabinet to fill, and the player's own leader salary with its claim button. Every map message
// that carries leaders or the salary redraws it.
class ClanFightLeaderView : public ui::VTSceneViewer<messages::VTQ_ClanFightMapResponse>,
                            public clan_fight::IClanFightLeaderView {
 public:
  static constexpr int kSceneId = clan_fight::PointLeaderScene;
  enum Element {
    ListParent = 1,
    SalaryLabel = 2,
    SalaryButton = 3,
    ListArea = 4,
    RowTemplate = 100
  };
  enum Key { SalaryKey = 1 };
  static constexpr int8_t kLeadersReq = 31;
  static constexpr int8_t kSalaryReq = 32;
  static constexpr int kSalaryText = 6009;
  // The salary's states.
  static constexpr int8_t kSalaryNotYet = 0;
  static constexpr int8_t kSalaryClaimable = 1;
  static constexpr int8_t kSalaryClaimed = 2;
  // The salary button's plain look, and its bright one for a salary to claim or claimed.
  static constexpr int32_t kPlainButtonSprite = 1050010;
  static constexpr int32_t kBrightButtonSprite = 1050080;

  std::vector<Ref<ClanFightLeaderItem>> items;

  void SetRecord(const Ptr<messages::VTQ_ClanFightMapResponse>& message) override {
    SetVTThriftData(message);
  }
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnStart() override;
  void _OnInit() override;
};

// One point of the leaders list: its icon and name in the relation's colour, a mark for the
// player's own leadership, and the leader's name or the empty seat.
class ClanFightLeaderItem : public core::VTRefThriftBehaviour<messages::ClanFightPointLeader> {
 public:
  enum Element {
    PointIcon = 1,
    PointName = 2,
    LeaderMark = 3,
    LeaderButton = 10,
    EmptySeatButton = 20,
    OwnMarkValue = 100,
    OtherMarkValue = 101
  };
  enum Key { CardKey = 1, ChooseKey = 2, GotoKey = 3 };
  static constexpr int kRelationColours = 70005;
  static constexpr int kPointGoto = 9004;

  Ref<ClanFightLeaderView> Parent;

  void _OnFunction(int keyEvent) override;

 protected:
  void _OnInit() override;
};

}  // namespace vt::clan
