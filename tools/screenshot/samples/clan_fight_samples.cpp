#include "feature_samples.h"

#include "engine/describe/value.h"
#include "features/clan_fight/controller/clan_fight_ctrl.h"
#include "features/clan_fight/troops/clan_fight_garrison.h"
#include "features/clan_fight/troops/clan_fight_troops_list_panel.h"
#include "protocol/clan/clan_fight_point.h"
#include "resources/screens/scene_mgr.h"
#include "ui/framework/components/generals/vt_general_icon_item.h"

// The clan war's screens that a point opens, as a player finds them from the map.
namespace vt::screenshot {
namespace {

constexpr int kPointScreen = 68103;
constexpr int kFirstFightAward = 68082;
constexpr int kBattle = 68071;
constexpr int kBattleResult = 68080;
constexpr int kOwnTroops = 68072;
constexpr int kClanTroops = 68073;
constexpr int kFormations = 68074;
constexpr int32_t kFirstTroop = 31;
constexpr int32_t kWancheng = 9;
constexpr int32_t kLuoyang = 4;
// The player's country, Shu, as his card and the country hall give it.
constexpr int32_t kShu = 2;

// Luoyang as the map gives it: the clan's own point, with its garrison and hired troops.
void EnterLuoyang() {
  auto point = MakePtr<messages::ClanFightPointResponse>();
  point->SetPoint_id(kLuoyang);
  point->SetPointName("Luoyang");
  point->SetClan_id(kShu);
  point->SetPointType(2);
  point->SetGarrison_players(3);
  point->SetGarrison_troops(5);
  point->SetMercenary_num(1);
  point->SetMercenary_max(5);
  clan_fight::ClanFightCtrl::Instance()->UpdatePointResponse(point);
  clan_fight::ClanFightGarrisonCtrl::Instance()->OnEnterClanMap();
}

// Luoyang as the map gave it, then the point's garrison button.
std::function<void()> Opening(int sceneId) {
  // Wancheng's reward, claimable: the war is entered, so that its answer reaches the window.
  if (sceneId == kFirstFightAward) {
    return [] {
      clan_fight::ClanFightCtrl::Instance()->OnEnter();
      clan_fight::ClanFightCtrl::Instance()->OnFirstFightAward(kWancheng);
    };
  }
  // Luoyang's battle as its menu's enter button opens it, the war entered.
  if (sceneId == kBattle) {
    return [] {
      clan_fight::ClanFightCtrl::Instance()->OnEnter();
      clan_fight::ClanFightCtrl::Instance()->OnEnterPoint(kLuoyang, 0);
    };
  }
  // The player's troops as a battle's send button opens them for Luoyang.
  if (sceneId == kOwnTroops) {
    return [] {
      clan_fight::ClanFightCtrl::Instance()->OnEnter();
      clan_fight::ClanFightCtrl::Instance()->OnOpenSelfTeamList(kLuoyang, nullptr);
    };
  }
  // The clan's army, as the war opens it for the troops of the clan's members.
  if (sceneId == kClanTroops) {
    return [] {
      clan_fight::ClanFightCtrl::Instance()->OnEnter();
      clan_fight::ClanFightCtrl::Instance()->OnOpenClanInArmyList();
    };
  }
  // The first troop's formation as its formation key opens it.
  if (sceneId == kFormations) {
    return [] {
      clan_fight::ClanFightCtrl::Instance()->OnEnter();
      clan_fight::ClanFightCtrl::Instance()->OnEditSelfTeamList(kFirstTroop);
    };
  }
  if (sceneId != kPointScreen) return nullptr;
  return [] {
    EnterLuoyang();
    resources::SceneMgr::Instance()->Goto(R"({"Items":[{"Sid":68103,"Msg":"4"}]})", nullptr);
  };
}

// Luoyang taken: the decision as the battle opens it once the point is decided.
Ptr<protocol::TBase> ScreenRecord(int sceneId) {
  if (sceneId != kBattleResult) return nullptr;
  auto point = MakePtr<messages::ClanFightPointResponse>();
  point->SetPoint_id(kLuoyang);
  point->SetPointName("Luoyang");
  point->SetClan_id(kShu);
  point->SetDefend_troops(4);
  point->SetAttack_troops(2);
  point->SetNpc_num(6);
  return point;
}

// A general's card on its own (the formation editor's card among them) lies on the stage's dark
// ground, as an item tip's card does: its name takes the colours drawn for ink.
void Part(const Ref<engine::SceneObject>& part) {
  if (!part) return;
  if (auto card = part->GetComponent<ui::VTGeneralIconItem>()) card->SetOnInk(true);
  // A tab page of Luoyang's own screen on its own: the point handed over as the screen hands it
  // to the page it shows.
  const engine::Value luoyang(kLuoyang);
  auto players = part->GetComponentInChildren<clan_fight::ClanFightGarrisonPlayerView>();
  auto garrison = part->GetComponentInChildren<clan_fight::ClanFightGarrisonTroopsView>();
  auto offers = part->GetComponentInChildren<clan_fight::ClanFightReinforcementListPanel>();
  auto troops = part->GetComponentInChildren<clan_fight::ClanFightTroopsListPanel>();
  if (!players && !garrison && !offers && !troops) return;
  clan_fight::ClanFightCtrl::Instance()->OnEnter();
  EnterLuoyang();
  if (players) players->ComponentLoadFinish(luoyang);
  if (garrison) garrison->ComponentLoadFinish(luoyang);
  if (offers) offers->ComponentLoadFinish(luoyang);
  if (troops) troops->ComponentLoadFinish(luoyang);
}

}  // namespace

FeatureSamples ClanFightSamples() {
  FeatureSamples samples;
  samples.opening = Opening;
  samples.screenRecord = ScreenRecord;
  samples.part = Part;
  return samples;
}

}  // namespace vt::screenshot
