// A fight answered with the generals a formation placed: the save picks them from a kept roster,
// slot by slot, and the fight's answer names the picked list.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "peer/scenario.h"
#include "protocol/combat/formation.h"
#include "protocol/cross_server/kings_fight.h"
#include "protocol/dungeon/escort.h"
#include "support/loaded_scenario.h"

namespace vt::net {
namespace {

TEST(ScenarioPickTest, ASavedFormationPicksItsFightersSlotBySlot) {
  peer::Scenario scenario = peer::Scenario::Parse(R"({
    "kept": {
      "roster": {"190001": {"fighter": {"Key": 0, "Value": {"Role_name": "Zhao Yun"}}},
                 "190012": {"fighter": {"Key": 0, "Value": {"Role_name": "Lu Bu"}}},
                 "190006": {"fighter": {"Key": 0, "Value": {"Role_name": "Zhuge Liang"}}}},
      "side": [{"Key": 0, "Value": {"Role_name": "Zhao Yun", "Role_instance_id": 101}}]},
    "rules": [
      {"request": 110, "fields": {"ReqType": 1},
       "keep": [{"into": "side", "pick": "roster", "part": "fighter", "from": "General_site",
                 "slot": {"Key": 0, "Value.Role_instance_id": 101}}],
       "send": [{"response": 231, "message": {"AttackerFriend": {"$kept": "side"}}}]}]})");
  const auto fightersAfter = [&scenario](const std::map<int32_t, int32_t>& placed) {
    messages::NewPlayerEmbattleRequest request;
    request.SetReqType(1);
    auto site = Map<int32_t, int32_t>::Make();
    for (const auto& [slot, general] : placed) site.Set(slot, general);
    request.SetGeneral_site(site);
    const peer::Rule& rule = scenario.rules.at(0);
    scenario.Keep(rule, request);
    std::vector<std::string> names;
    const nlohmann::json answer = nlohmann::json::parse(rule.send.at(0).json);
    for (const auto& fighter : answer.at("AttackerFriend")) {
      names.push_back(fighter["Value"]["Role_name"].get<std::string>() + "@" +
                      std::to_string(fighter["Key"].get<int>()) + "/" +
                      std::to_string(fighter["Value"]["Role_instance_id"].get<int>()));
    }
    return names;
  };
  using Names = std::vector<std::string>;
  EXPECT_EQ(fightersAfter({{4, 190006}, {0, 190012}, {1, 0}}),
            (Names{"Lu Bu@0/101", "Zhuge Liang@4/105"}))
      << "in slot order, each at its own cell; an empty cell adds no fighter";
  EXPECT_EQ(fightersAfter({{2, 190001}, {3, 190099}}), (Names{"Zhao Yun@2/103"}))
      << "the next save replaces the list; a general the roster lacks is left out";
}

// The log of a fight whose side a formation placed tells each blow by the one who strikes it and
// the one struck, not by the generals the scenario wrote; a blow of, or at, a cell left empty is
// not told, and a line of narration keeps its words.
TEST(ScenarioPickTest, AFightsLogNamesTheGeneralPlacedWhereTheBlowIsStruck) {
  peer::Scenario scenario = peer::Scenario::Parse(R"({
    "kept": {
      "roster": {"190012": {"fighter": {"Key": 0, "Value": {"Role_name": "Lu Bu"}}},
                 "190006": {"fighter": {"Key": 0, "Value": {"Role_name": "Zhuge Liang"}}}},
      "side": [{"Key": 0, "Value": {"Role_name": "Zhao Yun", "Role_instance_id": 101}}]},
    "rules": [
      {"request": 110, "fields": {"ReqType": 1},
       "keep": [{"into": "side", "pick": "roster", "part": "fighter", "from": "General_site",
                 "slot": {"Key": 0, "Value.Role_instance_id": 101}}],
       "send": [{"response": 231, "message": {
         "AttackerFriend": {"$kept": "side"},
         "TargetFriend": [{"Key": 0, "Value": {"Role_name": "Yan Liang", "Role_instance_id": 201}}],
         "FightActionList": [
           {"AttackerObjectID": 101, "Fight_log_list": ["Zhao Yun strikes Yan Liang for 90.",
                                                        "The drums roll."]},
           {"AttackerObjectID": 102, "Fight_log_list": ["Guan Yu strikes Yan Liang for 40."]},
           {"AttackerObjectID": 103, "AttackTargetList": [{"TargetObjectID": 201}],
            "Fight_log_list": ["Zhang Fei strikes Yan Liang for 20."]},
           {"AttackerObjectID": 201, "AttackTargetList": [{"TargetObjectID": 102}],
            "Fight_log_list": ["Yan Liang strikes Guan Yu for 35."]},
           {"AttackerObjectID": 201, "AttackTargetList": [{"TargetObjectID": 103}],
            "Fight_log_list": ["Yan Liang strikes Zhang Fei for 25."]},
           {"AttackerObjectID": 201, "Fight_log_list": ["Yan Liang strikes back for 30."]}]}}]}]})");
  messages::NewPlayerEmbattleRequest request;
  request.SetReqType(1);
  auto site = Map<int32_t, int32_t>::Make();
  site.Set(0, 190012);
  site.Set(1, 190006);
  request.SetGeneral_site(site);
  const peer::Rule& rule = scenario.rules.at(0);
  scenario.Keep(rule, request);
  const nlohmann::json answer = nlohmann::json::parse(rule.send.at(0).json);
  std::vector<std::string> lines;
  for (const auto& action : answer.at("FightActionList")) {
    for (const auto& line : action.at("Fight_log_list")) lines.push_back(line.get<std::string>());
  }
  EXPECT_EQ(lines, (std::vector<std::string>{"Lu Bu strikes Yan Liang for 90.", "The drums roll.",
                                             "Zhuge Liang strikes Yan Liang for 40.",
                                             "Yan Liang strikes Zhuge Liang for 35.",
                                             "Yan Liang strikes back for 30."}));
}

// A fight fought by a saved formation ends as its log leaves the units placed: the result it
// readies, and its own answer, total the hit points of those units and of the foes, and each
// general's own hit points, not the figures the scenario was written with.
TEST(ScenarioPickTest, AFightsResultTotalsTheUnitsPlacedAsTheLogLeavesThem) {
  peer::Scenario scenario = peer::Scenario::Parse(R"({
    "kept": {
      "roster": {
        "190012": {"fighter": {"Key": 0, "Value": {"Role_name": "Lu Bu", "MaxHp_long": 1200,
                                                   "Hp_long": 1200}},
                   "general": {"Name": "Lu Bu", "AttributeList": [
                     {"Attribute_id": 4, "Attribute_value": 1200},
                     {"Attribute_id": 47, "Attribute_value": 1200}]}},
        "190006": {"fighter": {"Key": 0, "Value": {"Role_name": "Zhuge Liang", "MaxHp_long": 800,
                                                   "Hp_long": 800}},
                   "general": {"Name": "Zhuge Liang", "AttributeList": [
                     {"Attribute_id": 47, "Attribute_value": 800}]}}},
      "side": [], "generals": []},
    "rules": [
      {"request": 110, "fields": {"ReqType": 1},
       "keep": [{"into": "side", "pick": "roster", "part": "fighter", "from": "General_site",
                 "slot": {"Key": 0, "Value.Role_instance_id": 101}},
                {"into": "generals", "pick": "roster", "part": "general", "from": "General_site",
                 "slot": {"General_instance_id": 101}}]},
      {"request": 231, "arms": ["fight_result"], "send": [{"response": 231, "message": {
         "AttackerFriend": {"$kept": "side"},
         "TargetFriend": [{"Key": 10, "Value": {"Role_instance_id": 201, "Role_name": "Yan Liang",
                                                "MaxHp_long": 1000, "Hp_long": 1000}}],
         "FightActionList": [
           {"AttackerObjectID": 201, "AttackTargetList": [{"TargetObjectID": 101,
             "HarmTargetList": [{"TargetObjectID": 101, "Object_hp_long": 900}]}]},
           {"AttackerObjectID": 201, "AttackTargetList": [{"TargetObjectID": 102,
             "HarmTargetList": [{"TargetObjectID": 102, "Object_hp_long": 700}]}]},
           {"AttackerObjectID": 101, "AttackTargetList": [{"TargetObjectID": 201,
             "HarmTargetList": [{"TargetObjectID": 201, "Object_hp_long": 350}]}]},
           {"AttackerObjectID": 201, "AttackTargetList": [{"TargetObjectID": 101,
             "HarmTargetList": [{"TargetObjectID": 101, "Object_hp_long": 650},
                                {"TargetObjectID": 103, "Object_hp_long": 10}]}]},
           {"AttackerObjectID": 103, "AttackTargetList": [{"TargetObjectID": 201,
             "HarmTargetList": [{"TargetObjectID": 201, "Object_hp_long": -40}]}]}]}}]},
      {"request": 98, "armedBy": "fight_result", "send": [{"response": 231, "message": {
         "Attacker_hp_long": 4884, "Attacker_max_hp_long": 5000, "Attacker_hp": 4884,
         "Target_hp_long": 0, "Target_max_hp_long": 3000,
         "Attacker_generalList": {"$kept": "generals"}}}]}]})");
  messages::NewPlayerEmbattleRequest request;
  request.SetReqType(1);
  auto site = Map<int32_t, int32_t>::Make();
  site.Set(0, 190012);
  site.Set(4, 190006);
  request.SetGeneral_site(site);
  scenario.Keep(scenario.rules.at(0), request);
  const nlohmann::json result = nlohmann::json::parse(scenario.rules.at(2).send.at(0).json);
  // Lu Bu ends on the last blow at him (650), Zhuge Liang, never struck, on his own 800; the blow
  // at the empty cells 102 and 103 and the one from 103 count for no one placed, but Yan Liang
  // holds what the last blow left him, none below nothing.
  EXPECT_EQ(result["Attacker_hp_long"], 650 + 800);
  EXPECT_EQ(result["Attacker_hp"], 650 + 800);
  EXPECT_EQ(result["Attacker_max_hp_long"], 1200 + 800);
  EXPECT_EQ(result["Target_hp_long"], 0);
  EXPECT_EQ(result["Target_max_hp_long"], 1000);
  std::vector<int64_t> ends;
  for (const auto& general : result["Attacker_generalList"]) {
    for (const auto& attribute : general["AttributeList"]) {
      if (attribute["Attribute_id"] == 47) ends.push_back(attribute["Attribute_value"]);
    }
  }
  EXPECT_EQ(ends, (std::vector<int64_t>{650, 800}));
}

}  // namespace
}  // namespace vt::net

namespace vt::net {
namespace {

// The first rule of `scenario` that answers request `id` with these properties, as the peer
// chooses it: the first whose every field the request holds.
const peer::Rule* FirstAnswer(const peer::Scenario& scenario, int16_t id,
                              const nlohmann::json& properties) {
  for (const peer::Rule& rule : scenario.rules) {
    if (rule.request != id || !rule.armedBy.empty()) continue;
    const nlohmann::json fields = nlohmann::json::parse(rule.fieldsJson);
    bool holds = true;
    for (const auto& [field, value] : fields.items()) {
      holds = holds && properties.contains(field) && properties.at(field) == value;
    }
    if (holds) return &rule;
  }
  return nullptr;
}

// The rule that exchange `armedBy` readies.
const peer::Rule* Readied(const peer::Scenario& scenario, const std::string& armedBy) {
  for (const peer::Rule& rule : scenario.rules) {
    if (rule.armedBy == armedBy) return &rule;
  }
  return nullptr;
}

// The names under every list `field` of the rule's answers, each list in its order.
std::vector<std::vector<std::string>> NamesIn(const peer::Rule& rule, const std::string& field) {
  std::vector<std::vector<std::string>> lists;
  std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& value) {
    if (value.is_array()) {
      for (const auto& item : value) walk(item);
      return;
    }
    if (!value.is_object()) return;
    for (const auto& [key, item] : value.items()) {
      if (key == field && item.is_array()) {
        std::vector<std::string> names;
        for (const auto& entry : item) {
          if (entry.contains("Name")) names.push_back(entry["Name"].get<std::string>());
          if (entry.contains("Value"))
            names.push_back(entry["Value"]["Role_name"].get<std::string>());
        }
        lists.push_back(std::move(names));
      } else {
        walk(item);
      }
    }
  };
  for (const peer::ScriptMessage& message : rule.send) walk(nlohmann::json::parse(message.json));
  return lists;
}

// Every scripted fight of the run is fought by the formation the client saved for its kind: after
// a save of Lu Bu and Ma Chao, the fight's answer names those two, in slot order, and no fixed
// troop of the scenario's own.
TEST(ScenarioPickTest, EveryScriptedFightIsFoughtByTheFormationSavedForIt) {
  const peer::Scenario hub = vt::testing::LoadedScenario(
      (std::filesystem::path(VT_CONTENT_DIR) / "peer" / "hub.json").string(), {{"game_port", "1"}});
  struct Fight {
    const char* what;
    int32_t kind;  // the formation the client opens for it
    int16_t request;
    nlohmann::json properties;
    const char* field;
    // The exchange whose readied rule answers the fight, where the fight is a later step of one.
    const char* armedBy = "";
  };
  const std::vector<Fight> fights = {
      {"a country's challenge", 2, 93, {{"ReqType", 1}, {"Clan_id", 1}}, "AttackerFriend"},
      {"a satrap's expulsion", 52, 87, {{"ReqType", 3}, {"Dungeon_id", 2}}, "AttackerFriend"},
      {"a satrap's expulsion report",
       52,
       87,
       {{"ReqType", 2}, {"Dungeon_id", 2}},
       "AttankGeneralList",
       "satrap_expel_outcome"},
      {"a city's garrison",
       1,
       158,
       {{"ReqType", 2}, {"Dungeon_general_id", 301}},
       "AttackerFriend"},
      {"a stage of the conquest",
       1,
       158,
       {{"ReqType", 2}, {"Dungeon_id", 1}, {"Dungeon_general_id", 103}},
       "AttackerFriend"},
      {"the bandits' lair", 4, 228, {{"ReqType", 2}}, "AttackerFriend"},
      {"the contest of supremacy", 103, 178, {{"ReqType", 1}}, "Attacker_generalList"},
      {"the ladder's challenge", 42, 218, {{"ReqType", 1}}, "GeneralList"},
      {"a grotto's layer", 6, 173, {{"ReqType", 1}}, "AttackerFriend"},
      {"the hard grotto", 6, 173, {{"ReqType", 8}}, "AttackerFriend"},
      {"the expedition", 8, 202, {{"ReqType", 1}}, "AttackerFriend"},
      {"a famous general's fight", 4, 165, {{"ReqType", 1}}, "AttackerFriend"},
      {"the elite trial", 102, 217, {{"ReqType", 2}}, "AttackerFriend"},
      {"an anecdote's chapter", 44, 212, {{"ReqType", 4}}, "AttackerFriend"},
      {"the first trial", 11, 170, {{"ReqType", 2}}, "AttackerFriend"},
      {"a caravan's attack", 49, 1, {}, ""},
      {"an invasion of Xuchang", 52, 87, {{"ReqType", 5}, {"Dungeon_id", 1}}, "AttackerFriend"},
      {"an invasion's result",
       52,
       98,
       {{"ReqType", 11}},
       "Attacker_generalList",
       "invade_1_result"},
      {"an invasion's report",
       52,
       87,
       {{"ReqType", 2}, {"Dungeon_id", 1}},
       "AttankGeneralList",
       "invade_1_outcome"},
      {"a child's challenge", 45, 233, {{"ReqType", 1}}, "AttackerFriend"},
      {"a child's challenge result",
       45,
       98,
       {{"ReqType", 11}},
       "Attacker_generalList",
       "child_hook_view_2_result"},
      {"a child's fight for gear", 46, 240, {{"ReqType", 1}}, "AttackerFriend"},
      {"a child's fight on the board", 47, 242, {{"ReqType", 3}}, "AttackerFriend", "board_fight"},
  };
  // The children's fights are fought by children: the editor lists no other general for them.
  const auto childKind = [](int32_t kind) { return kind >= 45 && kind <= 47; };
  // The formations asked for at game entry: each kind's editor opens on the team saved for it.
  std::map<int32_t, std::size_t> savedAtEntry;
  const peer::Rule* entry = FirstAnswer(hub, 110, {{"ReqType", 0}});
  ASSERT_TRUE(entry);
  for (const peer::ScriptMessage& message : entry->send) {
    const nlohmann::json answer = nlohmann::json::parse(message.json);
    for (const auto& formation : answer.value("Sequence", nlohmann::json::array())) {
      savedAtEntry[formation["Embattle_type"].get<int32_t>()] =
          formation.value("General_site", nlohmann::json::object()).size();
    }
  }
  for (const Fight& fight : fights) {
    SCOPED_TRACE(fight.what);
    EXPECT_GT(savedAtEntry[fight.kind], 0u) << "the formation opens empty";
    peer::Scenario scenario = hub;
    const peer::Rule* save =
        FirstAnswer(scenario, 110, {{"ReqType", 1}, {"Embattle_type", fight.kind}});
    ASSERT_TRUE(save);
    ASSERT_FALSE(save->keep.empty()) << "the save of this kind keeps what it placed";
    if (fight.field[0] == '\0') continue;
    messages::NewPlayerEmbattleRequest request;
    request.SetReqType(1);
    request.SetEmbattle_type(fight.kind);
    auto site = Map<int32_t, int32_t>::Make();
    const bool children = childKind(fight.kind);
    site.Set(3, children ? 600001 : 190004);
    site.Set(0, children ? 600002 : 190012);
    site.Set(1, 0);
    request.SetGeneral_site(site);
    scenario.Keep(*save, request);
    const peer::Rule* answer = fight.armedBy[0] == '\0'
                                   ? FirstAnswer(scenario, fight.request, fight.properties)
                                   : Readied(scenario, fight.armedBy);
    ASSERT_TRUE(answer);
    const auto lists = NamesIn(*answer, fight.field);
    ASSERT_FALSE(lists.empty());
    for (const auto& names : lists) {
      EXPECT_EQ(names, children ? (std::vector<std::string>{"Liu Mei", "Liu Xin"})
                                : (std::vector<std::string>{"Lu Bu", "Ma Chao"}));
    }
    // The results it readies total the two placed, not the side the scenario was written with.
    int64_t fielded = 0;
    for (const peer::ScriptMessage& message : answer->send) {
      const nlohmann::json report = nlohmann::json::parse(message.json);
      for (const auto& unit : report.value("AttackerFriend", nlohmann::json::array())) {
        fielded += unit["Value"].value("MaxHp_long", int64_t{0});
      }
    }
    for (const std::string& exchange : answer->arms) {
      const peer::Rule* result = Readied(scenario, exchange);
      if (!result || fielded == 0) continue;
      for (const peer::ScriptMessage& message : result->send) {
        const nlohmann::json outcome = nlohmann::json::parse(message.json);
        if (outcome.contains("Attacker_max_hp_long")) {
          EXPECT_EQ(outcome["Attacker_max_hp_long"], fielded) << exchange;
          EXPECT_LE(outcome["Attacker_hp_long"].get<int64_t>(), fielded) << exchange;
        }
      }
    }
  }
}

}  // namespace
}  // namespace vt::net

namespace vt::net {
namespace {

// The caravan sets out with the troops the player packed, and "Your escort troops" lists those,
// not a fixed pair.
TEST(ScenarioPickTest, TheCaravanCarriesTheTroopsPacked) {
  peer::Scenario scenario = vt::testing::LoadedScenario(
      (std::filesystem::path(VT_CONTENT_DIR) / "peer" / "hub.json").string(), {{"game_port", "1"}});
  constexpr int16_t kEscort = 248;
  const auto troopsShown = [&scenario] {
    const peer::Rule* goods = FirstAnswer(scenario, kEscort, {{"ReqType", 8}, {"Id", 1001}});
    std::vector<std::string> names;
    if (!goods) return names;
    const nlohmann::json answer = nlohmann::json::parse(goods->send.at(0).json);
    for (const auto& troop : answer["PlayerEscortTroops"]["EscortTroops"]) {
      names.push_back(troop["TroopsName"].get<std::string>());
    }
    return names;
  };
  using Names = std::vector<std::string>;
  EXPECT_EQ(troopsShown(), (Names{"Guan Yu"})) << "the troop the packing starts with";
  const auto pack = [&scenario](std::initializer_list<std::pair<int32_t, int32_t>> slots) {
    messages::VTQ_PlayerEscortRequest request;
    request.SetReqType(12);
    auto chosen = Map<int32_t, int32_t>::Make();
    for (const auto& [slot, troop] : slots) chosen.Set(slot, troop);
    request.SetEscortTroops(chosen);
    const peer::Rule* rule = FirstAnswer(scenario, kEscort, {{"ReqType", 12}});
    ASSERT_TRUE(rule);
    scenario.Keep(*rule, request);
  };
  pack({{0, 2}, {1, 1}});
  EXPECT_EQ(troopsShown(), (Names{"Ma Chao", "Guan Yu"})) << "both, in the order of their slots";
  pack({{0, 0}, {1, 1}});
  EXPECT_EQ(troopsShown(), (Names{"Guan Yu"})) << "a troop taken out leaves the caravan";
}

}  // namespace
}  // namespace vt::net

namespace vt::net {
namespace {

peer::Scenario Hub() {
  return vt::testing::LoadedScenario(
      (std::filesystem::path(VT_CONTENT_DIR) / "peer" / "hub.json").string(), {{"game_port", "1"}});
}

// The arena keeps one formation per knockout stage: a match of a stage is fought, and shown in its
// window, with what the player saved for that stage, and the next opening answers the saved map.
TEST(ScenarioPickTest, EachArenaStageIsFoughtByTheFormationSavedForIt) {
  constexpr int16_t kArena = 80;
  constexpr int8_t kOpen = 0, kMatch = 2, kWatch = 4, kSave = 6;
  peer::Scenario hub = Hub();
  messages::KingsFightRequest save;
  save.SetReqType(kSave);
  auto formations = Map<int32_t, Map<int32_t, int32_t>>::Make();
  auto last32 = Map<int32_t, int32_t>::Make();
  last32.Set(2, 190004);
  last32.Set(0, 190012);
  last32.Set(1, 0);
  auto last16 = Map<int32_t, int32_t>::Make();
  last16.Set(1, 190006);
  formations.Set(2, last32);
  formations.Set(3, last16);
  save.SetGeneralFormation(formations);
  const peer::Rule* saved = FirstAnswer(hub, kArena, {{"ReqType", kSave}});
  ASSERT_TRUE(saved);
  hub.Keep(*saved, save);
  using Names = std::vector<std::string>;
  struct Stage {
    int32_t stage, match;
    Names placed;
  };
  for (const Stage& stage : {Stage{2, 400, {"Lu Bu", "Ma Chao"}}, Stage{3, 500, {"Zhuge Liang"}}}) {
    SCOPED_TRACE(stage.stage);
    const peer::Rule* watch =
        FirstAnswer(hub, kArena, {{"ReqType", kWatch}, {"Against_id", stage.match}});
    ASSERT_TRUE(watch);
    EXPECT_EQ(NamesIn(*watch, "AttackerFriend"), std::vector<Names>{stage.placed});
    ASSERT_EQ(watch->arms.size(), 1u);
    const peer::Rule* result = Readied(hub, watch->arms[0]);
    ASSERT_TRUE(result);
    EXPECT_EQ(NamesIn(*result, "Attacker_generalList"), std::vector<Names>{stage.placed});
    const peer::Rule* window = FirstAnswer(
        hub, kArena, {{"ReqType", kMatch}, {"GroupId", stage.stage}, {"Against_id", stage.match}});
    ASSERT_TRUE(window);
    const auto cards = NamesIn(*window, "GeneralList");
    ASSERT_FALSE(cards.empty());
    EXPECT_EQ(cards[0], stage.placed) << "the player's card in the match window";
  }
  const peer::Rule* opening = FirstAnswer(hub, kArena, {{"ReqType", kOpen}});
  ASSERT_TRUE(opening);
  const nlohmann::json answer = nlohmann::json::parse(opening->send.at(1).json);
  EXPECT_EQ(answer["GeneralFormation"]["3"], (nlohmann::json{{"1", 190006}}));
  EXPECT_EQ(answer["GeneralFormation"]["2"]["0"], 190012);
}

// Each match of the arena plays its own fight: the two lords of its window, the generals each
// brought, and the result its bracket tells (the lord marked as winner wins).
TEST(ScenarioPickTest, EveryArenaMatchPlaysItsOwnFight) {
  constexpr int16_t kArena = 80;
  constexpr int8_t kMatch = 2, kWatch = 4, kWinner = 1;
  using Names = std::vector<std::string>;
  const peer::Scenario hub = Hub();
  std::set<std::string> fights;
  int matches = 0;
  for (const peer::Rule& rule : hub.rules) {
    const nlohmann::json fields = nlohmann::json::parse(rule.fieldsJson);
    if (rule.request != kArena || fields.value("ReqType", -1) != kMatch ||
        !fields.contains("Against_id"))
      continue;
    const int against = fields["Against_id"].get<int>();
    SCOPED_TRACE(against);
    ++matches;
    const nlohmann::json pair =
        nlohmann::json::parse(rule.send.at(0).json).at("EnterPlayerInfoList");
    ASSERT_EQ(pair.size(), 2u);
    const peer::Rule* watch =
        FirstAnswer(hub, kArena, {{"ReqType", kWatch}, {"Against_id", against}});
    ASSERT_TRUE(watch);
    const nlohmann::json fight = nlohmann::json::parse(watch->send.at(0).json);
    EXPECT_EQ(fight["AttackerName"], pair[0]["UserName"]);
    EXPECT_EQ(fight["TargetName"], pair[1]["UserName"]);
    fights.insert(watch->send.at(0).json);
    const auto brought = NamesIn(rule, "GeneralList");
    ASSERT_EQ(brought.size(), 2u);
    EXPECT_EQ(NamesIn(*watch, "AttackerFriend"), std::vector<Names>{brought[0]});
    EXPECT_EQ(NamesIn(*watch, "TargetFriend"), std::vector<Names>{brought[1]});
    ASSERT_EQ(watch->arms.size(), 1u);
    const peer::Rule* result = Readied(hub, watch->arms[0]);
    ASSERT_TRUE(result);
    EXPECT_EQ(NamesIn(*result, "Target_generalList"), std::vector<Names>{brought[1]});
    const nlohmann::json outcome = nlohmann::json::parse(result->send.at(0).json);
    if (pair[0].value("State", 0) == kWinner) EXPECT_EQ(outcome["Fight_state"], 1);
    if (pair[1].value("State", 0) == kWinner) EXPECT_EQ(outcome["Fight_state"], 0);
    EXPECT_EQ(outcome["Fight_state"], fight["Fight_state"]);
  }
  EXPECT_GT(matches, 20);
  EXPECT_EQ(static_cast<int>(fights.size()), matches) << "no two matches play one fight";
}

}  // namespace
}  // namespace vt::net

namespace vt::net {
namespace {

// The crusade keeps no formation: its panel sends every general the player owns, and the screen
// shows the first five setting out. The fight and its result field those five, in that order.
TEST(ScenarioPickTest, TheCrusadeIsFoughtByTheGeneralsItsScreenSendsOut) {
  constexpr int16_t kSignIn = 6, kGenerals = 305, kCrusade = 220, kSetOut = 5;
  constexpr int8_t kFight = 1, kOwned = 0, kGeneral = 0;
  const peer::Scenario hub = Hub();
  const peer::Rule* signIn = FirstAnswer(hub, kSignIn, nlohmann::json::object());
  ASSERT_TRUE(signIn);
  std::vector<std::string> setOut;
  for (const peer::ScriptMessage& message : signIn->send) {
    if (message.response != kGenerals) continue;
    const nlohmann::json answer = nlohmann::json::parse(message.json);
    for (const auto& general : answer.at("GeneralList")) {
      if (general.value("State", -1) == kOwned && general.value("GeneralType", -1) == kGeneral &&
          setOut.size() < kSetOut)
        setOut.push_back(general.at("Name").get<std::string>());
    }
  }
  ASSERT_EQ(setOut.size(), static_cast<std::size_t>(kSetOut));
  const peer::Rule* fight = FirstAnswer(hub, kCrusade, {{"ReqType", kFight}});
  ASSERT_TRUE(fight);
  EXPECT_EQ(NamesIn(*fight, "AttackerFriend"), std::vector<std::vector<std::string>>{setOut});
  ASSERT_EQ(fight->arms.size(), 1u);
  const peer::Rule* result = Readied(hub, fight->arms[0]);
  ASSERT_TRUE(result);
  EXPECT_EQ(NamesIn(*result, "Attacker_generalList"),
            std::vector<std::vector<std::string>>{setOut});
}

}  // namespace
}  // namespace vt::net

namespace vt::net {
namespace {

// Each duel the player can open is his own general's: its stages are that duel's, and the fight of
// its current stage fields that general against the stage's foe.
TEST(ScenarioPickTest, EachDuelIsFoughtByItsOwnGeneral) {
  constexpr int16_t kDuels = 169;
  constexpr int8_t kList = 0, kFight = 1, kNewOpponents = 2, kStages = 6, kOpen = 0, kCurrent = 1;
  const peer::Scenario hub = Hub();
  std::map<int32_t, std::string> owned;
  const peer::Rule* list = FirstAnswer(hub, kDuels, {{"ReqType", kList}});
  ASSERT_TRUE(list);
  nlohmann::json duels;
  for (const peer::ScriptMessage& message : list->send) {
    const nlohmann::json answer = nlohmann::json::parse(message.json);
    for (const auto& general : answer.value("GeneralList", nlohmann::json::array())) {
      if (general.value("State", -1) == 0) owned[general["General_id"]] = general["Name"];
    }
    if (answer.contains("FightAgainstList")) duels = answer["FightAgainstList"];
  }
  const peer::Rule* renewal = FirstAnswer(hub, kDuels, {{"ReqType", kNewOpponents}});
  ASSERT_TRUE(renewal);
  nlohmann::json refreshed;
  for (const peer::ScriptMessage& message : renewal->send) {
    const nlohmann::json answer = nlohmann::json::parse(message.json);
    if (answer.contains("FightAgainstList")) refreshed = answer["FightAgainstList"];
  }
  ASSERT_FALSE(refreshed.empty());
  int opened = 0;
  for (const auto& duel : duels) {
    const int32_t general = duel["General_id"].get<int32_t>();
    if (duel.value("State", -1) != kOpen || !owned.contains(general)) continue;
    SCOPED_TRACE(owned[general]);
    ++opened;
    const peer::Rule* stages = FirstAnswer(hub, kDuels,
                                           {{"ReqType", kStages},
                                            {"General_id", general},
                                            {"Parent_general_id", duel["Dungeon_map_id"]}});
    ASSERT_TRUE(stages);
    const nlohmann::json road =
        nlohmann::json::parse(stages->send.at(0).json).at("ChildFightAgainstList");
    nlohmann::json current;
    for (const auto& stage : road) {
      EXPECT_EQ(stage["General_id"], general) << "a stage of another general's duel";
      if (stage.value("State", -1) == kCurrent) current = stage;
    }
    ASSERT_TRUE(current.is_object());
    const peer::Rule* fight = FirstAnswer(hub, kDuels,
                                          {{"ReqType", kFight},
                                           {"General_id", current["Target_general_id"]},
                                           {"Parent_general_id", current["Parent_general_id"]}});
    ASSERT_TRUE(fight);
    using Names = std::vector<std::vector<std::string>>;
    EXPECT_EQ(NamesIn(*fight, "AttackerFriend"), (Names{{owned[general]}}));
    EXPECT_EQ(NamesIn(*fight, "TargetFriend"),
              (Names{{current["Target_general_name"].get<std::string>()}}));
    // The list and its "New opponents" name the foe the general's road leads to.
    for (const nlohmann::json& listed : {duels, refreshed}) {
      for (const auto& row : listed) {
        if (row["General_id"] == general) {
          EXPECT_EQ(row["Target_general_name"], current["Target_general_name"]);
        }
      }
    }
  }
  EXPECT_GE(opened, 2);
}

}  // namespace
}  // namespace vt::net

namespace vt::net {
namespace {

// Every figure `field` of the rule's answers that belongs to the player: in a record naming no
// player, or naming the signed-in one.
std::vector<std::string> PlayersFigures(const peer::Rule& rule, const std::string& field) {
  constexpr int64_t kPlayer = 1001;
  std::vector<std::string> figures;
  std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& value) {
    if (value.is_array()) {
      for (const auto& item : value) walk(item);
      return;
    }
    if (!value.is_object()) return;
    if (value.contains(field) && value.value("User_id", kPlayer) == kPlayer) {
      const nlohmann::json& figure = value.at(field);
      figures.push_back(figure.is_string() ? figure.get<std::string>() : figure.dump());
    }
    for (const auto& [key, item] : value.items()) walk(item);
  };
  for (const peer::ScriptMessage& message : rule.send) walk(nlohmann::json::parse(message.json));
  return figures;
}

// One lord, one power: the grotto, the ladder and the campaign road name the power of the
// formation the player holds for them (the five generals every formation starts with, 32000 in
// all), and a new save of that formation changes the figure they name.
TEST(ScenarioPickTest, ThePlayersPowerIsThatOfTheFormationHeHolds) {
  constexpr int16_t kGrotto = 173, kLadder = 218, kRoad = 200, kSave = 110;
  constexpr int32_t kMain = 1, kGrottoKind = 6, kLadderKind = 42;
  peer::Scenario hub = Hub();
  struct Screen {
    const char* what;
    int16_t request;
    nlohmann::json properties;
    const char* field;
    int32_t kind;
  };
  const std::vector<Screen> screens = {
      {"the grotto", kGrotto, {{"ReqType", 0}}, "Fighting_long", kGrottoKind},
      {"the ladder", kLadder, {{"ReqType", 1}}, "Fighting_long", kLadderKind},
      {"the campaign road", kRoad, {{"ReqType", 0}}, "FightPower", kMain},
  };
  const auto shown = [&hub](const Screen& screen) {
    const peer::Rule* rule = FirstAnswer(hub, screen.request, screen.properties);
    return rule ? PlayersFigures(*rule, screen.field) : std::vector<std::string>{};
  };
  for (const Screen& screen : screens) {
    SCOPED_TRACE(screen.what);
    const auto figures = shown(screen);
    ASSERT_FALSE(figures.empty());
    for (const std::string& figure : figures) EXPECT_EQ(figure, "32000");
  }
  for (const Screen& screen : screens) {
    SCOPED_TRACE(screen.what);
    messages::NewPlayerEmbattleRequest request;
    request.SetReqType(1);
    request.SetEmbattle_type(screen.kind);
    auto site = Map<int32_t, int32_t>::Make();
    site.Set(0, 190012);  // Lu Bu, 12250
    site.Set(2, 190004);  // Ma Chao, 6250
    request.SetGeneral_site(site);
    const peer::Rule* save =
        FirstAnswer(hub, kSave, {{"ReqType", 1}, {"Embattle_type", screen.kind}});
    ASSERT_TRUE(save);
    hub.Keep(*save, request);
    for (const std::string& figure : shown(screen)) EXPECT_EQ(figure, "18500");
  }
}

}  // namespace
}  // namespace vt::net

namespace vt::net {
namespace {

// One fight, one award: the Rewards window that a beaten grotto layer opens lists what the
// fight's battle report listed.
TEST(ScenarioPickTest, AGrottoLayersRewardsAreThoseItsBattleReportLists) {
  constexpr int16_t kGrotto = 173;
  const peer::Scenario hub = Hub();
  const peer::Rule* fight = FirstAnswer(hub, kGrotto, {{"ReqType", 1}});
  ASSERT_TRUE(fight);
  ASSERT_EQ(fight->arms.size(), 1u);
  const peer::Rule* result = Readied(hub, fight->arms[0]);
  ASSERT_TRUE(result);
  const auto awards = [](const nlohmann::json& list) {
    std::vector<std::string> named;
    for (const auto& award : list) {
      named.push_back(award["Resource"].get<std::string>() + " x" + award["Num"].dump());
    }
    return named;
  };
  std::vector<std::string> boxed, reported;
  for (const peer::ScriptMessage& message : fight->send) {
    const nlohmann::json answer = nlohmann::json::parse(message.json);
    for (const auto& layer : answer.value("MagicCaveLayerList", nlohmann::json::array())) {
      boxed = awards(layer.value("AwardBoxResource", nlohmann::json::array()));
    }
  }
  for (const peer::ScriptMessage& message : result->send) {
    const nlohmann::json answer = nlohmann::json::parse(message.json);
    if (answer.contains("ListAward")) reported = awards(answer["ListAward"]);
  }
  ASSERT_FALSE(reported.empty());
  EXPECT_EQ(boxed, reported);
}

}  // namespace
}  // namespace vt::net

namespace vt::net {
namespace {

// The lords of the fights' own files are the lords of the table of players: a record that names a
// lord of the table carries his id, and his level and face where it shows them.
TEST(ScenarioPickTest, TheFightsLordsAreThoseOfTheTableOfPlayers) {
  const std::filesystem::path folder = std::filesystem::path(VT_CONTENT_DIR) / "peer";
  const auto read = [&folder](const char* file) {
    std::ifstream in(folder / file);
    return nlohmann::json::parse(in);
  };
  std::map<std::string, std::pair<std::string, nlohmann::json>> table;  // name -> id, figures
  const nlohmann::json players = read("players.json").at("players");
  for (const auto& [id, lord] : players.items()) {
    table.emplace(lord.at("UserName").get<std::string>(), std::pair{id, lord});
  }
  struct File {
    const char* name;
    bool namesLords;  // whether the file names any lord of the table
  };
  for (const auto& [file, namesLords] :
       {File{"battle_king_view.json", true}, File{"invade_view.json", true},
        File{"grotto_challenge_view.json", true}, File{"hard_grotto_challenge_panel.json", false},
        File{"multiplayer_campaign_road_view.json", false}}) {
    SCOPED_TRACE(file);
    int named = 0;
    std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& value) {
      if (value.is_structured()) {
        for (const auto& item : value) walk(item);
      }
      if (!value.is_object() || !value.contains("User_id")) return;
      const std::string name = value.value("UserName", value.value("User_name", ""));
      auto lord = table.find(name);
      if (lord == table.end()) return;
      ++named;
      SCOPED_TRACE(name);
      EXPECT_EQ(value["User_id"].dump(), lord->second.first);
      for (const char* figure : {"Level", "Icon"}) {
        if (value.contains(figure)) EXPECT_EQ(value[figure], lord->second.second[figure]);
      }
    };
    walk(read(file));
    EXPECT_EQ(named > 0, namesLords);
  }
}

}  // namespace
}  // namespace vt::net

namespace vt::net {
namespace {

// The ladder's challenge of a seat's lord is fought against that lord, and the yield it leaves
// the player is his seat's, as every seat card of the layer tells it.
TEST(ScenarioPickTest, ALadderChallengeIsFoughtWithTheLordOfTheSeatAndLeavesItsYield) {
  constexpr int16_t kLadder = 218;
  constexpr int8_t kLayer = 10, kChallenge = 1;
  constexpr int64_t kPlayer = 1001, kNoOne = 0;
  const peer::Scenario hub = Hub();
  const peer::Rule* layer = FirstAnswer(hub, kLadder, {{"ReqType", kLayer}});
  ASSERT_TRUE(layer);
  const nlohmann::json seats =
      nlohmann::json::parse(layer->send.at(0).json).at("PlayerLadderInfoList");
  nlohmann::json ownYield;
  for (const auto& seat : seats) {
    if (seat["User_id"] == kPlayer) ownYield = seat["ResourceList"];
  }
  ASSERT_FALSE(ownYield.is_null());
  int fought = 0;
  for (const auto& seat : seats) {
    const int64_t lord = seat["User_id"].get<int64_t>();
    if (lord == kPlayer || lord == kNoOne) continue;
    SCOPED_TRACE(seat["UserName"].get<std::string>());
    ++fought;
    const peer::Rule* challenge =
        FirstAnswer(hub, kLadder, {{"ReqType", kChallenge}, {"User_id", lord}});
    ASSERT_TRUE(challenge);
    const nlohmann::json answer = nlohmann::json::parse(challenge->send.at(0).json);
    EXPECT_EQ(answer["PlayerLadderInfo"]["User_id"], lord);
    EXPECT_EQ(answer["PlayerLadderInfo"]["UserName"], seat["UserName"]);
    ASSERT_FALSE(answer["ResourceList"].empty());
    EXPECT_EQ(answer["ResourceList"][0]["Num"], ownYield[0]["Num"]) << "the yield after the fight";
  }
  EXPECT_GE(fought, 3);
}

}  // namespace
}  // namespace vt::net

namespace vt::net {
namespace {

// A spar is fought against a player, so its result offers the Compare: every answer names both
// players by id, the player himself as the attacker and the lord asked for as the defender (the
// lord of any other card by the id the request names).
TEST(ScenarioPickTest, ASparsResultNamesBothPlayersByIdForTheCompare) {
  constexpr int16_t kPlayerDetail = 72;
  constexpr int kSpar = 6;
  const peer::Scenario hub = Hub();
  int spars = 0;
  for (const peer::Rule& rule : hub.rules) {
    const nlohmann::json fields = nlohmann::json::parse(rule.fieldsJson);
    if (rule.request != kPlayerDetail || fields.value("ReqType", -1) != kSpar) continue;
    for (const peer::ScriptMessage& message : rule.send) {
      const nlohmann::json answer = nlohmann::json::parse(message.json);
      if (!answer.contains("TargetData")) continue;
      ++spars;
      SCOPED_TRACE(answer.value("TargetName", ""));
      EXPECT_EQ(answer["AttackerData"].value("Player_userId", 0), 1001);
      if (fields.contains("User_id")) {
        EXPECT_EQ(answer["TargetData"].value("Player_userId", 0), fields["User_id"].get<int>());
      } else {
        ASSERT_TRUE(message.echo.count("TargetData.Player_userId"));
        EXPECT_EQ(message.echo.at("TargetData.Player_userId"), "User_id");
      }
    }
  }
  EXPECT_EQ(spars, 3);
}

}  // namespace
}  // namespace vt::net
