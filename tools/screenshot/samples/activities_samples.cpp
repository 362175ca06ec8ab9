#include "feature_samples.h"
#include "features/activities/dice/today_recharge_view.h"
#include "features/activities/games/duihuan_view.h"
#include "features/activities/hub/operational_activity_panel_five.h"
#include "protocol/activity/zodiac.h"
#include "protocol/item/vip_recharge.h"
#include "protocol/runtime/record_json.h"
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

// The zodiac panel, shown on its own, with the state its request is answered with.
constexpr const char* kZodiacState =
    R"({"RespType":0,"Name":"The Zodiac Hunt","ZodiacAwardList":[{"Required_num":10,"State":2,"AwardBoxIcon":6701711,"ListAward":[{"Type":1,"Resource":"Coins","Num":500,"Icon":2001,"Trait":1}]},{"Required_num":20,"State":1,"AwardBoxIcon":6701712,"ListAward":[{"Type":4,"Resource":"Jade Seal","Num":1,"Icon":1005,"Trait":3}]},{"Required_num":50,"State":0,"AwardBoxIcon":6701713,"ListAward":[{"Type":4,"Resource":"Feather Fan","Num":1,"Icon":1009,"Trait":5}]}],"ProgressNum":25,"SpecialGoodsList":[{"Id":1,"Resource":{"Type":4,"Resource":"Rat Token","Num":3,"Icon":1011,"Trait":3,"Extra_num":10}},{"Id":2,"Resource":{"Type":4,"Resource":"Ox Token","Num":1,"Icon":1013,"Trait":3,"Extra_num":10},"Countdown":5400},{"Id":3,"Resource":{"Type":4,"Resource":"Tiger Token","Num":0,"Icon":1015,"Trait":3,"Extra_num":10},"Countdown":0}],"AwardIcon":6701720,"AwardList":[{"Type":4,"Resource":"Jade of the Twelve","Num":1,"Icon":1007,"Trait":5}],"AwardName":"Jade of the Twelve","ButtonName":"Claim","HaveNum":25})";

void Part(const Ref<engine::SceneObject>& part) {
  if (auto zodiac = part->GetComponent<activities::OperationalActivityPanelFive>()) {
    auto state = MakePtr<messages::VTQ_ZodiacResponse>();
    protocol::RecordJson::Read(kZodiacState, *state);
    zodiac->SetVTThriftData(state);
  }
}

}  // namespace

FeatureSamples ActivitiesSamples() {
  FeatureSamples samples;
  samples.opening = Opening;
  samples.part = Part;
  return samples;
}

}  // namespace vt::screenshot
