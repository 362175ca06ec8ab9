/*
 * Shows logged fights league by league: a chosen level sends a request, and the answer fills the
 * list with one item per fight. An item hands its two fighters to role items and works out how
 * long ago the fight took place. Requests go out through SendLuoyang, whose first argument selects
 * the kind; the log's answer comes back later through OnUpdateList, where it must match the level
 * still selected.
 */
#include "features/cross_server/clan_fight/cross_clan_fight_log_view.h"

#include <algorithm>
#include <string>

#include "app/config/const_dict.h"
#include "app/utils/utils.h"
#include "base/format.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "features/cross_server/clan_fight/cross_clan_fight_ctrl.h"
#include "features/cross_server/clan_fight/cross_clan_fight_requests.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/view_utils.h"

namespace vt::cross_server {
namespace {

using core::VTRefDataBaseExtension;
using ui::VTRefDataExtension;

constexpr int8_t kFightLogReq = 15;
constexpr int8_t kReplayReq = 12;
constexpr int32_t kAgoText = 7020;
constexpr int32_t kPowerText = 27005;
constexpr int64_t kPowerThreshold = 9999999;
constexpr int64_t kMillisecondsPerSecond = 1000;

}  // namespace

// ---- Fighters ----

void CrossClanFightLogRoleItem::SetData(int32_t userId, const std::string& userName,
                                        int64_t fightOp, int32_t icon, int32_t hp, int32_t maxHp,
                                        bool isWin) {
  // Kept before the table is checked, so a tap knows the fighter even when there is nothing to
  // draw on.
  UserId = userId;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // Names as the players typed them.
  VTRefDataExtension::SetText(*table, NameLabel, userName);
  // Units above the threshold, plain digits below it.
  VTRefDataExtension::SetText(*table, PowerLabel,
                              Format(app::ConstDict::Instance()->Get(kPowerText),
                                     app::Utils::GetValString(fightOp, kPowerThreshold)));
  VTRefDataExtension::SetGeneralSpriteIcon(*table, Portrait, icon);
  // A fighter without a maximum shows an empty bar.
  const float health = maxHp > 0 ? static_cast<float>(hp) / static_cast<float>(maxHp) : 0.0f;
  // Both values were widened to float first: 30 of 120 gives 0.25, where whole-number division
  // would give 0.
  VTRefDataExtension::SetSliderValue(*table, HealthSlider, health);
  VTRefDataBaseExtension::SetVisible(*table, WinMark, isWin);
  VTRefDataBaseExtension::SetVisible(*table, LossMark, !isWin);
}

void CrossClanFightLogRoleItem::_OnFunction(int) {
  ui::ViewUtils::OpenPlayerInfoView(UserId);
}

// ---- Fights ----

void CrossClanFightLogItem::_OnInit() {
  const Ptr<messages::FightLog>& log = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!log || !table) return;
  // Either role may be absent from the template, so the two are filled independently; both
  // verdicts come from the same state, 1 for the attacker and 0 for the target.
  if (table->Exist(AttackerRole)) {
    if (auto attacker = table->GetEngineElement<CrossClanFightLogRoleItem>(AttackerRole)) {
      attacker->SetData(log->Attanker_user_id(), log->AttankerName().Str(),
                        log->AttankerFinghting(), log->Attanker_user_icon(), log->Attanker_hp(),
                        log->Attanker_maxHp(), log->Fight_state() == kAttackerWon);
    }
  }
  if (table->Exist(TargetRole)) {
    if (auto target = table->GetEngineElement<CrossClanFightLogRoleItem>(TargetRole)) {
      target->SetData(log->Target_user_id(), log->TargetName().Str(), log->TargetFinghting(),
                      log->Target_user_icon(), log->Target_hp(), log->Target_maxHp(),
                      log->Fight_state() == kTargetWon);
    }
  }
  VTRefDataExtension::SetText(*table, PointLabel, log->PointName().Str());
  const int64_t age =
      AgeMilliseconds(CrossClanFightCtrl::Instance()->ServerTime(), log->FightTime());
  VTRefDataExtension::SetText(
      *table, AgoLabel,
      Format(app::ConstDict::Instance()->Get(kAgoText), app::Utils::GetTimeDDHHMMSS(age)));
}

int64_t CrossClanFightLogItem::AgeMilliseconds(int64_t fightClock, int32_t fightTime) {
  // Widened before the multiplication, since a time above 2,147,483 seconds would overflow 32 bits
  // once turned into milliseconds.
  const int64_t at = static_cast<int64_t>(fightTime) * kMillisecondsPerSecond;
  // With a clock of 1,000,000 and a fight time of 940 the age is 1,000,000 - 940,000 = 60,000
  // milliseconds; a clock of 0 falls back on GetTimeSpan.
  const int64_t age = fightClock > 0 ? fightClock - at : app::Utils::GetTimeSpan(at);
  // A fight stamped slightly ahead of the clock counts as just fought.
  return std::max<int64_t>(age, 0);
}

void CrossClanFightLogItem::_OnFunction(int) {
  if (const Ptr<messages::FightLog>& log = VTThriftData()) {
    SendLuoyang(kReplayReq, 0, 0, nullptr, nullptr, 0, log->Fight_id());
  }
}

// ---- The log ----

void CrossClanFightLogView::Ask(int32_t level) {
  // The level is the eighth argument; the seventh, which carries the fight's id in a replay
  // request, stays 0.
  SendLuoyang(kFightLogReq, 0, 0, nullptr, nullptr, 0, 0, level);
}

Ptr<app::OutEventParam> CrossClanFightLogView::OnUpdateList(
    const Ptr<app::InputEventParam>& param) {
  auto log = param ? param->GetParam<Ptr<messages::LuoyangFightLog>>(0) : nullptr;
  // A late answer is dropped: if level 1 was asked for and level 2 chosen before it arrived, its
  // fights would otherwise appear under the wrong league.
  if (!log || log->LogType() != selectionLevel) return nullptr;
  UpdateList(log->FightLogList());
  return nullptr;
}

void CrossClanFightLogView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<CrossClanFightLogMenuItem>();
  registry.Register<CrossClanFightLogRoleItem>();
  registry.Register<CrossClanFightLogItem>();
  registry.Register<CrossClanFightLogView>(ui::DescribeScreen<CrossClanFightLogView>);
  CrossClanFightHelpTag::Describe(registry);
}

// ---- The help tag ----

void CrossClanFightHelpTag::Describe(engine::ComponentRegistry& registry) {
  registry.Register<CrossClanFightHelpTag>(
      [](engine::ComponentDescriber<CrossClanFightHelpTag>& d) {
        // Exposed by name so that a template can set how long the tag stays.
        d.Field("cdTime", &CrossClanFightHelpTag::cdTime);
      });
}

}  // namespace vt::cross_server
