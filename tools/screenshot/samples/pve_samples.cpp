#include "feature_samples.h"

#include "features/pve/idle/idle_award_view.h"
#include "features/pve/idle/idle_embattle_view.h"
#include "features/pve/idle/idle_hunting_ctrl.h"
#include "features/pve/idle/idle_main_view.h"
#include "features/pve/idle/idle_plan_view.h"
#include "protocol/combat/hunting.h"
#include "protocol/runtime/record_json.h"
#include "ui/framework/screens/framework_services.h"

// Idle hunting in the allied cities: a tiger hunted at an ally's building, where the player's
// first team hunts beside the owner's; the player's teams come from the scenario.
// The building's drop list comes from its scenario.
namespace vt::screenshot {
namespace {

constexpr const char* kBuilding = R"({"Dungeon_id":1,"Build_id":2,"User_id":2002,
  "UserName":"Cao Ren","State":2,
  "Monster":{"Monster_id":20,"Name":"Mountain tiger","Level":30,"Hp":80000,"MaxHp":120000,
             "Need_food":10,"IsCanHelp":true,"Time":5400,"Need_fighting_capacity":20000,
             "Next_desc":"Its roar shakes the valley.","HurtHp_long":1200,
             "KillResourceList":[{"Type":1,"Resource":"Coins","Num":5000,"Icon":2001,"Trait":1}]},
  "PlayerList":[
    {"User_id":2002,"UserName":"Cao Ren","Icon":190003,"Fighting_long":31000,"Time":3600,
     "HuntingList":[{"Hunting_id":7,"List_index":1,"List_name":"Tiger guard","State":1,
                     "Fighting_long":31000,"General_site":{"1":190003}}],
     "HuntingPositionList":[{"List_index":1,"State":1},{"List_index":2,"State":0,"Required_level":40}]},
    {"User_id":1001,"UserName":"You","Icon":190001,"Fighting_long":24500,
     "HuntingList":[{"Hunting_id":1,"List_index":1,"List_name":"First team","State":1,
                     "Fighting_long":24500,"General_site":{"1":190001,"2":190002,"3":190003,"4":190004,"5":190005}}],
     "HuntingPositionList":[{"List_index":1,"State":1},{"List_index":2,"State":1},{"List_index":3,"State":0,"Required_level":45}]}]})";

Ptr<messages::HuntingBuild> Building() {
  auto build = MakePtr<messages::HuntingBuild>();
  protocol::RecordJson::Read(kBuilding, *build);
  return build;
}

Ptr<protocol::TBase> ScreenRecord(int sceneId) {
  if (sceneId == pve::IdlePlanView::kSceneId || sceneId == pve::IdleMainView::kSceneId)
    return Building();
  return nullptr;
}

std::function<void()> Opening(int sceneId) {
  if (sceneId == pve::IdleAwardView::kSceneId) {
    return [] {
      // The building's Drops key, in a dungeon the controller is listening in: the list asks
      // for the drops once it is open.
      pve::IdleHuntingCtrl::Instance()->OnEnterDungeon(3);
      Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
      if (!screens) return;
      screens->LoadAsync(pve::IdleAwardScene,
                         Unbound<void(Ref<ui::IVTSceneViewer>)>([](Ref<ui::IVTSceneViewer> open) {
                           if (open) pve::IdleHuntingCtrl::Send(pve::DropListOp, 3, 0, 2, 0, 2002);
                         }));
    };
  }
  if (sceneId != pve::IdleEmbattleView::kSceneId) return nullptr;
  return [] {
    // Entering the allied cities asks for the teams, which the scenario answers; joining an
    // ally's hunt without a team there opens the formation on an empty slot.
    auto ctrl = pve::IdleHuntingCtrl::Instance();
    ctrl->OnEnterDungeon(3);
    ctrl->OnHelp(Building());
  };
}

}  // namespace

FeatureSamples PveSamples() {
  FeatureSamples samples;
  samples.opening = Opening;
  samples.screenRecord = ScreenRecord;
  return samples;
}

}  // namespace vt::screenshot
