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

}  // namespace
}  // namespace vt::net
