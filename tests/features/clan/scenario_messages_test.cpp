// Every message that the clan and clan-fight scenarios of the scripted server send can be written
// on the wire: a record that misses a required field would reach no screen, and the screen would
// stay empty with nothing but the server's log to say why.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "peer/scenario.h"
#include "peer/scripted_peer.h"

namespace vt::clan {
namespace {

// The scenarios of the clan and clan-fight screens, each beside the template of its screen.
const std::vector<std::string> kScenarios = {
    "camp_viewer",
    "clan_city_construct_view",
    "clan_fight_alliance_view",
    "clan_fight_battle_array",
    "clan_fight_battle_view",
    "clan_fight_clan_new_view",
    "clan_fight_clan_troop_list_view",
    "clan_fight_clan_view",
    "clan_fight_event_list_view",
    "clan_fight_ff_award_view",
    "clan_fight_kings_view",
    "clan_fight_leader_view",
    "clan_fight_map_view",
    "clan_fight_rank_list_view",
    "clan_fight_troop_list_view",
    "clan_major_events_view",
    "clan_npc_level_view",
    "clan_player_list_view",
    "clan_prefect_view",
    "clan_sponsor_view",
    "clan_stronghold_officer_view",
    "country_cabinet_detail_panel",
    "country_cabinet_panel",
    "country_contribute_view",
    "country_election_viewer",
    "country_entrance_view",
    "country_parent_view",
    "donate_forces_view",
    "duplicate_award_view",
    "duplicate_main_view",
    "duplicate_room_view",
    "duplicate_team_view",
    "fief_list_panel",
    "fief_view",
    "military_viewer",
    "position_panel",
    "satrap_info_view",
    "satrap_viewer",
    "stronghold_officer_panel",
};

void EncodeAll(const peer::ScriptedPeer& peer, const std::vector<peer::Rule>& rules,
               const std::string& file) {
  for (size_t i = 0; i < rules.size(); ++i) {
    const peer::Rule& rule = rules[i];
    for (const peer::ScriptMessage& message : rule.send) {
      SCOPED_TRACE(file + ": rule " + std::to_string(i) + " for request " +
                   std::to_string(rule.request) + ", response " + std::to_string(message.response));
      EXPECT_NO_THROW(peer.Encode(message));
    }
    EncodeAll(peer, rule.then, file);
  }
}

TEST(ClanScenarioMessages, EveryScriptedMessageCanBeWritten) {
  for (const std::string& name : kScenarios) {
    const std::string file = std::string(VT_CONTENT_DIR) + "/peer/" + name + ".json";
    peer::Scenario scenario;
    ASSERT_NO_THROW(scenario = peer::Scenario::Load(file)) << file;
    peer::ScriptedPeer peer(scenario);
    EncodeAll(peer, peer.GetScenario().rules, name);
  }
}

// The signed-in player of every scenario, and the country his card and the country hall give him.
constexpr int kSignedInPlayer = 1001;
constexpr int kShu = 2;
constexpr int kClanAttribute = 31;

// Calls `visit` on every record of a scenario, with the path that leads to it.
void EachRecord(const nlohmann::json& node, const std::string& path,
                const std::function<void(const nlohmann::json&, const std::string&)>& visit) {
  if (node.is_array()) {
    for (size_t i = 0; i < node.size(); ++i) {
      EachRecord(node[i], path + "[" + std::to_string(i) + "]", visit);
    }
    return;
  }
  if (!node.is_object()) return;
  visit(node, path);
  for (const auto& [key, value] : node.items()) {
    std::string below = path;
    below.append(".").append(key);
    EachRecord(value, below, visit);
  }
}

// Where a record names the signed-in player with a country, or pushes his country attribute, and
// the country is not Shu: the clan war would list him under a banner his card does not fly.
void FindOtherCountries(const nlohmann::json& node, const std::string& path,
                        std::vector<std::string>& found) {
  const auto number = [&](const char* key) {
    return node.contains(key) && node.at(key).is_number_integer() ? node.at(key).get<int>() : -1;
  };
  const bool isPlayer = number("User_id") == kSignedInPlayer || number("UserId") == kSignedInPlayer;
  for (const char* key : {"Clan_id", "ClanId", "Clan"}) {
    if (isPlayer && number(key) != -1 && number(key) != kShu) {
      found.push_back(path + "." + key + " = " + std::to_string(number(key)));
    }
  }
  // A general's attribute of the same number is no country.
  if (number("Attribute_id") == kClanAttribute && !node.contains("General_id") &&
      number("Attribute_value") != kShu) {
    found.push_back(path + ".Attribute_value = " + std::to_string(number("Attribute_value")));
  }
}

// Wei's men, who fight under Wei's banner and never Shu's, and the cities of either country. A side
// that mixes them tells a story nobody who knows the three kingdoms believes.
constexpr int kWei = 1;
const std::set<std::string> kWeiNames = {"Cao Cao",  "Cao Ren",    "Xiahou Dun", "Zhang Liao",
                                         "Xu Huang", "Yu Jin",     "Yue Jin",    "Xun Yu",
                                         "Sima Yi",  "Xiahou Yuan"};
const std::map<std::string, int> kCityCountry = {{"Xuchang", kWei},  {"Wancheng", kWei},
                                                 {"Ye", kWei},       {"Chengdu", kShu},
                                                 {"Chang'an", kShu}, {"Hanzhong", kShu}};

void FindCrossedBanners(const nlohmann::json& node, const std::string& path,
                        std::vector<std::string>& found) {
  const auto text = [&](const char* key) {
    return node.contains(key) && node.at(key).is_string() ? node.at(key).get<std::string>() : "";
  };
  int country = -1;
  for (const char* key : {"Clan_id", "ClanId"}) {
    if (node.contains(key) && node.at(key).is_number_integer()) country = node.at(key).get<int>();
  }
  for (const char* key : {"PlayerName", "User_name", "Name"}) {
    if (country == kShu && kWeiNames.contains(text(key))) {
      found.push_back(path + "." + key + " = " + text(key) + " under Shu");
    }
  }
  const auto city = kCityCountry.find(text("PointName"));
  // A troop names the point it stands at with its own country, which may be the foe's point.
  if (city != kCityCountry.end() && !node.contains("TroopsId") && country != -1 &&
      country != city->second) {
    found.push_back(path + " = " + city->first + " under " + std::to_string(country));
  }
}

TEST(ClanScenarioMessages, ThePlayerServesShuAndEachSideKeepsItsOwnInEveryScenario) {
  int read = 0;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::string(VT_CONTENT_DIR) + "/peer")) {
    if (entry.path().extension() != ".json") continue;
    // The cross-server war numbers its two sides, attackers 1 and defenders 2, not countries.
    const bool sides = entry.path().filename().string().starts_with("cross_clan_fight_");
    std::ifstream file(entry.path());
    std::stringstream text;
    text << file.rdbuf();
    // The sign-in scenarios take the port they hand over when they are loaded.
    const std::string filled = std::regex_replace(text.str(), std::regex(R"(\$\{\w+\})"), "1");
    const auto root = nlohmann::json::parse(filled, nullptr, false);
    ASSERT_FALSE(root.is_discarded()) << entry.path().filename() << " does not parse";
    ++read;
    std::vector<std::string> found;
    if (!sides) {
      EachRecord(root, "", [&found](const nlohmann::json& record, const std::string& path) {
        FindOtherCountries(record, path, found);
        FindCrossedBanners(record, path, found);
      });
    }
    std::string where;
    for (const std::string& line : found) where += "\n  " + line;
    EXPECT_TRUE(found.empty()) << entry.path().filename() << " mixes the countries:" << where;
  }
  EXPECT_GT(read, 200);
}

// A lord who picks Wei or Wu at the entrance is answered for the country he picked: only Shu's
// join makes him one of Shu's, and every country of the list has an answer of its own.
TEST(ClanScenarioMessages, AJoinIsAnsweredForTheCountryPicked) {
  std::ifstream file(std::string(VT_CONTENT_DIR) + "/peer/country_entrance_view.json");
  std::stringstream text;
  text << file.rdbuf();
  const auto root = nlohmann::json::parse(text.str());
  constexpr int kCountryAttribute = 31;
  std::set<int> listed;
  std::map<int, int> joins;  // the country asked for -> the country the answer makes him serve
  for (const auto& rule : root.at("rules")) {
    for (const auto& sent : rule.at("send")) {
      for (const auto& country : sent.at("message").value("ListClan", nlohmann::json::array())) {
        listed.insert(country.at("Clan_id").get<int>());
      }
    }
    const auto& fields = rule.at("fields");
    if (fields.value("ReqType", -1) != 1) continue;
    ASSERT_TRUE(fields.contains("Clan_id")) << "a join answered whatever country was picked";
    int serves = 0;
    for (const auto& sent : rule.at("send")) {
      for (const auto& attribute : sent.at("message").value("AttrList", nlohmann::json::array())) {
        if (attribute.at("Attribute_id") == kCountryAttribute) {
          serves = attribute.at("Attribute_value").get<int>();
        }
      }
    }
    const int asked = fields.at("Clan_id").get<int>();
    joins[asked] = serves;
    if (serves != 0) EXPECT_EQ(serves, asked);
  }
  ASSERT_EQ(listed, (std::set<int>{1, 2, 3}));
  for (int country : listed) EXPECT_TRUE(joins.count(country)) << country;
}

// A point's leader on the clan war map is the man the leaders' list names: a tap on the camp's or
// the capital's plate opens his card with the merit, gold and figure the list gives him, not a
// card of naught and an empty stage.
TEST(ClanScenarioMessages, TheMapsPointLeadersCarryTheListsMeritGoldAndFigure) {
  const auto read = [](const std::string& name) {
    std::ifstream file(std::string(VT_CONTENT_DIR) + "/peer/" + name + ".json");
    return nlohmann::json::parse(file);
  };
  // Every leader record of a document, by point and user.
  using Key = std::pair<int, int>;
  const auto leaders = [](const nlohmann::json& doc, const std::string& field) {
    std::map<Key, nlohmann::json> found;
    std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& node) {
      if (node.is_object()) {
        for (const auto& [name, value] : node.items()) {
          std::vector<nlohmann::json> records;
          if (name == field && value.is_object()) records.push_back(value);
          if (name == field && value.is_array()) records.assign(value.begin(), value.end());
          for (const auto& record : records) {
            if (record.value("UserId", 0) != 0)
              found[{record.at("PointId").get<int>(), record.at("UserId").get<int>()}] = record;
          }
          walk(value);
        }
      } else if (node.is_array()) {
        for (const auto& item : node) walk(item);
      }
    };
    walk(doc);
    return found;
  };
  const auto listed = leaders(read("clan_fight_leader_view"), "PointLeaders");
  int compared = 0;
  // The map's points, and the clan overview's, which replace them when it opens.
  for (const char* scenario : {"clan_fight_map_view", "clan_fight_clan_new_view"}) {
    for (const auto& [key, leader] : leaders(read(scenario), "DefendLeader")) {
      const auto it = listed.find(key);
      if (it == listed.end()) continue;
      ++compared;
      for (const char* field : {"EfficacyNum", "Image", "Mounts_image"}) {
        EXPECT_EQ(leader.value(field, 0), it->second.value(field, 0))
            << scenario << ": " << leader.value("PlayerName", "") << "'s " << field;
      }
    }
  }
  EXPECT_GE(compared, 4);
}

// The country's hall, cabinet and clan list name the lords of the server's table of players: each
// carries the id and the power his card and the rankings give him, or the Overview, the Cabinet and
// the Players list would show one man with three ids and three powers.
TEST(ClanScenarioMessages, TheCountrysLordsCarryTheirOwnIdAndPower) {
  const auto read = [](const std::string& name) {
    std::ifstream file(std::string(VT_CONTENT_DIR) + "/peer/" + name + ".json");
    return nlohmann::json::parse(file);
  };
  const nlohmann::json players = read("players").at("players");
  std::map<std::string, std::pair<int, long long>> table;
  for (const auto& [id, player] : players.items()) {
    table[player.at("UserName").get<std::string>()] = {std::stoi(id),
                                                       player.at("Fighting_long").get<long long>()};
  }
  for (const char* name : {"country_parent_view", "country_cabinet_panel",
                           "country_cabinet_detail_panel", "clan_player_list_view"}) {
    std::vector<std::string> found;
    EachRecord(read(name), "", [&](const nlohmann::json& record, const std::string& path) {
      for (const char* nameKey : {"PlayerName", "User_name", "UserName", "Player_name"}) {
        if (!record.contains(nameKey) || !record.at(nameKey).is_string()) continue;
        const auto lord = table.find(record.at(nameKey).get<std::string>());
        if (lord == table.end()) continue;
        for (const char* idKey : {"UserId", "User_id", "Player_userId"}) {
          if (record.contains(idKey) && record.at(idKey).get<int>() != lord->second.first) {
            found.push_back(path + " " + lord->first + " as " + record.at(idKey).dump());
          }
        }
        for (const char* powerKey : {"FightNum_long", "Max_fighting_capacity"}) {
          if (record.contains(powerKey) &&
              record.at(powerKey).get<long long>() != lord->second.second) {
            found.push_back(path + " " + lord->first + " with power " + record.at(powerKey).dump());
          }
        }
      }
    });
    std::string where;
    for (const std::string& line : found) where += "\n  " + line;
    EXPECT_TRUE(found.empty()) << name << " gives its lords other ids or powers:" << where;
  }
}

// The seats of a point are held by lords of the country that holds it on the clan-fight map, each
// under his own id of the table of players; the player's office page names only a seat that the
// point's officers show him holding at his own point. Otherwise the officers of Shu's pass would be
// Wei's generals and a newcomer would read himself the prefect of a city of the foe.
TEST(ClanScenarioMessages, APointsSeatsAreHeldByItsCountrysLordsAndTheOfficePageAgrees) {
  const auto read = [](const std::string& name) {
    std::ifstream file(std::string(VT_CONTENT_DIR) + "/peer/" + name + ".json");
    return nlohmann::json::parse(file);
  };
  const std::map<std::string, int> countries = {{"Wei", kWei}, {"Shu Han", kShu}, {"Wu", 3}};
  std::map<std::string, std::pair<int, int>> table;  // name -> id, country
  std::map<std::string, int64_t> portraits;          // name -> the table's portrait
  const nlohmann::json players = read("players").at("players");
  for (const auto& [id, player] : players.items()) {
    const auto country = countries.find(player.value("Clan_name", ""));
    table[player.at("UserName").get<std::string>()] = {
        std::stoi(id), country == countries.end() ? kShu : country->second};
    portraits[player.at("UserName").get<std::string>()] = player.value("Icon", int64_t{0});
  }
  std::map<int, std::pair<std::string, int>> points;  // id -> name, country
  EachRecord(read("clan_fight_map_view"), "",
             [&](const nlohmann::json& record, const std::string&) {
               if (record.contains("PointName") && record.contains("Point_id") &&
                   record.contains("Clan_id")) {
                 points.emplace(record.at("Point_id").get<int>(),
                                std::pair{record.at("PointName").get<std::string>(),
                                          record.at("Clan_id").get<int>()});
               }
             });
  std::vector<std::string> found;
  std::set<std::pair<int, std::string>> playerSeats;  // point, office
  // The seats as a point's own page shows them (the officers asked for by point), each seat as
  // the server keeps it before the player has fought for any.
  nlohmann::json shown = nlohmann::json::array();
  const peer::Scenario officers =
      peer::Scenario::Load(std::string(VT_CONTENT_DIR) + "/peer/stronghold_officer_panel.json");
  for (const peer::Rule& rule : officers.rules) {
    if (nlohmann::json::parse(rule.fieldsJson).value("ReqType", -1) != 0) continue;
    for (const peer::ScriptMessage& message : rule.send) {
      shown.push_back(nlohmann::json::parse(message.json));
    }
  }
  ASSERT_FALSE(shown.empty());
  // And as the server keeps each seat, the player's own in those he may win.
  for (const auto& [name, document] : officers.kept)
    shown.push_back(nlohmann::json::parse(document));
  EachRecord(shown, "", [&](const nlohmann::json& seat, const std::string& path) {
    if (!seat.contains("ClanPointOfficialInfo") || !seat.contains("Point_id")) return;
    const auto& holder = seat.at("ClanPointOfficialInfo");
    const int point = seat.at("Point_id").get<int>();
    const int id = holder.at("UserId").get<int>();
    const std::string name = holder.at("Name").get<std::string>();
    if (id == kSignedInPlayer) playerSeats.insert({point, seat.value("OfficialName", "")});
    const auto lord = table.find(name);
    const auto where = points.find(point);
    ASSERT_NE(where, points.end()) << path << " seats a point the map lacks";
    if (lord == table.end()) {
      found.push_back(path + " " + name + " is no lord of the table");
      return;
    }
    if (lord->second.first != id) found.push_back(path + " " + name + " as " + std::to_string(id));
    // The seat shows the face the lord has everywhere else (attribute 154, the portrait).
    for (const auto& attribute : holder.value("AttributeList", nlohmann::json::array())) {
      if (attribute.at("Attribute_id") == 154 &&
          attribute.at("Attribute_value").get<int64_t>() != portraits.at(name)) {
        std::string line = path;
        line.append(" ").append(name).append(" with portrait ");
        line += attribute.at("Attribute_value").dump();
        found.push_back(std::move(line));
      }
    }
    if (lord->second.second != where->second.second) {
      found.push_back(path + " " + name + " holds a seat of " + where->second.first);
    }
  });
  // The player's own point, as the clan-fight map gives it to him.
  int own = 0;
  EachRecord(read("clan_fight_map_view"), "",
             [&](const nlohmann::json& record, const std::string&) {
               if (record.value("Attribute_id", -1) == 168)
                 own = record.at("Attribute_value").get<int>();
             });
  ASSERT_TRUE(points.contains(own));
  EachRecord(read("position_panel"), "",
             [&](const nlohmann::json& office, const std::string& path) {
               if (!office.contains("Point_name")) return;
               const std::string point = office.at("Point_name").get<std::string>();
               const std::string title = office.value("Officer_name", "");
               if (point != points.at(own).first || !playerSeats.contains({own, title})) {
                 found.push_back(path + " makes him " + title + " of " + point +
                                 ", a seat he does not hold");
               }
             });
  std::string where;
  for (const std::string& line : found) where += "\n  " + line;
  EXPECT_TRUE(found.empty()) << "the officers disagree with the map:" << where;
}

// The clan's players, as the list to appoint from shows them, stand on points of the clan-war
// map and hold the cabinet seats the cabinet gives them, here and among the treasury's donors: a
// "Point" column of towns the map has not, or a "Seat" of minister for lords the cabinet leaves
// out, tells the player of another war.
TEST(ClanScenarioMessages, TheClansPlayersStandOnTheMapsPointsAndHoldTheCabinetsSeats) {
  const auto read = [](const std::string& name) {
    std::ifstream file(std::string(VT_CONTENT_DIR) + "/peer/" + name + ".json");
    return nlohmann::json::parse(file);
  };
  std::set<std::string> points;
  EachRecord(read("clan_fight_map_view"), "",
             [&](const nlohmann::json& record, const std::string&) {
               if (record.contains("PointName") && record.contains("Point_id")) {
                 points.insert(record.at("PointName").get<std::string>());
               }
             });
  // The cabinet's seats by holder, as the cabinet page lays them out (its first answer).
  std::map<std::string, std::string> cabinet;
  const nlohmann::json cabinetPage = read("country_cabinet_panel");
  for (const auto& rule : cabinetPage.at("rules")) {
    if (rule.at("fields").value("ReqType", -1) != 0) continue;
    for (const auto& seat : rule.at("send").at(0).at("message").at("MemberInfoList")) {
      if (seat.contains("PlayerInfo")) {
        cabinet[seat.at("PlayerInfo").at("User_name").get<std::string>()] =
            seat.at("CabinetName").get<std::string>();
      }
    }
  }
  ASSERT_FALSE(cabinet.empty());
  int rows = 0;
  EachRecord(read("clan_player_list_view"), "",
             [&](const nlohmann::json& row, const std::string& path) {
               if (!row.contains("PlayerInfo") || !row.contains("CabinetName")) return;
               ++rows;
               const auto& player = row.at("PlayerInfo");
               const std::string name = player.at("User_name").get<std::string>();
               EXPECT_TRUE(points.contains(player.value("Point_name", "")))
                   << path << " " << name << " stands on " << player.value("Point_name", "");
               const auto seat = cabinet.find(name);
               EXPECT_EQ(row.at("CabinetName").get<std::string>(),
                         seat == cabinet.end() ? "" : seat->second)
                   << path << " " << name;
             });
  EXPECT_GT(rows, 0);
  // The treasury's donors wear the same seats.
  EachRecord(
      read("country_contribute_view"), "", [&](const nlohmann::json& row, const std::string& path) {
        if (!row.contains("User_name") || !row.contains("Cabinet")) return;
        const std::string name = row.at("User_name").get<std::string>();
        const auto seat = cabinet.find(name);
        EXPECT_EQ(row.at("Cabinet").get<std::string>(), seat == cabinet.end() ? "" : seat->second)
            << path << " " << name;
      });
}

// A challenge for a place of the country's ranking is fought against the lord who holds that
// place: the fight names him and his portrait, not the lord a place below.
TEST(ClanScenarioMessages, ACountryChallengeFightsTheLordOfThePlaceChallenged) {
  std::ifstream file(std::string(VT_CONTENT_DIR) + "/peer/country_parent_view.json");
  const nlohmann::json root = nlohmann::json::parse(file);
  const nlohmann::json& ranking = root.at("kept").at("shu_ranking");
  int fights = 0;
  for (const auto& rule : root.at("rules")) {
    const auto& fields = rule.at("fields");
    if (fields.value("ReqType", -1) != 1 || fields.value("Clan_id", 0) != kShu ||
        !fields.contains("Clan_ranking_id")) {
      continue;
    }
    const int place = fields.at("Clan_ranking_id").get<int>();
    const auto held = std::find_if(ranking.begin(), ranking.end(), [place](const auto& entry) {
      return entry.at("Clan_ranking_id").template get<int>() == place;
    });
    ASSERT_NE(held, ranking.end()) << "place " << place;
    const auto& fight = rule.at("send").at(0).at("message");
    EXPECT_EQ(fight.at("TargetName"), held->at("PlayerName")) << "place " << place;
    EXPECT_EQ(fight.at("TargetData").at("Player_userId"), held->at("UserId")) << "place " << place;
    EXPECT_EQ(fight.at("TargetData").at("Player_icon"), held->at("Icon")) << "place " << place;
    ++fights;
  }
  EXPECT_GT(fights, 0);
}

}  // namespace
}  // namespace vt::clan
