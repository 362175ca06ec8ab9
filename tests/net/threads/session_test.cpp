// The client against the scripted peer over real loopback sockets, with the worker and I/O
// threads running: sign-in and hand-over, heartbeats, retries, the silence relogin and a
// replayed confirmation.
#include <gtest/gtest.h>

#include <asio.hpp>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "net/confirm_replay.h"
#include "net/login_cases.h"
#include "net/net_fixture.h"
#include "net/request_factory.h"
#include "net/socket_client.h"
#include "peer/peer_server.h"
#include "protocol/runtime/record_codec.h"
#include "protocol/session/confirmation.h"
#include "protocol/session/push_and_cooldown.h"
#include "support/log_expectations.h"

namespace vt::net {
namespace {

using namespace std::chrono_literals;

std::string Scenario(const std::string& name) {
  return std::string(VT_CONTENT_DIR) + "/peer/" + name;
}

std::shared_ptr<peer::ScriptedPeer> MakePeer(const std::string& name,
                                             const std::map<std::string, std::string>& vars = {},
                                             const peer::PeerOptions& options = {}) {
  return std::make_shared<peer::ScriptedPeer>(peer::Scenario::Load(Scenario(name), vars), options);
}

VTURL Loopback(int port) {
  return {"", {{"127.0.0.1", port}}};
}

// A port nothing listens on.
int ClosedPort() {
  asio::io_context io;
  asio::ip::tcp::acceptor acceptor(io, {asio::ip::make_address("127.0.0.1"), 0});
  return acceptor.local_endpoint().port();
}

std::vector<int16_t> Ids(const std::vector<peer::PeerRequest>& requests) {
  std::vector<int16_t> ids;
  ids.reserve(requests.size());
  for (const auto& r : requests) ids.push_back(r.id);
  return ids;
}

// Counts the prompts; keeps the addresses of one that says no connection could be made.
struct CountingPrompt : IReloginPrompt {
  std::atomic<int> calls{0};
  std::mutex mutex;
  std::string unreachable;
  void Relogin() override { ++calls; }
  void CouldNotConnect(const std::string& addresses) override {
    std::lock_guard lock(mutex);
    unreachable = addresses;
    ++calls;
  }
  std::string Unreachable() {
    std::lock_guard lock(mutex);
    return unreachable;
  }
};

class SessionTest : public ::testing::Test {
 protected:
  SessionTest() {
    NetSetting::delay_reconnect_base = 20;
    NetSetting::delay_reconnect_addition = 5;
    NetSetting::timeout_receive = 60000;
    LoginCases::Install();
    NetServices::SetReloginPrompt(prompt);
  }

  // Runs the main thread's drain until `done` holds or the time is up.
  template <class Pred>
  bool Pump(Pred done, std::chrono::milliseconds limit = 5000ms) {
    auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
      ResponseParser::Instance()->Tick(0.1f);
      if (done()) return true;
      std::this_thread::sleep_for(5ms);
    }
    return done();
  }

  // The socket's clock, for a test that sets the time itself. The socket keeps a share of it:
  // its threads may read the clock after the test's body has returned, until the transport goes.
  std::atomic<int64_t>& TestClock(int64_t start) {
    auto now = std::make_shared<std::atomic<int64_t>>(start);
    net.Socket().SetClock([now] { return now->load(); });
    return *now;
  }

  testing::FreshTransport transport;
  NetMgr& net = *NetMgr::Instance();
  Ptr<CountingPrompt> prompt = MakePtr<CountingPrompt>();
};

TEST_F(SessionTest, SignInHandsOverToTheGameServerWithTheNewSessionId) {
  peer::PeerServer game(MakePeer("sign_in_game.json"));
  peer::PeerServer login(
      MakePeer("sign_in_login.json", {{"game_port", std::to_string(game.Port())}}));
  net.Socket().Connect(Loopback(login.Port()));
  RequestFactory::GetLoginRequest(0, "player", "secret", "0", 0);

  ASSERT_TRUE(Pump([&] { return game.Peer().Requests().size() >= 4; }));
  auto atLogin = login.Peer().Requests();
  ASSERT_FALSE(atLogin.empty());
  EXPECT_EQ(atLogin[0].id, 5);
  EXPECT_EQ(atLogin[0].sessionId, 0);
  auto atGame = game.Peer().Requests();
  EXPECT_EQ(Ids(atGame), (std::vector<int16_t>{6, 12, 107, 110}));
  for (const auto& r : atGame) EXPECT_EQ(r.sessionId, 77);
  EXPECT_EQ(net.SessionId(), 77);
  EXPECT_TRUE(ConnectionState::IsLogined);
  EXPECT_TRUE(ConnectionState::IsConnectedToGameServer);
  EXPECT_EQ(login.Peer().BadDigests() + game.Peer().BadDigests(), 0);
  EXPECT_EQ(game.Peer().Unanswered(), 0);
}

TEST_F(SessionTest, AnswersCutIntoSmallPiecesAndGzippedStillArriveWhole) {
  peer::PeerOptions options;
  options.splitBytes = 5;
  options.gzipAll = true;
  peer::PeerServer game(MakePeer("sign_in_game.json", {}, options));
  peer::PeerServer login(
      MakePeer("sign_in_login.json", {{"game_port", std::to_string(game.Port())}}, options));
  net.Socket().Connect(Loopback(login.Port()));
  RequestFactory::GetLoginRequest(0, "player", "secret", "0", 0);
  ASSERT_TRUE(Pump([&] { return game.Peer().Requests().size() >= 4; }, 10000ms));
  EXPECT_TRUE(ConnectionState::IsConnectedToGameServer);
}

TEST_F(SessionTest, LoggedInConnectionsSendHeartbeats) {
  NetSetting::duration_heartbeat = 100;
  peer::PeerServer game(MakePeer("sign_in_game.json"));
  ConnectionState::IsLogined = true;
  net.Socket().Connect(Loopback(game.Port()));
  auto heartbeats = [&] {
    int count = 0;
    for (const auto& r : game.Peer().Requests()) {
      if (r.id == 1 && r.payload == std::vector<uint8_t>{0} && r.digestOk) ++count;
    }
    return count;
  };
  ASSERT_TRUE(Pump([&] { return heartbeats() >= 3; }));
}

TEST_F(SessionTest, NoHeartbeatBeforeLogin) {
  NetSetting::duration_heartbeat = 50;
  peer::PeerServer game(MakePeer("sign_in_game.json"));
  net.Socket().Connect(Loopback(game.Port()));
  Pump([] { return false; }, 400ms);
  EXPECT_TRUE(net.Socket().IsConnected());
  EXPECT_TRUE(game.Peer().Requests().empty());
}

TEST_F(SessionTest, RetriesGoOverTheAddressesInTheGivenOrder) {
  NetSetting::delay_reconnect_base = 3000;
  NetSetting::delay_reconnect_addition = 1000;
  std::atomic<int64_t>& now = TestClock(100000);
  const int a = ClosedPort();
  const int b = ClosedPort();
  net.Socket().Connect({"", {{"127.0.0.1", a}, {"127.0.0.1", b}}});
  auto attempts = [&] { return net.Socket().Attempts().size(); };
  auto settle = [&](std::size_t count) {
    return Pump([&] { return attempts() >= count; }, 2000ms);
  };

  ASSERT_TRUE(settle(1));
  struct Step {
    int64_t before;  // no attempt yet at this time
    int64_t at;      // the next attempt (or the prompt) at this time
  };
  // 4, 5 and then 6 seconds apart.
  const Step steps[] = {{103999, 104000}, {108999, 109000}, {114999, 115000}};
  for (std::size_t i = 0; i < 3; ++i) {
    now = steps[i].before;
    Pump([] { return false; }, 60ms);
    EXPECT_EQ(attempts(), i + 1);
    EXPECT_EQ(prompt->calls, 0);
    now = steps[i].at;
    if (i < 2) ASSERT_TRUE(settle(i + 2));
  }
  ASSERT_TRUE(Pump([&] { return prompt->calls == 1; }, 2000ms));
  // Never connected: the prompt says so, and to where, rather than that a connection was lost.
  EXPECT_EQ(prompt->Unreachable(),
            "127.0.0.1:" + std::to_string(a) + ", 127.0.0.1:" + std::to_string(b));
  auto log = net.Socket().Attempts();
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0].port, b);
  EXPECT_EQ(log[1].port, a);
  EXPECT_EQ(log[2].port, b);
  EXPECT_EQ(log[1].time - log[0].time, 4000);
  EXPECT_EQ(log[2].time - log[1].time, 5000);
}

TEST_F(SessionTest, SilenceOnTheGameServerAsksForARelogin) {
  auto scenario = peer::Scenario::Load(Scenario("sign_in_game.json"));
  scenario.answerHeartbeat = false;
  peer::PeerServer game(std::make_shared<peer::ScriptedPeer>(scenario));
  std::atomic<int64_t>& now = TestClock(500000);
  ConnectionState::IsConnectedToGameServer = true;
  net.Socket().Connect(Loopback(game.Port()));
  ASSERT_TRUE(Pump([&] { return net.Socket().IsConnected(); }));
  now += 119999;
  Pump([] { return false; }, 60ms);
  EXPECT_EQ(prompt->calls, 0);
  now += 1;
  ASSERT_TRUE(Pump([&] { return prompt->calls == 1; }));
  EXPECT_FALSE(net.Socket().IsConnected());
  EXPECT_EQ(prompt->Unreachable(), "") << "it was connected: the connection was lost";
}

std::string Base64(const std::string& bytes) {
  static const char* table = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    uint32_t n = uint8_t(bytes[i]) << 16;
    if (i + 1 < bytes.size()) n |= uint8_t(bytes[i + 1]) << 8;
    if (i + 2 < bytes.size()) n |= uint8_t(bytes[i + 2]);
    out += table[(n >> 18) & 63];
    out += table[(n >> 12) & 63];
    out += i + 1 < bytes.size() ? table[(n >> 6) & 63] : '=';
    out += i + 2 < bytes.size() ? table[n & 63] : '=';
  }
  return out;
}

TEST_F(SessionTest, AConfirmedRequestIsSentAgainUnchanged) {
  messages::CDTimeRequest carried;
  carried.SetReqType(6);
  carried.SetId(42);
  const std::string carriedBytes = protocol::RecordCodec::Serialize(carried);
  peer::PeerServer game(MakePeer("confirmation.json", {{"carried", Base64(carriedBytes)}}));
  // The built-in case opens the confirmation screen, whose player confirms at once.
  struct ConfirmingScreen : IConfirmationScreen {
    void Open(const Ptr<messages::VTQ_ConfirmResponse>& confirm) override {
      const auto& bytes = confirm->Request().Str();
      ConfirmReplay::Send(confirm->RequestType(),
                          {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
    }
  };
  NetServices::SetConfirmationScreen(MakePtr<ConfirmingScreen>());
  ConfirmReplay::Install();
  net.Socket().Connect(Loopback(game.Port()));
  RequestFactory::SendCDTimeRequest(5, 42);
  ASSERT_TRUE(Pump([&] { return game.Peer().Requests().size() >= 2; }));
  auto requests = game.Peer().Requests();
  EXPECT_EQ(requests[1].id, 28);
  EXPECT_EQ(std::string(requests[1].payload.begin(), requests[1].payload.end()), carriedBytes);
}

TEST_F(SessionTest, AServerThatClosesTheConnectionIsReconnectedAndTheHeldPacketResent) {
  NetSetting::timeout_receive = 200;
  peer::PeerServer game(MakePeer("sign_in_game.json"));
  net.Socket().Connect(Loopback(game.Port()));
  // The client's connect can complete before the peer's accept has run; a close asked for before
  // that would find no connection to close, and the client would never see one end.
  ASSERT_TRUE(Pump([&] { return game.Accepted() == 1 && net.Socket().IsConnected(); }));
  game.CloseClient();
  // The end is seen after one receive time-out; the wait allows for a heavily loaded machine.
  ASSERT_TRUE(Pump([&] { return game.Accepted() == 2 && net.Socket().IsConnected(); }, 15000ms));
  RequestFactory::GetPackageOperation(0, 0, 0, 0, 1);
  ASSERT_TRUE(Pump([&] { return !game.Peer().Requests().empty(); }));
  EXPECT_EQ(game.Peer().Requests()[0].id, 12);
}

TEST_F(SessionTest, ALoginAfterAReloginGoesToTheNewServer) {
  peer::PeerServer oldGame(MakePeer("sign_in_game.json"));
  peer::PeerServer login(MakePeer("sign_in_login.json", {{"game_port", "1"}}));
  net.Socket().Connect(Loopback(oldGame.Port()));
  ASSERT_TRUE(Pump([&] { return net.Socket().IsConnected(); }));
  // The return to the login screen: the worker comes back and reconnects to the old record.
  net.reset();
  ASSERT_TRUE(Pump([&] { return oldGame.Accepted() == 2 && net.Socket().IsConnected(); }));
  net.Socket().Connect(Loopback(login.Port()));
  RequestFactory::GetLoginRequest(0, "player", "secret", "0", 0);
  ASSERT_TRUE(Pump([&] { return !login.Peer().Requests().empty(); }));
  EXPECT_EQ(login.Peer().Requests()[0].id, 5);
  EXPECT_TRUE(oldGame.Peer().Requests().empty());
}

// Every attempt is kept for diagnostics, but a client that signs in again all day (each relogin
// resets the transport and connects anew) keeps only the latest ones.
TEST_F(SessionTest, OnlyTheLatestConnectionAttemptsAreKept) {
  const int ports[] = {ClosedPort(), ClosedPort()};
  ASSERT_NE(ports[0], ports[1]);
  for (int i = 0; i < 40; ++i) {
    const int port = ports[i % 2];
    net.Socket().Reset();
    net.Socket().Connect(Loopback(port));
    ASSERT_TRUE(Pump([&] {
      auto log = net.Socket().Attempts();
      return !log.empty() && log.back().port == port;
    })) << "connection "
        << i;
  }
  EXPECT_EQ(net.Socket().Attempts().size(), 32u);
}

TEST_F(SessionTest, AnEmptyAddressListIsAnError) {
  vt::testing::ExpectLoggedError error("no address");
  net.Socket().Connect(VTURL{});
  Pump([] { return false; }, 100ms);
  EXPECT_FALSE(net.Socket().IsConnected());
  EXPECT_TRUE(net.Socket().Attempts().empty());
}

TEST_F(SessionTest, AnInvalidLengthClosesTheConnectionAndTheNextStartsClean) {
  vt::testing::ExpectLoggedError error("invalid packet length");
  peer::PeerServer game(MakePeer("sign_in_game.json"));
  net.Socket().Connect(Loopback(game.Port()));
  ASSERT_TRUE(Pump([&] { return net.Socket().IsConnected(); }));
  // A negative length, then the start of a packet that never ends on this connection.
  game.Peer().PushRaw({0xFF, 0xFF, 0xFF, 0xF0, 0, 0, 0, 0x10, 0}, game.Now());
  ASSERT_TRUE(Pump([&] { return game.Accepted() == 2 && net.Socket().IsConnected(); }));
  int hints = 0;
  ResponseCaseRegistry::Instance()->Install(75, [&](const ResponseWrapperPtr&) { ++hints; });
  game.Peer().Push({{75, "", R"({"ShowType": 1, "UiID": 102, "Index": 4})"}}, game.Now());
  ASSERT_TRUE(Pump([&] { return hints == 1; }));
}

TEST_F(SessionTest, AfterQuitTheDrainStartsNoWorker) {
  peer::PeerServer game(MakePeer("sign_in_game.json"));
  net.Socket().Connect(Loopback(game.Port()));
  ASSERT_TRUE(Pump([&] { return net.Socket().WorkerAlive(); }));
  net.Socket().Quit();
  Pump([] { return false; }, 200ms);
  EXPECT_FALSE(net.Socket().WorkerAlive());
}

// A worker that has just been told to stop is still ending when the next start comes; the start
// joins it without keeping the worker from ending. Each round lands the start at another point of
// the worker's last pass.
TEST_F(SessionTest, StartingWhileTheLastWorkerEndsGoesOn) {
  NetSetting::duration_sleep = 1;
  const VTURL nowhere = Loopback(ClosedPort());
  constexpr int kRounds = 2000;
  for (int round = 0; round < kRounds; ++round) {
    net.Socket().Connect(nowhere);
    net.Socket().StopALL();
    std::this_thread::sleep_for(std::chrono::microseconds(round % 1200));
  }
  net.Socket().Connect(nowhere);
  EXPECT_TRUE(net.Socket().WorkerAlive());
}

// The clock, read first in every pass, holds the first worker's pass until the next worker has
// been started, and notes whether another thread reads it, that is begins a pass, meanwhile.
TEST_F(SessionTest, AStoppedWorkersLastPassEndsBeforeTheNextWorkerPasses) {
  struct Hold {
    std::mutex mutex;
    std::condition_variable changed;
    std::optional<std::thread::id> first;
    bool held = false;
    bool released = false;
    bool overlapped = false;
  };
  auto hold = std::make_shared<Hold>();
  net.Socket().SetClock([hold]() -> int64_t {
    std::unique_lock lock(hold->mutex);
    if (!hold->first) {
      hold->first = std::this_thread::get_id();
      hold->held = true;
      hold->changed.notify_all();
      hold->changed.wait(lock, [&] { return hold->released; });
    } else if (!hold->released && std::this_thread::get_id() != *hold->first) {
      hold->overlapped = true;
    }
    return 0;  // no reconnection is ever due
  });
  const VTURL nowhere = Loopback(ClosedPort());
  net.Socket().Connect(nowhere);
  bool held = false;
  {
    std::unique_lock lock(hold->mutex);
    held = hold->changed.wait_for(lock, 5s, [&] { return hold->held; });
  }
  EXPECT_TRUE(held) << "the first worker never began a pass";
  net.Socket().StopALL();
  net.Socket().Connect(nowhere);
  std::this_thread::sleep_for(200ms);  // the next worker begins its first pass at once
  {
    std::lock_guard lock(hold->mutex);
    EXPECT_FALSE(hold->overlapped) << "the next worker passed while the stopped one was passing";
    hold->released = true;
  }
  hold->changed.notify_all();
  EXPECT_TRUE(Pump([&] { return net.Socket().WorkerAlive(); }));
}

TEST_F(SessionTest, AResetWithoutConnectReconnectsToTheSameRecord) {
  peer::PeerServer game(MakePeer("sign_in_game.json"));
  net.Socket().Connect(Loopback(game.Port()));
  ASSERT_TRUE(Pump([&] { return net.Socket().IsConnected(); }));
  net.Socket().Reset();
  EXPECT_FALSE(net.Socket().IsConnected());
  ASSERT_TRUE(Pump([&] { return game.Accepted() == 2 && net.Socket().IsConnected(); }));
}

}  // namespace
}  // namespace vt::net
