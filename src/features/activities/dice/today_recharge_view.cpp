/*
 * Shows what the player has paid today against a list of payment steps, and goes to the recharge
 * destination on its key. After a start delay, Init writes the paid amount, moves the bar itself
 * to find each marker's place, then runs it from empty to the last step reached. Steps are spaced
 * evenly, whatever their amounts.
 */
#include "features/activities/dice/today_recharge_view.h"

#include "app/config/const_dict.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "protocol/session/player_attribute.h"
#include "state/player_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/toolkit/controls/ui_progress_bar.h"

namespace vt::activities {
namespace {

using core::VTRefDataBaseExtension;
using ui::VTRefDataExtension;

std::string Text(int id) {
  return app::ConstDict::Instance()->Get(id);
}

}  // namespace

void TodayRechargeView::_OnStart() {
  VTSceneViewerNoneResponse::_OnStart();
  // The list is read when the delay ends, so one assigned in the meantime is still shown.
  StartCoroutineWaitForSeconds(kInitDelay, [this] { Init(payGoldProgresses); });
}

void TodayRechargeView::Init(const Progresses& list) {
  Ref<core::IVTRefData> table = RefData();
  if (!list || !table) return;
  const int32_t paid =
      state::PlayerMgr::Instance()->GetAttributeI32(messages::PlayerAttribute::today_pay_money);
  VTRefDataExtension::SetTextFormat(*table, PaidLabel, Text(kPaidText), paid, moneyUnit);
  // An empty list, or one whose last entry is null, gets only the paid text; beyond here n is at
  // least 1 and can be divided by.
  if (list.Empty() || !list[list.Count() - 1]) return;
  int reached = 0;
  const int n = list.Count();
  Ref<ui::UIProgressBar> bar =
      table->Exist(Progress) ? table->GetEngineElement<ui::UIProgressBar>(Progress) : nullptr;
  if (bar && table->Exist(MarkerTemplate)) {
    Ref<engine::SceneObject> sliderObject = table->GetEngineElementSceneObject(Progress);
    for (int c = 1; c <= n; ++c) {
      const Ptr<messages::PayGoldProgress>& step = list[c - 1];
      // The thumb marks the place of each step: it is moved there at once, even before the bar
      // has first drawn.
      bar->SetValue(static_cast<float>(c) / static_cast<float>(n));
      bar->ForceUpdate();
      Ref<engine::SceneObject> marker = VTRefDataBaseExtension::Instantiate(
          *table, &sliderObject->GetTransform(), MarkerTemplate);
      if (!marker) continue;
      marker->SetActive(true);
      if (bar->thumb) marker->GetTransform().SetLocalPosition(bar->thumb->LocalPosition());
      // A null step keeps its marker but gets no texts and cannot count as reached.
      if (!step) continue;
      if (Ref<core::IVTRefData> cell = marker->GetComponent<core::IVTRefData>()) {
        VTRefDataExtension::SetTextFormat(*cell, BonusLabel, Text(kBonusText), step->GiveAwayNum());
        VTRefDataExtension::SetTextFormat(*cell, ThresholdLabel, "{0}{1}", step->NeedPay(),
                                          moneyUnit);
      }
      // The last match wins, so amounts must ascend: with steps of 10, 50, 100 and 200 and 60
      // paid, reached ends at 2 and the bar runs to 2 / 4 = 0.5.
      if (step->NeedPay() <= paid) reached = c;
    }
  }
  // Placing markers leaves the bar full, at n / n, so it is reset before the run.
  VTRefDataExtension::SetSliderValue(*table, Progress, 0);
  if (bar) bar->ForceUpdate();
  VTRefDataExtension::SetSliderValue(*table, Progress, static_cast<float>(reached) / n, true,
                                     kRunSeconds);
}

void TodayRechargeView::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case RechargeKey:
      if (Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>()) {
        screens->Goto(Text(kRechargeGotoText), nullptr);
      }
      return;
    default: return;
  }
}

void TodayRechargeView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<TodayRechargeView>(ui::DescribeScreen<TodayRechargeView>);
}

}  // namespace vt::activities
