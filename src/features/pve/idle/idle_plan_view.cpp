/*
 * Prices a hunt in food and starts it. _OnInit derives the hour limit from the player's food, and
 * each later change of the hours goes through SetTime, which clamps them and redraws both labels.
 * Confirm then hands the hours to the callback or sends the teams itself.
 */
#include "features/pve/idle/idle_plan_view.h"

#include <algorithm>
#include <string>

#include "app/config/const_dict.h"
#include "base/format.h"
#include "base/numbers.h"
#include "engine/describe/component_registry.h"
#include "features/pve/idle/idle_embattle_view.h"
#include "features/pve/idle/idle_hunting_ctrl.h"
#include "resources/dialogs/dialog_mgr.h"
#include "state/player_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/screens/framework_services.h"

namespace vt::pve {
namespace {

using ui::VTRefDataExtension;

constexpr int32_t kDefaultHours = 22505;
constexpr int32_t kHoursText = 22506;
constexpr int32_t kNoHoursText = 22513;

}  // namespace

int32_t IdlePlanView::NeedFood() const {
  const Ptr<messages::HuntingBuild>& build = VTThriftData();
  if (!build || !build->Monster()) return 0;
  return build->Monster()->Need_food();
}

// The multiplication runs in 64 bits. With a need of 5, two teams and 3 hours it gives 3 * 5 * 2 *
// 12 = 360; a TeamSum below 1 counts as one team.
int64_t IdlePlanView::Cost(int32_t hours) const {
  return static_cast<int64_t>(hours) * NeedFood() * std::max(TeamSum, 1) * kFoodPeriodsPerHour;
}

void IdlePlanView::_OnInit() {
  VTSceneViewer::_OnInit();
  const int64_t food = state::PlayerMgr::Instance()->GetAttributeI32(state::PlayerAttribute::food);
  // The limit counts every team the plan feeds, so that the cost shown never passes the food.
  const int64_t perHour = Cost(1);
  // A price of 0, as without a building or monster, gives a limit of 0 instead of a division by
  // zero. SetTime clamps to this limit, so it has to come first.
  maxTime = perHour > 0 ? static_cast<int32_t>(std::max<int64_t>(Divide(food, perHour), 0)) : 0;
  SetTime(app::ConstDict::Instance()->GetI32(kDefaultHours, 0));
}

void IdlePlanView::SetTime(int32_t hours) {
  // At 4 hours the big step down asks for -6 and lands on 0; with a limit of 0 the time stays 0
  // and Confirm only shows its message.
  time = std::clamp(hours, 0, std::max(maxTime, 0));
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  VTRefDataExtension::SetText(*table, HoursLabel,
                              Format(app::ConstDict::Instance()->Get(kHoursText), time));
  VTRefDataExtension::SetText(*table, CostLabel, std::to_string(Cost(time)));
}

void IdlePlanView::_OnFunction(int keyEvent) {
  VTSceneViewer::_OnFunction(keyEvent);
  switch (keyEvent) {
    case ConfirmKey: return Confirm();
    case CloseKey: return OnBack();
    case LessKey: return SetTime(time - 1);
    case MuchLessKey: return SetTime(time - kBigStep);
    case MoreKey: return SetTime(time + 1);
    case MuchMoreKey: return SetTime(time + kBigStep);
    default: break;
  }
}

void IdlePlanView::Confirm() {
  if (time < 1) {
    resources::DialogMgr::Instance()->OpenMessage(kNoHoursText, true);
    return;
  }
  // With a callback set, nothing is sent from here; the opener decides what the hours are for.
  if (onPlan) {
    onPlan(time);
    return OnBack();
  }
  const Ptr<messages::HuntingBuild>& build = VTThriftData();
  if (!build) return;
  IdleHuntingCtrl::Send(SendTeamOp, build->Dungeon_id(), ListIndex, build->Build_id(), time,
                        build->User_id(), HuntingId);
  if (Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>())
    screens->Remove(IdleEmbattleView::kSceneId, false, true);
  OnBack();
}

void IdlePlanView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<IdlePlanView>(ui::DescribeScreen<IdlePlanView>);
}

}  // namespace vt::pve
