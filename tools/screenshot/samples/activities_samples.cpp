#include "feature_samples.h"
#include "features/activities/dice/today_recharge_view.h"
#include "features/activities/games/duihuan_view.h"
#include "protocol/item/vip_recharge.h"
#include "resources/screens/scene_mgr.h"

// The timed activities and mini-games, as a player finds them on opening.
namespace vt::screenshot {
namespace {

using activities::TodayRechargeView;

// Today's recharge as the dice march opens it: a ladder of three steps, the amount paid from the
// lord's attributes.
std::function<void()> Opening(int sceneId) {
  if (sceneId == TodayRechargeView::kSceneId) {
    return [] {
      resources::SceneMgr::Instance()->LoadAsync(
          TodayRechargeView::kSceneId,
          resources::ScreenLoaded::FromFunction({}, [](const Ref<resources::IVTSceneViewer>& v) {
            auto view = RefCast<TodayRechargeView>(v);
            if (!view) return;
            auto steps = List<Ptr<messages::PayGoldProgress>>::Make();
            for (auto [need, bonus] : {std::pair{100, 10}, {300, 40}, {600, 100}}) {
              auto step = MakePtr<messages::PayGoldProgress>();
              step->SetNeedPay(need);
              step->SetGiveAwayNum(bonus);
              steps.Add(step);
            }
            view->SetPayGoldProgresses(steps);
            view->SetMoneyUnit(" gold");
          }));
    };
  }
  if (sceneId == activities::DuihuanView::kSceneId) {
    return [] {
      resources::SceneMgr::Instance()->Goto(
          R"({"Items":[{"Sid":6907910,"Request":"{\"RequestType\":254,\"Request\":\"{\\\"reqType\\\":0}\"}"}]})");
    };
  }
  return nullptr;
}

}  // namespace

FeatureSamples ActivitiesSamples() {
  FeatureSamples samples;
  samples.opening = Opening;
  return samples;
}

}  // namespace vt::screenshot
