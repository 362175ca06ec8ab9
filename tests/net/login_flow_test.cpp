// The login and entry in process: the client's codec against the scripted peer, with a clock
// stepped by hand, and the senders' wire forms.
#include <gtest/gtest.h>

#include <algorithm>

#include "net/login_cases.h"
#include "net/net_fixture.h"
#include "net/request_factory.h"
#include "net/socket_client.h"
#include "peer/scripted_peer.h"
#include "protocol/combat/battle_report.h"
#include "protocol/combat/customs_pass.h"
#include "protocol/combat/formation.h"
#include "protocol/cross_server/kings_fight.h"
#include "protocol/cross_server/new_kings_fight.h"
#include "protocol/general/general.h"
#include "protocol/runtime/record_codec.h"
#include "protocol/session/chat.h"
#include "protocol/session/hints.h"
#include "protocol/session/login.h"
#include "support/loaded_scenario.h"
#include "support/log_expectations.h"

namespace vt::net {
namespace {

std::string ScenarioPath(const std::string& name) {
  return std::string(VT_CONTENT_DIR) + "/peer/" + name;
}

// Stands in for the application's side of a session. Each callback adds one line of text, so a
// test can compare both what was called and in which order; `identity` is open for a test to fill
// before it sends.
struct RecordingSession : ISessionEnvironment {
  std::vector<std::string> events;
  ClientIdentity identity;
  ClientIdentity Identity() override { return identity; }
  void SendClientLog(int op, const std::string& text) override {
    events.push_back("log " + std::to_string(op) + " " + text);
  }
  void OnServerChosen(int32_t id) override { events.push_back("chosen " + std::to_string(id)); }
  // False only when the message has the is_create_inheritanceCode flag both present and true. An
  // absent flag gives true, as does one that is present but false.
  bool OnAccount(const Ptr<messages::AccountResponse>& m) override {
    events.push_back("account " + m->UserName().Str());
    return !m->__isset.is_create_inheritanceCode || !m->Is_create_inheritanceCode();
  }
  void OnLoginWithoutServer() override { events.push_back("device report"); }
  void OnGameServer(const Ptr<messages::LoginResponse>& m) override {
    events.push_back("server " + std::to_string(m->ServerId()));
  }
  void OnGameLoading() override { events.push_back("loading"); }
};

class LoginFlowTest : public ::testing::Test {
 protected:
  // The members' initializers have run by now, so `session` exists when it is handed over. The
  // login cases must be installed before the first exchange, as they turn the answers into session
  // calls.
  LoginFlowTest() {
    LoginCases::Install();
    SessionEnvironment::Set(session);
  }

  // Everything the client has queued goes to `peer`; what is due at `now` comes back and the
  // main thread drains it.
  void Exchange(peer::ScriptedPeer& peer) {
    while (auto packet = net.encode()) peer.Receive(*packet, now);
    // The tick of 0.1 is long enough for one drain. Requests that the handlers queue during it
    // stay with the client until the next Exchange, since the sending loop above has already
    // ended.
    for (auto& block : peer.TakeDue(now)) net.AddInData(block);
    ResponseParser::Instance()->Tick(0.1f);
  }

  testing::FreshTransport transport;
  NetMgr& net = *NetMgr::Instance();
  Ptr<RecordingSession> session = MakePtr<RecordingSession>();
  // The peer's clock in seconds. It moves only when a test sets it, so delays are checked without
  // waiting.
  double now = 0.0;
};

TEST_F(LoginFlowTest, SignInAndEntryInProcess) {
  // Nothing listens on port 1: the worker's attempts there fail quietly; the exchange is by hand.
  peer::ScriptedPeer login(
      peer::Scenario::Load(ScenarioPath("sign_in_login.json"), {{"game_port", "1"}}));
  // The login server and the game server are two peers; the test itself decides which of them gets
  // the client's packets, in place of a real reconnect.
  peer::ScriptedPeer game(peer::Scenario::Load(ScenarioPath("sign_in_game.json")));
  // Any value but 0 will do: it lets the check after the request show that signing in clears the
  // old session.
  net.SetSessionId(5);
  RequestFactory::GetLoginRequest(0, "player", "secret", "0", 0);
  EXPECT_EQ(net.SessionId(), 0);
  Exchange(login);
  EXPECT_TRUE(ConnectionState::IsLogined);
  EXPECT_TRUE(ConnectionState::IsEnteringGameServer);
  // The number comes from the login scenario's answer and must then be on each request that the
  // game peer receives.
  EXPECT_EQ(net.SessionId(), 77);
  Exchange(game);
  // The second exchange carries what the client queued while it handled the answers of the first.
  Exchange(game);
  std::vector<int16_t> ids;
  for (const auto& r : game.Requests()) {
    ids.push_back(r.id);
    EXPECT_EQ(r.sessionId, 77);
  }
  // The order matters as well as the set: these are the requests of the entry as the game peer
  // received them, over both exchanges.
  EXPECT_EQ(ids, (std::vector<int16_t>{6, 12, 107, 110}));
  EXPECT_TRUE(ConnectionState::IsConnectedToGameServer);
  EXPECT_EQ(session->events,
            (std::vector<std::string>{"log 79 ReqType=[0] UserName=[player] OpenId=[0]",
                                      "account player", "server 3", "loading"}));
  // The account's name may be in the client log, its password may not. "secret" is the password
  // given to the login request above.
  for (const auto& e : session->events) EXPECT_EQ(e.find("secret"), std::string::npos);
}

// The login server of the first start judges the passwords it is sent: one too short to keep is
// refused with the server's message, whether it signs in, registers or replaces a password, and
// one long enough registers the account.
TEST_F(LoginFlowTest, TheFirstStartsLoginRefusesAPasswordTooShort) {
  peer::ScriptedPeer login(
      peer::Scenario::Load(ScenarioPath("first_start_login.json"), {{"game_port", "1"}}));
  constexpr int16_t kWarning = 27;
  std::vector<std::string> warnings;
  // The cast gives null for a message of another class, which is then left out instead of being
  // read.
  ResponseCaseRegistry::Instance()->Install(kWarning, [&](const ResponseWrapperPtr& answer) {
    if (auto warning = PtrCast<messages::WarningResponse>(answer->response)) {
      warnings.push_back(warning->WarningContent().Str());
    }
  });
  struct Case {
    int8_t reqType;
    const char* password;
    const char* newPassword;
    const char* refusal;  // none: the account is answered
  };
  // In the third row the old password is long enough, so only the new one can be the reason for
  // the refusal. The last row has exactly six characters, the shortest length that is accepted.
  const Case cases[] = {
      {0, "ab", "0", "Wrong user name or password."},
      {1, "ab", "0", "A password needs at least six characters."},
      {2, "k3y-f0r-guest", "ab", "The new password needs at least six characters."},
      {1, "abcdef", "0", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.reqType) + " " + c.password + " " + c.newPassword);
    // One peer and one session serve all rows, so what the row before left behind is cleared
    // first; otherwise an earlier warning or account line would count for this one.
    warnings.clear();
    session->events.clear();
    RequestFactory::GetLoginRequest(c.reqType, "guest1001", c.password, c.newPassword, 0);
    Exchange(login);
    // OnAccount writes this line, so finding it means that an account answer came back and was
    // handled.
    const bool answered = std::find(session->events.begin(), session->events.end(),
                                    "account guest1001") != session->events.end();
    if (c.refusal) {
      EXPECT_EQ(warnings, std::vector<std::string>{c.refusal});
      EXPECT_FALSE(answered) << "a refused password signs nobody in";
    } else {
      EXPECT_TRUE(warnings.empty());
      EXPECT_TRUE(answered);
    }
  }
  // The case refers to a local of this test while the registry outlives it, so it is taken out
  // before the test ends.
  ResponseCaseRegistry::Instance()->Remove(kWarning);
}

TEST_F(LoginFlowTest, ALoginAnswerWithoutServerKeepsTheSessionAndSendsTheDeviceReport) {
  auto message = MakePtr<messages::LoginResponse>();
  message->SetSessionId(12);
  // Put straight into the queue as response 5, without a peer: only the handling of the answer is
  // tested. The message has a session id but names no server, so the client stays where it is.
  net.enqueueResponse(NetPoolHelper::CreateResponse(5, message));
  ResponseParser::Instance()->Tick(0.1f);
  EXPECT_EQ(net.SessionId(), 12);
  EXPECT_EQ(session->events, (std::vector<std::string>{"device report"}));
  EXPECT_FALSE(ConnectionState::IsEnteringGameServer);
}

TEST_F(LoginFlowTest, AnAnswerSentLaterArrivesWhenItsTimeHasCome) {
  peer::ScriptedPeer peer(peer::Scenario::Parse(R"({"rules": [{"request": 28, "delay": 2.0,
      "send": [{"response": 75, "message": {"ShowType": 1, "UiID": 102, "Index": 4}}]}]})"));
  int hints = 0;
  ResponseCaseRegistry::Instance()->Install(75, [&](const ResponseWrapperPtr&) { ++hints; });
  RequestFactory::SendCDTimeRequest(0, 1);
  // Asked at 0.0, the answer is due at 0.0 + 2.0. At 1.9 it is still held back; at exactly 2.0 it
  // is delivered, so the limit is inclusive.
  Exchange(peer);
  now = 1.9;
  Exchange(peer);
  EXPECT_EQ(hints, 0);
  now = 2.0;
  Exchange(peer);
  EXPECT_EQ(hints, 1);
}

// A watcher of the requests (the peer program's request log) is handed each request once, in the
// order they came, also past the most the peer keeps, where the ones no longer kept are skipped.
TEST_F(LoginFlowTest, AWatcherOfTheRequestsGetsOnlyTheNewOnes) {
  constexpr int16_t kCooldown = 28;
  constexpr int16_t kChat = 63;
  peer::PeerOptions bounded;
  // Two kept requests are the smallest bound that shows both a skipped request and the order of
  // those that remain.
  bounded.keptRequests = 2;
  peer::ScriptedPeer peer(peer::Scenario::Parse(R"({"rules": []})"), bounded);
  const auto cooldown = [] { RequestFactory::SendCDTimeRequest(0, 1); };
  const auto chat = [] {
    RequestFactory::sendChatRequest(3, protocol::String(""), protocol::String("hi"), 0);
  };
  const auto ids = [](const std::vector<peer::PeerRequest>& requests) {
    std::vector<int16_t> all;
    all.reserve(requests.size());
    for (const auto& request : requests) all.push_back(request.id);
    return all;
  };
  // The watcher's place, counted over all requests that ever came and moved on by RequestsSince.
  // It is not an index into the kept ones, so it stays right when old requests are dropped.
  std::size_t seen = 0;
  cooldown();
  Exchange(peer);
  EXPECT_EQ(ids(peer.RequestsSince(seen)), std::vector<int16_t>{kCooldown});
  EXPECT_EQ(seen, 1u);
  EXPECT_TRUE(peer.RequestsSince(seen).empty()) << "nothing came since";
  chat();
  cooldown();
  chat();
  Exchange(peer);
  // Requests 2, 3 and 4 are chat, cooldown and chat. The watcher has seen 1, but the peer keeps
  // only 3 and 4, so it gets these two and its place moves to 4.
  EXPECT_EQ(ids(peer.RequestsSince(seen)), (std::vector<int16_t>{kCooldown, kChat}))
      << "the two the peer keeps, the chat before them skipped";
  EXPECT_EQ(seen, 4u);
  cooldown();
  Exchange(peer);
  EXPECT_EQ(ids(peer.RequestsSince(seen)), std::vector<int16_t>{kCooldown});
}

// A battle's own result is readied by the request that starts the battle: it answers the next
// result request once, ahead of the result that every scripted battle shares and wherever its
// rule stands, and the shared answer holds again after it.
TEST_F(LoginFlowTest, AReadiedAnswerAnswersOnceBeforeTheSharedOne) {
  // The shared rule for request 63 comes first and the armed one last, so a plain search from the
  // top would never reach "own". Request 28 arms it.
  peer::ScriptedPeer peer(peer::Scenario::Parse(R"({"rules": [
      {"request": 63, "send": [{"response": 130, "message": {"Content": "shared"}}]},
      {"request": 28, "arms": ["own"],
       "send": [{"response": 75, "message": {"ShowType": 1, "UiID": 102, "Index": 4}}]},
      {"request": 63, "armedBy": "own",
       "send": [{"response": 130, "message": {"Content": "own"}}]}]})"));
  std::vector<std::string> lines;
  ResponseCaseRegistry::Instance()->Install(130, [&](const ResponseWrapperPtr& answer) {
    lines.push_back(PtrCast<messages::ChatResponse>(answer->response)->Content().Str());
  });
  // The answer to the arming request does not matter here; an empty case takes it.
  ResponseCaseRegistry::Instance()->Install(75, [](const ResponseWrapperPtr&) {});
  const auto chat = [&] {
    RequestFactory::sendChatRequest(3, protocol::String(""), protocol::String("hi"), 0);
    Exchange(peer);
  };
  chat();
  RequestFactory::SendCDTimeRequest(0, 1);
  Exchange(peer);
  chat();
  chat();
  // The first chat finds nothing armed. The cooldown request arms "own", the second chat uses it
  // up, and the third falls back to the shared rule.
  EXPECT_EQ(lines, (std::vector<std::string>{"shared", "own", "shared"}));
  // Each request, the arming one included, has found a rule.
  EXPECT_EQ(peer.Unanswered(), 0);
  ResponseCaseRegistry::Instance()->Remove(130);
  ResponseCaseRegistry::Instance()->Remove(75);
}

// The grotto's fight answers its own result: the result card names the grotto's enemy, not the
// shared battles' one, and the next battle's result is the shared one again.
TEST_F(LoginFlowTest, TheGrottosFightAnswersItsOwnResultInTheHub) {
  peer::ScriptedPeer peer(vt::testing::LoadedScenario(ScenarioPath("hub.json")));
  std::vector<std::string> enemies;
  ResponseCaseRegistry::Instance()->Install(231, [&](const ResponseWrapperPtr& answer) {
    auto fight = PtrCast<messages::RpgFightResponse>(answer->response);
    // Response 231 also serves other kinds of answer; only type 11, the result asked for below, is
    // counted.
    if (!fight || fight->RespType() != 11) return;
    for (const auto& general : fight->Target_generalList())
      if (general) enemies.push_back(general->Name().Str());
  });
  // Takes the answer to the grotto's request, which this test does not look at.
  ResponseCaseRegistry::Instance()->Install(611, [](const ResponseWrapperPtr&) {});
  const auto result = [&] {
    RequestFactory::SendDungeonRequest(11, 0, 0, false, 0, true, 0, nullptr);
    Exchange(peer);
  };
  result();
  // Starts the grotto's fight and so readies its result. The first result is asked for before this
  // and the last one after the readied result is used up; both name the shared enemy.
  RequestFactory::Send_VTQ_MagicCaveRequest(1, 1013, 61, 0, 0);
  Exchange(peer);
  result();
  result();
  EXPECT_EQ(enemies, (std::vector<std::string>{"Hua Xiong", "Zhang Liang", "Hua Xiong"}));
  ResponseCaseRegistry::Instance()->Remove(231);
  ResponseCaseRegistry::Instance()->Remove(611);
}

// The chat scenarios repeat the line they are sent, in its channel, as a chat server does; the
// rest of the line is the scenario's own.
TEST_F(LoginFlowTest, TheChatScenariosRepeatTheLineTheyAreSent) {
  // One row of the test, not a peer::Scenario. The name is local to this function.
  struct Scenario {
    const char* file;
    const char* player;  // the name the scenario signs in with
  };
  for (const auto& [file, player] : {Scenario{"chat.json", "Liu Xuan"}, {"hub.json", "Liu Xuan"}}) {
    SCOPED_TRACE(file);
    // A new peer for each file, so no rule or request of one scenario reaches the next.
    peer::ScriptedPeer peer(peer::Scenario::Load(ScenarioPath(file)));
    std::vector<Ptr<messages::ChatResponse>> lines;
    ResponseCaseRegistry::Instance()->Install(130, [&](const ResponseWrapperPtr& answer) {
      lines.push_back(PtrCast<messages::ChatResponse>(answer->response));
    });
    RequestFactory::sendChatRequest(3, protocol::String(""), protocol::String("To arms #smile"), 0);
    Exchange(peer);
    // Stops the test here if no line came, since the checks below read the first element.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]->Content().Str(), "To arms #smile");
    EXPECT_EQ(lines[0]->ChatType(), 3);
    EXPECT_EQ(lines[0]->User_name().Str(), player) << "the signed-in player of the scenario";
    // Removed inside the loop because the case refers to `lines`, which ends with this round.
    ResponseCaseRegistry::Instance()->Remove(130);
  }
}

// A saved formation is answered with the formation as it was saved, so that the store and its
// listeners hear the save confirmed; the load of every formation is answered as before.
TEST_F(LoginFlowTest, TheHubAnswersAFormationSaveWithTheFormationSaved) {
  peer::ScriptedPeer peer(vt::testing::LoadedScenario(ScenarioPath("hub.json")));
  std::vector<Ptr<messages::NewPlayerEmbattleResponse>> answers;
  ResponseCaseRegistry::Instance()->Install(251, [&](const ResponseWrapperPtr& answer) {
    answers.push_back(PtrCast<messages::NewPlayerEmbattleResponse>(answer->response));
  });
  // Formation 3 with generals in sites 0 and 4. The answer must bring back the same number, and
  // the map must hold these two entries and no others.
  RequestFactory::SendNewPlayerEmbattleRequest(1, 3, 0, nullptr, {{0, 190001}, {4, 190002}},
                                               Map<int32_t, int32_t>::Make(), nullptr, nullptr);
  Exchange(peer);
  ASSERT_EQ(answers.size(), 1u);
  ASSERT_TRUE(answers[0]);
  EXPECT_EQ(answers[0]->Type(), 0);
  const auto& saved = answers[0]->Embattle();
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->Embattle_type(), 3);
  ASSERT_TRUE(saved->General_site());
  EXPECT_EQ(saved->General_site().Get(4, 0), 190002);
  EXPECT_EQ(saved->General_site().Count(), 2);
  // The second map was sent empty, so the saved formation must have no entries in it either.
  EXPECT_EQ(saved->General_site2().Count(), 0);
  EXPECT_EQ(peer.RequestCount(110), 1);
  ResponseCaseRegistry::Instance()->Remove(251);
}

// Reads back what a sender wrote: takes the client's next packet, lets the peer's codec cut it,
// and decodes the last request in it as T. Null when nothing is queued. T is not checked against
// the id, so the caller must name the class that belongs to the request; `id`, if given, receives
// the id found on the wire.
template <class T>
Ptr<T> LastSent(NetMgr& net, int16_t* id = nullptr) {
  auto packet = net.encode();
  if (!packet) return nullptr;
  // A new codec for each call, so no bytes of an earlier packet are left in it. It needs the same
  // digest salt as the client.
  peer::PeerCodec codec(NetSetting::DigestSalt());
  std::vector<peer::PeerRequest> requests;
  codec.Feed(*packet, requests);
  auto message = MakePtr<T>();
  protocol::RecordCodec::Deserialize(requests.back().payload, *message);
  if (id) *id = requests.back().id;
  return message;
}

TEST_F(LoginFlowTest, LoginSendersKeepOrResetTheSession) {
  struct Case {
    int8_t type;
    int32_t sessionAfter;
  };
  // The session starts at 9 in each round. Type 2 is the only one listed that leaves it at 9; the
  // other four set it to 0.
  for (Case c : {Case{0, 0}, Case{1, 0}, Case{2, 9}, Case{3, 0}, Case{8, 0}}) {
    net.SetSessionId(9);
    RequestFactory::GetLoginRequest(c.type, "player", "secret", "0", 0);
    EXPECT_EQ(net.SessionId(), c.sessionAfter) << int(c.type);
    // Takes the login out of the queue, so that requests do not pile up from round to round.
    net.encode();
  }
}

TEST_F(LoginFlowTest, LoginRequestCarriesTheIdentityAndTheStoredCode) {
  session->identity.loginReqType = 4;
  session->identity.inheritanceCode = "CODE-1";
  // With 0 as the last argument the login type comes from the identity, here 4, and the stored
  // code is sent along.
  RequestFactory::GetLoginRequest(8, "player", "secret", "0", 0);
  auto sent = LastSent<messages::LoginRequest>(net);
  EXPECT_EQ(sent->LoginType(), 4);
  EXPECT_EQ(sent->InheritanceCode(), "CODE-1");
  EXPECT_EQ(sent->Publisher(), "1");
  EXPECT_EQ(sent->Client_type(), "11");
  // Here the last argument, 7, becomes the login type although the identity still says 4, and the
  // stored code is left out.
  RequestFactory::GetLoginRequest(3, "0", "0", "0", 7);
  sent = LastSent<messages::LoginRequest>(net);
  EXPECT_EQ(sent->LoginType(), 7);
  EXPECT_FALSE(sent->__isset.inheritanceCode);
}

TEST_F(LoginFlowTest, ChoosingAServerIsStoredBeforeTheRequestIsQueued) {
  RequestFactory::SendServerRequest(1, 42, 0);
  RequestFactory::SendServerRequest(0, 43, 0);
  // Only 42 is reported as chosen. The second call, with 0 in first place, sends its number
  // without storing a choice.
  EXPECT_EQ(session->events, (std::vector<std::string>{"chosen 42", "log 90 "}));
  auto first = LastSent<messages::ServerRequest>(net);
  // Zero-valued optional numbers are written.
  EXPECT_TRUE(first->__isset.user_id);
}

TEST_F(LoginFlowTest, SendersWithRulesOfTheirOwn) {
  // A null name is left out of the message, but null maps are sent as empty ones, so the receiver
  // finds a map in either case.
  RequestFactory::SendNewPlayerEmbattleRequest(0, 0, 0, nullptr, nullptr, nullptr, nullptr,
                                               nullptr);
  auto embattle = LastSent<messages::NewPlayerEmbattleRequest>(net);
  EXPECT_FALSE(embattle->__isset.sequence_name);
  EXPECT_TRUE(embattle->General_site() && embattle->General_site4());
  EXPECT_EQ(embattle->General_site4().Count(), 0);

  RequestFactory::SendVTQ_ChimenRequest(999, 1, 2, 3, 4);
  // An unknown first argument queues nothing. The check relies on LastSent having taken the
  // request before it out of the queue.
  EXPECT_FALSE(net.NeedSend());

  int16_t id = 0;
  // The last argument picks the id for the same message class: 1 sends it as 82, 0 as 80. The
  // decoded message is not needed here, only the id.
  RequestFactory::SendKingsFightRequest(1, 2, 3, 4, 1);
  LastSent<messages::KingsFightRequest>(net, &id);
  EXPECT_EQ(id, 82);
  RequestFactory::SendKingsFightRequest(1, 2, 3, 4, 0);
  LastSent<messages::KingsFightRequest>(net, &id);
  EXPECT_EQ(id, 80);

  // -1 means "leave this field out", and so does a null player list. The last argument, 5, is
  // written as `check`.
  RequestFactory::SendNewCrossServerKingsFightRequest(3, -1, -1, -1, -1, nullptr, 5);
  auto cross = LastSent<messages::NewCrossServerKingsFightRequest>(net);
  EXPECT_FALSE(cross->__isset.user_id || cross->__isset.user_id2 || cross->__isset.fight_id ||
               cross->__isset.war_zone || cross->__isset.fightPlayerList);
  EXPECT_TRUE(cross->__isset.check);
  RequestFactory::SendNewCrossServerKingsFightRequest16(3, 1, 2, 0, 7, 8);
  cross = LastSent<messages::NewCrossServerKingsFightRequest>(net);
  EXPECT_FALSE(cross->__isset.against_id || cross->__isset.bet_user_id || cross->__isset.bet_money);
}

}  // namespace
}  // namespace vt::net
