#include "feature_samples.h"

#include "core/components/response_parser.h"
#include "features/pve/idle/idle_embattle_view.h"
#include "features/pve/idle/idle_hunting_ctrl.h"
#include "features/pve/idle/idle_plan_view.h"
#include "protocol/combat/hunting.h"
#include "protocol/message_ids.h"
#include "protocol/runtime/record_json.h"

// Idle hunting in the dungeon of Luoyang: the player's three teams (the first ready with five
// generals, the second empty, the third locked by its level), and a tiger hunted at an ally's
// building.
namespace vt::screenshot {
namespace {

constexpr const char* kTeams = R"({"RespType":0,"Dungeon_id":1,"HuntingList":[
  {"Hunting_id":1,"List_index":1,"List_name":"First team","State":1,"Fighting_long":24500,
   "General_site":{"1":190001,"2":190002,"3":190003,"4":190004,"5":190005}},
  {"Hunting_id":2,"List_index":2,"List_name":"Second team","State":0,"Fighting_long":0},
  {"Hunting_id":3,"List_index":3,"List_name":"Third team","Required_desc":"Opens at Lv.45"}]})";

constexpr const char* kBuilding = R"({"Dungeon_id":1,"Build_id":2,"User_id":2002,
  "UserName":"Cao Ren","State":2,
  "Monster":{"Monster_id":20,"Name":"Mountain tiger","Level":30,"Hp":80000,"MaxHp":120000,
             "Need_food":10,"IsCanHelp":true},
  "PlayerList":[{"User_id":2002,"UserName":"Cao Ren","Icon":190003,"Fighting_long":31000}]})";

Ptr<messages::HuntingBuild> Building() {
  auto build = MakePtr<messages::HuntingBuild>();
  protocol::RecordJson::Read(kBuilding, *build);
  return build;
}

Ptr<protocol::TBase> ScreenRecord(int sceneId) {
  if (sceneId == pve::IdlePlanView::kSceneId) return Building();
  return nullptr;
}

std::function<void()> Opening(int sceneId) {
  if (sceneId != pve::IdleEmbattleView::kSceneId) return nullptr;
  return [] {
    auto ctrl = pve::IdleHuntingCtrl::Instance();
    auto teams = MakePtr<messages::VTQ_HuntingResponse>();
    protocol::RecordJson::Read(kTeams, *teams);
    core::ResponseWrapper reply;
    reply.responseType = static_cast<int16_t>(messages::ResponseId::Hunting);
    reply.response = teams;
    ctrl->OnParseResponse(reply);
    // Joining an ally's hunt without a team there opens the formation on an empty slot.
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
