/*
 * Fills the contest and ladder screens with made-up players, scores and fights. ContestSamples
 * hands back two hooks: opening maps a scene id to a deferred action that loads or requests the
 * scene, and part looks at a scene object and fills the ladder panels it finds there. The rank and
 * record views are filled from the load callback instead, once their viewer exists. The lord's
 * rows take their user id from app::VTUserInfo at fill time, so that id has to be set by then.
 */
#include "feature_samples.h"

#include "app/config/vt_user_info.h"
#include "content_samples.h"
#include "features/cross_server/contest/legend_contest_manager.h"
#include "features/cross_server/contest/legend_contest_rank_view.h"
#include "features/cross_server/ladder/legend_ladder_panels.h"
#include "features/cross_server/ladder/legend_ladder_result_panel.h"
#include "features/cross_server/ladder/legend_ladder_view.h"
#include "protocol/cross_server/contest.h"
#include "protocol/cross_server/ladder.h"
#include "protocol/general/general.h"
#include "protocol/general/general_attribute.h"
#include "ui/framework/components/ranking/legend_ladder_rank_panel.h"
#include "ui/framework/screens/framework_services.h"

// The legend-of-empire contest, its ladder and the kings-fight arena, part way through a season.
namespace vt::screenshot {
namespace {

// A ladder ranking of six players, the lord fourth, each place with its rewards.
void FillRankPanel(ui::LegendLadderRankPanel& panel) {
  struct Row {
    int32_t user;
    const char* name;
    int32_t score;
  };
  // Read when the panel is filled, so the fourth row carries the id of the current game user and
  // not a fixed one.
  const int32_t lord = app::VTUserInfo::GameUserId;
  const Row rows[] = {{7, "Cao Cao", 9980},    {8, "Sun Quan", 9650}, {9, "Ma Chao", 9200},
                      {lord, "Liu Bei", 8800}, {10, "Lu Bu", 8100},   {11, "Yuan Shao", 7700}};
  auto ranking = List<Ptr<messages::LadderRanking>>::Make();
  // The place is simply the position in the table, counted from 1. Nothing here sorts by score, so
  // the rows must be kept in descending order by hand.
  int32_t place = 1;
  for (const Row& row : rows) {
    auto entry = MakePtr<messages::LadderRanking>();
    entry->SetRanking_id(place);
    entry->SetUser_id(row.user);
    entry->SetPlayerName(row.name);
    entry->SetScore(row.score);
    auto rewards = List<Ptr<messages::VTQ_ResourceResponse>>::Make();
    // Rewards shrink with the place: the first gets 55 jade and 4600 silver, the sixth 30 and
    // 2600. Jade would reach zero at place 12, so a longer table needs another formula.
    rewards.Add(SampleEntry(1003, "Jade", 60 - place * 5, 0));
    rewards.Add(SampleEntry(1001, "Silver", 5000 - place * 400, 0));
    entry->SetResourceList(rewards);
    ranking.Add(entry);
    ++place;
  }
  panel.Init(ranking);
  panel.SetTime(8049, 0);
}

// Two fights of the player's, one won and one lost with the opponent's message.
void FillRecordPanel(cross_server::LegendLadderRecordPanel& panel) {
  auto records = List<Ptr<messages::FightRecord>>::Make();
  auto won = MakePtr<messages::FightRecord>();
  won->SetFight_id(1);
  // State 1 goes with the won fight and 2 with the lost one, the same pair FillRecords gives its
  // fights.
  won->SetFight_state(1);
  won->SetTargetName("Cao Ren");
  won->SetTargetLvl(46);
  won->SetFightDesc("You took his seat on layer 3.");
  won->SetFightTime(5400);
  records.Add(won);
  auto lost = MakePtr<messages::FightRecord>();
  lost->SetFight_id(2);
  lost->SetFight_state(2);
  lost->SetTargetName("Sun Quan");
  lost->SetTargetLvl(52);
  lost->SetFightDesc("He held his seat on layer 2.");
  // The won record leaves this field unset, so the panel gets one row with a message and one
  // without.
  lost->SetLeavingMsg("Come back stronger.");
  lost->SetFightTime(2592000);
  records.Add(lost);
  panel.SetTitle("Generals");
  panel.Init(records);
}

// Builds one general for the result panel. The id doubles as the icon id, and hp goes into the
// attribute list and not into a field of its own, so it has to be looked up there by attribute id.
Ptr<messages::VTQ_GeneralResponse> Fought(int32_t id, const char* name, int64_t hp) {
  auto general = MakePtr<messages::VTQ_GeneralResponse>();
  general->SetGeneral_id(id);
  general->SetName(name);
  general->SetIcon(id);
  general->SetLevel(40);
  auto attributes = List<Ptr<messages::UpdateGeneralAttributeResponse>>::Make();
  // Attribute 47 takes the hp argument, while attribute 4 is 100 for every general. The first pair
  // spells out its type so that the element type of the list can be deduced; the bare braces after
  // it then convert to the same pair.
  for (auto [attribute, value] : {std::pair<int16_t, int64_t>{47, hp}, {4, 100}}) {
    auto entry = MakePtr<messages::UpdateGeneralAttributeResponse>();
    entry->SetGeneral_id(id);
    entry->SetAttribute_id(attribute);
    entry->SetAttribute_value_long(value);
    attributes.Add(entry);
  }
  general->SetAttributeList(attributes);
  return general;
}

// A challenge won against Sun Quan: one general fell, two kept most of their strength.
void FillResultPanel(cross_server::LegendLadderResultPanel& panel) {
  auto opponent = MakePtr<messages::PlayerLadderInfo>();
  opponent->SetUser_id(2002);
  // A name as players have it, without the part mark, which shows whole in one part.
  opponent->SetUserName("Sun Quan");
  auto generals = List<Ptr<messages::VTQ_GeneralResponse>>::Make();
  generals.Add(Fought(190002, "Guan Yu", 50));
  generals.Add(Fought(190001, "Zhao Yun", 0));
  generals.Add(Fought(190003, "Zhang Fei", 90));
  // This is a static member of the view, shared beyond this panel, so it is given a known value
  // before Init runs.
  cross_server::LegendLadderView::CurrentPage = 0;
  // Won with two of three generals standing: a clear victory, not a flawless one.
  panel.Init(12, opponent, 1, generals);
  // The 12 repeats the first argument of Init above, so change the two together.
  panel.ShowTip(12, "120/hour", "180/hour");
}

// Six layers, the lower two full, named as the ladder names them ("1F").
void FillLayerPanel(cross_server::LegendLadderPanel& panel) {
  std::vector<cross_server::LegendLadderView::Layer> layers;
  // Counting from 1 keeps id and name in step: id 3 is "3F", and it is the first layer not marked
  // full.
  for (int32_t i = 1; i <= 6; ++i) {
    auto layer = std::make_shared<cross_server::LegendLadderView::LayerButton>();
    layer->SetId(i);
    layer->SetName(std::to_string(i) + "F");
    layer->SetIsFull(i <= 2);
    layers.push_back(layer);
  }
  panel.Init(layers);
}

// The contest's rankings: eight lords of the war zone, six of the own server, the lord fourth
// with one support left.
void FillRankings(cross_server::LegendContestRankView& view) {
  struct Lord {
    int32_t user;
    const char* name;
    const char* server;
  };
  const int32_t lord = app::VTUserInfo::GameUserId;
  const Lord lords[] = {{7, "Cao Cao", "S3"},     {8, "Sun Quan", "S5"}, {9, "Ma Chao", "S2"},
                        {lord, "Liu Bei", "S1"},  {10, "Lu Bu", "S6"},   {11, "Yuan Shao", "S4"},
                        {12, "Zhang Liao", "S8"}, {13, "Gan Ning", "S7"}};
  // One flat list holds both rankings, told apart by type. For the first six lords a type 2 row
  // directly follows the type 1 row, which gives 8 + 6 = 14 interleaved rows.
  auto rows = List<Ptr<messages::PlayerCrossServiceRanking>>::Make();
  int32_t place = 1;
  for (const Lord& l : lords) {
    auto row = MakePtr<messages::PlayerCrossServiceRanking>();
    row->SetType(1);
    row->SetRankingId(place);
    row->SetUserId(l.user);
    row->SetName(l.name);
    row->SetServerId(l.server);
    // Falls from 94900 at place 1 to 73200 at place 8. The integral below falls likewise, from
    // 1510 to 880.
    row->SetFighting(98000 - 3100 * place);
    // Cycles through 2, 3, 1 by place, so the clan id stays within 1 to 3. The type 2 row uses the
    // same formula, which keeps a lord in one clan in both rankings.
    row->SetClanId(static_cast<int8_t>(place % 3 + 1));
    row->SetRoundsNum(5);
    row->SetIntegral(1600 - 90 * place);
    row->SetAwardIcon(41500060);
    rows.Add(row);
    if (place <= 6) {
      auto local = MakePtr<messages::PlayerCrossServiceRanking>();
      // Type 2 rows carry level, war zone and likes in place of server, fighting power, rounds and
      // award. They get no ranking id, so their order in the list has to be right.
      local->SetType(2);
      local->SetUserId(l.user);
      local->SetName(l.name);
      local->SetLevel(62 - place);
      local->SetWarZone(1);
      local->SetClanId(static_cast<int8_t>(place % 3 + 1));
      local->SetIntegral(1600 - 90 * place);
      local->SetLikeNum(9 - place);
      // Sun Quan's is the one type 2 row marked as liked, so both states of the mark occur.
      local->SetIsLike(place == 2);
      rows.Add(local);
    }
    ++place;
  }
  // Runs over the finished list, rows of both types included, before the view receives it.
  for (const auto& row : rows) TellOfPart(*row);
  view.SetTitle("Finals ranks");
  // The 4 and the 1240 belong to the lord's row above: fourth place, and 1600 - 90 * 4 = 1240.
  // Moving him in the table means changing both here.
  view.AdditionData(4, 5, 1240);
  view.Init(rows, 1, 7265, 1);
}

// Two records of the preliminaries, of three fights and of one.
void FillRecords(cross_server::LegendContestRecordView& view) {
  auto records = List<Ptr<messages::PlayerBattleReport>>::Make();
  const char* headlines[] = {"Round 2 against Sun Quan: won 2 of 3", "Round 1 against Lu Bu: lost"};
  // Number of fights in each record, parallel to headlines. The 2 in the loop below is the length
  // of both arrays.
  const int fights[] = {3, 1};
  for (int k = 0; k < 2; ++k) {
    auto record = MakePtr<messages::PlayerBattleReport>();
    record->SetFightMsg(headlines[k]);
    auto list = List<Ptr<messages::PlayerBattleReportInfo>>::Make();
    for (int i = 0; i < fights[k]; ++i) {
      auto fight = MakePtr<messages::PlayerBattleReportInfo>();
      // Makes the fights agree with the headlines: record 0 gets states 1, 2, 1, which is two won
      // of three, and record 1 gets a single 2, a loss.
      fight->SetFightState(static_cast<int8_t>(k == 0 && i != 1 ? 1 : 2));
      // Ids restart at 700 for each record, so they tell fights apart within a record but not
      // between records.
      fight->SetFightId(700 + i);
      fight->SetIcon(190001 + i);
      fight->SetTargetIcon(190007 + i);
      list.Add(fight);
    }
    record->SetPlayerBattleReportInfoList(list);
    records.Add(record);
  }
  view.SetTitle("Fight records");
  view.Init(records);
}

}  // namespace

// Neither hook captures anything, so the returned struct stays valid after this call ends.
FeatureSamples ContestSamples() {
  FeatureSamples samples;
  // The contest's stages open on the server's answer to entering it, as the HUD's button asks.
  samples.opening = [](int sceneId) -> std::function<void()> {
    using Manager = cross_server::LegendContestManager;
    if (sceneId == cross_server::LegendLadderView::kSceneId) {
      // The ladder opens as the contest's button opens it, asking for its pages.
      return [] { cross_server::OpenLadder(); };
    }
    using cross_server::LegendContestRankView;
    using cross_server::LegendContestRecordView;
    if (sceneId == LegendContestRankView::kFinalsScene ||
        sceneId == LegendContestRankView::kPreliminariesScene) {
      // The id is captured by value because the action runs after this lambda has returned. Finals
      // and preliminaries share one view class, so the same fill serves both scenes.
      return [sceneId] {
        // The service is looked up when the action runs, not when it is made. Without a screen
        // manager the action does nothing.
        if (auto screens = ui::Service<ui::IScreenManager>()) {
          screens->LoadAsync(
              sceneId, Unbound<void(Ref<ui::IVTSceneViewer>)>([](Ref<ui::IVTSceneViewer> viewer) {
                // The callback receives the viewer as an interface. One of another class casts to
                // null and is left unfilled.
                auto view = RefCast<LegendContestRankView>(viewer);
                if (view) FillRankings(*view);
              }));
        }
      };
    }
    if (sceneId == LegendContestRecordView::kSceneId) {
      return [] {
        if (auto screens = ui::Service<ui::IScreenManager>()) {
          screens->LoadAsync(LegendContestRecordView::kSceneId,
                             Unbound<void(Ref<ui::IVTSceneViewer>)>([](Ref<ui::IVTSceneViewer> v) {
                               auto view = RefCast<LegendContestRecordView>(v);
                               if (view) FillRecords(*view);
                             }));
        }
      };
    }
    if (sceneId != Manager::kRegistrationScene && sceneId != Manager::kPreliminariesScene &&
        sceneId != Manager::kFinalsScene) {
      // An empty function tells the caller that there is no opening here for this id. The lambda
      // writes out its return type because its branches return unrelated types, nullptr among
      // them.
      return nullptr;
    }
    // The request does not carry the scene id: the same one goes out for all three stages, so the
    // reply and not sceneId decides what opens.
    return [] { cross_server::ContestRequest{}.Send(); };
  };
  samples.part = [](const Ref<engine::SceneObject>& part) {
    // The four checks are independent, not a chain of else, so an object that carries several of
    // these panels gets each of them filled.
    if (Ref<ui::LegendLadderRankPanel> panel = part->GetComponent<ui::LegendLadderRankPanel>()) {
      FillRankPanel(*panel);
    }
    if (auto panel = part->GetComponent<cross_server::LegendLadderRecordPanel>()) {
      FillRecordPanel(*panel);
    }
    if (auto panel = part->GetComponent<cross_server::LegendLadderResultPanel>()) {
      FillResultPanel(*panel);
    }
    if (auto panel = part->GetComponent<cross_server::LegendLadderPanel>()) {
      FillLayerPanel(*panel);
    }
  };
  return samples;
}

}  // namespace vt::screenshot
