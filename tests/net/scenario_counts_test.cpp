// A kept count that moves by a fixed step on each request: the coins a claim pays out or a drill
// costs, answered as the purse stands after every earlier step.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "peer/scenario.h"
#include "protocol/session/mail.h"

namespace vt::net {
namespace {

TEST(ScenarioCountsTest, AFixedStepMovesTheKeptCountOnEachRequest) {
  peer::Scenario scenario = peer::Scenario::Parse(R"({
    "kept": {"coins": 125000},
    "rules": [
      {"request": 49, "fields": {"ReqType": 3}, "keep": [{"into": "coins", "by": 20000}],
       "send": [{"response": 37, "message": {"Attribute_id": 8,
                 "Attribute_value_long": {"$kept": "coins"}}}]},
      {"request": 49, "fields": {"ReqType": 4}, "keep": [{"into": "coins", "by": -2500}],
       "send": [{"response": 37, "message": {"Attribute_id": 8,
                 "Attribute_value_long": {"$kept": "coins"}}}]}]})");
  const auto coinsAfter = [&scenario](int ruleIndex, int8_t reqType) {
    messages::ShortMsgRequest request;
    request.SetReqType(reqType);
    const peer::Rule& rule = scenario.rules.at(ruleIndex);
    scenario.Keep(rule, request);
    return nlohmann::json::parse(rule.send.at(0).json)["Attribute_value_long"].get<int64_t>();
  };
  EXPECT_EQ(coinsAfter(0, 3), 145000) << "a claim pays out";
  EXPECT_EQ(coinsAfter(1, 4), 142500) << "a drill is paid from what the claim left";
  EXPECT_EQ(nlohmann::json::parse(scenario.rules.at(0).send.at(0).json)["Attribute_value_long"],
            142500)
      << "every answer that shows the purse shows it as it stands";
}

// A total over a kept list whose records name their value as a document of its own follows that
// document: the power a screen shows for a formation moves when one of its generals' does.
TEST(ScenarioCountsTest, ATotalFollowsTheDocumentsItsRecordsName) {
  peer::Scenario scenario = peer::Scenario::Parse(R"({
    "kept": {"power_1": 4000, "side": [
      {"General_id": 1, "General_fighting_capacity_long": {"$kept": "power_1"}},
      {"General_id": 2, "General_fighting_capacity_long": 5000}]},
    "rules": [
      {"request": 49, "fields": {"ReqType": 3}, "keep": [{"into": "power_1", "value": 4480}],
       "send": [{"response": 37, "message": {"Attribute_id": 30,
                 "Attribute_value_long": {"$kept": "side", "sum": "General_fighting_capacity_long"}}}]}]})");
  const auto total = [&scenario] {
    return nlohmann::json::parse(scenario.rules.at(0).send.at(0).json)["Attribute_value_long"];
  };
  EXPECT_EQ(total(), 9000);
  messages::ShortMsgRequest request;
  request.SetReqType(3);
  scenario.Keep(scenario.rules.at(0), request);
  EXPECT_EQ(total(), 9480) << "the general's new power is in the total";
}

// A line of words may carry a kept figure: the seven-day target's progress names the power that
// the general's gear moved.
TEST(ScenarioCountsTest, ALineOfWordsCarriesAKeptFigure) {
  peer::Scenario scenario = peer::Scenario::Parse(R"json({
    "kept": {"power_1": 4000, "side": [
      {"General_id": 1, "General_fighting_capacity_long": {"$kept": "power_1"}}]},
    "rules": [
      {"request": 49, "fields": {"ReqType": 3}, "keep": [{"into": "power_1", "value": 4480}],
       "send": [{"response": 27, "message": {"WarningContent": {"$text": ["Reach power 5000 (",
                 {"$kept": "side", "sum": "General_fighting_capacity_long"}, "/5000)"]}}}]}]})json");
  const auto line = [&scenario] {
    return nlohmann::json::parse(scenario.rules.at(0).send.at(0).json)["WarningContent"];
  };
  EXPECT_EQ(line(), "Reach power 5000 (4000/5000)");
  messages::ShortMsgRequest request;
  request.SetReqType(3);
  scenario.Keep(scenario.rules.at(0), request);
  EXPECT_EQ(line(), "Reach power 5000 (4480/5000)");
}

}  // namespace
}  // namespace vt::net
