#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "actors/vtf_ai_data.h"
#include "actors/vtf_ai_role.h"
#include "battle_playback.h"
#include "protocol/combat/battle_request.h"
#include "protocol/runtime/record_json.h"

namespace vt::battle::testing {
namespace {

// The battle scenarios of the scripted peer, answered here as the peer would answer them: every
// battle request the client sends gets the reports of the first rule that matches it.
class BattleScenarioTest : public BattlePlaybackTest {
 protected:
  void Load(const std::string& name) {
    std::ifstream file(std::string(VT_CONTENT_DIR) + "/peer/" + name);
    std::stringstream text;
    text << file.rdbuf();
    scenario = nlohmann::json::parse(text.str());
    for (const auto& rule : scenario["rules"]) rules.push_back({rule, false});
  }
  std::vector<Ptr<messages::RpgFightResponse>> Answer(int reqType) {
    std::vector<Ptr<messages::RpgFightResponse>> reports;
    for (auto& [rule, used] : rules) {
      if (used || rule["request"] != 98 || rule["fields"]["ReqType"] != reqType) continue;
      if (rule.value("once", false)) used = true;
      for (const auto& sent : rule["send"]) {
        auto report = MakePtr<messages::RpgFightResponse>();
        protocol::RecordJson::Read(sent["message"].dump(), *report);
        reports.push_back(report);
      }
      break;
    }
    return reports;
  }
  // The hit points the reports leave each unit with.
  std::map<int, int64_t> FinalHp() {
    std::map<int, int64_t> hp;
    for (const auto& rule : scenario["rules"]) {
      for (const auto& sent : rule["send"]) {
        const auto& report = sent["message"];
        for (const char* side : {"AttackerFriend", "TargetFriend"}) {
          for (const auto& entry : report.value(side, nlohmann::json::array())) {
            hp.try_emplace(entry["Value"]["Role_instance_id"], entry["Value"]["Hp_long"]);
          }
        }
        for (const auto& action : report.value("FightActionList", nlohmann::json::array())) {
          for (const auto& entry : action.value("Targets", nlohmann::json::array())) {
            hp.try_emplace(entry["Value"]["Role_instance_id"], entry["Value"]["Hp_long"]);
          }
          for (const auto& target : action["AttackTargetList"]) {
            for (const auto& hit : target["HarmTargetList"]) {
              hp[hit["TargetObjectID"]] = hit["Object_hp_long"];
            }
          }
        }
      }
    }
    return hp;
  }
  // Plays the battle, answering its requests, until the result opens.
  void PlayScenario(double fps) {
    auto opening = Answer(0);
    ASSERT_EQ(opening.size(), 1u);
    VTFightLoader::Instance()->SetResponse(opening[0]);
    VTFightLoader::Instance()->IsFighting = true;
    field = Scene().CreateObject("battle scene")->AddComponent<VTFBattleFieldController>();
    field->loadedScene = true;
    std::size_t answered = 0;
    for (played = 0; played < 600 && screens->LoadsOf(68006) == 0; played += 1 / fps) {
      models->AnswerAll(Scene());
      Step(1 / fps);
      for (; answered < requests->requests.size(); ++answered) {
        auto request = PtrCast<messages::RpgDungeonRequest>(requests->requests[answered]->request);
        if (!request) continue;
        sent.push_back(request->ReqType());
        for (const auto& report : Answer(request->ReqType())) {
          VTFightLoader::Instance()->OnFightResponse(report);
        }
      }
    }
  }

  nlohmann::json scenario;
  std::vector<std::pair<nlohmann::json, bool>> rules;
  std::vector<int> sent;
  Ref<VTFBattleFieldController> field;
};

TEST_F(BattleScenarioTest, TheScenarioBattlesPlayToTheirResult) {
  struct Case {
    const char* file;
    std::vector<int> requests;
  };
  for (const Case& c :
       {Case{"battle_duel.json", {11}}, Case{"battle_six_against_six.json", {16, 16, 11}}}) {
    SCOPED_TRACE(c.file);
    rules.clear();
    sent.clear();
    requests->requests.clear();
    screens->loads.clear();
    Load(c.file);
    PlayScenario(35);
    ASSERT_EQ(screens->LoadsOf(68006), 1) << "after " << played << " s";
    EXPECT_EQ(sent, c.requests);
    for (const auto& [id, hp] : FinalHp()) {
      auto role = VTFightLoader::Instance()->GetRole(id);
      ASSERT_TRUE(role) << id;
      EXPECT_EQ(role->Data()->Hp, hp) << "unit " << id;
    }
    field->OnExit();
    StepFrames(2);
  }
}

// What the result panel is given after the duel agrees with the battle played: a victory is
// flawless only when the commander ends unhurt, the statistics have a row for every unit, and
// the log names the units as the field does.
TEST_F(BattleScenarioTest, TheDuelsResultAgreesWithItsBattle) {
  Load("battle_duel.json");
  PlayScenario(35);
  ASSERT_EQ(screens->LoadsOf(68006), 1);
  Ptr<messages::RpgFightResponse> result = VTFightLoader::Instance()->Response();
  ASSERT_TRUE(result);
  EXPECT_EQ(result->Fight_state(), 1);
  EXPECT_EQ(result->Attacker_hp_long(), 209);
  EXPECT_NE(result->Result_type(), 3) << "a flawless victory would leave the commander unhurt";

  std::map<int, std::string> names;
  for (const auto& side : {result->AttackerFriend(), result->TargetFriend()}) {
    for (const auto& [slot, unit] : side) names[unit->Role_instance_id()] = unit->Role_name().Str();
  }
  std::set<int> counted;
  for (const auto& count : result->GeneralFightCountList()) counted.insert(count->Id());
  EXPECT_EQ(counted, (std::set<int>{101, 201})) << "the statistics have a row for every unit";
  int lines = 0;
  for (const auto& action : result->FightActionList()) {
    for (const auto& line : action->Fight_log_list()) {
      ++lines;
      EXPECT_TRUE(std::any_of(names.begin(), names.end(), [&](const auto& unit) {
        return line.Str().rfind(unit.second, 0) == 0;
      })) << line.Str();
    }
  }
  EXPECT_EQ(lines, 7);
  field->OnExit();
  StepFrames(2);
}

// The documents a scenario file keeps, with those of the files it includes (the file's own first),
// as the scripted peer shares them by name.
nlohmann::json KeptDocuments(const std::filesystem::path& file, std::set<std::string>& seen) {
  nlohmann::json kept = nlohmann::json::object();
  if (!seen.insert(file.lexically_normal().string()).second) return kept;
  std::ifstream in(file);
  nlohmann::json scenario = nlohmann::json::parse(in, nullptr, false);
  if (scenario.is_discarded()) return kept;
  kept = scenario.value("kept", nlohmann::json::object());
  for (const auto& name : scenario.value("include", nlohmann::json::array())) {
    const nlohmann::json theirs = KeptDocuments(file.parent_path() / name.get<std::string>(), seen);
    for (const auto& [doc, value] : theirs.items()) {
      if (!kept.contains(doc)) kept[doc] = value;
    }
  }
  return kept;
}

// The documents a scenario file answers from as the hub loads it: its own and its includes' first,
// then those of the other scenarios, which the peer shares by name across the files it loads.
nlohmann::json KeptAsLoaded(const std::filesystem::path& file) {
  static const nlohmann::json everyones = [&] {
    nlohmann::json all = nlohmann::json::object();
    for (const auto& other : std::filesystem::directory_iterator(file.parent_path())) {
      if (other.path().extension() != ".json") continue;
      std::ifstream in(other.path());
      const nlohmann::json scenario = nlohmann::json::parse(in, nullptr, false);
      if (scenario.is_discarded()) continue;
      const nlohmann::json theirs = scenario.value("kept", nlohmann::json::object());
      for (const auto& [doc, value] : theirs.items()) {
        if (!all.contains(doc)) all[doc] = value;
      }
    }
    return all;
  }();
  std::set<std::string> seen;
  nlohmann::json kept = KeptDocuments(file, seen);
  for (const auto& [doc, value] : everyones.items()) {
    if (!kept.contains(doc)) kept[doc] = value;
  }
  return kept;
}

// A value as the peer sends it: one written {"$kept": doc} is the kept document of that name.
nlohmann::json Resolved(const nlohmann::json& value, const nlohmann::json& kept) {
  if (value.is_object() && value.contains("$kept")) {
    return kept.value(value["$kept"].get<std::string>(), nlohmann::json::array());
  }
  return value;
}

// Every fight that a scenario of the scripted peer starts ends on a result of its own sides: the
// result its start readies (or, for a scenario that plays one battle, the file's own result)
// names the generals that fought, never those of another scenario's battle.
TEST(ScriptedFightResults, EachFightsResultNamesItsOwnGenerals) {
  namespace fs = std::filesystem;
  auto names = [](const nlohmann::json& list, const char* field) {
    std::multiset<std::string> out;
    for (const auto& entry : list) {
      const nlohmann::json& unit = entry.contains("Value") ? entry["Value"] : entry;
      out.insert(unit.value(field, std::string()));
    }
    return out;
  };
  int fights = 0;
  for (const auto& file : fs::directory_iterator(fs::path(VT_CONTENT_DIR) / "peer")) {
    if (file.path().extension() != ".json") continue;
    std::ifstream in(file.path());
    nlohmann::json scenario = nlohmann::json::parse(in, nullptr, false);
    if (scenario.is_discarded()) continue;  // a file with placeholders the peer fills
    const nlohmann::json kept = KeptAsLoaded(file.path());
    const nlohmann::json rules = scenario.value("rules", nlohmann::json::array());
    auto resultFor = [&](const nlohmann::json& start) -> const nlohmann::json* {
      std::set<std::string> armed;
      for (const auto& name : start.value("arms", nlohmann::json::array())) armed.insert(name);
      const nlohmann::json* own = nullptr;
      for (const auto& rule : rules) {
        if (rule.value("request", 0) != 98 || rule["fields"].value("ReqType", -1) != 11) continue;
        if (rule.contains("armedBy")) {
          if (armed.count(rule["armedBy"].get<std::string>())) return &rule["send"][0]["message"];
        } else if (!own) {
          own = &rule["send"][0]["message"];
        }
      }
      return own;
    };
    for (const auto& rule : rules) {
      for (const auto& packet : rule.value("send", nlohmann::json::array())) {
        const nlohmann::json& report = packet["message"];
        if (packet.value("response", 0) != 231 || report.value("RespType", -1) != 0) continue;
        SCOPED_TRACE(file.path().filename().string() + " request " +
                     std::to_string(rule.value("request", 0)) + " " + rule["fields"].dump());
        ++fights;
        // The commanders' cards over the field name the sides the banner of the report names.
        for (auto [card, name] :
             {std::pair{"AttackerData", "AttackerName"}, std::pair{"TargetData", "TargetName"}}) {
          if (report.contains(card) && report[card].contains("Player_name")) {
            EXPECT_EQ(report[card]["Player_name"], report.value(name, std::string())) << card;
          }
        }
        const nlohmann::json* result = resultFor(rule);
        if (!result) {
          ADD_FAILURE() << "a fight with no result of its own";
          continue;
        }
        if (!result->contains("Attacker_generalList")) continue;  // the panel keeps the report's
        EXPECT_EQ(names(Resolved((*result)["Attacker_generalList"], kept), "Name"),
                  names(Resolved(report["AttackerFriend"], kept), "Role_name"));
        EXPECT_EQ(names(Resolved((*result)["Target_generalList"], kept), "Name"),
                  names(Resolved(report["TargetFriend"], kept), "Role_name"));
      }
    }
  }
  EXPECT_GT(fights, 10);
}

// Every scripted fight strikes only with and at the generals on its field, each blow named in the
// log by the one who strikes, and each general's health runs down by the blows he takes, so that
// the field, the log and the counts of one report tell one fight. A fight whose screen fields an
// army fields it: the children's fights their children, the city stages and trials the lord's
// five against the foes their screens list, the replays of the war report the troops that fought.
TEST(ScriptedFightReports, EachBlowFallsOnTheFieldItsReportFields) {
  namespace fs = std::filesystem;
  struct Fielded {
    const char* file;
    int request;
    const char* fields;  // the request's fields that pick the fight, as the rule writes them
    size_t attackers;
    size_t targets;
  };
  const std::vector<Fielded> armies = {
      {"dungeon_city_view.json", 158, R"({"ReqType": 2, "Dungeon_id": 1})", 5, 1},
      {"elite_trial_view.json", 217, R"({"ReqType": 2})", 5, 1},
      {"jungle_dungeon_view.json", 170, R"({"ReqType": 2})", 5, 3},
      {"child_hook_view.json", 233, R"({"ReqType": 1})", 2, 1},
      {"child_equips_drop_view.json", 240, R"({"ReqType": 1})", 2, 1},
      {"child_chess_game_view.json", 242, R"({"ReqType": 3})", 2, 2},
      {"capture_meng_huo_war_report.json", 98, R"({"ReqType": 17, "Fight_id": 9001})", 3, 1},
      {"capture_meng_huo_war_report.json", 98, R"({"ReqType": 17, "Fight_id": 9002})", 3, 2}};
  std::map<std::string, int> armiesSeen;
  for (const auto& file : fs::directory_iterator(fs::path(VT_CONTENT_DIR) / "peer")) {
    if (file.path().extension() != ".json") continue;
    std::ifstream in(file.path());
    nlohmann::json scenario = nlohmann::json::parse(in, nullptr, false);
    if (scenario.is_discarded()) continue;
    const std::string name = file.path().filename().string();
    const nlohmann::json kept = KeptAsLoaded(file.path());
    auto listOf = [&](const nlohmann::json& report, const char* key) {
      return Resolved(report.value(key, nlohmann::json::array()), kept);
    };
    for (const auto& rule : scenario.value("rules", nlohmann::json::array())) {
      for (const auto& packet : rule.value("send", nlohmann::json::array())) {
        const nlohmann::json& report = packet["message"];
        if (packet.value("response", 0) != 231 || report.value("RespType", -1) != 0) continue;
        if (!report.contains("AttackerFriend")) continue;
        SCOPED_TRACE(name + " " + rule["fields"].dump());
        std::map<int, std::pair<std::string, int64_t>> field;  // instance -> name, health
        for (const char* side : {"AttackerFriend", "TargetFriend"}) {
          for (const auto& entry : listOf(report, side)) {
            const auto& unit = entry["Value"];
            field[unit.value("Role_instance_id", 0)] = {unit.value("Role_name", std::string()),
                                                        unit.value("Hp_long", int64_t{1000})};
          }
        }
        for (const auto& action : listOf(report, "FightActionList")) {
          const int striker = action.value("AttackerObjectID", 0);
          ASSERT_TRUE(field.count(striker)) << "a blow from off the field: " << striker;
          // A line that tells a blow names its striker first; a line of narration names none. A
          // side a formation placed is named by the peer as it answers, whoever was placed.
          const bool placed = report["AttackerFriend"].is_object();
          for (const auto& line : action.value("Fight_log_list", nlohmann::json::array())) {
            if (placed) break;
            const std::string text = line.get<std::string>();
            if (text.find(" strikes ") == std::string::npos) continue;
            EXPECT_EQ(text.rfind(field[striker].first + " strikes ", 0), 0u) << text;
          }
          for (const auto& target : action.value("AttackTargetList", nlohmann::json::array())) {
            for (const auto& harm : target.value("HarmTargetList", nlohmann::json::array())) {
              const int id = harm.value("TargetObjectID", 0);
              ASSERT_TRUE(field.count(id)) << "a blow at one off the field: " << id;
              int64_t& health = field[id].second;
              health = std::max<int64_t>(0, health + harm.value("DamageHp_long", int64_t{0}));
              EXPECT_EQ(harm.value("Object_hp_long", int64_t{-1}), health) << field[id].first;
            }
          }
        }
        for (const Fielded& army : armies) {
          if (name != army.file || rule.value("request", 0) != army.request) continue;
          const nlohmann::json wanted = nlohmann::json::parse(army.fields);
          bool picked = true;
          for (const auto& [key, value] : wanted.items()) {
            picked = picked && rule["fields"].value(key, nlohmann::json()) == value;
          }
          if (!picked) continue;
          ++armiesSeen[army.fields];
          EXPECT_EQ(listOf(report, "AttackerFriend").size(), army.attackers);
          EXPECT_EQ(listOf(report, "TargetFriend").size(), army.targets);
        }
      }
    }
  }
  for (const Fielded& army : armies)
    EXPECT_GT(armiesSeen[army.fields], 0) << army.file << army.fields;
}

}  // namespace
}  // namespace vt::battle::testing
