#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

// The duels' scenario tells one story: the report of a duel fought names the lord's general at
// the level his duel card shows, and the stage's champion at the level its stage row shows.
namespace vt::activities {
namespace {

using nlohmann::json;

json ReadScenario(const std::string& name) {
  std::ifstream file(std::string(VT_PEER_SCENARIO_DIR) + "/" + name);
  std::stringstream text;
  text << file.rdbuf();
  return json::parse(text.str());
}

void Collect(const json& node, std::map<int64_t, int64_t>& generals,
             std::map<std::string, std::set<int64_t>>& champions) {
  if (node.is_object()) {
    if (node.contains("GeneralList")) {
      for (const json& general : node.at("GeneralList")) {
        generals[general.at("General_id").get<int64_t>()] = general.at("Level").get<int64_t>();
      }
    }
    if (node.contains("Target_general_level") && node.contains("Target_general_name")) {
      champions[node.at("Target_general_name").get<std::string>()].insert(
          node.at("Target_general_level").get<int64_t>());
    }
  }
  if (node.is_structured()) {
    for (const json& child : node) Collect(child, generals, champions);
  }
}

TEST(DuelScenarioTest, AReportNamesBothDuellistsAtTheLevelsTheDuelShowed) {
  const json scenario = ReadScenario("general_one_vs_view.json");
  std::map<int64_t, int64_t> generals;  // the lord's generals on the duel cards
  // The stages' champions: two duels may each end on a stage of one name.
  std::map<std::string, std::set<int64_t>> champions;
  Collect(scenario, generals, champions);
  ASSERT_FALSE(generals.empty());
  ASSERT_FALSE(champions.empty());
  int reports = 0;
  for (const json& rule : scenario.at("rules")) {
    for (const json& sent : rule.value("send", json::array())) {
      const json& message = sent.value("message", json::object());
      if (!message.contains("Attacker_generalList")) continue;
      ++reports;
      for (const json& own : message.at("Attacker_generalList")) {
        const int64_t id = own.at("General_id").get<int64_t>();
        ASSERT_TRUE(generals.count(id)) << id;
        EXPECT_EQ(own.at("Level").get<int64_t>(), generals.at(id)) << own.at("Name");
      }
      for (const json& champion : message.at("Target_generalList")) {
        const std::string name = champion.at("Name").get<std::string>();
        ASSERT_TRUE(champions.count(name)) << name;
        EXPECT_TRUE(champions.at(name).count(champion.at("Level").get<int64_t>())) << name;
      }
    }
  }
  EXPECT_EQ(reports, 4) << "a report for each duel's stage won and for its last";
}

// New opponents are new: the refresh's answer brings a champion that the opening list lacked,
// so the press shows on the cards and not in the count alone.
TEST(DuelScenarioTest, ARefreshBringsAChampionTheOpeningListLacked) {
  const json scenario = ReadScenario("general_one_vs_view.json");
  auto champions = [&](int operation) {
    std::set<std::string> names;
    for (const json& rule : scenario.at("rules")) {
      if (rule.at("request") != 169 || rule.at("fields").value("ReqType", -1) != operation)
        continue;
      for (const json& sent : rule.value("send", json::array())) {
        for (const json& duel :
             sent.value("message", json::object()).value("FightAgainstList", json::array())) {
          // A duel the peer keeps between requests stands in the file's kept documents.
          const json& shown = duel.contains("$kept")
                                  ? scenario.at("kept").at(duel.at("$kept").get<std::string>())
                                  : duel;
          names.insert(shown.at("Target_general_name").get<std::string>());
        }
      }
    }
    return names;
  };
  const std::set<std::string> opening = champions(0);
  const std::set<std::string> refreshed = champions(2);
  ASSERT_FALSE(opening.empty());
  ASSERT_EQ(refreshed.size(), opening.size());
  EXPECT_NE(refreshed, opening);
}

}  // namespace
}  // namespace vt::activities
