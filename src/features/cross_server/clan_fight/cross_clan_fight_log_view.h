#pragma once

#include <cstdint>
#include <string>

#include "base/callback.h"
#include "core/components/vt_ref_behaviour.h"
#include "core/components/vt_ref_thrift_behaviour.h"
#include "features/clan_fight/map/clan_fight_map_item.h"
#include "features/cross_server/clan_fight/cross_clan_fight_rank_view.h"
#include "protocol/cross_server/cross_clan_fight.h"

namespace vt::cross_server {

// A level of the fight log's menu: its label; a tap chooses it.
class CrossClanFightLogMenuItem final : public CrossClanFightRankMenuItem {};

// One fighter of a logged fight: his name, power, portrait, what health he kept and whether he
// won; a tap opens his information.
class CrossClanFightLogRoleItem final : public core::VTRefBehaviour {
 public:
  enum Element {
    NameLabel = 1,
    PowerLabel = 2,
    HealthSlider = 4,
    WinMark = 5,
    LossMark = 6,
    Portrait = 7
  };
  int32_t UserId = 0;
  void SetData(int32_t userId, const std::string& userName, int64_t fightOp, int32_t icon,
               int32_t hp, int32_t maxHp, bool isWin);
  void _OnFunction(int keyEvent) override;
};

// One fight of the log: both fighters, the point and how long ago; a tap asks for its replay.
class CrossClanFightLogItem final : public core::VTRefThriftBehaviour<messages::FightLog> {
 public:
  enum Element { AttackerRole = 1, TargetRole = 2, AgoLabel = 3, PointLabel = 4 };
  static constexpr int8_t kAttackerWon = 1;
  static constexpr int8_t kTargetWon = 0;
  void _OnFunction(int keyEvent) override;
  // How long ago a fight was, in milliseconds: its time is in whole seconds on the fight's clock,
  // which counts milliseconds. Never below 0; the device's clock stands in while the fight's
  // clock is not known.
  static int64_t AgeMilliseconds(int64_t fightClock, int32_t fightTime);

 protected:
  void _OnInit() override;
};

// The fights of the cross-server clan fight by league (scene 68207); every choice of a league
// asks again, the shown one too.
class CrossClanFightLogView final
    : public CrossClanFightLevelListView<CrossClanFightLogItem, CrossClanFightLogMenuItem,
                                         messages::FightLog> {
 public:
  static constexpr int kSceneId = 68207;
  CrossClanFightLogView()
      : CrossClanFightLevelListView(app::GameEventConst::CrossClanFight_Log_MENU,
                                    app::GameEventConst::CrossClanFight_Log_LIST) {}
  Ptr<app::OutEventParam> OnUpdateList(const Ptr<app::InputEventParam>& param) override;
  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void Ask(int32_t level) override;
  bool AsksAgainForTheShownLevel() const override { return true; }
};

using LogMenuData = CrossClanFightLogView::MenuData;

// A tag that hides itself once the seconds its template gives have run out; 0 keeps it.
class CrossClanFightHelpTag final
    : public clan_fight::ClanFightCountdownTag<messages::PointResponse> {
 public:
  // The once-a-second step.
  void OnUpdate() { Tick(); }
  static void Describe(engine::ComponentRegistry& registry);
};

}  // namespace vt::cross_server
