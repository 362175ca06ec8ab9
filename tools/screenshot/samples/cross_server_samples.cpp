#include "feature_samples.h"

#include "app/config/vt_user_info.h"
#include "features/clan_fight/controller/clan_fight_ctrl.h"
#include "features/clan_fight/troops/clan_fight_garrison.h"
#include "features/cross_server/arena/battle_king_panels.h"
#include "features/cross_server/arena/battle_king_view.h"
#include "features/cross_server/arena/battle_king_windows.h"
#include "features/cross_server/clan_fight/cross_clan_fight_ctrl.h"
#include "features/cross_server/clan_fight/cross_clan_fight_troop_list_view.h"
#include "features/cross_server/clan_fight/cross_clan_rule_view.h"
#include "features/cross_server/ladder/legend_ladder_panels.h"
#include "protocol/clan/clan_fight_point.h"
#include "protocol/cross_server/cross_clan_fight.h"
#include "protocol/cross_server/kings_fight.h"
#include "protocol/general/general.h"
#include "protocol/session/player_attribute.h"
#include "resources/screens/scene_mgr.h"
#include "state/player_mgr.h"
#include "ui/framework/screens/framework_services.h"

// The cross-server clan fight's screens that the map opens, as a player finds them there.
namespace vt::screenshot {
namespace {

constexpr int kTroopSelector = 68209;
constexpr int kBattle = 68204;
constexpr int kSeasonRank = 68205;
constexpr int kPersonalRank = 68206;
constexpr int kFightLog = 68207;
constexpr int32_t kLuoyang = 4;
constexpr int kPointTabs = 68211;
constexpr int kFormations = 68212;

// Luoyang of the clan war, which the player's clan holds with three players and five troops, one
// of them hired, as the map knows it.
Ptr<messages::ClanFightPointResponse> LuoyangHeld() {
  auto point = MakePtr<messages::ClanFightPointResponse>();
  point->SetPoint_id(kLuoyang);
  point->SetPointName("Luoyang");
  point->SetClan_id(state::PlayerMgr::Instance()->GetAttributeI32(messages::PlayerAttribute::clan));
  point->SetPointType(2);
  point->SetGarrison_players(3);
  point->SetGarrison_troops(5);
  point->SetMercenary_num(1);
  point->SetMercenary_max(5);
  clan_fight::ClanFightCtrl::Instance()->UpdatePointResponse(point);
  clan_fight::ClanFightGarrisonCtrl::Instance()->OnEnterClanMap();
  return point;
}

// The siege's formation editor over the clan war's troops; the tabs about Luoyang of the clan
// war, which the player's clan holds.
std::function<void()> ClanWarOpening(int sceneId) {
  if (sceneId == kFormations) {
    return [] {
      clan_fight::ClanFightCtrl::Instance()->OnEnter();
      resources::SceneMgr::Instance()->Goto(R"({"Items":[{"Sid":68212}]})", nullptr);
    };
  }
  return [] {
    LuoyangHeld();
    resources::SceneMgr::Instance()->Goto(R"({"items":[{"sid":68211,"msg":"4"}]})", nullptr);
  };
}

Ptr<messages::TroopsResponse> Troop(int32_t number, const char* name, int32_t icon, int32_t hp,
                                    const char* status) {
  auto troop = MakePtr<messages::TroopsResponse>();
  troop->SetTroopsId(number);
  troop->SetInstanceId(500 + number);
  troop->SetTroopsName(name);
  troop->SetIcon(icon);
  troop->SetHp(hp);
  troop->SetMaxHp(1000);
  troop->SetStatus(status);
  troop->SetGeneral_site(Map<int32_t, int32_t>{{1, 101}});
  return troop;
}

Ptr<messages::TroopsResponse> Fighter(int32_t instance, const char* name, int32_t user,
                                      int32_t side, int32_t icon, int32_t hp) {
  auto troop = Troop(instance, name, icon, hp, "Fighting");
  troop->SetInstanceId(instance);
  troop->SetUser_id(user);
  troop->SetClan_id(side);
  troop->SetFighting(120000 + instance * 1000);
  troop->SetPoint_id(4);
  troop->SetOccupyValue(20);
  troop->SetPosition(instance);
  return troop;
}

// Luoyang's battle, the player's own troop among the defenders, as its menu's battle button
// opens it.
std::function<void()> BattleOpening() {
  return [] {
    messages::VTQ_LuoyangResponse answer;
    answer.SetRespType(0);
    answer.SetAttank(false);
    auto point = MakePtr<messages::PointResponse>();
    point->SetPoint_id(kLuoyang);
    point->SetPointName("Luoyang");
    point->SetDescription("The old capital: who holds it holds the heart of the realm.");
    point->SetPointType(2);
    point->SetClan_id(2);
    point->SetMaxOccupyValue(100);
    point->SetAttackOccupyValue(35);
    point->SetDefendOccupyValue(50);
    point->SetFireEffect(true);
    point->SetAttackTroopsList({Fighter(11, "Cao Hong's Guard", 3001, 1, 190005, 700),
                                Fighter(12, "Xu Huang's Axes", 3002, 1, 190004, 900)});
    point->SetDefendTroopsList(
        {Fighter(1, "Vanguard", app::VTUserInfo::GameUserId, 2, 190001, 1000),
         Fighter(13, "Ma Chao's Lancers", 3003, 2, 190002, 600)});
    answer.SetPointResponseList({point});
    auto ctrl = cross_server::CrossClanFightCtrl::Instance();
    ctrl->ParseResponse(answer);
    ctrl->OnEnterPoint(kLuoyang);
  };
}

// A ranking or the fight log as the rule page's button opens it, the page listening for the fight's
// answers. The page is open before its button is pressed: a ranking that loaded first would ask
// before anyone listens, and its answer would be lost.
std::function<void()> RankOpening(int sceneId) {
  return [sceneId] {
    auto ctrl = cross_server::CrossClanFightCtrl::Instance();
    // The fight's clock as the map's scenario sets it: the log's fights are minutes before it.
    ctrl->SetServerTime(1'000'000);
    ctrl->OpenClanRuleView();
    resources::SceneMgr::Instance()->LoadAsync(
        cross_server::CrossClanRuleView::kSceneId,
        resources::ScreenLoaded::FromFunction({}, [sceneId](const Ref<resources::IVTSceneViewer>&) {
          auto ctrl = cross_server::CrossClanFightCtrl::Instance();
          if (sceneId == kSeasonRank) return ctrl->OnOpenSeasonRank();
          if (sceneId == kFightLog) return ctrl->OnOpenFightLog();
          ctrl->OnOpenPersonalRank();
        }));
  };
}

// The player's three troops, as the selector lists them for Luoyang.

// The arena as a player meets it in its third stage: the tabs, the last sixteen's bracket with
// its countdown; a match of it and the stage's awards as they open over it.
constexpr const char* kLords[] = {
    "Liu Xuan", "Sun Quan", "Cao Ren",  "Ma Chao", "Zhou Yu",  "Lu Bu",  "Guan Yu", "Zhang Fei",
    "Zhao Yun", "Xu Huang", "Gan Ning", "Lu Meng", "Dian Wei", "Xu Chu", "Pang De", "Huang Gai"};

List<Ptr<messages::EnterPlayerInfo>> ArenaEntries(int count) {
  auto list = List<Ptr<messages::EnterPlayerInfo>>::Make();
  for (int i = 0; i < count; ++i) {
    auto entry = MakePtr<messages::EnterPlayerInfo>();
    entry->SetUser_id(i == 0 ? app::VTUserInfo::GameUserId : 2000 + i);
    entry->SetUserName(kLords[i % 16]);
    entry->SetAgainst_id(300 + i / 2);
    entry->SetUser_icon(190001 + i % 3);
    entry->SetIsBet(1);
    entry->SetState(0);
    entry->SetSupportNum(12 + i);
    entry->SetCabinet(i % 2 ? "General" : "Chancellor");
    list.Add(entry);
  }
  return list;
}

Ptr<messages::KingsFightResponse> ArenaOpening() {
  auto reply = MakePtr<messages::KingsFightResponse>();
  reply->SetResType(cross_server::BattleKingView::OpenReply);
  auto stages = List<Ptr<messages::AdvanceGroup>>::Make();
  const char* names[] = {"Entry", "Last 32", "Last 16", "Quarter", "Semi", "Final", "Champion"};
  for (int stage = 1; stage <= 7; ++stage) {
    auto group = MakePtr<messages::AdvanceGroup>();
    group->SetGroupId(stage);
    group->SetGroupName(names[stage - 1]);
    stages.Add(group);
  }
  reply->SetAdvanceGroupList(stages);
  reply->SetGroupPropress(3);
  return reply;
}

std::function<void()> ArenaOpeningOf(int sceneId) {
  return [sceneId] {
    auto screens = ui::Service<ui::IScreenManager>();
    if (!screens) return;
    screens->LoadAsync(
        sceneId, Unbound<void(Ref<ui::IVTSceneViewer>)>([sceneId](Ref<ui::IVTSceneViewer> viewer) {
          if (sceneId == cross_server::BattleKingView::kSceneId) {
            auto view = RefCast<cross_server::BattleKingView>(viewer);
            if (!view) return;
            view->OfferRecord(ArenaOpening());
            auto stage = MakePtr<messages::KingsFightResponse>();
            stage->SetResType(cross_server::BattleKingView::StageReply);
            stage->SetGroupPropress(3);
            stage->SetFormationState(1);
            stage->SetContent("The last 16 fight in");
            stage->SetCountdown(5400);
            stage->SetEnterPlayerInfoList(ArenaEntries(16));
            view->OfferRecord(stage);
          } else if (auto match = RefCast<cross_server::BattleKingVsDetailView>(viewer)) {
            auto entries = ArenaEntries(2);
            for (int i = 0; i < 2; ++i) {
              auto generals = List<Ptr<messages::VTQ_GeneralResponse>>::Make();
              for (int g = 0; g < 3; ++g) {
                auto general = MakePtr<messages::VTQ_GeneralResponse>();
                // Generals of the roster, so that their faces and names show.
                general->SetGeneral_id(190001 + g + 3 * i);
                general->SetIcon(190001 + g + 3 * i);
                general->SetLevel(static_cast<int16_t>(40 + g));
                general->SetStar_lvl(3);
                general->SetGeneral_fighting_capacity_long(18000 + 1000 * g);
                generals.Add(general);
              }
              entries[i]->SetGeneralList(generals);
              entries[i]->SetAward(
                  List<Ptr<messages::VTQ_ResourceResponse>>{SampleEntry(9, "Gold", 500, 0)});
            }
            match->Init(entries);
          } else if (auto awards = RefCast<cross_server::BattleKingDetailView>(viewer)) {
            auto tiers = List<Ptr<messages::AdvanceAward>>::Make();
            const char* names[] = {"Champion", "Finalist", "Semi-finalist"};
            for (int i = 0; i < 3; ++i) {
              auto tier = MakePtr<messages::AdvanceAward>();
              tier->SetName(names[i]);
              tier->SetContent("Sent by mail when the stage ends");
              tier->SetAward(List<Ptr<messages::VTQ_ResourceResponse>>{
                  SampleEntry(9, "Gold", 2000 / (i + 1), 0)});
              tiers.Add(tier);
            }
            awards->Init(tiers, "Every lord who reaches a stage earns its award.");
          }
        }));
  };
}

std::function<void()> Opening(int sceneId) {
  if (sceneId == cross_server::BattleKingView::kSceneId ||
      sceneId == cross_server::BattleKingVsDetailView::kSceneId ||
      sceneId == cross_server::BattleKingDetailView::kSceneId) {
    return ArenaOpeningOf(sceneId);
  }
  if (sceneId == kBattle) return BattleOpening();
  if (sceneId == kPointTabs || sceneId == kFormations) return ClanWarOpening(sceneId);
  if (sceneId == kSeasonRank || sceneId == kPersonalRank || sceneId == kFightLog) {
    return RankOpening(sceneId);
  }
  if (sceneId != kTroopSelector) return nullptr;
  return [] {
    messages::VTQ_LuoyangResponse answer;
    answer.SetRespType(0);
    answer.SetMyTroopsList({Troop(1, "Vanguard", 190001, 1000, "At the camp"),
                            Troop(2, "Iron Riders", 190002, 820, "Holding Hulao Pass"),
                            Troop(3, "Archers", 190003, 640, "At the camp")});
    cross_server::CrossClanFightCtrl::Instance()->ParseResponse(answer);
    cross_server::CrossClanFightTroopSelectorSettings settings;
    settings.currentClickPointId = kLuoyang;
    cross_server::CrossClanFightCtrl::Instance()->OnOpenTroopSelector(std::move(settings));
  };
}

// A knockout stage's panel on its own shows its matches, two lords each, as the stage's answer
// fills them: the last 32 down to the final.
void Part(const Ref<engine::SceneObject>& part) {
  // The point tabs' pages on their own, given Luoyang as the tabs give it.
  if (auto players = part->GetComponent<clan_fight::ClanFightGarrisonPlayerView>()) {
    return players->SetVTThriftData(LuoyangHeld());
  }
  if (auto troops = part->GetComponent<clan_fight::ClanFightGarrisonTroopsView>()) {
    return troops->SetVTThriftData(LuoyangHeld());
  }
  // The ladder's records under the name of the page that opens them.
  if (auto records = part->GetComponent<cross_server::LegendLadderRecordPanel>()) {
    return records->SetTitle("Generals");
  }
  auto fill = [](cross_server::BattleKingBracketPanel& panel, int matches) {
    auto reply = MakePtr<messages::KingsFightResponse>();
    reply->SetEnterPlayerInfoList(ArenaEntries(2 * matches));
    panel.Init(reply);
  };
  if (auto panel = part->GetComponent<cross_server::BattleKingLastThirtyTwoPanel>())
    return fill(*panel, 16);
  if (auto panel = part->GetComponent<cross_server::BattleKingLastSixteenPanel>())
    return fill(*panel, 8);
  if (auto panel = part->GetComponent<cross_server::BattleKingQuarterFinalPanel>())
    return fill(*panel, 4);
  if (auto panel = part->GetComponent<cross_server::BattleKingSemiFinalPanel>())
    return fill(*panel, 2);
  if (auto panel = part->GetComponent<cross_server::BattleKingFinalPanel>()) return fill(*panel, 1);
  // The entry stage's ranking: more lords than the view holds, the player's own row below.
  if (auto panel = part->GetComponent<cross_server::BattleKingEntryPanel>()) {
    auto reply = MakePtr<messages::KingsFightResponse>();
    auto entries = ArenaEntries(16);
    for (int i = 0; i < entries.Count(); ++i) {
      entries[i]->SetRankingId(i + 1);
      entries[i]->SetContribute(5000 - 180 * i);
      if (i < 3) {
        entries[i]->SetAward(
            List<Ptr<messages::VTQ_ResourceResponse>>{SampleEntry(9, "Gold", 1000 - 300 * i, 0)});
      }
    }
    reply->SetEnterPlayerInfoList(entries);
    return panel->Init(reply);
  }
  // The champion's page: the winner of the final, first of the stage's list.
  if (auto panel = part->GetComponent<cross_server::BattleKingChampionPanel>()) {
    auto reply = MakePtr<messages::KingsFightResponse>();
    auto entries = ArenaEntries(2);
    entries[0]->SetUserName("Cao Ren");
    entries[0]->SetUser_id(2002);
    reply->SetEnterPlayerInfoList(entries);
    return panel->Init(reply);
  }
}

}  // namespace

FeatureSamples CrossServerSamples() {
  FeatureSamples samples;
  samples.opening = Opening;
  samples.part = Part;
  return samples;
}

}  // namespace vt::screenshot
