// A fight answered with the generals a formation placed: the save picks them from a kept roster,
// slot by slot, and the fight's answer names the picked list.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "peer/scenario.h"
#include "protocol/combat/formation.h"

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

}  // namespace
}  // namespace vt::net
