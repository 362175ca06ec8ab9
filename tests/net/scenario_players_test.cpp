// The players that the scenarios name: one id is one player across every file that one run of
// the peer loads, and a player's card is answered for the player asked about.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "net/net_fixture.h"
#include "net/request_factory.h"
#include "net/response_case_registry.h"
#include "net/response_parser.h"
#include "peer/scripted_peer.h"
#include "protocol/session/friend.h"
#include "protocol/session/player_detail.h"
#include "support/loaded_scenario.h"

namespace vt::net {
namespace {

namespace fs = std::filesystem;

fs::path PeerFolder() {
  return fs::path(VT_CONTENT_DIR) / "peer";
}

std::string ReadText(const fs::path& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += "\n  " + line;
  return text;
}

// The scenarios that no other includes: each is what one run of the peer loads, with the files
// it includes.
std::vector<fs::path> TopScenarios() {
  std::vector<fs::path> all;
  std::set<std::string> included;
  for (const auto& entry : fs::directory_iterator(PeerFolder())) {
    if (entry.path().extension() != ".json") continue;
    all.push_back(entry.path());
    std::ifstream file(entry.path());
    std::stringstream text;
    text << file.rdbuf();
    const auto root = nlohmann::json::parse(text.str(), nullptr, false);
    if (!root.is_object() || !root.contains("include")) continue;
    for (const auto& name : root.at("include")) {
      if (name.is_string()) included.insert(name.get<std::string>());
    }
  }
  std::erase_if(all, [&](const fs::path& p) { return included.count(p.filename().string()); });
  return all;
}

// Every set of files that one run loads (the window's hub among them) names each player id with
// one name.
TEST(ScenarioPlayersTest, EachLoadedSetGivesAPlayerIdOneName) {
  int read = 0;
  for (const fs::path& path : TopScenarios()) {
    const fs::directory_entry entry(path);
    peer::Scenario scenario;
    try {
      scenario = peer::Scenario::Load(entry.path().string(), {{"game_port", "1"}});
    } catch (const std::exception&) {
      continue;  // the scenarios that stand for a broken file
    }
    ++read;
    EXPECT_TRUE(scenario.playerClashes.empty())
        << entry.path().filename().string()
        << " loads one id as two players:" << Joined(scenario.playerClashes);
  }
  EXPECT_GT(read, 50);
  const peer::Scenario hub = vt::testing::LoadedScenario((PeerFolder() / "hub.json").string());
  ASSERT_TRUE(hub.players.count(1001));
  EXPECT_EQ(hub.players.at(1001).name, "Liu Xuan") << "the signed-in player";
  EXPECT_EQ(hub.players.at(2002).name, "Guan Yu");
  // A card opened on Sun Quan wears the face his ranking rows show, not the stranger's, nor Zhou
  // Yu's, whose face he wore before the table gave him his own.
  ASSERT_TRUE(hub.players.count(2004));
  EXPECT_EQ(hub.players.at(2004).icon, 190017);
}

// The files that tell the signed-in player's story with the other lords: his own screens, the
// alliance's, the clan's, the country's and the rankings, with the hub's own answers, its chat and
// its mail.
const std::vector<std::string> kStoryFiles = {"hub.json",
                                              "chat.json",
                                              "mail.json",
                                              "advance_ally.json",
                                              "ally_tabs.json",
                                              "answer_view.json",
                                              "capture_meng_huo_rank_view.json",
                                              "clan_city_construct_view.json",
                                              "clan_major_events_view.json",
                                              "clan_npc_level_view.json",
                                              "clan_player_list_view.json",
                                              "clan_prefect_view.json",
                                              "clan_sponsor_view.json",
                                              "clan_stronghold_officer_view.json",
                                              "competition_view.json",
                                              "country_cabinet_detail_panel.json",
                                              "country_cabinet_panel.json",
                                              "country_contribute_view.json",
                                              "country_election_viewer.json",
                                              "country_entrance_view.json",
                                              "country_parent_view.json",
                                              "expenditure_rank_view.json",
                                              "general_ranking_view.json",
                                              "other_player_detail_info_view.json",
                                              "other_player_info_view.json",
                                              "player_compare_view.json",
                                              "configured_rank_view.json",
                                              "ranking_view.json",
                                              "supremacy_ranking.json",
                                              "supremacy_view.json"};

// The files of the clan war, whose comrades are the clan's members: they name each lord under the
// id his clan list and the rankings give him (their faces and figures are the war's own).
const std::vector<std::string> kClanWarFiles = {"clan_fight_battle_view.json",
                                                "clan_fight_clan_new_view.json",
                                                "clan_fight_clan_troop_list_view.json",
                                                "clan_fight_ff_award_view.json",
                                                "clan_fight_leader_view.json",
                                                "clan_fight_map_view.json",
                                                "clan_fight_rank_list_view.json",
                                                "duplicate_main_view.json",
                                                "satrap_garrison_page.json",
                                                "satrap_reinforcement_page.json",
                                                "satrap_viewer.json"};

// The files of the other screens that name lords of the table: the cross-server wars and ladders,
// the caravans, the cities held, the fishing, the campaign's invitations, the
// treasure and the generals' match. Their powers are of the line-ups they field.
const std::vector<std::string> kOtherLordFiles = {"cross_clan_fight_personal_rank_view.json",
                                                  "legend_ladder_view.json",
                                                  "fish_view.json",
                                                  "general_match_view.json",
                                                  "multiplayer_campaign_mode_invite_view.json",
                                                  "multiple_city_view.json",
                                                  "treasure_view.json"};

// The caravans' files: a lord's record there wears his caravan's picture, not his face.
const std::vector<std::string> kCaravanFiles = {
    "escort_map_view.json", "escort_pack_view.json", "escort_player_view.json",
    "escort_report_view.json", "escort_troops_view.json"};

// Every record of those files that names a lord of the table of players gives him the table's id,
// face, power and level, wherever the record has a place for them, and no record gives his id to
// another name: a lord is one id, one face and one power on the clan list, in the rankings, the
// cabinet, the treasury and the election, one id and one face in the clan war, and one id, face
// and level on every other screen.
TEST(ScenarioPlayersTest, EveryRecordNamingALordOfTheTableAgreesWithIt) {
  const auto table = nlohmann::json::parse(ReadText(PeerFolder() / "players.json")).at("players");
  std::map<std::string, std::string> idOfName;
  for (const auto& [id, figures] : table.items()) {
    idOfName[figures.at("UserName").get<std::string>()] = id;
  }
  const char* idKeys[] = {"User_id", "UserId", "Userid", "Player_userId"};
  const char* nameKeys[] = {"UserName", "User_name", "PlayerName", "Player_name"};
  struct Figure {
    const char* figure;
    std::vector<const char*> places;
  };
  const Figure face = {"Icon", {"Icon", "User_icon", "HeadIcon", "Player_icon"}};
  const Figure power = {"Fighting_long",
                        {"Fighting_long", "Max_fighting_capacity", "FightNum_long"}};
  const Figure level = {"Level", {"Level", "PlayerLevel"}};
  std::vector<std::string> faults;
  std::vector<std::pair<std::string, std::vector<Figure>>> files;  // a file, and its figures
  files.reserve(kStoryFiles.size());
  for (const std::string& file : kStoryFiles) files.push_back({file, {face, power, level}});
  for (const std::string& file : kClanWarFiles) files.push_back({file, {face, level}});
  for (const std::string& file : kOtherLordFiles) files.push_back({file, {face, level}});
  for (const std::string& file : kCaravanFiles) files.push_back({file, {}});
  // Every other file names the lords of the table as the other screens do: one id, face and level.
  std::set<std::string> listed;
  for (const auto& [file, checked] : files) listed.insert(file);
  for (const auto& entry : fs::directory_iterator(PeerFolder())) {
    const std::string file = entry.path().filename().string();
    if (entry.path().extension() != ".json" || listed.count(file)) continue;
    // The files written in the reader's looser form are read by the peer alone.
    if (nlohmann::json::parse(ReadText(entry.path()), nullptr, false).is_discarded()) continue;
    files.push_back({file, {face, level}});
  }
  for (const auto& [file, checked] : files) {
    const auto walk = [&](const auto& self, const nlohmann::json& value) -> void {
      if (value.is_object()) {
        std::string name;
        for (const char* key : nameKeys) {
          if (value.contains(key) && value.at(key).is_string()) name = value.at(key);
        }
        if (const std::size_t tag = name.find('.'); tag != std::string::npos && name[0] == 'S') {
          name = name.substr(tag + 1);  // a lord of another server is the same lord
        }
        if (const std::size_t zone = name.find('#'); zone != std::string::npos && zone > 0) {
          name = name.substr(0, zone);  // and so is a lord named with his war zone
        }
        // A fight's record names the lord fought by his id, name and level of its own.
        if (value.contains("TargetName") && value.at("TargetName").is_string()) {
          nlohmann::json target = {{"UserName", value.at("TargetName")}};
          if (value.contains("Target_user_id")) target["User_id"] = value.at("Target_user_id");
          if (value.contains("TargetLvl")) target["Level"] = value.at("TargetLvl");
          self(self, target);
        }
        // A troop wears its leading general's face and has a level of its own, as a building
        // has; the player's own row may call him what he is to himself.
        const bool troop = value.contains("TroopsId") || value.contains("TroopsName");
        const bool building = value.contains("Build_id");
        for (const char* key : idKeys) {
          if (name.empty() || name == "You" || name.starts_with("Your ") || !value.contains(key) ||
              !value.at(key).is_number_integer()) {
            continue;
          }
          const std::string id = std::to_string(value.at(key).get<int64_t>());
          if (table.contains(id) && table.at(id).at("UserName") != name) {
            std::string fault = file;
            fault.append(": ").append(table.at(id).at("UserName").get<std::string>());
            fault.append("'s ").append(key).append(" ").append(id).append(" named ").append(name);
            faults.push_back(std::move(fault));
          }
        }
        auto found = idOfName.find(name);
        if (found != idOfName.end()) {
          const nlohmann::json& lord = table.at(found->second);
          const auto fault = [&](const std::string& what, const nlohmann::json& written) {
            std::string fault = file;
            fault.append(": ").append(name).append("'s ").append(what).append(" ");
            faults.push_back(std::move(fault.append(written.dump())));
          };
          bool hasId = false;
          for (const char* key : idKeys) {
            if (!value.contains(key) || !value.at(key).is_number_integer()) continue;
            hasId = true;
            const int64_t id = value.at(key);
            if (id != 0 && std::to_string(id) != found->second) fault(key, id);
          }
          for (const Figure& f : checked) {
            // A level beside no player id may be a general's or a city's.
            const bool level = f.figure == std::string("Level");
            if (!lord.contains(f.figure) || troop || (level && (!hasId || building))) continue;
            for (const char* place : f.places) {
              if (value.contains(place) && value.at(place).is_number_integer() &&
                  value.at(place) != lord.at(f.figure)) {
                fault(place, value.at(place));
              }
            }
          }
        }
      }
      if (value.is_structured()) {
        for (const auto& item : value) self(self, item);
      }
    };
    std::string text = ReadText(PeerFolder() / file);
    for (std::size_t at; (at = text.find("${game_port}")) != std::string::npos;) {
      text.replace(at, 12, "1");
    }
    walk(walk, nlohmann::json::parse(text));
  }
  EXPECT_TRUE(faults.empty()) << "records that tell another story:" << Joined(faults);
}

class ScenarioFilesTest : public ::testing::Test {
 protected:
  ScenarioFilesTest() { fs::create_directories(folder); }
  ~ScenarioFilesTest() override { fs::remove_all(folder); }
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(folder / name) << text;
  }
  peer::Scenario Load(const std::string& name) {
    return peer::Scenario::Load((folder / name).string());
  }
  fs::path folder =
      fs::temp_directory_path() /
      ("vt_scenario_players_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
};

// A file that two files include is read once: its readied answer then answers once in the run,
// as it does when its file is loaded alone.
TEST_F(ScenarioFilesTest, AFileIncludedTwiceAddsItsRulesOnce) {
  Write("hub.json", R"({"include": ["city.json", "page.json"], "rules": []})");
  Write("page.json", R"({"include": ["city.json"], "rules": [{"request": 5,
      "send": [{"response": 4, "message": {"UserName": "page"}}]}]})");
  Write("city.json", R"({"rules": [{"request": 28, "arms": ["outcome"],
      "send": [{"response": 4, "message": {"UserName": "fight"}}]},
      {"request": 29, "armedBy": "outcome",
      "send": [{"response": 4, "message": {"UserName": "outcome"}}]}]})");
  const peer::Scenario scenario = Load("hub.json");
  EXPECT_EQ(scenario.rules.size(), 3u);
  const long readied = std::count_if(scenario.rules.begin(), scenario.rules.end(),
                                     [](const peer::Rule& rule) { return !rule.armedBy.empty(); });
  EXPECT_EQ(readied, 1) << "a readied answer twice over answers twice";
}

TEST_F(ScenarioFilesTest, AnIdNamedTwiceIsReportedWithBothFiles) {
  Write("a.json", R"({"include": ["b.json"], "rules": [{"request": 6, "send": [{"response": 306,
      "message": {"Player": {"User_id": 7, "UserName": "Cao Cao", "Icon": 190007}}}]}]})");
  Write("b.json", R"({"rules": [{"request": 83, "send": [{"response": 1, "message": {"List": [
      {"UserId": 7, "PlayerName": "Zhang Fei"}, {"User_id": 8, "User_name": "Lu Bu"},
      {"User_id": 8, "User_name": "Lu Bu"}, {"User_id": 0, "User_name": "Rebel band"},
      {"User_id": 9, "Level": 3}, {"User_id": 8, "User_name": "S4.Lu Bu"}]}}]}],
      "kept": {"roster": [{"Userid": 10, "UserName": "Ma Chao"}, {"Userid": 10, "UserName": "Ma Dai"}]}})");
  const peer::Scenario scenario = Load("a.json");
  EXPECT_EQ(scenario.playerClashes,
            (std::vector<std::string>{"10: Ma Chao (b.json), Ma Dai (b.json)",
                                      "7: Cao Cao (a.json), Zhang Fei (b.json)"}));
  ASSERT_EQ(scenario.players.size(), 3u) << "no player without a name, none for id 0";
  EXPECT_EQ(scenario.players.at(7).name, "Cao Cao") << "the including file's first";
  EXPECT_EQ(scenario.players.at(7).icon, 190007);
  EXPECT_EQ(scenario.players.at(8).name, "Lu Bu");
  EXPECT_FALSE(scenario.players.at(8).icon);

  Write("c.json", R"({"include": ["d.json"], "rules": [{"request": 6, "send": [{"response": 1,
      "message": {"User_id": 7, "UserName": "Cao Cao"}}]}]})");
  Write("d.json", R"({"rules": [{"request": 83, "send": [{"response": 1,
      "message": {"User_id": 7, "UserName": "Cao Cao", "Icon": 5}}]}]})");
  const peer::Scenario agreeing = Load("c.json");
  EXPECT_TRUE(agreeing.playerClashes.empty());
  EXPECT_EQ(agreeing.players.at(7).icon, 5) << "a portrait from any record that has one";
}

// A card request is answered for the player asked about, the nested friend record too; an id that
// no record names keeps the answer's own text.
class PlayerCardTest : public ::testing::Test {
 protected:
  PlayerCardTest() {
    ResponseCaseRegistry::Instance()->Install(kCard, [this](const ResponseWrapperPtr& answer) {
      cards.push_back(PtrCast<messages::QueryPlayerDetailResponse>(answer->response));
    });
  }
  ~PlayerCardTest() override { ResponseCaseRegistry::Instance()->Remove(kCard); }

  Ptr<messages::QueryPlayerDetailResponse> Card(peer::ScriptedPeer& peer, int32_t userId) {
    cards.clear();
    RequestFactory::SendQueryPlayerDetailRequest(1, userId, 0, 0, 0, 0);
    while (auto packet = net.encode()) peer.Receive(*packet, 0.0);
    for (auto& block : peer.TakeDue(0.0)) net.AddInData(block);
    ResponseParser::Instance()->Tick(0.1f);
    return cards.size() == 1 ? cards[0] : nullptr;
  }

  static constexpr int16_t kCard = 637;
  testing::FreshTransport transport;
  NetMgr& net = *NetMgr::Instance();
  std::vector<Ptr<messages::QueryPlayerDetailResponse>> cards;
};

TEST_F(PlayerCardTest, TheCardIsThePlayerTheScenariosGiveTheId) {
  peer::ScriptedPeer peer(peer::Scenario::Parse(R"({"rules": [
    {"request": 83, "send": [{"response": 1, "message": {"List": [
      {"User_id": 2003, "User_name": "Cao Cao", "Icon": 190007},
      {"User_id": 2005, "User_name": "Ma Chao"}]}}]},
    {"request": 72, "fields": {"ReqType": 1}, "send": [{"response": 637, "player": "User_id",
      "message": {"RespType": 1, "User_id": 0, "UserName": "A stranger", "Icon": 190001,
        "Level": 58, "Friend": {"User_id": 0, "UserName": "A stranger", "Icon": 190001},
        "Clan_name": "Shu Han"}}]}]})"));
  struct Case {
    int32_t asked;
    const char* name;
    int32_t icon;
  };
  for (const Case& c : {Case{2003, "Cao Cao", 190007}, Case{2005, "Ma Chao", 190001},
                        Case{4242, "A stranger", 190001}}) {
    SCOPED_TRACE(c.asked);
    auto card = Card(peer, c.asked);
    ASSERT_TRUE(card);
    EXPECT_EQ(card->User_id(), c.asked);
    EXPECT_EQ(card->UserName().Str(), c.name);
    EXPECT_EQ(card->Icon(), c.icon) << "the roster's portrait, or the answer's own";
    EXPECT_EQ(card->Level(), 58) << "the rest is the answer's";
    ASSERT_TRUE(card->Friend());
    EXPECT_EQ(card->Friend()->User_id(), c.asked);
    EXPECT_EQ(card->Friend()->UserName().Str(), c.name);
  }
}

// A scenario's table of players gives each id its own figures: the card asked for carries them
// wherever its record has a place for them, and the table's portrait stands over a record's.
TEST_F(PlayerCardTest, TheTableOfPlayersGivesEachCardItsOwnFigures) {
  peer::ScriptedPeer peer(peer::Scenario::Parse(R"({"players": {
      "2014": {"UserName": "Zhang Liao", "Level": 64, "Fighting_long": 2348000,
        "NobilityName": "Marquis of Wei", "UserLocation": "Xuchang", "Icon": 190009,
        "Clan_ranking_name": "Elder"}},
    "rules": [
    {"request": 83, "send": [{"response": 1, "message": {"List": [
      {"User_id": 2014, "User_name": "Zhang Liao", "Icon": 190004}]}}]},
    {"request": 72, "fields": {"ReqType": 1}, "send": [{"response": 637, "player": "User_id",
      "message": {"RespType": 1, "User_id": 0, "UserName": "A stranger", "Icon": 190001,
        "Level": 58, "Fighting_long": 2717000, "NobilityName": "Marquis of Shu",
        "UserLocation": "Chengdu", "Clan_name": "Shu Han"}}]}]})"));
  auto card = Card(peer, 2014);
  ASSERT_TRUE(card);
  EXPECT_EQ(card->UserName().Str(), "Zhang Liao");
  EXPECT_EQ(card->Icon(), 190009);
  EXPECT_EQ(card->Level(), 64);
  EXPECT_EQ(card->Fighting_long(), 2348000);
  EXPECT_EQ(card->NobilityName().Str(), "Marquis of Wei");
  EXPECT_EQ(card->UserLocation().Str(), "Xuchang");
  EXPECT_EQ(card->Clan_name().Str(), "Shu Han") << "a figure the table lacks is the answer's";
  auto stranger = Card(peer, 4242);
  ASSERT_TRUE(stranger);
  EXPECT_EQ(stranger->Level(), 58) << "an id the table lacks keeps the answer's figures";
}

// In the window's hub a card opened from any screen names the player of the row it was opened
// from, with the level and power his ranking rows give him.
TEST_F(PlayerCardTest, TheHubAnswersEachCardForItsOwnPlayer) {
  peer::ScriptedPeer peer(vt::testing::LoadedScenario((PeerFolder() / "hub.json").string()));
  const auto& players = peer.GetScenario().players;
  for (int32_t id : {2000, 2003, 2006, 2012, 2014}) {
    SCOPED_TRACE(id);
    ASSERT_TRUE(players.count(id));
    auto card = Card(peer, id);
    ASSERT_TRUE(card);
    EXPECT_EQ(card->User_id(), id);
    EXPECT_EQ(card->UserName().Str(), players.at(id).name);
    const auto figures = nlohmann::json::parse(players.at(id).card);
    EXPECT_EQ(card->Level(), figures.at("Level").get<int32_t>());
    EXPECT_EQ(card->Fighting_long(), figures.at("Fighting_long").get<int64_t>());
  }
  auto stranger = Card(peer, 4242);
  ASSERT_TRUE(stranger);
  EXPECT_EQ(stranger->User_id(), 4242);
  EXPECT_EQ(stranger->UserName().Str(), "A wandering lord") << "an id that no record names";
}

}  // namespace
}  // namespace vt::net
