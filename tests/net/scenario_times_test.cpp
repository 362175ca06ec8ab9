// Times that a player reads as an age are written in the scenarios as offsets from the moment
// the peer answers: a mail, a chat line or a log entry is as old when it is read as the scenario
// says, whatever the day the scenario runs.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "peer/scenario.h"
#include "peer/scripted_peer.h"
#include "protocol/runtime/record_codec.h"
#include "protocol/session/mail.h"

namespace vt::net {
namespace {

constexpr int64_t kNowMs = 1798761600000;  // the answer's moment
constexpr int64_t kHourMs = int64_t{3600} * 1000;
constexpr int64_t kSecondMs = 1000;

TEST(ScenarioTimesTest, AgesBecomeTimesCountedFromTheAnswer) {
  struct Case {
    const char* name;
    const char* written;
    nlohmann::json expected;
  };
  const std::vector<Case> cases = {
      {"milliseconds", R"({"Time": {"$ago": 7200}})", {{"Time", kNowMs - 2 * kHourMs}}},
      {"seconds", R"({"FightTime": {"$ago": 90, "in": "s"}})", {{"FightTime", kNowMs / 1000 - 90}}},
      {"a fraction of a second", R"({"Time": {"$ago": 0.5}})", {{"Time", kNowMs - 500}}},
      {"ahead", R"({"EndTime": {"$ago": -600}})", {{"EndTime", kNowMs + 600 * kSecondMs}}},
      {"in a list and a record",
       R"({"List": [{"Time": {"$ago": 60}}, {"Inner": {"ChatTime": {"$ago": 0}}}]})",
       {{"List", {{{"Time", kNowMs - 60 * kSecondMs}}, {{"Inner", {{"ChatTime", kNowMs}}}}}}}},
      {"a log keyed by its times",
       R"({"Event_map": {"$ago:3600": "Gave 500 coins", "$ago:7200": "Gave grain", "7": "x"}})",
       {{"Event_map",
         {{std::to_string(kNowMs - kHourMs), "Gave 500 coins"},
          {std::to_string(kNowMs - 2 * kHourMs), "Gave grain"},
          {"7", "x"}}}}},
      {"fixed times stay",
       R"({"Time": 1798508700000, "SurplusTime": 300})",
       {{"Time", 1798508700000}, {"SurplusTime", 300}}},
      {"what is no age stays",
       R"({"A": {"$ago": "soon"}, "B": {"$ago": 5, "in": "h"}, "C": {"$ago": 5, "x": 1},
           "M": {"$ago:later": 1}})",
       {{"A", {{"$ago", "soon"}}},
        {"B", {{"$ago", 5}, {"in", "h"}}},
        {"C", {{"$ago", 5}, {"x", 1}}},
        {"M", {{"$ago:later", 1}}}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(nlohmann::json::parse(peer::WithTimesFrom(c.written, kNowMs)), c.expected) << c.name;
  }
}

int64_t SystemNowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

messages::ShortMsgListResponse Decoded(const std::vector<uint8_t>& body) {
  messages::ShortMsgListResponse answer;
  protocol::RecordCodec::Deserialize(body, answer);
  return answer;
}

// The peer counts from its clock at the moment it answers, the same rule twice at two moments,
// and also in a kept document.
TEST(ScenarioTimesTest, ThePeerAnswersWithTimesFromItsClock) {
  int64_t clock = kNowMs;
  peer::PeerOptions options;
  options.wallClock = [&clock] { return clock; };
  peer::ScriptedPeer peer(peer::Scenario::Parse(R"({
    "kept": {"letter": {"MsgID": 43, "Title": "Grain", "Time": {"$ago": 60}}},
    "rules": [{"request": 49, "send": [{"response": 53, "message": {"RespType": 0,
      "ShortMsgResponseList": [
        {"MsgID": 41, "Title": "Rations", "Time": {"$ago": 7200}},
        {"MsgID": 42, "Title": "Hello", "Time": 1798444800000},
        {"$kept": "letter"}]}}]}]})"),
                          options);
  const peer::ScriptMessage& mails = peer.GetScenario().rules.at(0).send.at(0);
  // Asked again three hours later, the same letters keep the dates they were first sent with.
  for (int64_t later : {int64_t{0}, 3 * kHourMs}) {
    clock = kNowMs + later;
    const messages::ShortMsgListResponse answer = Decoded(peer.Encode(mails));
    ASSERT_TRUE(answer.ShortMsgResponseList());
    ASSERT_EQ(answer.ShortMsgResponseList().Count(), 3);
    EXPECT_EQ(answer.ShortMsgResponseList()[0]->Time(), kNowMs - 2 * kHourMs);
    EXPECT_EQ(answer.ShortMsgResponseList()[1]->Time(), 1798444800000) << "a fixed time";
    EXPECT_EQ(answer.ShortMsgResponseList()[2]->Time(), kNowMs - 60 * kSecondMs) << "a kept one";
  }
}

// A count the player watches runs down to one moment, whenever it is asked: each answer tells
// what is left of it, and none once it has passed.
TEST(ScenarioTimesTest, CountsLeftRunDownToOneMoment) {
  struct Case {
    const char* name;
    int64_t later;
    int64_t left;
  };
  const std::vector<Case> cases = {{"at the start", 0, 5400},
                                   {"a minute and a half later", kSecondMs * 90 + 400, 5309},
                                   {"at the end", kSecondMs * 5400, 0},
                                   {"past the end", 2 * kHourMs, 0}};
  for (const Case& c : cases) {
    const auto sent = nlohmann::json::parse(peer::WithTimesFrom(
        R"({"CountDown": {"$left": 5400}, "Time": {"$ago": 60}, "RequiredTime": {"$left": 5400,
          "in": "text"}})",
        kNowMs + c.later, kNowMs));
    EXPECT_EQ(sent["CountDown"], c.left) << c.name;
    EXPECT_EQ(sent["RequiredTime"], std::to_string(c.left)) << c.name << ", as text";
    EXPECT_EQ(sent["Time"], kNowMs + c.later - kSecondMs * 60) << c.name;
  }

  int64_t clock = kNowMs;
  peer::PeerOptions options;
  options.wallClock = [&clock] { return clock; };
  peer::ScriptedPeer peer(peer::Scenario::Parse(R"({"rules": [{"request": 49, "send": [
    {"response": 53, "message": {"RespType": 1,
      "ShortMsgResponse": {"MsgID": 1, "Time": {"$left": 600}}}}]}]})"),
                          options);
  const peer::ScriptMessage& mail = peer.GetScenario().rules.at(0).send.at(0);
  for (const auto& [later, left] : {std::pair<int64_t, int64_t>{0, 600}, {kSecondMs * 240, 360}}) {
    clock = kNowMs + later;
    const messages::ShortMsgListResponse answer = Decoded(peer.Encode(mail));
    ASSERT_TRUE(answer.ShortMsgResponse());
    EXPECT_EQ(answer.ShortMsgResponse()->Time(), left) << "asked again " << later << " ms on";
  }
}

// Whoever reads a scenario's message as it stands, without the peer, reads times counted from
// the moment the scenario was read; the peer without a clock of its own counts from the
// system's.
TEST(ScenarioTimesTest, WithoutThePeersClockTimesCountFromTheSystemClock) {
  const int64_t before = SystemNowMs();
  const peer::Scenario scenario = peer::Scenario::Parse(R"({"rules": [{"request": 49,
    "send": [{"response": 53, "message": {"RespType": 1,
      "ShortMsgResponse": {"MsgID": 1, "Time": {"$ago": 60}}}}]}]})");
  const peer::ScriptMessage& mail = scenario.rules.at(0).send.at(0);
  const int64_t read = nlohmann::json::parse(mail.json)["ShortMsgResponse"]["Time"].get<int64_t>();
  EXPECT_GE(read, before - 60 * kSecondMs);
  EXPECT_LE(read, SystemNowMs() - 60 * kSecondMs);

  peer::ScriptedPeer peer(scenario);
  const int64_t asked = SystemNowMs();
  const messages::ShortMsgListResponse answer = Decoded(peer.Encode(mail));
  ASSERT_TRUE(answer.ShortMsgResponse());
  EXPECT_GE(answer.ShortMsgResponse()->Time(), asked - 60 * kSecondMs);
  EXPECT_LE(answer.ShortMsgResponse()->Time(), SystemNowMs() - 60 * kSecondMs);
}

// The calendar and the clock are read on the machine's own time zone; these cases read them on
// UTC, whatever zone the tests run in.
class ScenarioClockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* zone = std::getenv("TZ");
    hadZone_ = zone != nullptr;
    if (hadZone_) zone_ = zone;
    setenv("TZ", "UTC", 1);
    tzset();
  }
  void TearDown() override {
    if (hadZone_) {
      setenv("TZ", zone_.c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  bool hadZone_ = false;
  std::string zone_;
};

// A sign-in's month and days, and a meal's state by the hour, follow the day they are asked on.
TEST_F(ScenarioClockTest, CalendarAndClockReadingsFollowTheAnswersMoment) {
  constexpr int64_t kSecondOfJanuaryEvening =
      kNowMs + 24 * kHourMs + 21 * kHourMs + int64_t{17} * 60000;
  constexpr int64_t kNoonOfMarchTenth = 1804680000000;  // 10 March 2027, 12:00
  const char* meal = R"({"$clock": "hour", "steps": {"0": 0, "12": 2, "14": 3}})";
  struct Case {
    const char* name;
    int64_t at;
    std::string written;
    nlohmann::json expected;
  };
  const std::vector<Case> cases = {
      {"the month", kSecondOfJanuaryEvening, R"({"$clock": "month"})", 1},
      {"the day", kSecondOfJanuaryEvening, R"({"$clock": "day"})", 2},
      {"the hour and minute",
       kSecondOfJanuaryEvening,
       R"([{"$clock": "hour"}, {"$clock": "minute"}])",
       {21, 17}},
      {"days signed before today, held",
       kNoonOfMarchTenth,
       R"([{"$clock": "day", "add": -1}, {"$clock": "day", "add": -1, "upTo": 7}])",
       {9, 7}},
      {"a meal at midnight, at noon and in the evening", kNowMs, meal, 0},
      {"", kNoonOfMarchTenth, meal, 2},
      {"", kSecondOfJanuaryEvening, meal, 3},
      {"a day's tile before, on and after its day",
       kSecondOfJanuaryEvening,
       R"([{"$clock": "day", "steps": {"0": 0, "1": 1, "2": 2}},
           {"$clock": "day", "steps": {"0": 0, "2": 1, "3": 2}},
           {"$clock": "day", "steps": {"0": 0, "3": 1, "4": 2}}])",
       {2, 1, 0}},
      {"below every step, the lowest", kNowMs,
       R"({"$clock": "hour", "steps": {"6": "dawn", "18": "dusk"}})", "dawn"},
      {"what is no reading stays",
       kNowMs,
       R"({"A": {"$clock": "year"}, "B": {"$clock": "day", "add": "1"}, "C": {"$clock": "day", "x": 1},
           "D": {"$clock": "hour", "steps": []}})",
       {{"A", {{"$clock", "year"}}},
        {"B", {{"$clock", "day"}, {"add", "1"}}},
        {"C", {{"$clock", "day"}, {"x", 1}}},
        {"D", {{"$clock", "hour"}, {"steps", nlohmann::json::array()}}}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(nlohmann::json::parse(peer::WithTimesFrom(c.written, c.at)), c.expected)
        << c.name << " " << c.written;
  }
}

// The same rule read at two hours answers each by its own hour.
TEST_F(ScenarioClockTest, ThePeerReadsTheClockAtEachAnswer) {
  int64_t clock = kNowMs + 9 * kHourMs;
  peer::PeerOptions options;
  options.wallClock = [&clock] { return clock; };
  peer::ScriptedPeer peer(peer::Scenario::Parse(R"({"rules": [{"request": 49,
    "send": [{"response": 53, "message": {"RespType": 1, "ShortMsgResponse": {"MsgID": 1,
      "Title": {"$clock": "hour", "steps": {"0": "Not yet", "12": "Claim"}}}}}]}]})"),
                          options);
  const peer::ScriptMessage& mail = peer.GetScenario().rules.at(0).send.at(0);
  for (const auto& [hour, title] : {std::pair{9, "Not yet"}, std::pair{13, "Claim"}}) {
    clock = kNowMs + hour * kHourMs;
    const messages::ShortMsgListResponse answer = Decoded(peer.Encode(mail));
    ASSERT_TRUE(answer.ShortMsgResponse());
    EXPECT_EQ(answer.ShortMsgResponse()->Title().Str(), title) << hour;
  }
}

}  // namespace
}  // namespace vt::net
