// Every request that the client's senders can send, or the content's commands carry, is answered
// by the scenarios that a run of the window loads, so that no button a player presses waits for
// ever; only the few requests that the server takes without an answer are listed, each with its
// reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "net/net_fixture.h"
#include "net/protocol_managers.h"
#include "net/request_factory.h"
#include "net/response_case_registry.h"
#include "net/response_parser.h"
#include "peer/scenario.h"
#include "peer/scripted_peer.h"
#include "protocol/activity/activity_quest.h"
#include "protocol/activity/daily_activity.h"
#include "protocol/activity/fishing.h"
#include "protocol/activity/linkup.h"
#include "protocol/activity/march.h"
#include "protocol/activity/quest.h"
#include "protocol/activity/red_packets.h"
#include "protocol/activity/seven_target.h"
#include "protocol/activity/sign_in.h"
#include "protocol/activity/synthesis_peach.h"
#include "protocol/clan/clan.h"
#include "protocol/clan/clan_building.h"
#include "protocol/clan/clan_cabinet.h"
#include "protocol/clan/clan_fight_map.h"
#include "protocol/clan/clan_point_official.h"
#include "protocol/clan/clan_ranking.h"
#include "protocol/clan/notice.h"
#include "protocol/combat/battle_action.h"
#include "protocol/combat/battle_report.h"
#include "protocol/combat/duel.h"
#include "protocol/combat/fight_unit.h"
#include "protocol/config/screen_config.h"
#include "protocol/dungeon/dungeon_building.h"
#include "protocol/dungeon/dungeon_city.h"
#include "protocol/dungeon/escort.h"
#include "protocol/dungeon/world_map.h"
#include "protocol/family/capture_meng_huo.h"
#include "protocol/general/general.h"
#include "protocol/general/general_attribute.h"
#include "protocol/item/award.h"
#include "protocol/item/bag.h"
#include "protocol/item/general_shop.h"
#include "protocol/item/item_detail.h"
#include "protocol/item/resource.h"
#include "protocol/item/vip_recharge.h"
#include "protocol/item/war_drum.h"
#include "protocol/item/weapon.h"
#include "protocol/runtime/record_codec.h"
#include "protocol/runtime/record_json.h"
#include "protocol/session/channel_hall.h"
#include "protocol/session/enter_game.h"
#include "protocol/session/friend.h"
#include "protocol/session/function_notice.h"
#include "protocol/session/gift_table.h"
#include "protocol/session/hints.h"
#include "protocol/session/mail.h"
#include "protocol/session/open_platform.h"
#include "protocol/session/player_attribute.h"
#include "protocol/session/player_detail.h"
#include "protocol/session/prestige.h"
#include "protocol/session/push_and_cooldown.h"
#include "protocol/session/ranking.h"
#include "protocol/session/sign_out.h"
#include "support/loaded_scenario.h"

namespace vt::net {
namespace {

namespace fs = std::filesystem;

fs::path SourceFolder() {
  return fs::path(VT_CONTENT_DIR).parent_path() / "src";
}

std::string ReadText(const fs::path& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

bool IsNameChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Requests that a run leaves unanswered, and why. Some answer an offer of the server: they wait
// for an answer only once a scenario of the run makes that offer (`offer`, a response id).
struct NoAnswer {
  const char* reason;
  int16_t offer = 0;
};
const std::map<int16_t, NoAnswer> kNoAnswer = {
    // The device facts reported once after a login that names no server.
    {57, {"device facts"}},
    // The allies' idle loop of the dungeon city: its answer has no response id either, and no
    // template starts the loop.
    {174, {"dungeon allies' idle loop"}},
    // The player's yes to a confirmation the server asked for (response 35), and to an almighty
    // exchange it offered (response 365): what the server then does is the offer's own.
    {27, {"a confirmation the server asked for", 35}},
    {201, {"an almighty exchange the server offered", 365}},
};

// The request id of each constant of the request-id tables (`request  27  Confirmmation ...`).
std::map<std::string, int16_t> RequestIds() {
  std::map<std::string, int16_t> ids;
  for (const auto& group : fs::directory_iterator(SourceFolder() / "protocol")) {
    const fs::path table = group.path() / "message_ids.tsv";
    if (!fs::exists(table)) continue;
    std::istringstream lines(ReadText(table));
    std::string direction, id, constant;
    for (std::string line; std::getline(lines, line);) {
      std::istringstream fields(line);
      if (fields >> direction >> id >> constant && direction == "request") {
        ids[constant] = static_cast<int16_t>(std::stoi(id));
      }
    }
  }
  return ids;
}

bool IsSenderSource(const fs::path& path) {
  return path.parent_path().filename() == "net" &&
         path.filename().string().starts_with("request_factory");
}

// Every name written before "(" in the client's sources, but for the senders' own files: the
// senders that some screen, store or manager calls.
std::set<std::string> CalledNames() {
  std::set<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(SourceFolder())) {
    const std::string extension = entry.path().extension().string();
    if ((extension != ".cpp" && extension != ".h") || IsSenderSource(entry.path())) continue;
    const std::string text = ReadText(entry.path());
    for (std::size_t at = text.find('('); at != std::string::npos; at = text.find('(', at + 1)) {
      std::size_t start = at;
      while (start > 0 && IsNameChar(text[start - 1])) --start;
      if (start < at) names.insert(text.substr(start, at - start));
    }
  }
  return names;
}

struct Sent {
  int16_t id;
  std::string sender;
};

// The request ids that the called senders name, each with one sender that sends it.
std::vector<Sent> SentRequests() {
  const std::map<std::string, int16_t> ids = RequestIds();
  const std::set<std::string> called = CalledNames();
  std::map<int16_t, std::string> sent;
  constexpr std::string_view kDefinition = "RequestFactory::";
  constexpr std::string_view kId = "RequestId::";
  for (const auto& entry : fs::directory_iterator(SourceFolder() / "net")) {
    if (!IsSenderSource(entry.path()) || entry.path().extension() != ".cpp") continue;
    const std::string text = ReadText(entry.path());
    std::string sender;
    for (std::size_t at = 0; at < text.size();) {
      const std::size_t definition = text.find(kDefinition, at);
      const std::size_t id = text.find(kId, at);
      if (definition == std::string::npos && id == std::string::npos) break;
      if (definition < id) {
        // A definition starts its line ("void RequestFactory::Send..."); a call inside a body
        // ("RequestFactory::_sendRequest") names no sender.
        const std::size_t line = text.rfind('\n', definition);
        const std::size_t lineStart = line == std::string::npos ? 0 : line + 1;
        std::size_t end = definition + kDefinition.size();
        while (end < text.size() && IsNameChar(text[end])) ++end;
        if (!std::isspace(static_cast<unsigned char>(text[lineStart]))) {
          sender =
              text.substr(definition + kDefinition.size(), end - definition - kDefinition.size());
        }
        at = end;
        continue;
      }
      std::size_t end = id + kId.size();
      while (end < text.size() && IsNameChar(text[end])) ++end;
      const std::string constant = text.substr(id + kId.size(), end - id - kId.size());
      at = end;
      auto found = ids.find(constant);
      if (found == ids.end() || !called.count(sender)) continue;
      sent.emplace(found->second, sender);
    }
  }
  std::vector<Sent> all;
  all.reserve(sent.size());
  for (const auto& [id, sender] : sent) all.push_back({id, sender});
  return all;
}

// The requests that the content carries for the client to send: in goto commands
// ({"RequestType":255,"Request":"{...}"}, escaped as deep as the text nests them) and in the
// requests a resend confirmation carries.
std::vector<Sent> CarriedRequests() {
  std::map<int16_t, std::string> carried;
  constexpr std::string_view kKey = "RequestType";
  for (const auto& entry : fs::recursive_directory_iterator(VT_CONTENT_DIR)) {
    const std::string extension = entry.path().extension().string();
    if (extension != ".yaml" && extension != ".json") continue;
    const std::string text = ReadText(entry.path());
    for (std::size_t at = text.find(kKey); at != std::string::npos; at = text.find(kKey, at + 1)) {
      std::size_t end = at + kKey.size();
      while (end < text.size() && text[end] == '\\') ++end;
      if (end >= text.size() || text[end] != '"') continue;
      ++end;
      while (end < text.size() && (text[end] == ' ' || text[end] == ':')) ++end;
      std::size_t digits = end;
      while (digits < text.size() && std::isdigit(static_cast<unsigned char>(text[digits]))) {
        ++digits;
      }
      if (digits == end || digits - end > 4) continue;
      carried.emplace(static_cast<int16_t>(std::stoi(text.substr(end, digits - end))),
                      "a command in " + entry.path().filename().string());
    }
  }
  std::vector<Sent> all;
  all.reserve(carried.size());
  for (const auto& [id, where] : carried) all.push_back({id, where});
  return all;
}

struct RunScenarios {
  std::set<int16_t> answered;  // request ids
  std::set<int16_t> sent;      // response ids
};

// The login server's file of each run: the one `./run` plays, and the first start that the real
// window plays. The game server answers from the hub in both.
const std::vector<std::string> kLoginFiles = {"run_login.json", "first_start_login.json"};

// What the scenarios of a run answer and send.
RunScenarios LoadedInARun(const std::string& login) {
  RunScenarios run;
  const fs::path folder = fs::path(VT_CONTENT_DIR) / "peer";
  for (const std::string& name : {std::string("hub.json"), login}) {
    const peer::Scenario scenario =
        vt::testing::LoadedScenario((folder / name).string(), {{"game_port", "1"}});
    for (const peer::Rule& rule : scenario.rules) {
      run.answered.insert(rule.request);
      for (const peer::ScriptMessage& message : rule.send) run.sent.insert(message.response);
      for (const peer::Rule& later : rule.then) {
        for (const peer::ScriptMessage& message : later.send) run.sent.insert(message.response);
      }
    }
  }
  return run;
}

TEST(ScenarioAnswersTest, EveryRequestTheClientSendsIsAnsweredInARun) {
  std::vector<Sent> sent = SentRequests();
  ASSERT_GT(sent.size(), 100u) << "the senders and their ids are found";
  const std::vector<Sent> carried = CarriedRequests();
  ASSERT_GT(carried.size(), 10u) << "the commands' requests are found";
  sent.insert(sent.end(), carried.begin(), carried.end());
  for (const std::string& login : kLoginFiles) {
    SCOPED_TRACE(login);
    const RunScenarios run = LoadedInARun(login);
    std::string missing;
    std::set<int16_t> sentIds;
    for (const Sent& request : sent) {
      sentIds.insert(request.id);
      if (run.answered.count(request.id)) continue;
      auto excused = kNoAnswer.find(request.id);
      if (excused != kNoAnswer.end() &&
          (excused->second.offer == 0 || !run.sent.count(excused->second.offer))) {
        continue;
      }
      missing += "\n  " + std::to_string(request.id) + " (" + request.sender + ")";
    }
    EXPECT_TRUE(missing.empty()) << "requests that no scenario of a run answers:" << missing;
    for (const auto& [id, excuse] : kNoAnswer) {
      EXPECT_TRUE(sentIds.count(id)) << id << " (" << excuse.reason << ") is sent no more";
      EXPECT_FALSE(run.answered.count(id)) << id << " (" << excuse.reason << ") is answered now";
    }
  }
}

// Requests of a run that the server takes without an answer, but for those that other answers
// of the same moment follow, and why; the client starts no wait for the rest.
const std::map<std::pair<int16_t, int64_t>, const char*> kSilentButFollowed = {
    {{24, 0}, "the city's facts asked after the formations, which the sign-in's answers follow"},
    {{90, 1}, "the claim of a daily activity that the hub does not list"},
};

// The (request, ReqType) pairs of the connection-wait table's rows that say a request is taken
// without an answer (ReqType -1: every request of the id).
std::set<std::pair<int16_t, int64_t>> TakenWithoutAnswer() {
  std::set<std::pair<int16_t, int64_t>> rows;
  std::istringstream lines(
      ReadText(fs::path(VT_CONTENT_DIR) / "net" / "connect_monitor.rows.yaml"));
  const std::regex row(
      R"(protocolType: (\d+)(?:, properties: \[\{propertyName: ReqType, propertyValI8: (\d+)\}\])?\}.*handleType: 1\})");
  for (std::string line; std::getline(lines, line);) {
    std::smatch found;
    if (!std::regex_search(line, found, row)) continue;
    rows.insert(
        {static_cast<int16_t>(std::stoi(found[1])), found[2].matched ? std::stoll(found[2]) : -1});
  }
  return rows;
}

// A request that a scenario of the run answers with nothing (a saved step, a leave report) is
// one the connection-wait table names as taken without an answer: otherwise the client would
// show the network wait and, thirty seconds later with no other answer between, tell the player
// that the server did not answer, as it did after the guide's saved step over the quests.
TEST(ScenarioAnswersTest, ARequestAnsweredWithNothingStartsNoWait) {
  const std::set<std::pair<int16_t, int64_t>> rows = TakenWithoutAnswer();
  ASSERT_TRUE(rows.contains({48, 2})) << "the table's rows are read";
  const peer::Scenario scenario = vt::testing::LoadedScenario(
      (fs::path(VT_CONTENT_DIR) / "peer" / "hub.json").string(), {{"game_port", "1"}});
  std::string missing;
  for (const peer::Rule& rule : scenario.rules) {
    if (!rule.send.empty() || !rule.then.empty() || rule.drop) continue;
    const nlohmann::json fields = nlohmann::json::parse(rule.fieldsJson);
    // A rule of no fields answers whatever the file's other rules leave, not one operation.
    if (!fields.contains("ReqType")) continue;
    const std::pair<int16_t, int64_t> operation{rule.request, fields["ReqType"].get<int64_t>()};
    if (rows.contains(operation) || rows.contains({rule.request, -1}) ||
        kSilentButFollowed.contains(operation)) {
      continue;
    }
    missing += "\n  " + std::to_string(rule.request) + " " + rule.fieldsJson;
  }
  EXPECT_TRUE(missing.empty()) << "answered with nothing, yet waited for:" << missing;
}

// The envelopes ({"RequestType": id, "Request": "{...}"}) that the content carries for the client
// to send, each unescaped to the level it was written at, with the file it stands in.
std::vector<std::pair<std::string, std::string>> CarriedEnvelopes() {
  std::vector<std::pair<std::string, std::string>> envelopes;
  std::set<std::string> seen;
  constexpr std::string_view kKey = "RequestType";
  for (const auto& entry : fs::recursive_directory_iterator(VT_CONTENT_DIR)) {
    const std::string extension = entry.path().extension().string();
    if (extension != ".yaml" && extension != ".json") continue;
    const std::string text = ReadText(entry.path());
    for (std::size_t at = text.find(kKey); at != std::string::npos; at = text.find(kKey, at + 1)) {
      // The quote before the key, the backslashes that escape it, and the brace they open.
      if (at < 2 || text[at - 1] != '"') continue;
      std::size_t first = at - 1, slashes = 0;
      while (first > 0 && text[first - 1] == '\\') --first, ++slashes;
      if (first == 0 || text[first - 1] != '{') continue;
      const std::size_t open = first - 1;
      int depth = 0;
      std::size_t close = open;
      for (; close < text.size(); ++close) {
        if (text[close] == '{') ++depth;
        if (text[close] == '}' && --depth == 0) break;
      }
      if (close >= text.size()) continue;
      std::string envelope = text.substr(open, close - open + 1);
      // Each level of nesting doubles the backslashes and adds one: 0, 1, 3, 7.
      for (std::size_t level = slashes; level > 0; level /= 2) {
        const nlohmann::json unescaped =
            nlohmann::json::parse('"' + envelope + '"', nullptr, false);
        if (!unescaped.is_string()) break;
        envelope = unescaped.get<std::string>();
      }
      if (seen.insert(envelope).second) {
        envelopes.emplace_back(envelope, entry.path().filename().string());
      }
    }
  }
  return envelopes;
}

// A command of the content is answered as it is written, its fields and all: a rule that answers
// only another operation of the same request leaves the screen it opens waiting.
TEST(ScenarioAnswersTest, EveryCommandTheContentCarriesIsAnsweredWithItsFields) {
  testing::FreshTransport transport;
  const fs::path folder = fs::path(VT_CONTENT_DIR) / "peer";
  peer::ScriptedPeer peer(
      vt::testing::LoadedScenario((folder / "hub.json").string(), {{"game_port", "1"}}));
  std::set<int16_t> hubAnswers;
  for (const peer::Rule& rule : peer.GetScenario().rules) hubAnswers.insert(rule.request);
  NetMgr& net = *NetMgr::Instance();
  const auto envelopes = CarriedEnvelopes();
  ASSERT_GT(envelopes.size(), 20u) << "the commands are found";
  std::string missing;
  int checked = 0;
  for (const auto& [envelope, where] : envelopes) {
    const RequestWrapperPtr request = RequestProtocolManager::Instance()->Json2Request(envelope);
    // A command that reads as no request, or one the login server answers, is no command of the
    // game server's (the id-level check above covers the login's).
    if (!request || !hubAnswers.count(request->requestType)) continue;
    const int before = peer.Unanswered();
    RequestFactory::SendRequest(request);
    while (auto packet = net.encode()) peer.Receive(*packet, 0.0);
    (void)peer.TakeDue(0.0);
    ++checked;
    if (peer.Unanswered() != before) missing += "\n  " + envelope + " (" + where + ")";
  }
  EXPECT_GT(checked, 20);
  EXPECT_TRUE(missing.empty()) << "commands that no rule of the hub answers:" << missing;
}

void ExpectWritten(const peer::ScriptedPeer& peer, const std::vector<peer::Rule>& rules) {
  for (const peer::Rule& rule : rules) {
    for (const peer::ScriptMessage& message : rule.send) {
      EXPECT_NO_THROW(peer.Encode(message))
          << "request " << rule.request << ", response " << message.response << ": "
          << message.json.substr(0, 200);
    }
    ExpectWritten(peer, rule.then);
  }
}

// An answer that cannot be written reaches no screen either.
TEST(ScenarioAnswersTest, EveryAnswerOfARunCanBeWritten) {
  const fs::path folder = fs::path(VT_CONTENT_DIR) / "peer";
  std::vector<std::string> files = kLoginFiles;
  files.push_back("hub.json");
  for (const std::string& name : files) {
    SCOPED_TRACE(name);
    peer::ScriptedPeer peer(
        vt::testing::LoadedScenario((folder / name).string(), {{"game_port", "1"}}));
    ExpectWritten(peer, peer.GetScenario().rules);
  }
}

// The requests of one packet are answered each on its own: an answer the scenario writes wrongly
// is counted as unanswered, and the request after it still has its answer.
TEST(ScenarioAnswersTest, AnAnswerThatCannotBeWrittenSpoilsOnlyItsOwnRequest) {
  testing::FreshTransport transport;
  peer::ScriptedPeer peer(peer::Scenario::Parse(R"({"rules": [
    {"request": 28, "send": [{"response": 31, "message": {"Id": 5}}]},
    {"request": 195, "send": [{"response": 125, "message": {"RespType": 2}}]}]})"));
  RequestFactory::SendCDTimeRequest(2, 5);
  RequestFactory::SendOprationNotifyRequest(0, 100307, 22);
  NetMgr& net = *NetMgr::Instance();
  int packets = 0;
  while (auto packet = net.encode()) {
    ++packets;
    peer.Receive(*packet, 0.0);
  }
  EXPECT_EQ(packets, 1) << "both requests travel in one packet";
  EXPECT_EQ(peer.RequestCount(195), 1);
  EXPECT_EQ(peer.Unanswered(), 1) << "the cooldown's answer lacks its required fields";
  EXPECT_EQ(peer.TakeDue(0.0).size(), 1u) << "the notice is answered";
}

// Watching the fight of a war report, a troop or a tomb on the escort map plays a fight that is
// over: it comes as a replay, which locks the commander skills and asks no result at its end, and
// it is the report's own fight: its outcome, the troop that fought it with all its generals, both
// sides' generals and health for the result panel.
TEST(ScenarioAnswersTest, AnEscortReportsFightIsAnsweredAsItsOwnReplay) {
  peer::ScriptedPeer peer(
      peer::Scenario::Load((fs::path(VT_CONTENT_DIR) / "peer" / "escort_map_view.json").string()));
  constexpr int8_t kReplay = 5;
  constexpr int8_t kAttackerLost = 0;
  constexpr int8_t kAttackerWon = 1;
  struct Case {
    const char* fields;
    const char* report;
    const char* attacker;
    int8_t outcome;
    int32_t attackerGeneral;
    int64_t attackerHp;
  };
  for (const Case& c : {
           Case{R"({"ReqType":100})", "Cao Ren attacked and was driven off", "Cao Ren",
                kAttackerLost, 190006, 0},
           Case{R"({"Report_id":72,"ReqType":100})", "Lu Meng's caravan plundered", "Liu Xuan",
                kAttackerWon, 190001, 2052},
       }) {
    SCOPED_TRACE(c.report);
    const peer::ScriptMessage* fight = nullptr;
    for (const peer::Rule& rule : peer.GetScenario().rules) {
      if (rule.request == 248 && rule.fieldsJson == c.fields && !rule.send.empty()) {
        fight = &rule.send[0];
      }
    }
    ASSERT_TRUE(fight);
    messages::RpgFightResponse report;
    protocol::RecordCodec::Deserialize(peer.Encode(*fight), report);
    EXPECT_EQ(report.RespType(), kReplay);
    EXPECT_EQ(report.Fight_state(), c.outcome);
    EXPECT_EQ(report.AttackerName().Str(), c.attacker);
    EXPECT_TRUE(report.Last_action());
    ASSERT_TRUE(report.Attacker_generalList());
    constexpr int kTroopGenerals = 3;
    ASSERT_EQ(report.Attacker_generalList().Count(), kTroopGenerals) << "a troop, not one general";
    EXPECT_EQ(report.Attacker_generalList()[0]->General_id(), c.attackerGeneral);
    ASSERT_TRUE(report.Target_generalList());
    EXPECT_EQ(report.Target_generalList().Count(), kTroopGenerals);
    EXPECT_EQ(report.AttackerFriend().Count(), kTroopGenerals) << "every general takes the field";
    EXPECT_TRUE(report.__isset.attacker_hp_long && report.__isset.attacker_max_hp_long &&
                report.__isset.target_hp_long && report.__isset.target_max_hp_long);
    EXPECT_EQ(report.Attacker_hp_long(), c.attackerHp);
  }
}

// The hub's answers to the requests of the main screen's notices, the cooldowns and the linked
// accounts, read as the client reads them.
class ScenarioAnswersFixture : public ::testing::Test {
 protected:
  explicit ScenarioAnswersFixture(const char* file, peer::PeerOptions options = {})
      : peer{vt::testing::LoadedScenario((fs::path(VT_CONTENT_DIR) / "peer" / file).string(),
                                         {{"game_port", "1"}}),
             std::move(options)} {}

  // The messages of `response` that answer the requests sent since the last call.
  template <class Message>
  std::vector<Ptr<Message>> Answers(int16_t response) {
    std::vector<Ptr<Message>> answers;
    ResponseCaseRegistry::Instance()->Install(response, [&answers](const ResponseWrapperPtr& a) {
      if (auto message = PtrCast<Message>(a->response)) answers.push_back(message);
    });
    while (auto packet = net.encode()) peer.Receive(*packet, 0.0);
    for (auto& block : peer.TakeDue(0.0)) net.AddInData(block);
    ResponseParser::Instance()->Tick(0.1f);
    ResponseCaseRegistry::Instance()->Remove(response);
    return answers;
  }

  // Every message of the responses `ids` that answers the requests sent since the last call, in
  // the order they came.
  std::vector<Ptr<protocol::TBase>> AnswersOf(std::initializer_list<int16_t> ids) {
    std::vector<Ptr<protocol::TBase>> answers;
    for (int16_t id : ids) {
      ResponseCaseRegistry::Instance()->Install(
          id, [&answers](const ResponseWrapperPtr& a) { answers.push_back(a->response); });
    }
    while (auto packet = net.encode()) peer.Receive(*packet, 0.0);
    for (auto& block : peer.TakeDue(0.0)) net.AddInData(block);
    ResponseParser::Instance()->Tick(0.1f);
    for (int16_t id : ids) ResponseCaseRegistry::Instance()->Remove(id);
    return answers;
  }

  testing::FreshTransport transport;
  NetMgr& net = *NetMgr::Instance();
  peer::ScriptedPeer peer;
};

class HubAnswersTest : public ScenarioAnswersFixture {
 protected:
  HubAnswersTest() : ScenarioAnswersFixture("hub.json") {}
  // The stacks of the bag that signing in lists.
  std::vector<Ptr<messages::VTQ_BagResponse>> BagOnSigningIn() {
    RequestFactory::SendEnterGameRequest();
    std::vector<Ptr<messages::VTQ_BagResponse>> stacks;
    for (const auto& answer : Answers<messages::VTQ_PlayerBagResponse>(307)) {
      if (!answer->PlayerBag()) continue;
      for (const auto& stack : answer->PlayerBag()) stacks.push_back(stack);
    }
    return stacks;
  }
};

// The escort map's answers tell one story over a day: a run the player set out on is one run
// fewer on every later visit, and the escort's ranking answers, with no rows, so that the window
// says it is empty.
class EscortAnswersTest : public ScenarioAnswersFixture {
 protected:
  EscortAnswersTest() : ScenarioAnswersFixture("escort_map_view.json", Clocked()) {}
  static constexpr int16_t kEscort = 415;
  static constexpr int32_t kOwnId = 1001;
  using Answer = messages::VTQ_PlayerEscortResponse;
  using Caravan = Ptr<messages::VTQ_PlayerEscortTroops>;
  static peer::PeerOptions Clocked() {
    clockMs = kStartMs;
    peer::PeerOptions options;
    options.wallClock = [] { return clockMs; };
    return options;
  }
  Ptr<Answer> Ask(int8_t reqType) {
    RequestFactory::SendVTQ_PlayerEscortRequest(reqType, 0, nullptr, nullptr, 0, 0);
    std::vector<Ptr<Answer>> answers = Answers<Answer>(kEscort);
    return answers.size() == 1 ? answers[0] : nullptr;
  }
  int32_t RunsLeftOnEntering() {
    Ptr<Answer> answer = Ask(0);
    return answer ? answer->EscortCount() : -1;
  }
  static Caravan CaravanOf(const Ptr<Answer>& map, int32_t userId) {
    if (!map || !map->PlayerEscortTroopsList()) return nullptr;
    for (const Caravan& caravan : map->PlayerEscortTroopsList()) {
      if (caravan && caravan->User_id() == userId) return caravan;
    }
    return nullptr;
  }
  static constexpr int64_t kStartMs = 1'767'000'000'000;
  static inline int64_t clockMs = kStartMs;
};

// A run lasts as long as the packed goods say, its caravan is on the map at every visit of the
// run, going on from where it was, as the other caravans do; once it has arrived (the client's
// count of its last second says so) it leaves the map and the reward waits.
TEST_F(EscortAnswersTest, ACaravanOnTheRoadIsOnTheMapAtEveryVisitAndGoesOn) {
  constexpr int8_t kPack = 1, kSetOut = 3, kLeaves = 18;
  constexpr int32_t kEscorting = 1, kArrived = 2;
  constexpr int64_t kMinuteMs = 60'000;
  const Ptr<Answer> packed = Ask(kPack);
  ASSERT_TRUE(packed && packed->PlayerEscortTroops() && packed->PlayerEscortTroops()->Goods());
  const int32_t runSeconds = packed->PlayerEscortTroops()->Goods()->SurplusTime();
  const Caravan rival = CaravanOf(Ask(0), 1004);
  ASSERT_TRUE(rival);
  EXPECT_FALSE(CaravanOf(Ask(0), kOwnId)) << "no caravan of the player's before it sets out";

  clockMs += kMinuteMs;
  const Ptr<Answer> setOut = Ask(kSetOut);
  ASSERT_TRUE(setOut && setOut->PlayerEscortTroops());
  EXPECT_EQ(setOut->PlayerEscortTroops()->SurplusTime(), 0);
  EXPECT_EQ(setOut->PlayerEscortTroops()->AllSurplusTime(), runSeconds)
      << "the run lasts as long as the window said";

  clockMs += 8 * kMinuteMs;
  const Ptr<Answer> later = Ask(0);
  ASSERT_TRUE(later);
  EXPECT_EQ(later->EscortState(), kEscorting);
  const Caravan own = CaravanOf(later, kOwnId);
  ASSERT_TRUE(own) << "the player's caravan is on the map while it is on the road";
  EXPECT_EQ(own->SurplusTime(), 8 * 60);
  EXPECT_EQ(own->AllSurplusTime(), runSeconds);
  const Caravan moved = CaravanOf(later, 1004);
  ASSERT_TRUE(moved);
  EXPECT_EQ(moved->SurplusTime(), rival->SurplusTime() + 9 * 60) << "the others go on too";

  clockMs += 2LL * runSeconds * 1000;
  const Caravan arriving = CaravanOf(Ask(0), kOwnId);
  ASSERT_TRUE(arriving);
  EXPECT_EQ(arriving->SurplusTime(), runSeconds - 1)
      << "held a second short of the market, where the client's own count brings it and says so";
  ASSERT_TRUE(Ask(kLeaves));
  const Ptr<Answer> after = Ask(0);
  ASSERT_TRUE(after);
  EXPECT_EQ(after->EscortState(), kArrived);
  EXPECT_FALSE(CaravanOf(after, kOwnId));
}

TEST_F(EscortAnswersTest, ARunSetOutOnIsOneFewerOnEveryLaterVisit) {
  constexpr int8_t kSetOut = 3;
  EXPECT_EQ(RunsLeftOnEntering(), 3);
  EXPECT_EQ(RunsLeftOnEntering(), 3) << "a visit alone spends no run";
  RequestFactory::SendVTQ_PlayerEscortRequest(kSetOut, 0, nullptr, nullptr, 0, 0);
  ASSERT_EQ(Answers<Answer>(kEscort).size(), 1u);
  EXPECT_EQ(RunsLeftOnEntering(), 2);
  EXPECT_EQ(RunsLeftOnEntering(), 2) << "the next visit forgets the run";
}

// The children's board's quests say what the board saw: the bandit of the hut is to be beaten
// until the fight at the hut is won, then its reward waits, and once taken it is taken.
class ChildrenBoardAnswersTest : public ScenarioAnswersFixture {
 protected:
  ChildrenBoardAnswersTest() : ScenarioAnswersFixture("child_chess_game_view.json") {}
  static constexpr int32_t kHutQuest = 1202;
  static constexpr int16_t kQuests = 690;
  // The hut's quest as the quest list tells it: its progress and its state.
  std::pair<std::string, int> HutQuest() {
    constexpr int8_t kList = 0;
    constexpr int32_t kBoardQuests = 13;
    RequestFactory::SendActivityQuestRequest(kList, 0, kBoardQuests);
    for (const auto& answer : Answers<messages::ActivityQuestResponse>(kQuests)) {
      if (!answer->ActivityQuestMsgList()) continue;
      for (const auto& quest : answer->ActivityQuestMsgList()) {
        if (quest->QuestID() == kHutQuest) {
          return {quest->QuestTargetProgressDesc().Str(), quest->QuestState()};
        }
      }
    }
    return {"", -1};
  }
};

TEST_F(ChildrenBoardAnswersTest, TheHutsQuestFollowsTheFightAtTheHut) {
  constexpr int8_t kOpenSite = 1, kFight = 3, kClaim = 1;
  constexpr int32_t kHut = 2;
  constexpr int kInProgress = 1, kClaimable = 2, kTaken = 4;
  EXPECT_EQ(HutQuest(), std::make_pair(std::string("0/1"), kInProgress));
  RequestFactory::SendVTQ_MilitaryFlagRequest(kOpenSite, kHut, 0, 0, 0);
  RequestFactory::SendVTQ_MilitaryFlagRequest(kFight, kHut, 0, 0, 0);
  AnswersOf({620});
  EXPECT_EQ(HutQuest(), std::make_pair(std::string("1/1"), kClaimable)) << "the bandit beaten";
  RequestFactory::SendActivityQuestRequest(kClaim, kHutQuest, 0);
  ASSERT_EQ(Answers<messages::ActivityQuestResponse>(kQuests).size(), 1u);
  EXPECT_EQ(HutQuest(), std::make_pair(std::string("1/1"), kTaken));
}

// Taking a caravan's gift says what came: the goods the run was packed with.
TEST_F(EscortAnswersTest, TakingTheGiftSaysWhatCame) {
  constexpr int16_t kHint = 75;
  constexpr int8_t kBetterGoods = 4, kTakeGift = 14;
  Ask(kBetterGoods);
  RequestFactory::SendVTQ_PlayerEscortRequest(kTakeGift, 0, nullptr, nullptr, 0, 0);
  std::vector<Ptr<messages::UIHintResponse>> hints = Answers<messages::UIHintResponse>(kHint);
  ASSERT_EQ(hints.size(), 1u) << "the gift is taken without a word";
  const std::string told = hints[0]->WarningContent().Str();
  EXPECT_NE(told.find("9000 coins and 500 silk"), std::string::npos) << told;
}

TEST_F(EscortAnswersTest, TheRankingAnswersWithOneRankingOfNoRows) {
  constexpr int16_t kTop = 638;
  constexpr int8_t kRanking = 17;
  constexpr int8_t kOneRanking = 1;
  RequestFactory::SendVTQ_PlayerEscortRequest(kRanking, 0, nullptr, nullptr, 0, 0);
  std::vector<Ptr<messages::TopResponse>> answers = Answers<messages::TopResponse>(kTop);
  ASSERT_EQ(answers.size(), 1u) << "the window would wait for rows that never come";
  EXPECT_EQ(answers[0]->RespType(), kOneRanking);
  ASSERT_TRUE(answers[0]->Top() && answers[0]->Top().Count() == 1);
  const auto& rows = answers[0]->Top()[0]->Top();
  EXPECT_TRUE(!rows || rows.Count() == 0);
}

// An experience book used on any general answers that general's experience, book after book,
// so that its bar moves, against the need of its level.
TEST_F(HubAnswersTest, ABookUsedOnAGeneralAnswersItsExperience) {
  constexpr int16_t kAttribute = 41;
  constexpr int8_t kSpendBooks = 7;
  constexpr int32_t kGuanYu = 190002;
  constexpr int32_t kBook = 1002;
  constexpr int16_t kLevel = 23, kExp = 25, kNeed = 26;
  auto spend = [&] {
    RequestFactory::GetPackageOperation(kSpendBooks, kGuanYu, kBook, 0, 1);
    std::map<int16_t, int64_t> told;
    for (const auto& update : Answers<messages::UpdateGeneralAttributeResponse>(kAttribute)) {
      EXPECT_EQ(update->General_id(), kGuanYu) << "the general the book was used on";
      told[update->Attribute_id()] = update->Attribute_id() == kLevel
                                         ? update->Attribute_value()
                                         : update->Attribute_value_long();
    }
    return told;
  };
  // Guan Yu stands at level 21 with 900 of the 52920 that level 21 needs.
  std::map<int16_t, int64_t> first = spend();
  EXPECT_EQ(first[kExp], 1400);
  EXPECT_EQ(first[kLevel], 21);
  EXPECT_EQ(first[kNeed], 52920);
  for (int book = 0; book < 3; ++book) spend();
  EXPECT_EQ(spend()[kExp], 3400) << "each book adds to what the last left";
}

// Selling the whole bag on the hub is answered stack after stack, each sale with the stack gone
// and the purse as the earlier sales left it. How long a sale's answer takes is the benchmark
// figure `hub_sale_ms`.
TEST_F(HubAnswersTest, EverySaleOfTheWholeBagIsAnsweredAtOnce) {
  constexpr int8_t kSell = 3;
  constexpr int16_t kAttribute = 37, kCoins = 8;
  // Stacks of the starting bag: the stack, its count and its price a piece.
  struct Stack {
    int32_t id, count;
    int64_t price;
  };
  const std::vector<Stack> stacks = {{500, 1, 20},  {501, 8, 30}, {502, 15, 40},
                                     {503, 22, 50}, {504, 6, 30}, {505, 13, 20}};
  constexpr int64_t kPurse = 125000;
  int64_t purse = kPurse;
  for (const auto& [stack, count, price] : stacks) {
    RequestFactory::GetPackageOperation(kSell, 0, stack, 0, count);
    const std::vector<Ptr<protocol::TBase>> answers =
        AnswersOf({static_cast<int16_t>(messages::ResponseId::PlayerBagItemUpdate), kAttribute});
    purse += price * count;
    ASSERT_EQ(answers.size(), 2u) << "stack " << stack;
    auto left = PtrCast<messages::VTQ_PlayerBagItemUpdateResponse>(answers[0]);
    ASSERT_TRUE(left);
    EXPECT_EQ(left->Instance_id(), stack);
    EXPECT_EQ(left->Nums(), 0) << "the whole stack is sold";
    auto coins = PtrCast<messages::UpdatePlayerAttributeResponse>(answers[1]);
    ASSERT_TRUE(coins);
    EXPECT_EQ(coins->Attribute_id(), kCoins);
    EXPECT_EQ(coins->Attribute_value_long(), purse) << "the purse after stack " << stack;
  }
  EXPECT_EQ(peer.Unanswered(), 0);
}

// A fight left before its result was asked (skipped, or quit on the way) leaves no result behind
// for the next one: the result of a duel, an arena match watched or a spar is that fight's own,
// with the generals that took its field.
TEST_F(HubAnswersTest, EveryFightsResultIsItsOwnAfterAFightLeftUnfinished) {
  using Report = messages::RpgFightResponse;
  constexpr int16_t kFight = 231;
  constexpr int8_t kInvade = 5, kDuel = 1, kWatch = 4, kSpar = 6, kResult = 11;
  constexpr int32_t kZhaoYun = 190001, kAgainstLiuBei = 500, kGuanYu = 2002;
  auto fought = [](const Map<int32_t, Ptr<messages::FightFriendDataResponse>>& field) {
    std::multiset<std::string> names;
    for (const auto& unit : field.Values()) names.insert(unit->Role_name().Str());
    return names;
  };
  auto reported = [](const List<Ptr<messages::VTQ_GeneralResponse>>& generals) {
    std::multiset<std::string> names;
    if (generals) {
      for (const auto& general : generals) names.insert(general->Name().Str());
    }
    return names;
  };
  struct Case {
    const char* fight;
    std::function<void()> start;
  };
  const Case cases[] = {
      {"the duel with Yan Liang",
       [] { RequestFactory::Send_GeneralOneVsOneRequest(kDuel, kZhaoYun, 0, nullptr, 0, 0); }},
      {"an arena match watched", [] { RequestFactory::SendKingsFightRequest(kWatch, 0, 0, 0, 0); }},
      {"the arena match against Liu Bei",
       [] { RequestFactory::SendKingsFightRequest(kWatch, kAgainstLiuBei, 0, 0, 0); }},
      {"a spar with Guan Yu",
       [] { RequestFactory::SendQueryPlayerDetailRequest(kSpar, kGuanYu, 0, 0, 0, 0); }},
  };
  int32_t city = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fight);
    // An invasion's fight, left before its end.
    RequestFactory::SendVTQ_WorldMapSingleRequest(kInvade, city++);
    ASSERT_EQ(Answers<Report>(kFight).size(), 1u);
    c.start();
    std::vector<Ptr<Report>> starts = Answers<Report>(kFight);
    ASSERT_EQ(starts.size(), 1u);
    RequestFactory::SendDungeonRequest(kResult, 0, 0, false, 0, true, 0, nullptr);
    std::vector<Ptr<Report>> results = Answers<Report>(kFight);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0]->RespType(), kResult);
    EXPECT_EQ(reported(results[0]->Attacker_generalList()), fought(starts[0]->AttackerFriend()));
    EXPECT_EQ(reported(results[0]->Target_generalList()), fought(starts[0]->TargetFriend()));
  }
}

// Beating a lord above in the country's ranking takes his place: the country's page says so after
// the fight and at every later visit, and lists the lord beaten, now below, no more among those
// the player may challenge.
TEST_F(HubAnswersTest, ACountryChallengeWonTakesThePlaceOfTheLordBeaten) {
  using Ranking = messages::ClanRankingListResponse;
  constexpr int16_t kRankings = 201;
  constexpr int8_t kOverview = 0, kChallenge = 1;
  constexpr int32_t kWei = 1, kShu = 2, kOwnPlace = 7;
  struct Case {
    int32_t country;
    int32_t place;
    const char* beaten;
  };
  for (const Case& c : {Case{kWei, 6, "Dian Wei"}, Case{kShu, 6, "Huang Zhong"}}) {
    SCOPED_TRACE(c.beaten);
    auto page = [&](int8_t reqType, int32_t place) {
      RequestFactory::SendClanRankingRequest(reqType, c.country, place);
      std::vector<Ptr<Ranking>> answers = Answers<Ranking>(kRankings);
      EXPECT_EQ(answers.size(), 1u);
      std::map<std::string, int32_t> places;
      if (answers.empty()) return std::make_pair(0, places);
      for (const auto& row : answers[0]->ListRanking()) {
        places[row->PlayerName().Str()] = row->Clan_ranking_id();
      }
      return std::make_pair(answers[0]->Clan_ranking_id(), places);
    };
    auto [before, rows] = page(kOverview, 0);
    EXPECT_EQ(before, kOwnPlace);
    EXPECT_EQ(rows["Liu Xuan"], kOwnPlace);
    EXPECT_EQ(rows[c.beaten], c.place);
    for (auto [place, after] : {page(kChallenge, c.place), page(kOverview, 0)}) {
      EXPECT_EQ(place, c.place);
      EXPECT_EQ(after["Liu Xuan"], c.place);
      EXPECT_FALSE(after.contains(c.beaten)) << "below the player now, no more to challenge";
      std::set<int32_t> seats;
      for (const auto& [name, seat] : after) seats.insert(seat);
      EXPECT_EQ(seats.size(), after.size()) << "two lords on one place";
    }
  }
}

// A city stormed in an invasion is in the invasion's records after, with its spoils added.
TEST_F(HubAnswersTest, AnInvasionsRecordsCountTheCityJustStormed) {
  using WorldMap = messages::VTQ_WorldMapResponse;
  constexpr int16_t kWorldMap = 188;
  constexpr int8_t kOutcome = 2, kAttack = 5, kRecords = 16;
  constexpr int32_t kXuchang = 1;
  auto records = [&] {
    RequestFactory::SendVTQ_WorldMapCommonRequest(kRecords);
    std::vector<Ptr<WorldMap>> answers = Answers<WorldMap>(kWorldMap);
    EXPECT_EQ(answers.size(), 1u);
    std::pair<int32_t, std::vector<std::string>> told;
    if (answers.empty()) return told;
    for (const auto& spoil : answers[0]->ResourceList()) {
      if (spoil->Resource().Str() == "Coins") told.first = spoil->Num();
    }
    for (const auto& line : answers[0]->LogList()) told.second.push_back(line.Str());
    return told;
  };
  const auto [coinsBefore, linesBefore] = records();
  RequestFactory::SendVTQ_WorldMapSingleRequest(kAttack, kXuchang);
  AnswersOf({231});
  RequestFactory::SendVTQ_WorldMapSingleRequest(kOutcome, kXuchang);
  AnswersOf({kWorldMap});
  const auto [coinsAfter, linesAfter] = records();
  EXPECT_EQ(coinsAfter, coinsBefore + 5000) << "the spoils of the storm";
  ASSERT_EQ(linesAfter.size(), linesBefore.size() + 1);
  EXPECT_NE(linesAfter.front().find("stormed"), std::string::npos) << linesAfter.front();
}

// A fight's drops are drawn as the screen before listed them: an award of one name keeps one
// picture across a scenario's answers (the grotto's coins, the invasion's seals).
TEST(ScenarioAnswersTest, AnAwardOfOneNameIsDrawnAlikeInEveryAnswer) {
  for (const char* file : {"grotto_challenge_view.json", "invade_view.json"}) {
    SCOPED_TRACE(file);
    std::map<std::string, std::set<int64_t>> icons;
    auto walk = [&icons](const auto& self, const nlohmann::json& value) -> void {
      if (value.is_object() && value.contains("Resource") && value.contains("Icon") &&
          value["Resource"].is_string() && value["Icon"].is_number_integer()) {
        icons[value["Resource"].get<std::string>()].insert(value["Icon"].get<int64_t>());
      }
      if (value.is_structured()) {
        for (const auto& item : value) self(self, item);
      }
    };
    walk(walk, nlohmann::json::parse(ReadText(fs::path(VT_CONTENT_DIR) / "peer" / file)));
    ASSERT_FALSE(icons.empty());
    for (const auto& [name, drawn] : icons) EXPECT_EQ(drawn.size(), 1u) << name;
  }
}

// An item that a reward, a notice or a quest names is the bag's item of that id: its tip reads
// the item of the id, and the bag adds a claimed one to the stack of that id, so an id the bag
// holds under another name (the Jade Disc's for the Jade Seal) shows and counts the wrong item.
TEST(ScenarioAnswersTest, AnItemTheHubNamesIsTheBagsItemOfItsId) {
  const nlohmann::json hub =
      nlohmann::json::parse(ReadText(fs::path(VT_CONTENT_DIR) / "peer" / "hub.json"));
  std::map<int64_t, std::set<std::string>> names;  // every name each item id is given
  auto walk = [&names](const auto& self, const nlohmann::json& value) -> void {
    if (value.is_object()) {
      for (const auto& [idField, nameField] :
           {std::pair{"ItemId", "GoodsName"}, std::pair{"Resource_id", "Resource"}}) {
        if (value.contains(idField) && value[idField].is_number_integer() &&
            value[idField].get<int64_t>() != 0 && value.contains(nameField) &&
            value[nameField].is_string()) {
          names[value[idField].get<int64_t>()].insert(value[nameField].get<std::string>());
        }
      }
    }
    if (value.is_structured()) {
      for (const auto& item : value) self(self, item);
    }
  };
  walk(walk, hub);
  ASSERT_TRUE(names.contains(1060)) << "the Jade Seal's stack";
  for (const auto& [id, given] : names) {
    std::string listed;
    for (const std::string& name : given) listed += " \"" + name + "\"";
    EXPECT_EQ(given.size(), 1u) << "item " << id << " is named" << listed;
  }
}

// The other screens' rewards and prizes name the Jade Seal by its own id too: one that named it
// with the Jade Disc's id (1003) showed the disc's tip, and a claim counted the disc.
TEST(ScenarioAnswersTest, EveryScreenNamesTheJadeSealByItsOwnId) {
  constexpr int64_t kJadeSeal = 1060;
  int seals = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(VT_CONTENT_DIR) / "peer")) {
    const nlohmann::json scenario = nlohmann::json::parse(ReadText(entry.path()), nullptr, false);
    if (scenario.is_discarded()) continue;  // the login files name the ports they are run on
    auto walk = [&](const auto& self, const nlohmann::json& value) -> void {
      if (value.is_object()) {
        for (const auto& [idField, nameField] :
             {std::pair{"ItemId", "GoodsName"}, std::pair{"Resource_id", "Resource"}}) {
          if (value.contains(idField) && value.contains(nameField) &&
              value[nameField] == "Jade Seal") {
            ++seals;
            EXPECT_EQ(value[idField], kJadeSeal) << entry.path().filename() << ": " << value;
          }
        }
      }
      if (value.is_structured()) {
        for (const auto& item : value) self(self, item);
      }
    };
    walk(walk, scenario);
  }
  EXPECT_GT(seals, 50) << "the seals the screens hand out";
}

// A reward's name is written as the game writes its resources ("Grain +300", as "Coins +500"):
// a Rice Pouch's grain or a tribute's silver in lower case read as a slip beside them.
TEST(ScenarioAnswersTest, EveryRewardsNameBeginsWithACapital) {
  for (const auto& entry : fs::directory_iterator(fs::path(VT_CONTENT_DIR) / "peer")) {
    const nlohmann::json scenario = nlohmann::json::parse(ReadText(entry.path()), nullptr, false);
    if (scenario.is_discarded()) continue;
    auto walk = [&](const auto& self, const nlohmann::json& value) -> void {
      if (value.is_object() && value.contains("Resource") && value["Resource"].is_string()) {
        const std::string name = value["Resource"].get<std::string>();
        EXPECT_TRUE(name.empty() || !std::islower(static_cast<unsigned char>(name[0])))
            << entry.path().filename() << ": " << name;
      }
      if (value.is_structured()) {
        for (const auto& item : value) self(self, item);
      }
    };
    walk(walk, scenario);
  }
}

TEST_F(HubAnswersTest, TheLinkedAccountsAreListedAndAVisitIsKept) {
  constexpr int16_t kPlatforms = 403;
  RequestFactory::SendVTQ_OpenPlatformRequest(0, 0);
  auto listed = Answers<messages::VTQ_OpenPlatformResponse>(kPlatforms);
  ASSERT_EQ(listed.size(), 1u);
  ASSERT_TRUE(listed[0]->OpenPlatformList());
  ASSERT_EQ(listed[0]->OpenPlatformList().Count(), 3);
  const Ptr<messages::OpenPlatform> first = listed[0]->OpenPlatformList()[0];
  EXPECT_EQ(first->PlatformId(), 10);
  EXPECT_EQ(first->State(), 0) << "not visited yet";

  RequestFactory::SendVTQ_OpenPlatformRequest(1, first->PlatformId());
  auto visited = Answers<messages::VTQ_OpenPlatformResponse>(kPlatforms);
  ASSERT_EQ(visited.size(), 1u);
  ASSERT_TRUE(visited[0]->OpenPlatform());
  EXPECT_EQ(visited[0]->OpenPlatform()->PlatformId(), first->PlatformId());
  EXPECT_EQ(visited[0]->OpenPlatform()->State(), 1);
  EXPECT_EQ(visited[0]->OpenPlatform()->PlatformName().Str(), first->PlatformName().Str())
      << "the entry that replaces the listed one keeps its name and page";
  EXPECT_EQ(visited[0]->OpenPlatform()->PlatformUrl().Str(), first->PlatformUrl().Str());
}

TEST_F(HubAnswersTest, ANoticeAskedForIsAddedAndOneWhoseCountdownEndsIsRemoved) {
  constexpr int16_t kNotices = 125;
  RequestFactory::SendOprationNotifyRequest(1, 100307, 0);
  auto added = Answers<messages::OprationNotifyListResponse>(kNotices);
  ASSERT_EQ(added.size(), 1u);
  EXPECT_EQ(added[0]->RespType(), 1);
  ASSERT_TRUE(added[0]->OprationNotifyResponse());
  EXPECT_EQ(added[0]->OprationNotifyResponse()->Id(), 100307);
  EXPECT_FALSE(added[0]->OprationNotifyResponse()->FuncName().Empty());
  EXPECT_FALSE(added[0]->OprationNotifyResponse()->Cmd().Empty()) << "the button opens its offer";

  RequestFactory::SendOprationNotifyRequest(0, 100401, 25);
  auto removed = Answers<messages::OprationNotifyListResponse>(kNotices);
  ASSERT_EQ(removed.size(), 1u);
  EXPECT_EQ(removed[0]->RespType(), 2);
  ASSERT_TRUE(removed[0]->OprationNotifyResponse());
  EXPECT_EQ(removed[0]->OprationNotifyResponse()->Id(), 100401) << "the button whose time ran out";
  EXPECT_EQ(removed[0]->OprationNotifyResponse()->Type(), 25);
}

TEST_F(HubAnswersTest, ACooldownThatRanOutIsAnsweredReadyAndReportedNoMore) {
  RequestFactory::SendCDTimeRequest(2, 7);
  auto answers = Answers<messages::CDTimeResponse>(31);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0]->Id(), 7);
  EXPECT_EQ(answers[0]->CdTime(), 0);
  EXPECT_TRUE(answers[0]->IsCanUse());
  constexpr int8_t kNoReport = 127;
  EXPECT_EQ(answers[0]->State(), kNoReport);
}

// Choosing a conversation opens it with the player chosen; sending a red envelope is answered
// with the kind it was sent from, one fewer left today, which the list still says when opened
// again; once the day's envelopes are sent, another is refused.
TEST_F(HubAnswersTest, AConversationOpensWithItsPlayerAndASentEnvelopeIsCounted) {
  RequestFactory::SendFriendsRequest(16, 2004, "", "", 0, nullptr);
  auto opened = Answers<messages::MyFriendsResponse>(154);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0]->RespType(), 16);
  ASSERT_TRUE(opened[0]->FriendList());
  ASSERT_EQ(opened[0]->FriendList().Count(), 1);
  EXPECT_EQ(opened[0]->FriendList()[0]->User_id(), 2004);
  EXPECT_EQ(opened[0]->FriendList()[0]->UserName().Str(), "Sun Quan");

  RequestFactory::SendVTQ_RedPacketsRequset(1, 1, 5, "Good fortune to all", 1, 0);
  auto sent = Answers<messages::VTQ_RedPacketsResponse>(369);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]->RespType(), 1);
  ASSERT_TRUE(sent[0]->RedPacketsInfoList());
  ASSERT_EQ(sent[0]->RedPacketsInfoList().Count(), 1);
  EXPECT_EQ(sent[0]->RedPacketsInfoList()[0]->Id(), 1) << "the kind sent from";
  EXPECT_EQ(sent[0]->RedPacketsInfoList()[0]->BuyStr().Str(), "2# left today");

  constexpr int8_t kList = 0;
  RequestFactory::SendVTQ_RedPacketsRequset(kList, 0, 0, "", 0, 0);
  auto listed = Answers<messages::VTQ_RedPacketsResponse>(369);
  ASSERT_EQ(listed.size(), 1u);
  ASSERT_TRUE(listed[0]->RedPacketsInfoList());
  EXPECT_EQ(listed[0]->RedPacketsInfoList()[0]->BuyStr().Str(), "2# left today")
      << "the count went back on opening the list again";

  for (const char* left : {"1# left today", "0# left today"}) {
    RequestFactory::SendVTQ_RedPacketsRequset(1, 1, 5, "Good fortune to all", 1, 0);
    auto again = Answers<messages::VTQ_RedPacketsResponse>(369);
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0]->RedPacketsInfoList()[0]->BuyStr().Str(), left);
  }
  RequestFactory::SendVTQ_RedPacketsRequset(1, 1, 5, "Good fortune to all", 1, 0);
  const std::vector<Ptr<protocol::TBase>> refused = AnswersOf({369, 27});
  ASSERT_EQ(refused.size(), 1u) << "a fourth envelope of three a day";
  auto warning = PtrCast<messages::WarningResponse>(refused[0]);
  ASSERT_TRUE(warning) << "the refusal says why";
  EXPECT_NE(warning->WarningContent().Str().find("left"), std::string::npos);
}

}  // namespace
// A player is the same on every screen: the card, the full details and the comparison name the
// player asked for, with the card's power and level.
TEST_F(HubAnswersTest, ACardItsDetailsAndTheComparisonAgreeOnThePlayer) {
  constexpr int8_t kCard = 1;
  constexpr int8_t kDetails = 0;
  constexpr int16_t kDetail = 637;
  constexpr int16_t kCompare = 675;
  for (const auto& [id, name] : std::vector<std::pair<int32_t, std::string>>{
           {2002, "Guan Yu"}, {2003, "Cao Cao"}, {2004, "Sun Quan"}}) {
    SCOPED_TRACE(name);
    RequestFactory::SendQueryPlayerDetailRequest(kCard, id, 0, 0, 0, 0);
    auto cards = Answers<messages::QueryPlayerDetailResponse>(kDetail);
    ASSERT_FALSE(cards.empty());
    const Ptr<messages::QueryPlayerDetailResponse> card = cards.back();
    EXPECT_EQ(card->UserName().Str(), name);

    RequestFactory::SendQueryPlayerDetailRequest(kDetails, id, 0, 0, 0, 0);
    auto details = Answers<messages::QueryPlayerDetailResponse>(kDetail);
    ASSERT_EQ(details.size(), 1u);
    EXPECT_EQ(details[0]->RespType(), kDetails);
    EXPECT_EQ(details[0]->UserName().Str(), name);
    EXPECT_EQ(details[0]->Fighting_long(), card->Fighting_long());

    RequestFactory::SendVTQ_CompareRequest(0, id, 0, 0, 0, 0);
    auto compared = Answers<messages::VTQ_CompareResponse>(kCompare);
    ASSERT_EQ(compared.size(), 1u);
    ASSERT_TRUE(compared[0]->CompareMsgList());
    std::map<std::string, int64_t> target;
    for (const auto& row : compared[0]->CompareMsgList()) {
      target[row->CompareTapName().Str()] = row->TargetValue();
    }
    EXPECT_EQ(target["Level"], card->Level());
    EXPECT_EQ(target["Power"], card->Fighting_long());
  }
}

namespace {

// The generals of the player's saved formation, site by site, as the sign-in's cast names them.
std::vector<std::string> OwnFormation() {
  const auto cast =
      nlohmann::json::parse(ReadText(fs::path(VT_CONTENT_DIR) / "peer" / "cast.json"));
  std::map<int64_t, std::string> names;
  std::map<int, int64_t> sites;
  for (const auto& packet : cast.at("rules").at(0).at("send")) {
    const auto& message = packet.at("message");
    for (const auto& general : message.value("GeneralList", nlohmann::json::array())) {
      names[general.at("General_id")] = general.at("Name");
    }
    if (message.contains("Embattle")) {
      for (const auto& [site, id] : message.at("Embattle").at("General_site").items()) {
        sites[std::stoi(site)] = id;
      }
    }
  }
  std::vector<std::string> formation;
  formation.reserve(sites.size());
  for (const auto& [site, id] : sites) formation.push_back(names[id]);
  return formation;
}

}  // namespace

// A lord fields one line-up: his details list it, the comparison sets it against the player's
// own formation, and a spar with him meets its lead under his name and face, as the table of
// players names it; a lord the table gives no line-up meets the player with the same generals on
// all three.
TEST_F(HubAnswersTest, ALordsLineUpIsOneInHisDetailsTheComparisonAndASpar) {
  constexpr int8_t kDetails = 0, kSpar = 6;
  constexpr int16_t kDetail = 637, kCompare = 675, kFight = 231;
  const auto& players = peer.GetScenario().players;
  const std::vector<std::string> formation = OwnFormation();
  ASSERT_EQ(formation.size(), 5u);
  for (int32_t id : {2002, 2003, 2004, 2014}) {
    SCOPED_TRACE(id);
    std::vector<std::string> lineUp;
    if (auto lord = players.find(id); lord != players.end() && !lord->second.card.empty()) {
      const auto figures = nlohmann::json::parse(lord->second.card);
      if (figures.contains("Lineup")) lineUp = figures.at("Lineup").get<std::vector<std::string>>();
    }
    RequestFactory::SendQueryPlayerDetailRequest(kDetails, id, 0, 0, 0, 0);
    auto details = Answers<messages::QueryPlayerDetailResponse>(kDetail);
    ASSERT_EQ(details.size(), 1u);
    ASSERT_TRUE(details[0]->GeneralList());
    std::vector<std::string> listed;
    std::vector<int32_t> potentials;
    for (const auto& general : details[0]->GeneralList()) {
      listed.push_back(general->Name().Str());
      potentials.push_back(general->Potential());
    }
    if (!lineUp.empty()) EXPECT_EQ(listed, lineUp) << "the table's line-up";
    ASSERT_FALSE(listed.empty());

    RequestFactory::SendVTQ_CompareRequest(0, id, 0, 0, 0, 0);
    auto compared = Answers<messages::VTQ_CompareResponse>(kCompare);
    ASSERT_EQ(compared.size(), 1u);
    ASSERT_TRUE(compared[0]->TargetCompareGeneralMsgList());
    std::vector<std::string> set;
    std::vector<int32_t> comparedPotentials;
    for (const auto& general : compared[0]->TargetCompareGeneralMsgList()) {
      set.push_back(general->General_name().Str());
      comparedPotentials.push_back(general->General_potential());
    }
    EXPECT_EQ(set, listed);
    EXPECT_EQ(comparedPotentials, potentials) << "each general's potential as his details give it";
    ASSERT_TRUE(compared[0]->CompareGeneralMsgList());
    std::vector<std::string> own;
    for (const auto& general : compared[0]->CompareGeneralMsgList()) {
      own.push_back(general->General_name().Str());
    }
    EXPECT_EQ(own, formation) << "the player's side is his own formation";

    RequestFactory::SendQueryPlayerDetailRequest(kSpar, id, 0, 0, 0, 0);
    auto spar = Answers<messages::RpgFightResponse>(kFight);
    ASSERT_EQ(spar.size(), 1u);
    std::vector<std::string> defenders;
    for (const auto& unit : spar[0]->TargetFriend().Values()) {
      defenders.push_back(unit->Role_name().Str());
    }
    EXPECT_EQ(defenders, std::vector<std::string>{listed.front()}) << "the lead of his line-up";
    ASSERT_TRUE(spar[0]->Target_generalList());
    ASSERT_EQ(spar[0]->Target_generalList().Count(), 1);
    EXPECT_EQ(spar[0]->Target_generalList()[0]->Level(), details[0]->GeneralList()[0]->Level())
        << "the lead at the level his details give him";
    EXPECT_EQ(spar[0]->TargetName().Str(), players.at(id).name) << "the lord asked, by his name";
    ASSERT_TRUE(spar[0]->TargetData());
    EXPECT_EQ(spar[0]->TargetData()->Player_icon(), players.at(id).icon.value_or(0));
    for (const auto& action : spar[0]->FightActionList()) {
      for (const auto& line : action->Fight_log_list()) {
        EXPECT_NE(line.Str().find(listed.front()), std::string::npos) << line.Str();
      }
    }
    // The spar's result, which the report on screen takes in: it names the lord sparred with, or
    // no one, so the result screen keeps his name.
    RequestFactory::SendDungeonRequest(11, 0, 0, false, 0, true, 0, nullptr);
    auto result = Answers<messages::RpgFightResponse>(kFight);
    ASSERT_EQ(result.size(), 1u);
    EXPECT_EQ(result[0]->RespType(), 11);
    if (result[0]->__isset.targetName) {
      EXPECT_EQ(result[0]->TargetName().Str(), players.at(id).name) << "the result's lord";
    }
  }
}

// A gift to the country's treasury takes what it gives and says so; 3,000,000 coins are more than
// the purse holds, and the server refuses them in its own words, taking nothing.
TEST_F(HubAnswersTest, AGiftToTheTreasuryTakesItsJadeOrIsRefusedForTooFewCoins) {
  constexpr int8_t kDonate = 6, kCoinGift = 1, kJadeGift = 2, kFirstPage = 11;
  constexpr int16_t kWarning = 27, kCountry = 203, kAttribute = 37;
  constexpr int32_t kShu = 2;
  const auto page = [this] {
    RequestFactory::SendClanRequest(kFirstPage, 0, nullptr, nullptr, 0, 0, 0, nullptr);
    auto answers = Answers<messages::ClanListResponse>(kCountry);
    return answers.size() == 1 ? answers[0] : nullptr;
  };
  const auto before = page();
  ASSERT_TRUE(before);
  const auto told = [](const std::vector<Ptr<protocol::TBase>>& answers) {
    std::vector<std::string> lines;
    for (const auto& answer : answers) {
      if (auto warning = PtrCast<messages::WarningResponse>(answer)) {
        lines.push_back(warning->WarningContent().Str());
      }
    }
    return lines;
  };

  RequestFactory::SendClanRequest(kDonate, kShu, "Liu Xuan", nullptr, 3000000, 0, kCoinGift,
                                  nullptr);
  auto refused = AnswersOf({kWarning, kCountry, kAttribute});
  ASSERT_EQ(refused.size(), 1u) << "a refusal, and nothing taken";
  const auto refusal = told(refused);
  ASSERT_EQ(refusal.size(), 1u);
  EXPECT_NE(refusal[0].find("Not enough coins"), std::string::npos) << refusal[0];

  RequestFactory::SendClanRequest(kDonate, kShu, "Liu Xuan", nullptr, 0, 100, kJadeGift, nullptr);
  auto given = AnswersOf({kWarning, kCountry, kAttribute});
  EXPECT_EQ(told(given), std::vector<std::string>{
                             "You gave 100 jade to the treasury: your contribution grows by 100."});
  const auto after = page();
  ASSERT_TRUE(after);
  EXPECT_EQ(after->Contribute(), before->Contribute() + 100);
  EXPECT_EQ(after->Treasury_resources(), before->Treasury_resources() + 100000);
  // The donors' ranking counts the gift on the player's own row.
  const auto ownRow = [](const Ptr<messages::ClanListResponse>& answer) -> std::string {
    if (!answer->TopTypeResponse() || !answer->TopTypeResponse()->Top()) return "";
    for (const auto& row : answer->TopTypeResponse()->Top()) {
      if (row->User_id() == 1001) return row->Top_name().Str();
    }
    return "";
  };
  EXPECT_EQ(ownRow(before), std::to_string(before->Contribute()));
  EXPECT_EQ(ownRow(after), std::to_string(after->Contribute()));
  // The gift's own answer brings the ranking with it, so the page open behind it shows the row
  // moved at once.
  std::vector<std::string> rowsOfTheGift;
  for (const auto& answer : given) {
    if (auto page = PtrCast<messages::ClanListResponse>(answer))
      rowsOfTheGift.push_back(ownRow(page));
  }
  EXPECT_EQ(rowsOfTheGift, std::vector<std::string>{std::to_string(after->Contribute())});
}

// A city's satrap page, its appointment, its upgrade and the list of the player's cities answer
// from one record of the city: the general appointed is the one asked for, in that city, and the
// list names him there; another city keeps its own level, yields and satrap.
TEST_F(HubAnswersTest, ASatrapAppointedAndACityRaisedStayTheirCitysInTheAnswersAfter) {
  constexpr int16_t kWorldMap = 188;
  constexpr int32_t kXuchang = 1;
  constexpr int32_t kLuoyang = 2;
  constexpr int32_t kLuBu = 190012;
  using Answer = messages::VTQ_WorldMapResponse;
  const auto city = [](const std::vector<Ptr<Answer>>& answers,
                       int32_t id) -> Ptr<messages::WorldMapResponse> {
    for (const Ptr<Answer>& answer : answers) {
      if (!answer->WorldMapResponseList()) continue;
      for (const auto& entry : answer->WorldMapResponseList()) {
        if (entry && entry->Dungeon_id() == id) return entry;
      }
    }
    return nullptr;
  };
  const auto coins = [](const Ptr<messages::WorldMapResponse>& entry) {
    return entry && entry->OutputResourceList() ? entry->OutputResourceList()[0]->Num() : -1;
  };

  RequestFactory::SendVTQ_WorldMapSingleRequest(2, kLuoyang);
  Ptr<messages::WorldMapResponse> page = city(Answers<Answer>(kWorldMap), kLuoyang);
  ASSERT_TRUE(page) << "the satrap page of Luoyang answers another city";
  RequestFactory::SendVTQ_WorldMapSingleRequest(2, kXuchang);
  Ptr<messages::WorldMapResponse> xuchang = city(Answers<Answer>(kWorldMap), kXuchang);
  ASSERT_TRUE(xuchang);
  EXPECT_NE(coins(page), coins(xuchang)) << "two cities with one yield";

  RequestFactory::SendVTQ_WorldMapUpdateSatrapRequest(15, kLuoyang, kLuBu);
  Ptr<messages::WorldMapResponse> appointed = city(Answers<Answer>(kWorldMap), kLuoyang);
  ASSERT_TRUE(appointed) << "the appointment answers another city";
  EXPECT_EQ(appointed->General_id(), kLuBu);
  EXPECT_EQ(appointed->Level(), page->Level());

  RequestFactory::SendVTQ_WorldMapUpgradeLevelRequest(10, kLuoyang, false);
  Ptr<messages::WorldMapResponse> raised = city(Answers<Answer>(kWorldMap), kLuoyang);
  ASSERT_TRUE(raised);
  EXPECT_EQ(raised->Level(), page->Level() + 1);
  EXPECT_GT(coins(raised), coins(page));
  EXPECT_EQ(raised->General_id(), kLuBu) << "the upgrade forgot the satrap";

  RequestFactory::SendVTQ_WorldMapCommonRequest(13);
  std::vector<Ptr<Answer>> listed = Answers<Answer>(kWorldMap);
  Ptr<messages::WorldMapResponse> row = city(listed, kLuoyang);
  ASSERT_TRUE(row);
  EXPECT_EQ(row->General_id(), kLuBu);
  EXPECT_EQ(row->General_name().Str(), "Lu Bu");
  EXPECT_EQ(row->Level(), raised->Level());
  EXPECT_EQ(coins(row), coins(raised));
  Ptr<messages::WorldMapResponse> other = city(listed, kXuchang);
  ASSERT_TRUE(other);
  EXPECT_EQ(other->Level(), xuchang->Level());
  EXPECT_EQ(other->General_id(), xuchang->General_id());
  // The city's page and the list of cities tell of one garrison.
  const auto garrison = [](const Ptr<messages::WorldMapResponse>& entry) {
    std::map<int32_t, int32_t> site;
    if (entry->WorldMapTroops() && entry->WorldMapTroops()->General_site()) {
      for (const auto& [place, general] : entry->WorldMapTroops()->General_site()) {
        if (general != 0) site[place] = general;
      }
    }
    return site;
  };
  EXPECT_EQ(xuchang->State(), other->State());
  EXPECT_TRUE(garrison(other).empty()) << "a city without a satrap holds no garrison";
  EXPECT_EQ(garrison(xuchang), garrison(other)) << "the page and the list tell two garrisons";
}

// What a city costs and wins moves the purse of the top bar: a raised city is paid for in the
// coins its list asks for, and keeps its garrison, a won invasion pays its spoils, and the
// crusade's claimed coins come too.
TEST_F(HubAnswersTest, AUpgradePaysItsCoinsAndAWonInvasionOrAClaimBringsItsCoins) {
  constexpr int16_t kWorldMap = 188;
  constexpr int32_t kCoins = 8;
  constexpr int32_t kXuchang = 1;
  constexpr int32_t kRival = 2002;
  using Answer = messages::VTQ_WorldMapResponse;
  const auto purseAfter = [&](const std::vector<Ptr<protocol::TBase>>& answers) -> int64_t {
    int64_t purse = -1;
    for (const Ptr<protocol::TBase>& answer : answers) {
      if (auto m = PtrCast<messages::UpdatePlayerAttributeResponse>(answer);
          m && m->Attribute_id() == kCoins)
        purse = m->Attribute_value_long();
    }
    return purse;
  };
  const auto entryOf = [](const Ptr<protocol::TBase>& answer) -> Ptr<messages::WorldMapResponse> {
    auto reply = PtrCast<Answer>(answer);
    if (!reply || !reply->WorldMapResponseList()) return nullptr;
    for (const auto& entry : reply->WorldMapResponseList()) {
      if (entry && entry->Dungeon_id() == kXuchang) return entry;
    }
    return nullptr;
  };

  RequestFactory::SendVTQ_WorldMapCommonRequest(13);
  Ptr<messages::WorldMapResponse> listed;
  for (const Ptr<protocol::TBase>& answer : AnswersOf({kWorldMap})) {
    if (!listed) listed = entryOf(answer);
  }
  ASSERT_TRUE(listed && listed->NextResourceList() && listed->WorldMapTroops());
  RequestFactory::SendVTQ_WorldMapUpgradeLevelRequest(10, kXuchang, false);
  std::vector<Ptr<protocol::TBase>> raised = AnswersOf({kWorldMap, 37});
  Ptr<messages::WorldMapResponse> city;
  for (const Ptr<protocol::TBase>& answer : raised) {
    if (!city) city = entryOf(answer);
  }
  ASSERT_TRUE(city);
  ASSERT_TRUE(city->NextResourceList() && !city->NextResourceList().Empty());
  EXPECT_EQ(city->NextResourceList()[0]->Resource().Str(),
            listed->NextResourceList()[0]->Resource().Str())
      << "the list and the upgrade ask for different things";
  EXPECT_EQ(city->State(), listed->State());
  ASSERT_TRUE(city->WorldMapTroops()) << "the upgrade emptied the garrison";
  EXPECT_EQ(city->WorldMapTroops()->General_site().Count(),
            listed->WorldMapTroops()->General_site().Count());
  EXPECT_EQ(purseAfter(raised), 125000 - listed->NextResourceList()[0]->Num());

  RequestFactory::SendVTQ_WorldMapInvadeRequest(5, kXuchang, kRival);
  AnswersOf({231});
  RequestFactory::SendVTQ_WorldMapOtherSingleRequest(2, kXuchang, kRival);
  EXPECT_EQ(purseAfter(AnswersOf({kWorldMap, 37})),
            125000 - listed->NextResourceList()[0]->Num() + 5000)
      << "the invasion's spoils never reached the purse";

  // The crusade's Claim all takes the second stage's 4000 coins into the purse.
  RequestFactory::SendVTQ_HunsRequest(6, 0);
  EXPECT_EQ(purseAfter(AnswersOf({873, 37})),
            125000 - listed->NextResourceList()[0]->Num() + 5000 + 4000)
      << "the claimed coins never reached the purse";
}

// A duel won and a grotto layer won bring their drops into the purse of the top bar: the result
// of the fight is followed by the player's coins and jade as the drops left them.
TEST_F(HubAnswersTest, ADuelOrAGrottoLayerWonBringsItsDropsToThePurse) {
  using Report = messages::RpgFightResponse;
  constexpr int16_t kFight = 231, kAttribute = 37;
  constexpr int16_t kCoins = 8, kJade = 9;
  constexpr int8_t kFightStart = 1, kResult = 11;
  constexpr int32_t kZhaoYun = 190001;
  constexpr int64_t kCoinsAtStart = 125000, kJadeAtStart = 480;
  struct Case {
    const char* fight;
    std::function<void()> start;
    int64_t coins;
    int64_t jade;
  };
  const Case cases[] = {
      // Yan Liang drops 1200 coins and 4 jade.
      {"the duel with Yan Liang",
       [] { RequestFactory::Send_GeneralOneVsOneRequest(kFightStart, kZhaoYun, 0, nullptr, 0, 0); },
       kCoinsAtStart + 1200, kJadeAtStart + 4},
      // The grotto's layer drops grotto coins and ore (into the bag), which the top bar does not
      // show, and its chest 2 jade.
      {"a grotto layer", [] { RequestFactory::Send_VTQ_MagicCaveRequest(kFightStart, 0, 0, 0, 0); },
       -1, kJadeAtStart + 4 + 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fight);
    c.start();
    ASSERT_EQ(Answers<Report>(kFight).size(), 1u);
    RequestFactory::SendDungeonRequest(kResult, 0, 0, false, 0, true, 0, nullptr);
    std::map<int16_t, int64_t> purse;
    for (const Ptr<protocol::TBase>& answer : AnswersOf({kFight, kAttribute})) {
      if (auto m = PtrCast<messages::UpdatePlayerAttributeResponse>(answer)) {
        purse[m->Attribute_id()] =
            m->Attribute_id() == kCoins ? m->Attribute_value_long() : m->Attribute_value();
      }
    }
    EXPECT_EQ(purse.contains(kCoins) ? purse[kCoins] : -1, c.coins);
    EXPECT_EQ(purse.contains(kJade) ? purse[kJade] : -1, c.jade);
  }
}

// A claim's rewards, and a gift's cost, reach the purse of the top bar: the answer to a claim is
// followed by the player's coins and jade as the rewards left them, each claim counting on from the
// last, and by a notice of what was won.
TEST_F(HubAnswersTest, AClaimBringsItsRewardsToThePurse) {
  constexpr int16_t kAttribute = 37, kAttributeList = 38, kNotice = 75;
  constexpr int16_t kCoins = 8, kJade = 9;
  constexpr int8_t kJoinCountry = 1, kClaimHallGift = 2, kClaimFreeGift = 3, kRobCaravan = 9;
  constexpr int8_t kClaimFirstFight = 30, kFightResult = 11, kClaimBanditCamp = 5;
  constexpr int8_t kDonate = 6, kJadeGift = 2;
  constexpr int32_t kJadeGiven = 100;
  constexpr int32_t kShu = 2, kDailyHall = 61, kVipLevel = 3, kCaravan = 1004, kCaravanTroop = 11;
  constexpr int32_t kBanditCamp = 3;
  constexpr int8_t kClaimWelfareGift = 2;
  constexpr int32_t kThirdDay = 1103, kMonthlyCard = 801, kLevel30Gift = 1202;
  constexpr int8_t kClaimQuest = 1, kSignIn = 1, kExchange = 1;
  constexpr int32_t kSpringCampaign = 3101, kHubQuests = 0, kThirdSignInAward = 103;
  constexpr int32_t kFestivalExchange = 7, kRiceCakes = 3;
  constexpr int8_t kClaimBox = 2;
  constexpr int32_t kDongZhuo = 2, kBronzeBox = 201;
  struct Case {
    const char* claim;
    std::function<void()> send;
    int64_t coins;  // what the claim brings
    int64_t jade;
    bool told;  // a notice says what was won; a fight's report says it itself
  };
  const Case cases[] = {
      // Shu's card promises 100,000 coins and 500 jade to a lord who joins it.
      {"joining Shu",
       [] {
         RequestFactory::SendClanRequest(kJoinCountry, kShu, nullptr, nullptr, 0, 0, 0, nullptr);
       },
       100000, 500, true},
      // A gift of jade to the treasury leaves the purse.
      {"100 jade given to the treasury",
       [] {
         RequestFactory::SendClanRequest(kDonate, kShu, nullptr, nullptr, 0, kJadeGiven, kJadeGift,
                                         nullptr);
       },
       0, -kJadeGiven, false},
      // The gift hall's gold and the first fight's ingots are not the jade of the top bar.
      {"the daily gift of the gift hall",
       [] { RequestFactory::SendVTQ_LumoHallRequest(kClaimHallGift, kDailyHall, 0); }, 2000, 0,
       true},
      {"the free gift of VIP 3",
       [] { RequestFactory::SendVTQ_RechargeVipRequest(kClaimFreeGift, 0, kVipLevel); }, 3000, 60,
       true},
      {"the clan war's first fight award",
       [] {
         RequestFactory::SendVTQ_ClanFightRequest(kClaimFirstFight, 0, 0, nullptr, nullptr, 0, 0, 0,
                                                  0, 0);
       },
       5000, 0, true},
      {"the award for every bandit of a camp beaten",
       [] { RequestFactory::SendVTQ_AnnihilateRobberRequest(kClaimBanditCamp, kBanditCamp, 0, 0); },
       5000, 0, true},
      {"a caravan robbed",
       [] {
         RequestFactory::SendVTQ_PlayerEscortRequest(kRobCaravan, kCaravan, nullptr, nullptr,
                                                     kCaravanTroop, 0);
         RequestFactory::SendDungeonRequest(kFightResult, 0, 0, false, 0, true, 0, nullptr);
       },
       5000, 0, false},
      // The welfare hall's rewards window says what came.
      {"the third day's sign-in of the welfare hall",
       [] {
         RequestFactory::SendVTQ_2DimensionTableRequest(kClaimWelfareGift, 0, 0, kThirdDay, 0);
       },
       2000, 30, false},
      // The card pays the 100 jade a day that the recharge shop sells it for.
      {"the welfare hall's monthly card",
       [] {
         RequestFactory::SendVTQ_2DimensionTableRequest(kClaimWelfareGift, 0, 0, kMonthlyCard, 0);
       },
       0, 100, false},
      // A lord of level 32 has reached the level 30 gift.
      {"the welfare hall's level 30 gift",
       [] {
         RequestFactory::SendVTQ_2DimensionTableRequest(kClaimWelfareGift, 0, 0, kLevel30Gift, 0);
       },
       0, 50, false},
      // The Events window's rewards window says what came.
      {"the Spring Campaign's quest in the Events window",
       [] { RequestFactory::SendActivityQuestRequest(kClaimQuest, kSpringCampaign, kHubQuests); },
       2000, 0, false},
      {"the third day of the Events window's sign-in",
       [] { RequestFactory::SendQianDaoRequest(kSignIn, 3, kThirdSignInAward); }, 1500, 0, false},
      {"Dong Zhuo's bronze box among the famous generals",
       [] { RequestFactory::SendFamousGeneralRequest(kClaimBox, 0, kDongZhuo, kBronzeBox, 0); },
       3000, 0, false},
      {"two rice cakes exchanged at the festival",
       [] {
         RequestFactory::SendVTQ_SynthesisActivityRequest(kExchange, kFestivalExchange, kRiceCakes);
       },
       500, 0, false},
  };
  int64_t coins = 125000, jade = 480;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.claim);
    c.send();
    std::map<int16_t, int64_t> purse;
    bool told = false;
    const auto note = [&purse](const Ptr<messages::UpdatePlayerAttributeResponse>& m) {
      if (m)
        purse[m->Attribute_id()] =
            m->Attribute_id() == kCoins ? m->Attribute_value_long() : m->Attribute_value();
    };
    for (const Ptr<protocol::TBase>& answer : AnswersOf({kAttribute, kAttributeList, kNotice})) {
      told = told || PtrCast<messages::UIHintResponse>(answer) != nullptr;
      note(PtrCast<messages::UpdatePlayerAttributeResponse>(answer));
      if (auto list = PtrCast<messages::UpdatePLayerAttributeListResponse>(answer)) {
        for (const auto& m : list->AttrList()) note(m);
      }
    }
    coins += c.coins;
    jade += c.jade;
    if (c.coins) EXPECT_EQ(purse.contains(kCoins) ? purse[kCoins] : -1, coins);
    if (c.jade) EXPECT_EQ(purse.contains(kJade) ? purse[kJade] : -1, jade);
    EXPECT_EQ(told, c.told) << "what was won is not told";
  }
}

// The festival exchange takes what it uses from every row that asks for it: the seal's three
// lanterns leave two for the fan's row too, and six rice cakes make three exchanges, the third
// leaving none for a fourth. The exchange window, opened again, counts the same.
TEST_F(HubAnswersTest, AnExchangeTakesItsCostFromEveryRowAndRiceCakesRunOut) {
  using Answer = messages::VTQ_SynthesisActivityResponse;
  constexpr int16_t kExchangeAnswer = 603;
  constexpr int8_t kOpen = 0, kExchange = 1;
  constexpr int32_t kFestival = 7, kSeal = 1, kFan = 2, kRiceCakes = 3;
  struct Row {
    int32_t held = -1;
    int8_t state = -1;
  };
  const auto rows = [](const List<Ptr<messages::SynthesisInfo>>& recipes) {
    std::map<int32_t, Row> shown;
    if (!recipes) return shown;
    for (const Ptr<messages::SynthesisInfo>& recipe : recipes) {
      const auto& costs = recipe->ChangeResourceList();
      shown[recipe->Synthesis_id()] = {costs ? costs[0]->Num() : -1, recipe->State()};
    }
    return shown;
  };
  const auto exchange = [&](int32_t recipe) {
    RequestFactory::SendVTQ_SynthesisActivityRequest(kExchange, kFestival, recipe);
    std::vector<Ptr<Answer>> answers = Answers<Answer>(kExchangeAnswer);
    return answers.size() == 1 ? rows(answers[0]->SynthesisInfo()) : std::map<int32_t, Row>{};
  };
  const auto opened = [&] {
    RequestFactory::SendVTQ_SynthesisActivityRequest(kOpen, kFestival, 0);
    std::vector<Ptr<Answer>> answers = Answers<Answer>(kExchangeAnswer);
    return answers.size() == 1 && answers[0]->ActivityInfo()
               ? rows(answers[0]->ActivityInfo()->SynthesisInfo())
               : std::map<int32_t, Row>{};
  };

  std::map<int32_t, Row> changed = exchange(kSeal);
  EXPECT_EQ(changed[kSeal].held, 2);
  EXPECT_EQ(changed[kSeal].state, 0);
  EXPECT_EQ(changed[kFan].held, 2) << "the fan's row still counts the lanterns the seal took";
  for (int32_t left : {4, 2, 0}) {
    SCOPED_TRACE(left);
    changed = exchange(kRiceCakes);
    EXPECT_EQ(changed[kRiceCakes].held, left);
    EXPECT_EQ(changed[kRiceCakes].state, left >= 2 ? 1 : 0);
  }
  std::map<int32_t, Row> page = opened();
  EXPECT_EQ(page[kSeal].held, 2);
  EXPECT_EQ(page[kSeal].state, 0);
  EXPECT_EQ(page[kFan].held, 2);
  EXPECT_EQ(page[kRiceCakes].held, 0);
  EXPECT_EQ(page[kRiceCakes].state, 0);
}

// The monthly card's mark asks for a claim: once claimed, neither the claim's answer nor the page
// asked again carries it.
TEST_F(HubAnswersTest, AClaimedMonthlyCardLosesItsMark) {
  using Answer = messages::VTQ_2DimensionTableResponse;
  constexpr int16_t kTableAnswer = 641;
  constexpr int8_t kPage = 1, kClaim = 2;
  constexpr int32_t kEventGifts = 2, kCards = 8, kMonthlyCard = 801;
  const auto markOf = [&](int8_t op, int32_t gift) -> std::string {
    RequestFactory::SendVTQ_2DimensionTableRequest(op, kEventGifts, kCards, gift, 0);
    for (const Ptr<Answer>& answer : Answers<Answer>(kTableAnswer)) {
      if (!answer->InitAndUpdate_list()) continue;
      for (const Ptr<messages::VTQ_TableGift>& shown : answer->InitAndUpdate_list()) {
        if (shown->Id() == kMonthlyCard) return shown->Gift_attributeStr().Str();
      }
    }
    return "(no card)";
  };
  EXPECT_EQ(markOf(kPage, 0), "badge");
  EXPECT_EQ(markOf(kClaim, kMonthlyCard), "");
  EXPECT_EQ(markOf(kPage, 0), "");
}

// The tips shown on leaving follow the welfare hall: the Lantern Festival gift claimed, the
// server sends the tips anew and they no longer call it open.
TEST_F(HubAnswersTest, TheLeavingTipsNoLongerOfferAClaimedFestivalGift) {
  using Tips = messages::VTQ_SignOutResponse;
  constexpr int16_t kTipsAnswer = 412;
  constexpr int8_t kAskDailyList = 99, kClaim = 2;
  constexpr int32_t kEventGifts = 2, kFestival = 7, kLanternGift = 701;
  const auto welfareTip = [](const std::vector<Ptr<Tips>>& answers) -> std::string {
    if (answers.size() != 1 || !answers[0]->SignOutInfos()) return "(no tips)";
    for (const Ptr<messages::SignOutInfo>& tip : answers[0]->SignOutInfos()) {
      if (tip && tip->Title().Str() == "The welfare hall") return tip->Content().Str();
    }
    return "(no welfare tip)";
  };
  RequestFactory::SendActiveDegreeRequest(kAskDailyList, 0);
  EXPECT_NE(welfareTip(Answers<Tips>(kTipsAnswer)).find("gift is open"), std::string::npos);
  RequestFactory::SendVTQ_2DimensionTableRequest(kClaim, kEventGifts, kFestival, kLanternGift, 0);
  const std::string after = welfareTip(Answers<Tips>(kTipsAnswer));
  EXPECT_EQ(after.find("gift is open"), std::string::npos) << after;
  EXPECT_NE(after.find("claimed"), std::string::npos) << after;
  RequestFactory::SendActiveDegreeRequest(kAskDailyList, 0);
  EXPECT_EQ(welfareTip(Answers<Tips>(kTipsAnswer)), after) << "asked again later";
}

// Saving the arena's line-ups says so: the formation map comes back with a word that it is kept.
TEST_F(HubAnswersTest, SavingTheArenasLineUpsSaysTheyAreSaved) {
  constexpr int8_t kSaveFormations = 6;
  constexpr int32_t kStage = 2, kSlot = 1, kZhaoYun = 190001;
  auto slots = Map<int32_t, int32_t>::Make();
  slots.Set(kSlot, kZhaoYun);
  auto formations = Map<int32_t, Map<int32_t, int32_t>>::Make();
  formations.Set(kStage, slots);
  RequestFactory::SendVTQ_KingsFightRequest(kSaveFormations, kStage, 0, 0, 0, 0, formations);
  const std::vector<Ptr<messages::WarningResponse>> words = Answers<messages::WarningResponse>(27);
  ASSERT_EQ(words.size(), 1u) << "a save answered in silence";
  EXPECT_NE(words[0]->WarningContent().Str().find("saved"), std::string::npos);
}

// A VIP special gift is bought with jade: its price leaves the purse, its coins come to it, and
// the gift, like a free gift claimed, stays taken when the page is opened again.
TEST_F(HubAnswersTest, AVipGiftBoughtTakesItsJadeAndStaysTakenOnTheNextVisit) {
  constexpr int16_t kAttribute = 37, kVipAnswer = 631;
  constexpr int8_t kOpen = 0, kBuy = 2, kClaimFree = 3, kPrivileges = 2;
  constexpr int32_t kCoins = 8, kJade = 9, kLevel = 2, kFreeLevel = 3;
  constexpr int64_t kJadeBefore = 480, kPrice = 240, kCoinsBefore = 125000, kGiftCoins = 4000;
  using Vip = messages::VTQ_RechargeVipAllResponse;
  const auto states = [this](int32_t level) -> std::pair<int, int> {
    RequestFactory::SendVTQ_RechargeVipRequest(kOpen, 0, 0);
    for (const Ptr<Vip>& answer : Answers<Vip>(kVipAnswer)) {
      if (!answer->OpenMap()) continue;
      for (const auto& [page, data] : answer->OpenMap()) {
        if (page != kPrivileges || !data || !data->SpecialInfoMap()) continue;
        for (const auto& [at, info] : data->SpecialInfoMap()) {
          if (at == level && info && info->SpecialGift() && info->FreeGift()) {
            return {info->SpecialGift()->State(), info->FreeGift()->State()};
          }
        }
      }
    }
    return {-1, -1};
  };
  EXPECT_EQ(states(kLevel).first, 0);
  EXPECT_EQ(states(kFreeLevel).second, 0);

  RequestFactory::SendVTQ_RechargeVipRequest(kBuy, 0, kLevel);
  std::map<int32_t, int64_t> purse;
  for (const Ptr<protocol::TBase>& answer : AnswersOf({kAttribute})) {
    if (auto m = PtrCast<messages::UpdatePlayerAttributeResponse>(answer)) {
      purse[m->Attribute_id()] =
          m->Attribute_id() == kCoins ? m->Attribute_value_long() : m->Attribute_value();
    }
  }
  EXPECT_EQ(purse[kJade], kJadeBefore - kPrice);
  EXPECT_EQ(purse[kCoins], kCoinsBefore + kGiftCoins);
  RequestFactory::SendVTQ_RechargeVipRequest(kClaimFree, 0, kFreeLevel);
  AnswersOf({kAttribute, kVipAnswer});

  EXPECT_EQ(states(kLevel).first, 1) << "the gift bought offered again";
  EXPECT_EQ(states(kFreeLevel).second, 1) << "the free gift claimed offered again";
}

// The exchange counts the silk the player holds: the Lantern Festival gift's ten silk show on its
// feather-fan row once the gift is claimed.
TEST_F(HubAnswersTest, TheExchangeCountsTheSilkOfTheLanternGift) {
  constexpr int16_t kExchangeAnswer = 603;
  constexpr int8_t kOpen = 0, kClaim = 2;
  constexpr int32_t kFestival = 7, kFan = 2, kEventGifts = 2, kLanternGift = 701;
  const auto silkHeld = [this] {
    RequestFactory::SendVTQ_SynthesisActivityRequest(kOpen, kFestival, 0);
    for (const auto& answer : Answers<messages::VTQ_SynthesisActivityResponse>(kExchangeAnswer)) {
      if (!answer->ActivityInfo() || !answer->ActivityInfo()->SynthesisInfo()) continue;
      for (const Ptr<messages::SynthesisInfo>& recipe : answer->ActivityInfo()->SynthesisInfo()) {
        if (recipe->Synthesis_id() != kFan || !recipe->ChangeResourceList()) continue;
        for (const auto& cost : recipe->ChangeResourceList()) {
          if (cost->Resource().Str() == "Silk") return cost->Num();
        }
      }
    }
    return -1;
  };
  const int32_t before = silkHeld();
  ASSERT_GE(before, 0);
  RequestFactory::SendVTQ_2DimensionTableRequest(kClaim, kEventGifts, kFestival, kLanternGift, 0);
  AnswersOf({641});
  EXPECT_EQ(silkHeld(), before + 10);
}

// The VIP 3 lord may leaf on to the gifts of VIP 4 and above, but claiming or buying one is
// refused with the level it needs: nothing comes to the purse and the gift stays as it was.
TEST_F(HubAnswersTest, AGiftOfAVipLevelNotReachedIsRefused) {
  constexpr int16_t kAttribute = 37, kVipAnswer = 631, kNotice = 75;
  constexpr int8_t kBuy = 2, kClaimFree = 3;
  for (int8_t op : {kBuy, kClaimFree}) {
    for (int32_t level : {4, 5, 6}) {
      SCOPED_TRACE(std::string(op == kBuy ? "buying" : "claiming") + " at VIP " +
                   std::to_string(level));
      RequestFactory::SendVTQ_RechargeVipRequest(op, 0, level);
      std::string notice;
      int changes = 0;
      for (const Ptr<protocol::TBase>& answer : AnswersOf({kAttribute, kVipAnswer, kNotice})) {
        if (auto hint = PtrCast<messages::UIHintResponse>(answer)) {
          notice = hint->WarningContent().Str();
        } else {
          ++changes;
        }
      }
      EXPECT_EQ(changes, 0) << "the purse or the gift changed";
      EXPECT_NE(notice.find("Reach VIP " + std::to_string(level)), std::string::npos) << notice;
    }
  }
}

// The war drum's upgrades and the VIP gifts are paid from the jade the other screens keep, each
// at its own price, and one the purse no longer covers is refused in the client's own words,
// with the purse and the drum left as they were.
TEST_F(HubAnswersTest, TheDrumAndTheVipGiftsArePaidFromThePurseAndRefusedPastIt) {
  constexpr int16_t kAttribute = 37, kDrum = 318, kNotice = 75;
  constexpr int8_t kRaiseDrum = 1, kBuyGift = 2;
  constexpr int32_t kJade = 9;
  struct Step {
    const char* what;
    std::function<void()> send;
    int64_t jade;         // the purse told after, or -1: untold
    int32_t drumLevel;    // the drum's level told after, or -1: untold
    const char* refusal;  // the notice, or "" for none
  };
  const auto raise = [] { RequestFactory::Send_VTQ_FightDrumRequest(kRaiseDrum); };
  const auto buy = [](int32_t level) {
    return [level] { RequestFactory::SendVTQ_RechargeVipRequest(kBuyGift, 0, level); };
  };
  const std::vector<Step> steps = {
      {"the drum raised from level 3 for 300 of 480", raise, 180, 4, ""},
      {"the VIP 2 gift for 240", buy(2), -1, -1, "Not enough Jade."},
      {"the VIP 1 gift for 120", buy(1), 60, -1, ""},
      {"the drum raised from level 4 for 600", raise, -1, -1,
       "Not enough jade for the next level."},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.send();
    int64_t jade = -1;
    int32_t level = -1;
    std::string notice;
    for (const Ptr<protocol::TBase>& answer : AnswersOf({kAttribute, kDrum, kNotice})) {
      if (auto m = PtrCast<messages::UpdatePlayerAttributeResponse>(answer);
          m && m->Attribute_id() == kJade) {
        jade = m->Attribute_value();
      } else if (auto drum = PtrCast<messages::VTQ_FightDrumAllResponse>(answer)) {
        level = drum->Level();
      } else if (auto hint = PtrCast<messages::UIHintResponse>(answer)) {
        if (*step.refusal != '\0') notice = hint->WarningContent().Str();
      }
    }
    EXPECT_EQ(jade, step.jade);
    EXPECT_EQ(level, step.drumLevel);
    EXPECT_EQ(notice, step.refusal);
  }
}

// A mail's coins taken on the mail screen alone are added to the purse, not set to a sum.
class MailAnswersTest : public ScenarioAnswersFixture {
 protected:
  MailAnswersTest() : ScenarioAnswersFixture("mail_screen.json") {}
};

TEST_F(MailAnswersTest, TakingAMailsCoinsAddsThemToThePurse) {
  constexpr int8_t kTake = 3, kSystemList = 3;
  constexpr int16_t kCoins = 8;
  int64_t coins = -1;
  RequestFactory::SendShortMsgRequest(kTake, 41, 3, false, protocol::String(""),
                                      protocol::String(""), kSystemList, protocol::String(""), 0);
  for (const auto& m : Answers<messages::UpdatePlayerAttributeResponse>(37)) {
    if (m->Attribute_id() == kCoins) coins = m->Attribute_value_long();
  }
  EXPECT_EQ(coins, 125000 + 500) << "the Rations mail brings 500 coins";
}

// The report of an expulsion draws each of the lord's generals with the hit points the fight's
// log left him, as the battle's own result does, not with those of the roster he set out with.
TEST_F(HubAnswersTest, AnExpulsionsReportShowsTheHitPointsTheFightLeft) {
  constexpr int8_t kExpel = 3, kOutcome = 2;
  constexpr int32_t kLuoyang = 2, kHp = 47;
  RequestFactory::SendVTQ_WorldMapSingleRequest(kExpel, kLuoyang);
  std::vector<Ptr<messages::RpgFightResponse>> fights = Answers<messages::RpgFightResponse>(231);
  ASSERT_EQ(fights.size(), 1u);
  std::map<int64_t, int64_t> start;  // unit -> hit points as the fight began
  for (const auto& [slot, unit] : fights[0]->AttackerFriend()) {
    start[unit->Role_instance_id()] = unit->Hp_long();
  }
  std::map<int64_t, int64_t> left = start;  // and as its log leaves them
  for (const auto& action : fights[0]->FightActionList()) {
    if (!action->AttackTargetList()) continue;
    for (const auto& target : action->AttackTargetList()) {
      if (!target->HarmTargetList()) continue;
      for (const auto& harm : target->HarmTargetList()) {
        if (left.contains(harm->TargetObjectID())) {
          left[harm->TargetObjectID()] = std::max<int64_t>(0, harm->Object_hp_long());
        }
      }
    }
  }
  RequestFactory::SendVTQ_WorldMapSingleRequest(kOutcome, kLuoyang);
  std::map<int64_t, int64_t> drawn;
  for (const auto& answer : Answers<messages::VTQ_WorldMapResponse>(188)) {
    if (!answer->AttankGeneralList()) continue;
    for (const auto& general : answer->AttankGeneralList()) {
      for (const auto& attribute : general->AttributeList()) {
        if (attribute->Attribute_id() == kHp) {
          drawn[general->General_instance_id()] = attribute->Attribute_value();
        }
      }
    }
  }
  EXPECT_EQ(drawn, left);
  EXPECT_NE(left, start) << "the fight wounds some of them";
}

// A lord who signs in again finds his purse as his claims left it, not as it stood at his first
// sign-in.
TEST_F(HubAnswersTest, SigningInAgainKeepsThePurseTheClaimsLeft) {
  constexpr int16_t kAttributeList = 38;
  constexpr int16_t kCoins = 8, kJade = 9;
  constexpr int8_t kClaimWelfareGift = 2;
  constexpr int32_t kThirdDay = 1103;
  const auto purseOnEntering = [&] {
    RequestFactory::SendEnterGameRequest();
    std::map<int16_t, int64_t> purse;
    for (const Ptr<protocol::TBase>& answer : AnswersOf({kAttributeList})) {
      auto list = PtrCast<messages::UpdatePLayerAttributeListResponse>(answer);
      if (!list || !list->AttrList()) continue;
      for (const auto& m : list->AttrList()) {
        if (m && (m->Attribute_id() == kCoins || m->Attribute_id() == kJade))
          purse[m->Attribute_id()] =
              m->Attribute_id() == kCoins ? m->Attribute_value_long() : m->Attribute_value();
      }
    }
    return purse;
  };
  const std::map<int16_t, int64_t> first = purseOnEntering();
  ASSERT_EQ(first, (std::map<int16_t, int64_t>{{kCoins, 125000}, {kJade, 480}}));
  // The third day of the sign-in brings 2000 coins and 30 jade.
  RequestFactory::SendVTQ_2DimensionTableRequest(kClaimWelfareGift, 0, 0, kThirdDay, 0);
  AnswersOf({37});
  EXPECT_EQ(purseOnEntering(), (std::map<int16_t, int64_t>{{kCoins, 127000}, {kJade, 510}}));
}

// A mail whose attachments were taken is listed as taken when the mail window opens again, so
// that its coins cannot be taken twice.
TEST_F(HubAnswersTest, AMailTakenStaysTakenWhenItsPageIsListedAgain) {
  using Answer = messages::ShortMsgListResponse;
  constexpr int16_t kMail = 53;
  constexpr int8_t kList = 0, kTake = 3, kSystemPage = 3, kTaken = 2;
  const auto rationsState = [&]() -> int {
    RequestFactory::SendShortMsgRequest(kList, 0, 0, false, protocol::String(""),
                                        protocol::String(""), kSystemPage, protocol::String(""), 0);
    for (const Ptr<Answer>& answer : Answers<Answer>(kMail)) {
      if (!answer->ShortMsgResponseList()) continue;
      for (const auto& mail : answer->ShortMsgResponseList()) {
        if (mail && mail->Title().Str() == "Rations") return mail->State();
      }
    }
    return -1;
  };
  ASSERT_NE(rationsState(), kTaken);
  RequestFactory::SendShortMsgRequest(kTake, 41, 3, false, protocol::String(""),
                                      protocol::String(""), kSystemPage, protocol::String(""), 0);
  AnswersOf({kMail, 37});
  EXPECT_EQ(rationsState(), kTaken);
}

// A search among the players answers those whose name holds the text searched, in any case.
TEST_F(HubAnswersTest, APlayerSearchFindsTheNamesHoldingItsText) {
  using Answer = messages::MyFriendsResponse;
  constexpr int16_t kFriends = 154;
  constexpr int8_t kSearch = 11;
  const auto found = [&](const char* text) {
    RequestFactory::SendFriendsRequest(kSearch, 0, protocol::String(text), protocol::String(""), 0,
                                       nullptr);
    std::vector<std::string> names;
    for (const Ptr<Answer>& answer : Answers<Answer>(kFriends)) {
      if (!answer->QueryFriendList()) continue;
      for (const auto& player : answer->QueryFriendList())
        names.push_back(player->UserName().Str());
    }
    return names;
  };
  EXPECT_EQ(found("lu"), std::vector<std::string>{"Lu Bu"});
  EXPECT_EQ(found("Sun"), std::vector<std::string>{"Sun Quan"});
  EXPECT_TRUE(found("Dian Wei").empty());
}

// The dice march opened again stands where the last throw left it: the steps marched, the throws
// left and a claimed reward are answered as the throws and the claim left them.
TEST_F(HubAnswersTest, TheDiceMarchReopenedKeepsItsStepsThrowsAndClaims) {
  constexpr int16_t kMarch = 691;
  constexpr int8_t kOpen = 0;
  constexpr int8_t kThrow = 1;
  constexpr int8_t kClaim = 3;
  constexpr int8_t kClaimed = 2;
  using Answer = messages::VTQ_PlayerMarchResponse;
  RequestFactory::SendVTQ_PlayerMarchRequest(kOpen);
  auto opened = Answers<Answer>(kMarch);
  ASSERT_EQ(opened.size(), 1u);
  RequestFactory::SendVTQ_PlayerMarchRequest(kThrow);
  RequestFactory::SendVTQ_PlayerMarchRequest(kThrow);
  auto thrown = Answers<Answer>(kMarch);
  ASSERT_EQ(thrown.size(), 2u);
  EXPECT_GT(thrown[1]->StepCount(), opened[0]->StepCount());
  RequestFactory::SendVTQ_PlayerMarchRequest(kClaim);
  ASSERT_EQ(Answers<Answer>(kMarch).size(), 1u);

  RequestFactory::SendVTQ_PlayerMarchRequest(kOpen);
  auto reopened = Answers<Answer>(kMarch);
  ASSERT_EQ(reopened.size(), 1u);
  EXPECT_EQ(reopened[0]->StepCount(), thrown[1]->StepCount());
  EXPECT_EQ(reopened[0]->MarchNum(), thrown[1]->MarchNum());
  ASSERT_TRUE(reopened[0]->MarchNumAwardList());
  EXPECT_EQ(reopened[0]->MarchNumAwardList()[0]->State(), kClaimed);
  EXPECT_EQ(reopened[0]->LatticeAwardList().Count(), opened[0]->LatticeAwardList().Count());
}

// Every throw counts on from where the one before left the march, a quick throw as well: its
// ten steps and one throw come off whatever the throws before it reached.
TEST_F(HubAnswersTest, EveryThrowOfTheDiceMarchCountsOnFromTheLast) {
  constexpr int16_t kMarch = 691;
  constexpr int8_t kOpen = 0, kThrow = 1, kQuickThrow = 2;
  using Answer = messages::VTQ_PlayerMarchResponse;
  RequestFactory::SendVTQ_PlayerMarchRequest(kOpen);
  auto opened = Answers<Answer>(kMarch);
  ASSERT_EQ(opened.size(), 1u);
  int32_t steps = opened[0]->StepCount(), left = opened[0]->MarchNum();
  for (int8_t op : {kThrow, kQuickThrow, kThrow, kQuickThrow}) {
    SCOPED_TRACE(op == kThrow ? "a throw" : "a quick throw");
    RequestFactory::SendVTQ_PlayerMarchRequest(op);
    auto thrown = Answers<Answer>(kMarch);
    ASSERT_EQ(thrown.size(), 1u);
    EXPECT_EQ(thrown[0]->StepCount(), steps + (op == kThrow ? thrown[0]->Index() : 10));
    EXPECT_EQ(thrown[0]->MarchNum(), left - 1);
    steps = thrown[0]->StepCount();
    left = thrown[0]->MarchNum();
  }
}

// Meng Huo's war report lists the fights fought, and a bout fought at Dailai's camp adds his.
TEST_F(HubAnswersTest, MengHuosWarReportListsTheFightsFought) {
  constexpr int16_t kCapture = 619;
  constexpr int8_t kWarReport = 22;
  constexpr int8_t kBout = 11;
  using Answer = messages::VTQ_CaptureMengHuoResponse;
  const auto names = [&] {
    RequestFactory::SendVTQ_CaptureMengHuoRequest(kWarReport, 0, 0, 0, 0, nullptr, 0);
    std::vector<std::string> out;
    for (const Ptr<Answer>& answer : Answers<Answer>(kCapture)) {
      if (!answer->FightRecord()) continue;
      for (const auto& record : answer->FightRecord()) out.push_back(record->TargetName().Str());
    }
    return out;
  };
  EXPECT_EQ(names(), std::vector<std::string>{"Nanman scouts"});
  RequestFactory::SendVTQ_CaptureMengHuoRequest(kBout, 0, 0, 0, 0, nullptr, 0);
  ASSERT_EQ(Answers<Answer>(kCapture).size(), 1u);
  EXPECT_EQ(names(), (std::vector<std::string>{"Nanman scouts", "Dailai"}));
}

// Every empty seat won is kept: the fiefs opened again, and the point's own page, show the player
// in each seat he took, not only in the last.
TEST_F(HubAnswersTest, EverySeatWonStaysTheWinnersInTheFiefsAndOnItsPoint) {
  constexpr int16_t kOfficials = 390;
  constexpr int8_t kPointPage = 0;
  constexpr int8_t kFightForSeat = 1;
  constexpr int8_t kFiefs = 6;
  constexpr int32_t kHulao = 5;
  constexpr int32_t kWancheng = 9;
  using Answer = messages::VTQ_ClanPointOfficialResponse;
  const auto holder = [](const Ptr<messages::ClanPointOfficialPositionAll>& point, int32_t index) {
    if (!point || !point->PositionList()) return std::string("no point");
    for (const auto& seat : point->PositionList()) {
      if (!seat || seat->Index() != index) continue;
      return seat->ClanPointOfficialInfo() ? seat->ClanPointOfficialInfo()->Name().Str()
                                           : std::string();
    }
    return std::string("no seat");
  };
  const auto fiefs = [&](int32_t pointId, int32_t index) {
    RequestFactory::SendVTQ_ClanPointOfficialRequest(kFiefs, 0, 0, 0, 0);
    for (const Ptr<Answer>& answer : Answers<Answer>(kOfficials)) {
      if (!answer->PointOfficialPositionList()) continue;
      for (const auto& point : answer->PointOfficialPositionList()) {
        if (point && point->Point_id() == pointId) return holder(point, index);
      }
    }
    return std::string("no fiefs");
  };
  // My office: the office the player holds at his point, with its bonuses.
  const auto office = [&] {
    constexpr int8_t kOffice = 6;
    RequestFactory::SendVTQ_ClanBuildingRequest(kOffice, kHulao, 0, nullptr, 0);
    std::string told;
    for (const auto& answer : Answers<messages::VTQ_ClanBuildingResponse>(424)) {
      if (!answer->OffcieAdd()) continue;
      for (const auto& held : answer->OffcieAdd()) {
        if (held && held->Office_add()) {
          told = held->Officer_name().Str() + " of " + held->Point_name().Str();
        }
      }
    }
    return told;
  };
  EXPECT_EQ(fiefs(kHulao, 2), "");
  EXPECT_EQ(office(), "") << "the newcomer holds no office";
  RequestFactory::SendVTQ_ClanPointOfficialRequest(kFightForSeat, kHulao, 0, 2, 0);
  Answers<Answer>(kOfficials);
  EXPECT_EQ(office(), "Marshal of Hulao Pass");
  // Wancheng is Wei's: a lord of Shu is refused its seats, in the client's own words.
  RequestFactory::SendVTQ_ClanPointOfficialRequest(kFightForSeat, kWancheng, 0, 1, 0);
  std::string refusal;
  for (const auto& hint : Answers<messages::UIHintResponse>(75)) {
    refusal = hint->WarningContent().Str();
  }
  EXPECT_EQ(refusal, "Only the seats of your clan's points can be taken.");
  EXPECT_EQ(fiefs(kHulao, 2), "Liu Xuan") << "the seat won is kept";
  EXPECT_EQ(fiefs(kWancheng, 1), "") << "a seat of another country's point";
  EXPECT_EQ(office(), "Marshal of Hulao Pass");

  RequestFactory::SendVTQ_ClanPointOfficialRequest(kPointPage, kHulao, 0, 0, 0);
  std::vector<Ptr<Answer>> page = Answers<Answer>(kOfficials);
  ASSERT_EQ(page.size(), 1u);
  EXPECT_EQ(holder(page[0]->ClanPointOfficialPositionAll(), 2), "Liu Xuan");
}

// A book used on any general, then one used from the bag, each takes its count from the one
// stack the bag holds: the count a screen reads after is what the earlier uses left.
TEST_F(HubAnswersTest, BooksUsedOnAnyGeneralOrFromTheBagShareOneCount) {
  constexpr int8_t kUseBooks = 7;
  constexpr int8_t kUseFromBag = 6;
  constexpr int32_t kBambooScroll = 1002;
  constexpr int32_t kBambooStack = 501;
  constexpr int32_t kZhaoYun = 190001;
  constexpr int32_t kCaoCao = 190002;
  const auto left = [](const auto& answers) {
    int32_t count = -1;
    for (const auto& answer : answers) {
      if (!answer->ItemsList()) continue;
      for (const auto& entry : answer->ItemsList()) {
        if (entry && entry->Instance_id() == kBambooStack) count = entry->Nums();
      }
    }
    return count;
  };
  RequestFactory::GetPackageOperation(kUseBooks, kCaoCao, kBambooScroll, 0, 3);
  EXPECT_EQ(left(Answers<messages::VTQ_PlayerBagResponse>(307)), 5) << "8 held, 3 used";
  RequestFactory::GetPackageOperation(kUseBooks, kZhaoYun, kBambooScroll, 0, 1);
  EXPECT_EQ(left(Answers<messages::VTQ_PlayerBagResponse>(307)), 4);
  RequestFactory::GetPackageOperation(kUseFromBag, 0, kBambooStack, 0, 1);
  auto used = Answers<messages::VTQ_PlayerBagItemUpdateResponse>(310);
  ASSERT_EQ(used.size(), 1u);
  EXPECT_EQ(used[0]->Nums(), 3) << "the bag's use counted from a stack of its own";
}

// Opening the General's Chest with a reward chosen takes the chests from their stack, adds the
// reward to the stack the bag holds of it, and shows what was won.
TEST_F(HubAnswersTest, AChestOpenedWithAChoiceAddsItsRewardToTheBagAndShowsIt) {
  constexpr int8_t kOpen = 1;
  constexpr int32_t kBambooScroll = 1002;
  constexpr int32_t kChest = 1030;
  constexpr int32_t kChestSlot = 16;
  RequestFactory::SendVTQ_OpenPackageRequest(kOpen, kBambooScroll, 2, kChest, kChestSlot, 1);
  std::map<int32_t, int32_t> left;
  std::vector<Ptr<messages::VTQ_AwardResponse>> awards;
  for (const Ptr<protocol::TBase>& answer : AnswersOf({310, 308})) {
    if (auto m = PtrCast<messages::VTQ_PlayerBagItemUpdateResponse>(answer))
      left[m->Instance_id()] = m->Nums();
    if (auto m = PtrCast<messages::VTQ_AwardResponse>(answer)) awards.push_back(m);
  }
  EXPECT_EQ(left[516], 1) << "three chests held, two opened";
  EXPECT_EQ(left[501], 18) << "eight scrolls held, five won with each chest";
  ASSERT_EQ(awards.size(), 1u) << "the reward is shown";
  ASSERT_TRUE(awards[0]->ListResponse());
  ASSERT_EQ(awards[0]->ListResponse().Count(), 1);
  EXPECT_EQ(awards[0]->ListResponse()[0]->Resource().Str(), "Bamboo Scroll");
  EXPECT_EQ(awards[0]->ListResponse()[0]->Num(), 10);
}

// What a used stack gives lands in the bag: the first that comes brings a stack of it (a quest's
// reward as a stack's use), and each later one the count it then holds, as the bag takes them (a
// stack it holds is not added again, and a count for a stack it lacks is lost), so the bag always
// holds what the rewards shown add up to.
TEST_F(HubAnswersTest, WhatAUsedStackGivesIsAddedToTheBag) {
  constexpr int8_t kUseFromBag = 6;
  constexpr int8_t kClaim = 1;
  struct Case {
    int32_t used;  // the stack used
    const char* won;
    int32_t left;        // what the stack holds after the uses below
    int32_t questFirst;  // a quest claimed before the uses that brings the same reward, or 0
  };
  for (const Case& c :
       {Case{521, "Jade Seal", 14 - 1 - 2 - 3, 1003}, Case{505, "Provisions", 13 - 6, 0}}) {
    std::map<int32_t, int32_t> bag;
    std::map<int32_t, int32_t> added;  // how often each stack was brought anew
    int32_t wonStack = 0;
    int32_t shown = 0;
    const auto take = [&](const std::string& what) {
      for (const Ptr<protocol::TBase>& answer : AnswersOf({307, 310, 308})) {
        if (auto m = PtrCast<messages::VTQ_PlayerBagResponse>(answer); m && m->BagResponse()) {
          const auto& stack = m->BagResponse();
          ++added[stack->InstanceID()];
          if (stack->ItemDetail() && stack->ItemDetail()->GoodsName().Str() == c.won) {
            wonStack = stack->InstanceID();
          }
          bag.emplace(stack->InstanceID(), stack->Nums());
        }
        if (auto m = PtrCast<messages::VTQ_PlayerBagItemUpdateResponse>(answer);
            m && (bag.contains(m->Instance_id()) || m->Instance_id() == c.used)) {
          bag[m->Instance_id()] = m->Nums();
        }
        if (auto m = PtrCast<messages::VTQ_AwardResponse>(answer); m && m->ListResponse()) {
          for (const auto& reward : m->ListResponse()) {
            if (reward && reward->Resource().Str() == c.won) shown += reward->Num();
          }
        }
      }
      SCOPED_TRACE(std::string(c.won) + " after " + what);
      ASSERT_NE(wonStack, 0) << "no stack of it came to the bag";
      EXPECT_EQ(added[wonStack], 1) << "the bag would list the stack once for each time it came";
      EXPECT_EQ(bag[wonStack], shown) << "the bag holds what the rewards shown add up to";
    };
    if (c.questFirst != 0) {
      RequestFactory::GetQuestRequest(kClaim, 0, c.questFirst);
      take("the quest's claim");
    }
    for (int32_t count : {1, 2, 3}) {
      RequestFactory::GetPackageOperation(kUseFromBag, 0, c.used, 0, count);
      take("a use of " + std::to_string(count));
    }
    EXPECT_EQ(bag[c.used], c.left);
  }
}

// A sale pays the merchant's price of the item for each piece sold: the coin update that comes
// with the answer counts it from the purse the earlier sales left, for a part of a stack and for
// every stack the bag's own records call sellable, at the price those records give it.
TEST_F(HubAnswersTest, ASaleBringsTheItemsPriceForEachPieceSoldToThePurse) {
  constexpr int8_t kSell = 3;
  constexpr int32_t kCoins = 8;
  struct Stack {
    int32_t id = 0;
    int32_t count = 0;
    int64_t price = 0;
  };
  std::vector<Stack> stacks;
  for (const auto& item : BagOnSigningIn()) {
    const auto& detail = item->ItemDetail();
    if (!detail || !detail->IsCanSellNpc()) continue;
    stacks.push_back({item->InstanceID(), item->Nums(), detail->Price()});
  }
  ASSERT_GT(stacks.size(), 10u) << "the starting bag's sellable stacks";
  const auto sell = [&](const Stack& stack, int32_t count) {
    RequestFactory::GetPackageOperation(kSell, 0, stack.id, 0, count);
    std::pair<int32_t, int64_t> after{-1, -1};  // the stack's count left, the purse
    for (const Ptr<protocol::TBase>& answer : AnswersOf({310, 37})) {
      if (auto m = PtrCast<messages::VTQ_PlayerBagItemUpdateResponse>(answer);
          m && m->Instance_id() == stack.id)
        after.first = m->Nums();
      if (auto m = PtrCast<messages::UpdatePlayerAttributeResponse>(answer);
          m && m->Attribute_id() == kCoins)
        after.second = m->Attribute_value_long();
    }
    return after;
  };
  int64_t purse = 125000;
  auto part =
      std::find_if(stacks.begin(), stacks.end(), [](const Stack& s) { return s.count > 1; });
  ASSERT_NE(part, stacks.end()) << "a stack to sell a part of";
  Stack& first = *part;
  purse += first.price;
  EXPECT_EQ(sell(first, 1), std::make_pair(first.count - 1, purse)) << "one of a stack";
  --first.count;
  for (const Stack& stack : stacks) {
    const int32_t count = stack.count;
    purse += stack.price * count;
    EXPECT_EQ(sell(stack, count), std::make_pair(0, purse)) << "stack " << stack.id;
  }
}

// Signing in again lists the bag as the player left it: a stack sold whole is gone, one sold in
// part or used holds what is left, and a stack that a use brought is there, as the answers to the
// sale and the use counted them.
TEST_F(HubAnswersTest, SigningInAgainListsTheBagAsTheSalesAndUsesLeftIt) {
  constexpr int8_t kSell = 3, kUseFromBag = 6;
  constexpr int32_t kSword = 500, kScrolls = 501, kChestKeys = 521, kJadeSeals = 524;
  const auto counts = [](const std::vector<Ptr<messages::VTQ_BagResponse>>& stacks) {
    std::map<int32_t, int32_t> bag;
    for (const auto& stack : stacks) bag[stack->InstanceID()] += stack->Nums();
    return bag;
  };
  std::map<int32_t, int32_t> expected = counts(BagOnSigningIn());
  ASSERT_EQ(expected[kSword], 1);
  ASSERT_EQ(expected[kScrolls], 8);
  ASSERT_FALSE(expected.contains(kJadeSeals)) << "no seal before a key is used";
  const auto act = [&](int8_t op, int32_t stack, int32_t count) {
    RequestFactory::GetPackageOperation(op, 0, stack, 0, count);
    for (const auto& m : Answers<messages::VTQ_PlayerBagItemUpdateResponse>(310)) {
      expected[m->Instance_id()] = m->Nums();
    }
  };
  act(kSell, kSword, 1);
  act(kSell, kScrolls, 3);
  act(kUseFromBag, kChestKeys, 1);
  ASSERT_EQ(expected[kSword], 0);
  ASSERT_EQ(expected[kScrolls], 5);
  ASSERT_GT(expected[kJadeSeals], 0) << "the key brought seals";
  std::erase_if(expected, [](const auto& stack) { return stack.second == 0; });
  EXPECT_EQ(counts(BagOnSigningIn()), expected);
}

// A stack that gives something when used says what it gave: two pouches of rice are shown as
// the grain they brought, and the granary of the top bar holds it.
TEST_F(HubAnswersTest, RiceUsedFromTheBagIsShownAsTheGrainItGave) {
  constexpr int8_t kUseFromBag = 6;
  constexpr int32_t kRicePouches = 506;
  constexpr int32_t kFood = 10;
  RequestFactory::GetPackageOperation(kUseFromBag, 0, kRicePouches, 0, 2);
  int64_t granary = -1;
  std::vector<Ptr<messages::VTQ_AwardResponse>> awards;
  for (const Ptr<protocol::TBase>& answer : AnswersOf({37, 308})) {
    if (auto m = PtrCast<messages::UpdatePlayerAttributeResponse>(answer);
        m && m->Attribute_id() == kFood)
      granary = m->Attribute_value_long();
    if (auto m = PtrCast<messages::VTQ_AwardResponse>(answer)) awards.push_back(m);
  }
  EXPECT_EQ(granary, 6100);
  ASSERT_EQ(awards.size(), 1u);
  ASSERT_TRUE(awards[0]->ListResponse());
  EXPECT_EQ(awards[0]->ListResponse()[0]->Num(), 100);
  EXPECT_FALSE(awards[0]->Award_msg().Empty());
}

// A quest's reward claimed is shown as it is taken, as every other claim of the hub is.
TEST_F(HubAnswersTest, AClaimedQuestShowsItsReward) {
  constexpr int8_t kClaim = 1;
  RequestFactory::GetQuestRequest(kClaim, 0, 1002);
  auto awards = Answers<messages::VTQ_AwardResponse>(308);
  ASSERT_EQ(awards.size(), 1u);
  ASSERT_TRUE(awards[0]->ListResponse());
  EXPECT_EQ(awards[0]->ListResponse()[0]->Resource().Str(), "Liu Bei's Letter");
}

// A reward claimed stays claimed: the window opened again later is answered with the claim as
// the server keeps it, so the reward is not offered a second time.
TEST_F(HubAnswersTest, ARewardClaimedStaysClaimedWhenItsWindowAsksAgain) {
  constexpr int8_t kPage = 1;
  constexpr int8_t kClaimGift = 2;
  constexpr int8_t kClaimable = 1;
  constexpr int8_t kClaimed = 2;
  struct Gift {
    const char* name;
    int32_t outer;
    int32_t inside;
    int32_t gift;
  };
  const std::vector<Gift> gifts = {{"Lantern Festival", 2, 7, 701}, {"Monthly card", 2, 8, 801},
                                   {"Third day", 1, 11, 1103},      {"Level 20 gift", 1, 12, 1201},
                                   {"Level 30 gift", 1, 12, 1202},  {"Welcome back", 3, 31, 3101}};
  using Table = messages::VTQ_2DimensionTableResponse;
  auto stateOnPage = [this](const Gift& g) -> int {
    RequestFactory::SendVTQ_2DimensionTableRequest(kPage, g.outer, g.inside, 0, 0);
    auto pages = Answers<Table>(641);
    if (pages.size() != 1 || !pages[0]->InitAndUpdate_list()) return -1;
    for (const auto& gift : pages[0]->InitAndUpdate_list()) {
      if (gift && gift->Id() == g.gift) return gift->Gift_state();
    }
    return -1;
  };
  for (const Gift& g : gifts) {
    SCOPED_TRACE(g.name);
    EXPECT_EQ(stateOnPage(g), kClaimable);
    RequestFactory::SendVTQ_2DimensionTableRequest(kClaimGift, g.outer, g.inside, g.gift, 0);
    ASSERT_EQ(Answers<Table>(641).size(), 1u);
    EXPECT_EQ(stateOnPage(g), kClaimed);
    EXPECT_EQ(stateOnPage(g), kClaimed) << "a later visit too";
  }

  // The seven-day sign-in of the activities hub.
  constexpr int8_t kSignIn = 1;
  constexpr int8_t kToday = 3;
  constexpr int8_t kUnsigned = 0;
  constexpr int8_t kSigned = 1;
  using Activities = messages::ActivityQuestResponse;
  auto today = [this]() -> int {
    RequestFactory::SendActivityQuestRequest(0, 0, 0);
    auto lists = Answers<Activities>(690);
    if (lists.size() != 1 || !lists[0]->QianDao() || !lists[0]->QianDao()->DayStateMap()) return -1;
    for (const auto& [day, state] : lists[0]->QianDao()->DayStateMap()) {
      if (day == kToday) return state;
    }
    return -1;
  };
  EXPECT_EQ(today(), kUnsigned);
  RequestFactory::SendQianDaoRequest(kSignIn, kToday, 103);
  ASSERT_EQ(Answers<Activities>(690).size(), 1u);
  EXPECT_EQ(today(), kSigned) << "the day signed in is not offered again";

  // A quest of the hub claimed is listed no more; the others stay.
  constexpr int8_t kClaimQuest = 1;
  constexpr int32_t kSpringCampaign = 3101;
  auto listed = [this](int32_t questId) {
    RequestFactory::SendActivityQuestRequest(0, 0, 0);
    auto lists = Answers<Activities>(690);
    if (lists.size() != 1 || !lists[0]->ActivityQuestMsgList()) return false;
    for (const auto& quest : lists[0]->ActivityQuestMsgList()) {
      if (quest && quest->QuestID() == questId) return true;
    }
    return false;
  };
  EXPECT_TRUE(listed(kSpringCampaign));
  RequestFactory::SendActivityQuestRequest(kClaimQuest, kSpringCampaign, 0);
  ASSERT_EQ(Answers<Activities>(690).size(), 1u);
  EXPECT_FALSE(listed(kSpringCampaign)) << "a claimed quest offered again";
  EXPECT_TRUE(listed(3102)) << "the campaign's next quest";

  // The gift hall's daily gift.
  constexpr int8_t kOpenTab = 1;
  constexpr int8_t kClaimHall = 2;
  constexpr int32_t kDailyTab = 6702101;
  constexpr int32_t kDailyGift = 61;
  using Hall = messages::VTQ_LumoHallResponse;
  auto daily = [this]() -> int {
    RequestFactory::SendVTQ_LumoHallRequest(kOpenTab, 0, kDailyTab);
    auto tabs = Answers<Hall>(635);
    if (tabs.size() != 1 || !tabs[0]->HallList() || tabs[0]->HallList().Empty()) return -1;
    return tabs[0]->HallList()[0]->HallState();
  };
  EXPECT_EQ(daily(), kClaimable);
  RequestFactory::SendVTQ_LumoHallRequest(kClaimHall, kDailyGift, 0);
  ASSERT_EQ(Answers<Hall>(635).size(), 1u);
  EXPECT_EQ(daily(), kClaimed);
}

// The daily activity's chests: one reached and opened shows what it held and stays open on the
// next visit; "Claim all" opens those reached and shows what they held.
TEST_F(HubAnswersTest, ADailyChestOpenedShowsItsRewardsAndStaysOpen) {
  constexpr int8_t kAsk = 0;
  constexpr int8_t kOpenChest = 1;
  constexpr int8_t kClaimAll = 5;
  using Daily = messages::ActiveDegreeResponse;
  auto opened = [](const std::vector<Ptr<protocol::TBase>>& answers, int32_t chest) {
    for (const auto& answer : answers) {
      auto daily = PtrCast<Daily>(answer);
      if (!daily || !daily->ActiveAwardList()) continue;
      for (const auto& box : daily->ActiveAwardList()) {
        if (box && box->Id() == chest) return box->Had_got();
      }
    }
    return false;
  };
  auto award =
      [](const std::vector<Ptr<protocol::TBase>>& answers) -> Ptr<messages::VTQ_AwardResponse> {
    for (const auto& answer : answers) {
      if (auto shown = PtrCast<messages::VTQ_AwardResponse>(answer)) return shown;
    }
    return nullptr;
  };
  RequestFactory::SendActiveDegreeRequest(kAsk, 0);
  EXPECT_FALSE(opened(AnswersOf({199}), 3)) << "the 75-point chest waits to be opened";
  RequestFactory::SendActiveDegreeRequest(kOpenChest, 3);
  auto answers = AnswersOf({199, 308});
  Ptr<messages::VTQ_AwardResponse> shown = award(answers);
  ASSERT_TRUE(shown) << "a chest opened with nothing to show for it";
  ASSERT_TRUE(shown->ListResponse() && !shown->ListResponse().Empty());
  EXPECT_EQ(shown->ListResponse()[0]->Resource().Str(), "Tiger Tally");
  RequestFactory::SendActiveDegreeRequest(kAsk, 0);
  EXPECT_TRUE(opened(AnswersOf({199}), 3)) << "the chest opened is offered again";

  RequestFactory::SendActiveDegreeRequest(kClaimAll, 0);
  answers = AnswersOf({199, 308});
  EXPECT_TRUE(award(answers)) << "Claim all shows no rewards";
  EXPECT_TRUE(opened(answers, 2));
  EXPECT_TRUE(opened(answers, 3));
}

// A catch moves the chests with it: the cast that brings the catch to 20 fish answers the 20-fish
// chest ready to claim, and the pond is opened again as the catch left it.
TEST_F(HubAnswersTest, ACatchAnswersTheChestsItReaches) {
  constexpr int8_t kOpen = 0;
  constexpr int8_t kCast = 1;
  constexpr int32_t kFullSpot = 6;
  constexpr int32_t kSecondChest = 2;
  constexpr int32_t kNotReached = 0;
  constexpr int32_t kClaimable = 2;
  using Fishing = messages::VTQ_FishingResponse;
  auto chest = [](const Ptr<Fishing>& reply, int32_t id) {
    if (!reply || !reply->RewardInfoList()) return -1;
    for (const auto& info : reply->RewardInfoList()) {
      if (info && info->Id() == id) return static_cast<int>(info->State());
    }
    return -1;
  };
  RequestFactory::SendVTQ_FishingRequest(kOpen, 0);
  auto opened = Answers<Fishing>(872);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(chest(opened[0], kSecondChest), kNotReached);
  RequestFactory::SendVTQ_FishingRequest(kCast, kFullSpot);
  auto cast = Answers<Fishing>(872);
  ASSERT_EQ(cast.size(), 1u);
  EXPECT_EQ(cast[0]->FishNumber(), 21);
  EXPECT_EQ(chest(cast[0], kSecondChest), kClaimable) << "the chest waits for another tap";
  RequestFactory::SendVTQ_FishingRequest(kOpen, 0);
  auto reopened = Answers<Fishing>(872);
  ASSERT_EQ(reopened.size(), 1u);
  EXPECT_EQ(chest(reopened[0], kSecondChest), kClaimable);
  EXPECT_EQ(reopened[0]->FishNumber(), 21) << "the pond forgets the catch";
}

// Collecting the world map's output brings what the map shows waiting: the coins and jade reach
// the top bar's counts, a notice names them, both cities with output are emptied, the map asked
// again draws no output, and the quest and daily activity of taking a city's output are done.
TEST_F(HubAnswersTest, CollectingTheMapsOutputBringsItToThePurseAndSaysWhatCame) {
  constexpr int8_t kCitiesOnMap = 20;
  constexpr int8_t kCollect = 11;
  constexpr int32_t kCoins = 8;
  constexpr int32_t kJade = 9;
  constexpr int32_t kRoadToXuchang = 1001;
  const auto waiting = [&] {
    int32_t cities = 0;
    RequestFactory::SendVTQ_WorldMapCommonRequest(kCitiesOnMap);
    for (const auto& map : Answers<messages::VTQ_WorldMapResponse>(188)) {
      for (const auto& city : map->WorldMapResponseList()) cities += city->Time() > 0;
    }
    return cities;
  };
  ASSERT_EQ(waiting(), 2) << "Xuchang and Wancheng hold output";

  RequestFactory::SendVTQ_WorldMapCommonRequest(kCollect);
  std::map<int32_t, int64_t> counts;
  std::vector<std::string> named;
  std::vector<int32_t> emptied;
  bool questDone = false;
  bool dailyDone = false;
  for (const Ptr<protocol::TBase>& answer : AnswersOf({188, 37, 308, 58, 199})) {
    if (auto count = PtrCast<messages::UpdatePlayerAttributeResponse>(answer)) {
      counts[count->Attribute_id()] = count->__isset.attribute_value_long
                                          ? count->Attribute_value_long()
                                          : count->Attribute_value();
    } else if (auto award = PtrCast<messages::VTQ_AwardResponse>(answer)) {
      for (const auto& reward : award->ListResponse())
        named.push_back(std::to_string(reward->Num()) + " " + reward->Resource().Str());
    } else if (auto map = PtrCast<messages::VTQ_WorldMapResponse>(answer)) {
      for (const auto& city : map->WorldMapResponseList()) emptied.push_back(city->Dungeon_id());
    } else if (auto quest = PtrCast<messages::QuestProgressResponse>(answer)) {
      questDone = quest->QuestID() == kRoadToXuchang && quest->QuestState() == 2;
    } else if (auto daily = PtrCast<messages::ActiveDegreeResponse>(answer)) {
      dailyDone = daily->ActiveMsgResponse() && daily->ActiveMsgResponse()->State() == 2;
    }
  }
  EXPECT_EQ(counts[kCoins], 125000 + 5000);
  EXPECT_EQ(counts[kJade], 480 + 25);
  EXPECT_EQ(named, (std::vector<std::string>{"5000 Coins", "25 Jade"}));
  EXPECT_EQ(emptied, (std::vector<int32_t>{1, 3}));
  EXPECT_TRUE(questDone);
  EXPECT_TRUE(dailyDone);
  EXPECT_EQ(waiting(), 0) << "the map shows the output it has just given";
}

// The quest to meet Guan Yu counts once his page opens from the quest: the quest's goto command
// carries the report the page sends when it has acted on it, and the answer finishes the quest,
// whose claim then brings its rewards.
TEST_F(HubAnswersTest, TheGeneralsPageOpenedFromItsQuestFinishesTheQuest) {
  constexpr int8_t kQuestList = 99;
  constexpr int32_t kGeneralsBond = 1003;
  constexpr int32_t kGeneralPage = 160002;
  constexpr int8_t kClaim = 1;
  const auto bond = [&]() -> Ptr<messages::QuestResponse> {
    RequestFactory::SendActiveDegreeRequest(kQuestList, 0);
    for (const auto& list : Answers<messages::QuestListResponse>(59)) {
      for (const auto& quest : list->QuestResponseList())
        if (quest->QuestID() == kGeneralsBond) return quest;
    }
    return nullptr;
  };
  Ptr<messages::QuestResponse> quest = bond();
  ASSERT_TRUE(quest);
  EXPECT_EQ(quest->QuestState(), 1);
  data::VTGotoCmdList target;
  protocol::RecordJson::Read(quest->QuestTarget().Str(), target);
  ASSERT_EQ(target.Items().Count(), 1);
  Ptr<data::VTGotoCmd> page = target.Items()[0];
  EXPECT_EQ(page->Sid(), kGeneralPage);
  ASSERT_TRUE(page->__isset.request) << "opening the page would report nothing";
  RequestWrapperPtr report =
      RequestProtocolManager::Instance()->Json2Request(page->Request().Str());
  ASSERT_TRUE(report);
  RequestFactory::SendRequest(report);
  std::vector<Ptr<messages::QuestProgressResponse>> progress =
      Answers<messages::QuestProgressResponse>(58);
  ASSERT_EQ(progress.size(), 1u);
  EXPECT_EQ(progress[0]->QuestID(), kGeneralsBond);
  EXPECT_EQ(progress[0]->QuestState(), 2);
  quest = bond();
  ASSERT_TRUE(quest);
  EXPECT_EQ(quest->QuestState(), 2) << "the quest list forgets the meeting";

  RequestFactory::GetQuestRequest(kClaim, 0, kGeneralsBond);
  auto awards = Answers<messages::VTQ_AwardResponse>(308);
  ASSERT_EQ(awards.size(), 1u);
  EXPECT_EQ(awards[0]->ListResponse()[0]->Resource().Str(), "Jade Seal");
  EXPECT_FALSE(bond()) << "a claimed quest is offered again";
}

// The guide's save point is kept: the next entry into the game carries the step saved, so a lord
// who walked the first road is not led down it again.
TEST_F(HubAnswersTest, TheGuidesSavePointIsTheProgressOfTheNextEntry) {
  constexpr int8_t kSaveGuide = 2;
  constexpr int32_t kFirstRoadsEnd = 90202;
  const auto entered = [&] {
    RequestFactory::SendEnterGameRequest();
    auto entries = Answers<messages::VTQ_EnterGameResponse>(306);
    return entries.size() == 1 ? entries[0]->Opration_id() : -1;
  };
  EXPECT_EQ(entered(), 0);
  RequestFactory::SendOprationRequest(kSaveGuide, 0, kFirstRoadsEnd, 0, false);
  AnswersOf({});
  EXPECT_EQ(entered(), kFirstRoadsEnd);
}

// The attributes of the purse and the granary that the answers to the requests sent since the
// last call give, each the last value given.
std::map<int16_t, int64_t> PurseOf(const std::vector<Ptr<protocol::TBase>>& answers) {
  std::map<int16_t, int64_t> purse;
  const auto note = [&purse](const Ptr<messages::UpdatePlayerAttributeResponse>& m) {
    if (!m) return;
    purse[m->Attribute_id()] =
        m->__isset.attribute_value_long ? m->Attribute_value_long() : m->Attribute_value();
  };
  for (const Ptr<protocol::TBase>& answer : answers) {
    note(PtrCast<messages::UpdatePlayerAttributeResponse>(answer));
    if (auto list = PtrCast<messages::UpdatePLayerAttributeListResponse>(answer)) {
      for (const auto& m : list->AttrList()) note(m);
    }
  }
  return purse;
}

// Driving Guan Yu's troop from Luoyang costs the 400 food that its formation shows: the top bar
// hears of the granary after the fight, and the next entry into the game finds it so.
TEST_F(HubAnswersTest, TheLuoyangFightTakesTheFoodItsFormationShows) {
  constexpr int16_t kFood = 10, kAttribute = 37, kAttributeList = 38;
  constexpr int8_t kExpel = 3;
  constexpr int32_t kLuoyang = 2, kFightsFood = 400;
  const auto foodOnEntering = [&]() -> int64_t {
    RequestFactory::SendEnterGameRequest();
    std::map<int16_t, int64_t> purse = PurseOf(AnswersOf({kAttributeList}));
    return purse.contains(kFood) ? purse[kFood] : -1;
  };
  const int64_t before = foodOnEntering();
  ASSERT_GT(before, kFightsFood);
  RequestFactory::SendVTQ_WorldMapExpulsionRequest(kExpel, kLuoyang, nullptr, 0);
  std::map<int16_t, int64_t> told = PurseOf(AnswersOf({kAttribute}));
  ASSERT_TRUE(told.contains(kFood)) << "the fight leaves the top bar's food as it was";
  EXPECT_EQ(told[kFood], before - kFightsFood);
  EXPECT_EQ(foodOnEntering(), before - kFightsFood);
}

// The clan war's reward pays what its list names into the purse, with a notice naming it, and
// is claimed once: the map's next answer says it was claimed, and a second claim pays nothing.
TEST_F(HubAnswersTest, TheClanWarsRewardPaysWhatItNamesOnce) {
  using Map = messages::VTQ_ClanFightMapResponse;
  constexpr int16_t kMap = 353, kAttribute = 37, kNotice = 308;
  constexpr int16_t kCoins = 8, kJade = 9;
  constexpr int8_t kEnter = 0, kClaim = 24;
  const auto enter = [&]() -> Ptr<Map> {
    RequestFactory::SendVTQ_ClanFightRequest(kEnter, 0, 0, nullptr, nullptr, 0, 0, 0, 0, 0);
    for (const auto& answer : Answers<Map>(kMap))
      if (answer->__isset.listAward) return answer;
    return nullptr;
  };
  const Ptr<Map> map = enter();
  ASSERT_TRUE(map);
  EXPECT_EQ(map->Award_state(), 0);
  std::map<std::string, int64_t> named;
  for (const auto& award : map->ListAward()) named[award->Resource().Str()] += award->Num();
  ASSERT_TRUE(named.contains("Coins") && named.contains("Jade")) << "a reward the purse shows";

  RequestFactory::SendVTQ_ClanFightRequest(kClaim, 0, 0, nullptr, nullptr, 0, 0, 0, 0, 0);
  const std::vector<Ptr<protocol::TBase>> claim = AnswersOf({kMap, kAttribute, kNotice});
  std::map<int16_t, int64_t> purse = PurseOf(claim);
  EXPECT_EQ(purse[kCoins], 125000 + named["Coins"]);
  EXPECT_EQ(purse[kJade], 480 + named["Jade"]);
  std::map<std::string, int64_t> noticed;
  int8_t state = -1;
  for (const auto& answer : claim) {
    if (auto notice = PtrCast<messages::VTQ_AwardResponse>(answer)) {
      for (const auto& award : notice->ListResponse())
        noticed[award->Resource().Str()] += award->Num();
    }
    if (auto answer353 = PtrCast<Map>(answer)) state = answer353->Award_state();
  }
  EXPECT_EQ(noticed, named);
  EXPECT_EQ(state, 1);
  const Ptr<Map> again = enter();
  ASSERT_TRUE(again);
  EXPECT_EQ(again->Award_state(), 1) << "the map offers the reward again";
  RequestFactory::SendVTQ_ClanFightRequest(kClaim, 0, 0, nullptr, nullptr, 0, 0, 0, 0, 0);
  EXPECT_TRUE(PurseOf(AnswersOf({kAttribute})).empty()) << "a second claim pays again";
}

// The quest to meet Guan Yu moves when the player visits him among the city's generals, not only
// from the quest's own Go, as the road to Xuchang moves wherever the output is taken.
TEST_F(HubAnswersTest, VisitingGuanYuMovesTheGeneralsBond) {
  constexpr int8_t kQuestList = 99, kVisit = 1;
  constexpr int32_t kGeneralsBond = 1003, kGuanYu = 190002, kWancheng = 3;
  const auto bondState = [&]() -> int32_t {
    RequestFactory::SendActiveDegreeRequest(kQuestList, 0);
    for (const auto& list : Answers<messages::QuestListResponse>(59)) {
      for (const auto& quest : list->QuestResponseList())
        if (quest->QuestID() == kGeneralsBond) return quest->QuestState();
    }
    return -1;
  };
  EXPECT_EQ(bondState(), 1);
  RequestFactory::Send_Visit_Request(kVisit, kWancheng, 1, kGuanYu, false);
  std::vector<Ptr<messages::QuestProgressResponse>> progress =
      Answers<messages::QuestProgressResponse>(58);
  ASSERT_EQ(progress.size(), 1u) << "the quest list is not told of the meeting";
  EXPECT_EQ(progress[0]->QuestID(), kGeneralsBond);
  EXPECT_EQ(progress[0]->QuestState(), 2);
  EXPECT_EQ(bondState(), 2);
  RequestFactory::Send_Visit_Request(kVisit, kWancheng, 1, kGuanYu, false);
  EXPECT_TRUE(Answers<messages::QuestProgressResponse>(58).empty())
      << "a later visit reports a quest already done";
}

// A visit takes the coins its cost list names, 500 a visit, ten visits at a time ten times over,
// and the purse the top bar shows is told what is left.
TEST_F(HubAnswersTest, AVisitTakesItsCoinsFromThePurse) {
  constexpr int8_t kVisit = 1;
  constexpr int32_t kZhaoYun = 190001, kGuanYu = 190002, kWancheng = 3, kCoins = 8;
  const auto purseAfter = [&](int32_t general, int32_t visits) -> int64_t {
    RequestFactory::Send_Visit_Request(kVisit, kWancheng, visits, general, true);
    int64_t purse = -1;
    for (const Ptr<protocol::TBase>& answer : AnswersOf({37, 58, 321})) {
      if (auto m = PtrCast<messages::UpdatePlayerAttributeResponse>(answer);
          m && m->Attribute_id() == kCoins)
        purse = m->Attribute_value_long();
    }
    return purse;
  };
  const int64_t once = purseAfter(kZhaoYun, 1);
  ASSERT_GT(once, 0) << "the purse is not told of the visit";
  EXPECT_EQ(purseAfter(kZhaoYun, 10), once - 5000);
  EXPECT_EQ(purseAfter(kGuanYu, 1), once - 5500) << "the visit that meets the quest's general";
  EXPECT_EQ(purseAfter(kGuanYu, 1), once - 6000);
}

// A lord without a cabinet seat who proposes an alliance from the alliances' window, which asks
// no seat of him, is refused by the server, and no alliance stands proposed.
TEST_F(HubAnswersTest, ASeatlessLordsAllianceProposalIsRefused) {
  constexpr int8_t kPropose = 10;
  constexpr int16_t kWarning = 27, kClanFight = 353;
  constexpr int32_t kWei = 1;
  RequestFactory::SendVTQ_ClanFightRequest(kPropose, 0, 0, nullptr, nullptr, 0, kWei, 0, 0, 0);
  std::vector<Ptr<protocol::TBase>> answers = AnswersOf({kWarning, kClanFight});
  ASSERT_EQ(answers.size(), 1u);
  auto refusal = PtrCast<messages::WarningResponse>(answers[0]);
  ASSERT_TRUE(refusal) << "the proposal was answered as made";
  EXPECT_NE(refusal->WarningContent().Str().find("head of the cabinet"), std::string::npos);
}

// The prestige bar never holds more points than its level needs: the level is raised with the
// points for it, and the state asked again after is the raised level's, not the old one.
TEST_F(HubAnswersTest, APrestigeLevelRaisedIsTheStateAskedAfter) {
  constexpr int8_t kLevelUp = 0, kState = 1;
  constexpr int16_t kPrestige = 343;
  const auto ask = [&](int8_t reqType) -> Ptr<messages::VTQ_PlayerPrestigeResponse> {
    RequestFactory::SendVTQ_PlayerPrestigeRequest(reqType, false);
    auto answers = Answers<messages::VTQ_PlayerPrestigeResponse>(kPrestige);
    return answers.size() == 1 ? answers[0] : nullptr;
  };
  const auto points = [](const Ptr<messages::VTQ_PlayerPrestigeResponse>& state) {
    const auto& levels = state->PlayerPrestigeMap();
    const auto own = levels ? levels.Get(state->CurrentLv()) : decltype(levels.Get(0))();
    const auto entry = [&](messages::PrestigeEntryCode code) -> int32_t {
      return own ? own.Get(static_cast<int8_t>(code), 0) : 0;
    };
    return std::pair<int32_t, int32_t>(entry(messages::PrestigeEntryCode::Points),
                                       entry(messages::PrestigeEntryCode::PointsNeeded));
  };
  const auto before = ask(kState);
  ASSERT_TRUE(before);
  const auto [held, needed] = points(before);
  EXPECT_EQ(held, needed) << "the points to raise the level, and no more";
  const auto raised = ask(kLevelUp);
  ASSERT_TRUE(raised);
  EXPECT_EQ(raised->CurrentLv(), before->CurrentLv() + 1);
  EXPECT_EQ(points(raised).first, 0);
  const auto after = ask(kState);
  ASSERT_TRUE(after);
  EXPECT_EQ(after->CurrentLv(), raised->CurrentLv());
  EXPECT_EQ(points(after), points(raised));
}

// A lord who has just joined Shu holds its lowest place and no office: the officers of the
// realm and the cabinet's seats name others, and his place is the last of the country's ranking.
TEST_F(HubAnswersTest, ALordJustJoinedHoldsTheLowestPlaceAndNoOffice) {
  constexpr int8_t kJoin = 1, kCountries = 0, kRanking = 0, kCabinet = 0;
  constexpr int16_t kCountry = 203, kRankings = 201, kCabinets = 357;
  constexpr int32_t kShu = 2, kLord = 1001;
  RequestFactory::SendClanRequest(kJoin, kShu, nullptr, nullptr, 0, 0, 0, nullptr);
  AnswersOf({});
  RequestFactory::SendClanRequest(kCountries, kShu, nullptr, nullptr, 0, 0, 0, nullptr);
  int officers = 0;
  for (const auto& page : Answers<messages::ClanListResponse>(kCountry)) {
    for (const auto& country : page->ClanList()) {
      for (const auto& officer : country->OfficerList()) {
        ++officers;
        EXPECT_NE(officer->User_id(), kLord) << officer->Officer_name().Str();
      }
    }
  }
  EXPECT_GT(officers, 0);
  RequestFactory::SendVTQ_ClanCabinetRequest(kCabinet, 0, kShu, 0);
  int seats = 0;
  for (const auto& cabinet : Answers<messages::VTQ_ClanCabinetResponse>(kCabinets)) {
    for (const auto& seat : cabinet->MemberInfoList()) {
      if (!seat->PlayerInfo()) continue;
      ++seats;
      EXPECT_NE(seat->PlayerInfo()->User_id(), kLord) << seat->CabinetName().Str();
    }
  }
  EXPECT_GT(seats, 0);
  RequestFactory::SendClanRankingRequest(kRanking, kShu, 0);
  auto rankings = Answers<messages::ClanRankingListResponse>(kRankings);
  ASSERT_EQ(rankings.size(), 1u);
  int32_t lowest = 0;
  for (const auto& row : rankings[0]->ListRanking())
    lowest = std::max(lowest, row->Clan_ranking_id());
  EXPECT_EQ(rankings[0]->Clan_ranking_id(), lowest);
  // He has given nothing to the treasury yet: his row is the donors' last, and he may not rename
  // the reign, which is the head's.
  constexpr int8_t kDonors = 11;
  RequestFactory::SendClanRequest(kDonors, 0, nullptr, nullptr, 0, 0, 0, nullptr);
  auto donors = Answers<messages::ClanListResponse>(kCountry);
  ASSERT_EQ(donors.size(), 1u);
  EXPECT_EQ(donors[0]->Contribute(), 0);
  ASSERT_TRUE(donors[0]->TopTypeResponse() && donors[0]->TopTypeResponse()->Top());
  const auto& rows = donors[0]->TopTypeResponse()->Top();
  ASSERT_GT(rows.Count(), 0);
  EXPECT_EQ(rows[rows.Count() - 1]->User_id(), kLord);
  RequestFactory::SendClanRequest(kCountries, kShu, nullptr, nullptr, 0, 0, 0, nullptr);
  for (const auto& page : Answers<messages::ClanListResponse>(kCountry)) {
    for (const auto& country : page->ClanList())
      EXPECT_FALSE(country->Reign_title_update()) << country->Clan_name().Str();
  }
  // The officers of a stronghold do not seat him in the cabinet either.
  constexpr int8_t kPointSeats = 0;
  constexpr int32_t kHulao = 5;
  RequestFactory::SendVTQ_ClanPointOfficialRequest(kPointSeats, kHulao, 0, 0, 0);
  int told = 0;
  for (const Ptr<protocol::TBase>& answer : AnswersOf({37, 390})) {
    if (auto m = PtrCast<messages::UpdatePlayerAttributeResponse>(answer);
        m && m->Attribute_id() == static_cast<int32_t>(messages::PlayerAttribute::cabinet)) {
      ++told;
      EXPECT_EQ(m->Attribute_value(), 0) << "the cabinet seat the officers' answer names";
    }
  }
  EXPECT_EQ(told, 1);
}

// The allied city's mine, held by Lu Bu's men: gold spent on it while they hold it is refused with
// a word, the fight that drives them out leaves it the player's empty plot on every later visit,
// and gold then builds it.
TEST_F(HubAnswersTest, TheMineStaysFreeOnceItsGuardIsDrivenOut) {
  constexpr int16_t kCity = 319, kWarning = 27, kBattle = 231;
  constexpr int8_t kVisit = 0, kGold = 14, kDriveOut = 15;
  constexpr int32_t kWancheng = 3, kMine = 3, kLuBusMen = 401, kPlayer = 1001;
  auto send = [](int8_t reqType) {
    RequestFactory::Send_VTQ_DungeonRequest(reqType, kWancheng, 0, 0, 0,
                                            reqType == kVisit ? 0 : kMine, 0, 0, 0);
  };
  using City = messages::VTQ_DungeonAllResponse;
  auto mineOnVisit = [&]() -> Ptr<messages::VTQ_DungeonBuildResponse> {
    send(kVisit);
    for (const Ptr<City>& answer : Answers<City>(kCity)) {
      if (!answer->DungeonMapResponse() || !answer->DungeonMapResponse().ContainsKey(1)) continue;
      for (const auto& building : answer->DungeonMapResponse().Get(1)->BuildList()) {
        if (building && building->Build_id() == kMine) return building;
      }
    }
    return nullptr;
  };
  auto held = mineOnVisit();
  ASSERT_TRUE(held);
  EXPECT_EQ(held->Dungeon_general_id(), kLuBusMen);
  send(kGold);
  std::vector<Ptr<protocol::TBase>> refused = AnswersOf({kWarning, kCity});
  EXPECT_EQ(refused.size(), 1u) << "gold on a guarded plot goes unanswered";
  EXPECT_TRUE(!refused.empty() && PtrCast<messages::WarningResponse>(refused[0]));

  send(kDriveOut);
  ASSERT_FALSE(AnswersOf({kBattle}).empty());
  for (int visit = 0; visit < 2; ++visit) {
    auto freed = mineOnVisit();
    ASSERT_TRUE(freed) << visit;
    EXPECT_EQ(freed->Dungeon_general_id(), 0) << "the guard is back on visit " << visit;
    EXPECT_EQ(freed->User_id(), kPlayer) << visit;
    EXPECT_EQ(freed->Level(), 0) << visit;
  }
  for (int press = 0; press < 2; ++press) {
    send(kGold);
    std::vector<Ptr<City>> built = Answers<City>(kCity);
    ASSERT_EQ(built.size(), 1u) << press;
    ASSERT_TRUE(built[0]->DungeonBuildResponse()) << press;
    EXPECT_EQ(built[0]->DungeonBuildResponse()->Level(), 1) << press;
  }
  auto standing = mineOnVisit();
  ASSERT_TRUE(standing);
  EXPECT_EQ(standing->Level(), 1);
}

// A plot of the allied city built with time, not gold: Build answers with the countdown, its end
// with the building, and every later visit shows it standing. The mine is so built once its guard
// is driven out, and the farm, which no guard holds, from the start.
TEST_F(HubAnswersTest, APlotBuiltWithTimeStandsOnEveryLaterVisit) {
  constexpr int16_t kCity = 319, kBattle = 231;
  constexpr int8_t kVisit = 0, kBuild = 7, kCountdownOver = 12, kDriveOut = 15;
  constexpr int32_t kWancheng = 3, kFarm = 2, kMine = 3;
  using City = messages::VTQ_DungeonAllResponse;
  auto send = [](int8_t reqType, int32_t buildId) {
    RequestFactory::Send_VTQ_DungeonRequest(reqType, kWancheng, 0, 0, 0, buildId, 0, 0, 0);
  };
  auto answered = [&](int8_t reqType, int32_t buildId) -> Ptr<messages::VTQ_DungeonBuildResponse> {
    send(reqType, buildId);
    std::vector<Ptr<City>> answers = Answers<City>(kCity);
    if (answers.size() != 1 || !answers[0]->DungeonBuildResponse()) return nullptr;
    return answers[0]->DungeonBuildResponse();
  };
  auto levelOnVisit = [&](int32_t buildId) {
    send(kVisit, 0);
    for (const Ptr<City>& answer : Answers<City>(kCity)) {
      if (!answer->DungeonMapResponse() || !answer->DungeonMapResponse().ContainsKey(1)) continue;
      for (const auto& building : answer->DungeonMapResponse().Get(1)->BuildList()) {
        if (building && building->Build_id() == buildId) return building->Level();
      }
    }
    return -1;
  };
  send(kDriveOut, kMine);
  ASSERT_FALSE(AnswersOf({kBattle}).empty());
  for (int32_t plot : {kFarm, kMine}) {
    EXPECT_EQ(levelOnVisit(plot), 0) << plot;
    auto rising = answered(kBuild, plot);
    ASSERT_TRUE(rising) << "Build on plot " << plot << " goes unanswered";
    EXPECT_EQ(rising->Level(), 0) << plot;
    EXPECT_GT(rising->Cd_time(), 0) << plot;
    EXPECT_EQ(rising->Dungeon_general_id(), 0) << plot;
    auto built = answered(kCountdownOver, plot);
    ASSERT_TRUE(built) << "the countdown's end on plot " << plot << " goes unanswered";
    EXPECT_EQ(built->Level(), 1) << plot;
    EXPECT_EQ(built->Cd_time(), 0) << plot;
    for (int visit = 0; visit < 2; ++visit)
      EXPECT_EQ(levelOnVisit(plot), 1) << plot << " " << visit;
  }
}

// An empty seat taken at any point of the player's own country is that point's seat: the answer
// and the point's page name him in it, and My office names it, not another point's.
TEST_F(HubAnswersTest, ASeatTakenAtEachOwnPointIsThatPointsSeat) {
  constexpr int16_t kOfficials = 390;
  constexpr int8_t kPointPage = 0, kFightForSeat = 1, kOffice = 6;
  constexpr int32_t kMarshal = 2, kLord = 1001;
  using Answer = messages::VTQ_ClanPointOfficialResponse;
  struct Point {
    int32_t id;
    const char* name;
  };
  for (const Point point : {Point{2, "Chengdu"}, Point{6, "Chang'an"}, Point{8, "Hanzhong"}}) {
    SCOPED_TRACE(point.name);
    RequestFactory::SendVTQ_ClanPointOfficialRequest(kFightForSeat, point.id, 0, kMarshal, 0);
    std::vector<Ptr<Answer>> won = Answers<Answer>(kOfficials);
    ASSERT_EQ(won.size(), 1u);
    ASSERT_TRUE(won[0]->ClanPointOfficialPositionList());
    // The answer redraws the seat won with him in it, and the seats he leaves empty.
    std::vector<std::pair<int32_t, int32_t>> his;
    for (const auto& seat : won[0]->ClanPointOfficialPositionList()) {
      if (seat && seat->ClanPointOfficialInfo() && seat->ClanPointOfficialInfo()->UserId() == kLord)
        his.emplace_back(seat->Point_id(), seat->Index());
    }
    EXPECT_EQ(his, (std::vector<std::pair<int32_t, int32_t>>{{point.id, kMarshal}}));

    RequestFactory::SendVTQ_ClanPointOfficialRequest(kPointPage, point.id, 0, 0, 0);
    std::vector<Ptr<Answer>> page = Answers<Answer>(kOfficials);
    ASSERT_EQ(page.size(), 1u);
    const auto& all = page[0]->ClanPointOfficialPositionAll();
    ASSERT_TRUE(all && all->PositionList());
    EXPECT_EQ(all->Point_id(), point.id);
    std::string holder = "no seat";
    for (const auto& seat : all->PositionList()) {
      if (seat && seat->Index() == kMarshal) {
        holder = seat->ClanPointOfficialInfo() ? seat->ClanPointOfficialInfo()->Name().Str() : "";
      }
    }
    EXPECT_EQ(holder, "Liu Xuan");

    RequestFactory::SendVTQ_ClanBuildingRequest(kOffice, point.id, 0, nullptr, 0);
    std::string told;
    for (const auto& answer : Answers<messages::VTQ_ClanBuildingResponse>(424)) {
      if (!answer->OffcieAdd()) continue;
      for (const auto& held : answer->OffcieAdd()) {
        if (held) told = held->Officer_name().Str() + " of " + held->Point_name().Str();
      }
    }
    EXPECT_EQ(told, std::string("Marshal of ") + point.name);
  }
}

}  // namespace vt::net

namespace vt::net {
namespace {

// What the hub sends back for the roads a player takes through the window, read as JSON by
// response id: each road's answer carries the pushes a server sends after it (the stack, the
// purse, the general's power), and the screen asked again shows what the road left.
class HubRoadsTest : public HubAnswersTest {
 protected:
  // The messages answering the requests sent since the last call, with their response ids.
  std::vector<std::pair<int16_t, nlohmann::json>> Told() {
    std::vector<std::pair<int16_t, nlohmann::json>> told;
    for (int16_t id : kWatched) {
      ResponseCaseRegistry::Instance()->Install(id, [&told, id](const ResponseWrapperPtr& a) {
        told.emplace_back(id, nlohmann::json::parse(protocol::RecordJson::Write(*a->response)));
      });
    }
    while (auto packet = net.encode()) peer.Receive(*packet, 0.0);
    for (auto& block : peer.TakeDue(0.0)) net.AddInData(block);
    ResponseParser::Instance()->Tick(0.1f);
    for (int16_t id : kWatched) ResponseCaseRegistry::Instance()->Remove(id);
    EXPECT_EQ(peer.Unanswered(), 0);
    return told;
  }
  // The last message of `response` in `told`, or null.
  static nlohmann::json Last(const std::vector<std::pair<int16_t, nlohmann::json>>& told,
                             int16_t response) {
    nlohmann::json last;
    for (const auto& [id, message] : told) {
      if (id == response) last = message;
    }
    return last;
  }
  // The count of a stack that the bag's pushes leave, or -1 when none names it.
  static int64_t StackCount(const std::vector<std::pair<int16_t, nlohmann::json>>& told,
                            int32_t stack) {
    int64_t count = -1;
    for (const auto& [id, message] : told) {
      if (id == kItemUpdate && message.value("Instance_id", 0) == stack) count = message["Nums"];
      if (id == kBag && message.contains("BagResponse") &&
          message["BagResponse"].value("InstanceID", 0) == stack) {
        count = message["BagResponse"]["Nums"];
      }
    }
    return count;
  }
  // The player attribute `attribute` as the last push of it says, or -1.
  static int64_t Attribute(const std::vector<std::pair<int16_t, nlohmann::json>>& told,
                           int16_t attribute) {
    int64_t value = -1;
    for (const auto& [id, message] : told) {
      if (id != kAttribute || message.value("Attribute_id", 0) != attribute) continue;
      value = message.contains("Attribute_value_long") ? message["Attribute_value_long"]
                                                       : message["Attribute_value"];
    }
    return value;
  }
  static constexpr int16_t kAttribute = 37, kGeneralAttribute = 41, kBag = 307, kItemUpdate = 310,
                           kVisits = 321, kChildren = 397, kRoad = 616, kCards = 741,
                           kRedPackets = 369, kAward = 308, kWarning = 27, kShop = 825,
                           kGenerals = 305;
  static constexpr int16_t kCoins = 8, kJade = 9;
  static constexpr int16_t kWatched[] = {
      kAttribute, kGeneralAttribute, kBag,   kItemUpdate, kVisits, kChildren, kRoad,
      kCards,     kRedPackets,       kAward, kWarning,    kShop,   kGenerals};
};

// Every road that hands the player an item or jade brings it into the bag or the purse, once,
// and the bag listed at the next sign-in holds it: the red envelope's jade, the Iron Ore bought
// (which the shop then shows sold) or won on the campaign road and in the grotto, the War Horse and
// the Gold Ingots chosen from a chest, the horse bought as a pack (refused once the jade runs
// short), the quest's letter and the Jade Seals of the welfare hall and the lantern exchange.
TEST_F(HubRoadsTest, WhatARoadHandsThePlayerReachesTheBagAndThePurse) {
  constexpr int32_t kOre = 526, kHorse = 527, kLetter = 528, kIngots = 535, kJadeSeals = 524;
  // A red envelope grabbed: 88 jade to the 480 held; grabbed again, nothing more.
  RequestFactory::SendVTQ_RedPacketsRequset(3, 0, 0, protocol::String(), 0, 0);
  EXPECT_EQ(Attribute(Told(), kJade), 568);
  RequestFactory::SendVTQ_RedPacketsRequset(3, 0, 0, protocol::String(), 0, 0);
  EXPECT_EQ(Attribute(Told(), kJade), -1) << "an envelope is grabbed once";

  struct Road {
    const char* name;
    std::function<void()> take;
    int32_t stack;
    int64_t count;  // the stack's count after the road
  };
  const std::vector<Road> roads = {
      {"fifteen ore bought in the market", [] { RequestFactory::SendVTQ_ShopRequest(1, 1, 0, 3); },
       kOre, 15},
      {"one more bought for jade", [] { RequestFactory::SendVTQ_ShopRequest(1, 2, 0, 1); }, kOre,
       16},
      {"the campaign road's first step claimed",
       [] { RequestFactory::SendVTQ_HuarongRoadRequest(8, 0, 0); }, kOre, 21},
      {"a grotto layer won",
       [] {
         RequestFactory::Send_VTQ_MagicCaveRequest(1, 0, 0, 0, 0);
         RequestFactory::SendDungeonRequest(11, 0, 0, false, 0, true, 0, nullptr);
       },
       kOre, 24},
      {"a War Horse chosen from the General's Chest",
       [] { RequestFactory::SendVTQ_OpenPackageRequest(1, 1079, 1, 1030, 16, 0); }, kHorse, 1},
      {"the Gold Ingots chosen from the next",
       [] { RequestFactory::SendVTQ_OpenPackageRequest(1, 2003, 1, 1030, 16, 0); }, kIngots, 500},
      {"the letter's quest claimed", [] { RequestFactory::GetQuestRequest(1, 0, 1002); }, kLetter,
       1},
      {"the Lantern Festival gift claimed in the welfare hall",
       [] { RequestFactory::SendVTQ_2DimensionTableRequest(2, 0, 0, 701, 0); }, kJadeSeals, 2},
      {"three lanterns exchanged for one more",
       [] { RequestFactory::SendVTQ_SynthesisActivityRequest(1, 0, 1); }, kJadeSeals, 3},
      {"a Horse pack bought with 500 of the 518 jade left",
       [] { RequestFactory::SendVTQ_GenralAwardRequest(1, 1101, 4); }, kHorse, 2},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    road.take();
    EXPECT_EQ(StackCount(Told(), road.stack), road.count);
  }
  RequestFactory::SendVTQ_GenralAwardRequest(1, 1101, 4);
  const auto refused = Told();
  EXPECT_EQ(Last(refused, kWarning)["WarningContent"], "Not enough Jade.") << "18 jade left";
  EXPECT_EQ(StackCount(refused, kHorse), -1);
  // The shops reopened: the bulk goods' ore (site 3) and the general store's (site 1) are sold.
  for (const auto& [shopType, soldSite] : {std::pair{1, 3}, std::pair{2, 1}}) {
    RequestFactory::SendVTQ_ShopRequest(0, static_cast<int8_t>(shopType), 0, 0);
    const nlohmann::json shop = Last(Told(), kShop);
    ASSERT_TRUE(shop.contains("ShopList"));
    for (const auto& good : shop["ShopList"]) {
      // A good bought is listed as its purchase answered it: sold, and off sale.
      const bool sold = good["Site"] == soldSite;
      EXPECT_EQ(good["State"], sold ? 1 : 0) << "shop " << shopType << ", site " << good["Site"];
      EXPECT_EQ(good["IsSaleOff"], sold) << "shop " << shopType << ", site " << good["Site"];
    }
  }
  std::map<int32_t, int64_t> held;
  for (const auto& stack : BagOnSigningIn()) held[stack->InstanceID()] = stack->Nums();
  EXPECT_EQ(held[kOre], 24);
  EXPECT_EQ(held[kHorse], 2);
  EXPECT_EQ(held[kLetter], 1);
  EXPECT_EQ(held[kIngots], 500);
  EXPECT_EQ(held[kJadeSeals], 3);
}

// The bulk goods are paid in Bamboo Scrolls from their stack in the bag (eight at the start): the
// fifteen ore take four of them, and the 200 coins' five are then refused with a word, the
// stack and the purse left as they were.
TEST_F(HubRoadsTest, TheBulkGoodsArePaidFromTheBagsScrolls) {
  constexpr int32_t kScrolls = 501;
  RequestFactory::SendVTQ_ShopRequest(1, 1, 0, 3);
  const auto bought = Told();
  EXPECT_EQ(StackCount(bought, kScrolls), 4);
  EXPECT_EQ(Attribute(bought, kCoins), -1) << "the scrolls pay, not the purse";
  RequestFactory::SendVTQ_ShopRequest(1, 1, 0, 4);
  const auto refused = Told();
  EXPECT_EQ(Last(refused, kWarning)["WarningContent"], "Not enough Bamboo Scroll.");
  EXPECT_EQ(StackCount(refused, kScrolls), -1);
  EXPECT_EQ(Attribute(refused, kCoins), -1);
}

// Every goods of the general store lands in the bag, in the stack of its kind or, for a kind the
// bag lacked, in a new one, and its price leaves the jade; a price the jade does not cover is
// refused. A free refresh spent stays spent when the shop is opened again; once none is left the
// general store refuses another and the quality shop's costs its jade.
TEST_F(HubRoadsTest, TheMarketsGoodsReachTheBagAndItsRefreshesStaySpent) {
  constexpr int8_t kOpen = 0, kBuy = 1, kRefresh = 2;
  constexpr int8_t kGeneralStore = 2, kQualityShop = 3;
  constexpr int32_t kRedGems = 503, kRiceCakes = 531, kWarDrums = 533;
  RequestFactory::SendVTQ_ShopRequest(kBuy, kGeneralStore, 0, 2);
  const auto cakes = Told();
  EXPECT_EQ(StackCount(cakes, kRiceCakes), 2) << "a kind new to the bag";
  EXPECT_EQ(Attribute(cakes, kJade), 380);
  RequestFactory::SendVTQ_ShopRequest(kBuy, kGeneralStore, 0, 3);
  const auto gems = Told();
  EXPECT_EQ(StackCount(gems, kRedGems), 25) << "the 22 held and three more";
  EXPECT_EQ(Attribute(gems, kJade), 230);
  RequestFactory::SendVTQ_ShopRequest(kBuy, kGeneralStore, 0, 6);
  const auto drums = Told();
  EXPECT_EQ(Last(drums, kWarning)["WarningContent"], "Not enough Jade.") << "300 of 230 jade";
  EXPECT_EQ(StackCount(drums, kWarDrums), -1);
  EXPECT_EQ(Attribute(drums, kJade), -1);

  for (const int64_t left : {1, 0}) {
    RequestFactory::SendVTQ_ShopRequest(kRefresh, kGeneralStore, 0, 0);
    EXPECT_EQ(Last(Told(), kShop)["Free_refresh_num"], left);
    RequestFactory::SendVTQ_ShopRequest(kOpen, kGeneralStore, 0, 0);
    EXPECT_EQ(Last(Told(), kShop)["Free_refresh_num"], left) << "opened again";
  }
  RequestFactory::SendVTQ_ShopRequest(kRefresh, kGeneralStore, 0, 0);
  const auto spent = Told();
  EXPECT_TRUE(Last(spent, kShop).is_null()) << "a refresh with none left";
  EXPECT_EQ(Last(spent, kWarning)["WarningContent"], "No free refreshes left.");
  RequestFactory::SendVTQ_ShopRequest(kRefresh, kQualityShop, 0, 0);
  EXPECT_EQ(Attribute(Told(), kJade), 220) << "the quality shop's refresh for its 10 jade";

  std::map<int32_t, int64_t> held;
  for (const auto& stack : BagOnSigningIn()) held[stack->InstanceID()] = stack->Nums();
  EXPECT_EQ(held[kRiceCakes], 2);
  EXPECT_EQ(held[kRedGems], 25);
  EXPECT_FALSE(held.contains(kWarDrums));
}

// A seven-day target claimed is answered for itself, pays its Iron into the bag and stays claimed
// when the panel is opened again; claimed twice, or not reached, it is refused.
TEST_F(HubAnswersTest, ASevenDayTargetClaimedPaysOnceAndStaysClaimed) {
  constexpr int8_t kOpen = 0, kClaim = 1;
  constexpr int8_t kClaimed = 3;
  constexpr int32_t kIron = 536;
  struct Told {
    int32_t quest = 0;  // the target the answer names
    int32_t iron = -1;  // the Iron stack's count, when the bag was told of it
    bool refused = false;
  };
  const auto claim = [&](int32_t quest) {
    RequestFactory::SendVTQ_SevenTargetRequest(kClaim, quest, 0);
    Told told;
    for (const Ptr<protocol::TBase>& answer : AnswersOf({350, 310, 27})) {
      if (auto m = PtrCast<messages::VTQ_SevenTargetResponse>(answer);
          m && m->VTQ_SevenTargetMsgResponse())
        told.quest = m->VTQ_SevenTargetMsgResponse()->QuestID();
      if (auto m = PtrCast<messages::VTQ_PlayerBagItemUpdateResponse>(answer);
          m && m->Instance_id() == kIron)
        told.iron = m->Nums();
      if (PtrCast<messages::WarningResponse>(answer)) told.refused = true;
    }
    return told;
  };
  const Told recruits = claim(21);
  EXPECT_EQ(recruits.quest, 21);
  EXPECT_EQ(recruits.iron, 20);
  const Told city = claim(23);
  EXPECT_EQ(city.quest, 23) << "a claim answers for the target claimed";
  EXPECT_EQ(city.iron, 40);
  for (const int32_t quest : {21, 22}) {  // claimed already; not reached
    const Told again = claim(quest);
    EXPECT_TRUE(again.refused) << quest;
    EXPECT_EQ(again.iron, -1) << quest;
  }
  RequestFactory::SendVTQ_SevenTargetRequest(kOpen, 0, 0);
  const auto opened = Answers<messages::VTQ_SevenTargetResponse>(350);
  ASSERT_EQ(opened.size(), 1u);
  std::map<int32_t, int8_t> states;
  for (const auto& target : opened[0]->SevenTargetMsgResponseList()) {
    states[target->QuestID()] = target->QuestState();
  }
  EXPECT_EQ(states[21], kClaimed) << "opened again";
  EXPECT_EQ(states[23], kClaimed);
  EXPECT_NE(states[12], kClaimed) << "a target not claimed";
}

// A count that runs down goes on from where it stood when its screen is opened again: the time to
// the market's new stock and the time left to turn cards.
class CountdownAnswersTest : public ScenarioAnswersFixture {
 protected:
  CountdownAnswersTest() : ScenarioAnswersFixture("hub.json", Clocked()) {}
  static peer::PeerOptions Clocked() {
    clockMs = kStartMs;
    peer::PeerOptions options;
    options.wallClock = [] { return clockMs; };
    return options;
  }
  static constexpr int64_t kStartMs = 1'767'000'000'000;
  static inline int64_t clockMs = kStartMs;
};

TEST_F(CountdownAnswersTest, TheMarketsStockAndTheCardsTimeRunOnAcrossOpenings) {
  constexpr int8_t kOpen = 0, kGeneralStore = 2;
  const auto opened = [&] {
    RequestFactory::SendVTQ_ShopRequest(kOpen, kGeneralStore, 0, 0);
    const auto shops = Answers<messages::VTQ_ShopResponse>(825);
    RequestFactory::SendVTQ_ActivityLinkupRequest(kOpen, 0, 0, 0);
    const auto boards = Answers<messages::VTQ_ActivityLinkupResponse>(741);
    EXPECT_EQ(shops.size(), 1u);
    EXPECT_EQ(boards.size(), 1u);
    return std::pair{shops.empty() ? -1 : shops[0]->Times(),
                     boards.empty() ? -1 : boards[0]->Duration()};
  };
  const auto [stock, cards] = opened();
  EXPECT_GT(stock, 3600);
  EXPECT_GT(cards, 86400);
  clockMs += 90'000;
  EXPECT_EQ(opened(), std::pair(stock - 90, cards - 90)) << "opened again 90 s later";
}

// A child's lesson raises his power, which his page, the children's list and the harem's total
// then show.
TEST_F(HubAnswersTest, AChildsLessonRaisesThePowerTheHaremShows) {
  constexpr int8_t kHarem = 0, kChildren = 5, kLesson = 1;
  constexpr int32_t kLiuXin = 600001, kPower = 31;
  const auto ask = [&](int8_t reqType) {
    RequestFactory::SendVTQ_FamilyRequest(reqType, 1, 0);
    const std::vector<Ptr<protocol::TBase>> answers = AnswersOf({396});
    EXPECT_EQ(answers.size(), 1u);
    return answers.empty() ? nlohmann::json()
                           : nlohmann::json::parse(protocol::RecordJson::Write(*answers[0]));
  };
  const auto powerOf = [](const nlohmann::json& children, int32_t child) -> int64_t {
    for (const auto& row : children.value("ChildrenDataList", nlohmann::json::array())) {
      if (row["ChildrenData"]["General_id"] == child) {
        return row["ChildrenData"]["General_fighting_capacity_long"];
      }
    }
    return -1;
  };
  EXPECT_EQ(powerOf(ask(kChildren), kLiuXin), 5200);
  EXPECT_EQ(ask(kHarem)["ChildrenFightingDesc"], "Their power: 10000");
  RequestFactory::SendVTQ_ChildrenRequest(kLesson, kLiuXin, 0, 0, protocol::String(), nullptr);
  int64_t pushed = -1;  // the power the lesson's answer gives the child
  for (const Ptr<protocol::TBase>& answer : AnswersOf({397, 41})) {
    const nlohmann::json told = nlohmann::json::parse(protocol::RecordJson::Write(*answer));
    if (told.value("General_id", 0) == kLiuXin && told.value("Attribute_id", 0) == kPower) {
      pushed = told["Attribute_value_long"];
    }
  }
  EXPECT_EQ(pushed, 5500) << "the child's page and list hear of it at once";
  EXPECT_EQ(powerOf(ask(kChildren), kLiuXin), 5500);
  EXPECT_EQ(ask(kHarem)["ChildrenFightingDesc"], "Their power: 10300");
}

// The campaign road's step counters count the layers passed: a layer won moves them on and
// pays its coins and ore, a claim leaves them where they stood, and the road reopened shows the
// layer passed and the same counts.
TEST_F(HubRoadsTest, TheCampaignRoadsStepsCountTheLayersPassed) {
  const auto steps = [](const nlohmann::json& road) {
    std::vector<int64_t> counts;
    for (const auto& step : road["HeapAwardList"]) counts.push_back(step["Num"]);
    return counts;
  };
  const auto layerState = [](const nlohmann::json& road, int32_t layer) -> int64_t {
    for (const auto& row : road["HuarongRoadList"]) {
      if (row["Id"] == layer) return row["State"];
    }
    return -1;
  };
  RequestFactory::SendVTQ_HuarongRoadRequest(0, 0, 0);
  const nlohmann::json opened = Last(Told(), kRoad);
  EXPECT_EQ(steps(opened), (std::vector<int64_t>{2, 2, 2, 2}));
  EXPECT_EQ(layerState(opened, 3), 0);
  RequestFactory::SendVTQ_HuarongRoadRequest(1, 3, 0);
  const auto won = Told();
  EXPECT_EQ(steps(Last(won, kRoad)), (std::vector<int64_t>{3, 3, 3, 3}));
  EXPECT_EQ(Attribute(won, kCoins), 125000 + 1500);
  EXPECT_EQ(StackCount(won, 526), 2);
  RequestFactory::SendVTQ_HuarongRoadRequest(8, 0, 0);
  EXPECT_EQ(steps(Last(Told(), kRoad)), (std::vector<int64_t>{3, 3, 3, 3})) << "after a claim";
  RequestFactory::SendVTQ_HuarongRoadRequest(0, 0, 0);
  const nlohmann::json reopened = Last(Told(), kRoad);
  EXPECT_EQ(steps(reopened), (std::vector<int64_t>{3, 3, 3, 3}));
  EXPECT_EQ(layerState(reopened, 3), 1);
}

// A child's lesson takes its coins and raises his training a level, which his page shows when
// asked again, and his sister's page does not.
TEST_F(HubRoadsTest, AChildsLessonIsPaidForAndKept) {
  constexpr int8_t kPage = 0, kLesson = 1;
  constexpr int32_t kLiuXin = 600001, kLiuMei = 600002;
  RequestFactory::SendVTQ_ChildrenRequest(kLesson, kLiuXin, 0, 0, protocol::String(), nullptr);
  const auto taught = Told();
  EXPECT_EQ(Last(taught, kChildren)["ChildrenCultureInfo"]["Level"], 4);
  EXPECT_EQ(Attribute(taught, kCoins), 125000 - 1500);
  RequestFactory::SendVTQ_ChildrenRequest(kPage, kLiuXin, 0, 0, protocol::String(), nullptr);
  const nlohmann::json culture = Last(Told(), kChildren)["ChildrenCultureInfo"];
  EXPECT_EQ(culture["Level"], 4) << "the page reopened";
  EXPECT_EQ(culture["ItemConditionList"][0]["Num"], 2000) << "the next lesson's cost";
  RequestFactory::SendVTQ_ChildrenRequest(kPage, kLiuMei, 0, 0, protocol::String(), nullptr);
  EXPECT_EQ(Last(Told(), kChildren)["ChildrenCultureInfo"]["Level"], 3) << "his sister's own";
}

// Wearing all of a general's gear tells the client his new power, which the roster at the next
// sign-in keeps; Zhou Yu's visit, like every
// general's of the list, is answered, uses a visit and stays used when the list is asked again;
// the turned card is the one tapped, the turns count down, and the board reopened shows it.
TEST_F(HubRoadsTest, WearingVisitingAndTurningAreAnsweredAndKept) {
  constexpr int32_t kLuBu = 190012, kZhouYu = 190009;
  RequestFactory::SendPlayerWeaponRequest(9, kLuBu, 0, 0, 0, 0);
  const nlohmann::json power = Last(Told(), kGeneralAttribute);
  EXPECT_EQ(power["General_id"], kLuBu);
  EXPECT_EQ(power["Attribute_id"], 31);
  EXPECT_EQ(power["Attribute_value_long"], 12970);
  RequestFactory::SendEnterGameRequest();
  int64_t signedIn = -1;
  const nlohmann::json roster = Last(Told(), kGenerals);
  ASSERT_TRUE(roster.contains("GeneralList"));
  for (const auto& general : roster["GeneralList"]) {
    if (general["General_id"] == kLuBu) signedIn = general["General_fighting_capacity_long"];
  }
  EXPECT_EQ(signedIn, 12970) << "the roster listed at the next sign-in";
  // Zhao Yun fights in the formation whose power the campaign road shows.
  RequestFactory::SendVTQ_HuarongRoadRequest(0, 0, 0);
  EXPECT_EQ(Last(Told(), kRoad)["FightPower"], "32000");
  RequestFactory::SendPlayerWeaponRequest(9, 190001, 0, 0, 0, 0);
  (void)Told();
  RequestFactory::SendVTQ_HuarongRoadRequest(0, 0, 0);
  EXPECT_EQ(Last(Told(), kRoad)["FightPower"], "32480") << "with Zhao Yun's gear worn";

  RequestFactory::Send_Visit_Request(1, 3, 1, kZhouYu, false);
  const nlohmann::json visit = Last(Told(), kVisits)["VisitResponse"];
  EXPECT_EQ(visit["General_id"], kZhouYu);
  EXPECT_EQ(visit["Num"], 1);
  EXPECT_EQ(visit["CurrentDegree"], 10);
  RequestFactory::Send_Visit_Request(0, 3, 0, 0, false);
  const nlohmann::json listed = Last(Told(), kVisits);
  ASSERT_TRUE(listed.contains("VisitList"));
  for (const auto& row : listed["VisitList"]) {
    if (row["General_id"] != kZhouYu) continue;
    EXPECT_EQ(row["Num"], 1);
    EXPECT_EQ(row["CurrentDegree"], 10);
  }

  constexpr int32_t kBottomRight = 12;
  RequestFactory::SendVTQ_ActivityLinkupRequest(1, kBottomRight, 0, 0);
  const nlohmann::json turned = Last(Told(), kCards);
  ASSERT_EQ(turned["Linkuplist"].size(), 1u);
  EXPECT_EQ(turned["Linkuplist"][0]["Id"], kBottomRight);
  EXPECT_EQ(turned["TurnCard_times"], 2);
  RequestFactory::SendVTQ_ActivityLinkupRequest(1, 5, 0, 0);
  EXPECT_EQ(Last(Told(), kCards)["TurnCard_times"], 1);
  RequestFactory::SendVTQ_ActivityLinkupRequest(0, 0, 0, 0);
  const nlohmann::json board = Last(Told(), kCards);
  EXPECT_EQ(board["TurnCard_times"], 1);
  EXPECT_EQ(board["Linkuplist"][kBottomRight - 1]["State"], 1);
  EXPECT_EQ(board["Linkuplist"][0]["State"], 0) << "the top-left card lies as it was";
}

}  // namespace
}  // namespace vt::net
