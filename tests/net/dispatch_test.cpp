/*
 * Checks how queued answers reach their handlers: which order they run in, how often the queue is
 * drained, and what a failure or a change of handlers does to the rest. A test puts responses
 * straight into the transport's queue, calls the parser's Tick with a time step of its own, and
 * compares a shared list of strings with the order it expects. The parser, the handler helper and
 * the case registry are process-wide instances, so the fixture renews the transport before each
 * test.
 */
#include <gtest/gtest.h>

#include "core/components/response_parser.h"
#include "core/services/vt_services.h"
#include "core/singletons/vt_singleton_helper.h"
#include "net/confirm_replay.h"
#include "net/net_fixture.h"
#include "net/net_install.h"
#include "protocol/session/confirmation.h"
#include "protocol/session/login.h"
#include "support/log_expectations.h"

namespace vt::net {
namespace {

struct Recorder : IResponseParser {
  Recorder(std::vector<std::string>& log, std::string name, bool fail = false)
      : log(log), name(std::move(name)), fail(fail) {}
  void OnParseResponse(const ResponseWrapperPtr&) override {
    // Written before the throw, so a failing handler still shows in the log that it was called.
    log.push_back(name);
    if (fail) throw Error("handler failed");
  }
  std::vector<std::string>& log;
  std::string name;
  bool fail;
};

class DispatchTest : public ::testing::Test {
 protected:
  // Declared first because members are built in order: the transport is renewed before the
  // references below are taken.
  testing::FreshTransport transport;
  NetMgr& net = *NetMgr::Instance();
  ResponseParser& parser = *ResponseParser::Instance();
  std::vector<std::string> log;

  // The default argument is evaluated at every call, so each queued response gets a message of its
  // own. Tests that care about the class pass theirs.
  void Queue(int16_t id, Ptr<protocol::TBase> message = MakePtr<messages::ServerRequest>()) {
    net.enqueueResponse(NetPoolHelper::CreateResponse(id, std::move(message)));
  }
};

TEST_F(DispatchTest, DrainsOncePerIntervalOfUnscaledTime) {
  ResponseCaseRegistry::Instance()->Install(
      154, [&](const ResponseWrapperPtr&) { log.push_back("case"); });
  Queue(154);
  parser.Tick(0.05f);
  EXPECT_TRUE(log.empty());
  // 0.05 + 0.35 is several intervals, yet it gives one drain and the count restarts at 0. The
  // surplus is not carried over, so the next 0.05 drains nothing.
  parser.Tick(0.35f);
  EXPECT_EQ(log.size(), 1u);
  EXPECT_EQ(parser.duration, 0.0f);
  Queue(154);
  parser.Tick(0.05f);
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(DispatchTest, AnAnswerAfterAQuietIntervalIsHandledAtOnceTheNextWaitsForTheInterval) {
  ResponseCaseRegistry::Instance()->Install(
      154, [&](const ResponseWrapperPtr&) { log.push_back("case"); });
  parser.Tick(0.5f);  // nothing came: no drain counted
  // The count stops at the interval instead of growing to 0.5 or restarting, so the next tick,
  // however short, may drain.
  EXPECT_EQ(parser.duration, parser.timeInterval);
  Queue(154);
  parser.Tick(0.016f);
  EXPECT_EQ(log.size(), 1u) << "handled in the frame after it came";
  Queue(154);
  parser.Tick(0.016f);
  parser.Tick(0.016f);
  EXPECT_EQ(log.size(), 1u) << "at most one drain every interval";
  // Since the last drain 0.016 + 0.016 + 0.08 = 0.112 has passed, which is more than the interval.
  parser.Tick(0.08f);
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(DispatchTest, HandlersRunLastRegisteredFirstThenTheCase) {
  auto first = MakePtr<Recorder>(log, "first");
  auto second = MakePtr<Recorder>(log, "second");
  auto& helper = *ResponseParseHelper::Instance();
  helper.Register(154, first);
  helper.Register(154, second);
  // Registering the same handler again must not make it run twice: "second" is expected once.
  helper.Register(154, second);
  parser.SetSignalStep([&](const ResponseWrapperPtr&) { log.push_back("signal"); });
  ResponseCaseRegistry::Instance()->Install(
      154, [&](const ResponseWrapperPtr&) { log.push_back("case"); });
  Queue(154);
  parser.Tick(0.1f);
  EXPECT_EQ(log, (std::vector<std::string>{"second", "first", "signal", "case"}));
}

TEST_F(DispatchTest, AFailureEndsOnlyThatMessageAndItsLogLineHidesSecrets) {
  vt::testing::ExpectLoggedError parse("Parse Error [");
  vt::testing::ExpectLoggedError reason("handler failed");
  auto first = MakePtr<Recorder>(log, "first");
  // Registered last, so it runs first. Its throw keeps "first" and the case from running for that
  // message, which is why neither is in the expected list.
  auto failing = MakePtr<Recorder>(log, "failing", true);
  ResponseParseHelper::Instance()->Register(4, first);
  ResponseParseHelper::Instance()->Register(4, failing);
  ResponseCaseRegistry::Instance()->Install(
      4, [&](const ResponseWrapperPtr&) { log.push_back("case"); });
  auto account = MakePtr<messages::AccountResponse>();
  account->SetUserName("player");
  account->SetPassword("hunter2-secret");
  Queue(4, account);
  // The second message waits in the same drain and shows that the failure of the first does not
  // stop the loop.
  Queue(4, account);
  parser.Tick(0.1f);
  EXPECT_EQ(log, (std::vector<std::string>{"failing", "failing"}));
  // The account's password is in the message that failed, so each logged error is searched for it.
  for (const auto& line : vt::testing::LoggedErrors()) {
    EXPECT_EQ(line.find("hunter2-secret"), std::string::npos) << line;
  }
}

// Removes itself, and registers `late`, while it is being called.
struct Churner : IResponseParser {
  Churner(std::vector<std::string>& log, Ptr<IResponseParser> late)
      : log(log), late(std::move(late)) {}
  void OnParseResponse(const ResponseWrapperPtr& rw) override {
    log.push_back("churner");
    // Unregistering takes the pointer that was registered, so the churner has to hold one to
    // itself.
    ResponseParseHelper::Instance()->Unregister(rw->responseType, self);
    ResponseParseHelper::Instance()->Register(rw->responseType, late);
  }
  std::vector<std::string>& log;
  Ptr<IResponseParser> late;
  Ptr<IResponseParser> self;
};

TEST_F(DispatchTest, ChangesDuringAPassTakeEffectWithTheNextMessage) {
  auto first = MakePtr<Recorder>(log, "first");
  auto late = MakePtr<Recorder>(log, "late");
  auto churner = MakePtr<Churner>(log, late);
  churner->self = churner;
  ResponseParseHelper::Instance()->Register(154, first);
  ResponseParseHelper::Instance()->Register(154, churner);
  Queue(154);
  Queue(154);
  parser.Tick(0.1f);
  // The churner points to itself; clearing that pointer ends the cycle once the pass is over.
  churner->self = nullptr;
  // The first message still reaches "first" after the churner has removed itself, and "late" is
  // not yet called. For the second message the churner is gone and "late", registered last, leads.
  EXPECT_EQ(log, (std::vector<std::string>{"churner", "first", "late", "first"}));
}

TEST_F(DispatchTest, JsonEnvelopesBecomeWrappers) {
  // The inner message is JSON text inside a JSON string, hence the escaped quotes. The envelope's
  // key is "RequestType" for responses too.
  auto request = RequestProtocolManager::Instance()->Json2Request(
      R"({"RequestType": 5, "Request": "{\"ReqType\": 3, \"UserName\": \"0\"}"})");
  ASSERT_TRUE(request);
  EXPECT_EQ(request->requestType, 5);
  auto login = PtrCast<messages::LoginRequest>(request->request);
  ASSERT_TRUE(login);
  EXPECT_EQ(login->ReqType(), 3);
  EXPECT_EQ(login->UserName(), "0");
  // A field missing from the JSON stays unset rather than being set to a default.
  EXPECT_FALSE(login->__isset.password);

  auto response = ResponseProtocolManager::Instance()->Json2Response(
      R"({"RequestType": 75, "Request": "{\"ShowType\": 1, \"UiID\": 102, \"Index\": 3}"})");
  ASSERT_TRUE(response);
  EXPECT_EQ(response->responseType, 75);
  vt::testing::ExpectLoggedError notJson("Parse Json Error not json");
  // Text that cannot be parsed gives a null wrapper and a logged error, not an exception.
  EXPECT_FALSE(ResponseProtocolManager::Instance()->Json2Response("not json"));
}

TEST_F(DispatchTest, TwoLookUpsMakeTwoRecords) {
  auto a = ResponseProtocolManager::Instance()->InstanceProtocol(75);
  auto b = ResponseProtocolManager::Instance()->InstanceProtocol(75);
  ASSERT_TRUE(a && b);
  // Each look-up makes a new record, so filling one message cannot change another of the same id.
  EXPECT_FALSE(a == b);
}

// A screen's kind of handler, registered through the framework's service.
struct ScreenHandler : Trackable, core::IResponseParser {
  explicit ScreenHandler(std::vector<std::string>& log) : log(log) {}
  void OnParseResponse(const core::ResponseWrapper& resp) override {
    log.push_back("screen " + std::to_string(resp.responseType));
  }
  std::vector<std::string>& log;
};

TEST_F(DispatchTest, FrameworkHandlersReceiveTheirIdsUntilRemovedOrDestroyed) {
  Install();
  Ptr<core::IResponseHandlers> handlers = core::VTServices::Find<core::IResponseHandlers>();
  ASSERT_TRUE(handlers);
  auto kept = std::make_unique<ScreenHandler>(log);
  auto dropped = std::make_unique<ScreenHandler>(log);
  handlers->Register(154, *kept);
  // A repeated registration counts once: the expected list has "screen 154" a single time.
  handlers->Register(154, *kept);
  handlers->Register(155, *dropped);
  Queue(154);
  Queue(155);
  parser.Tick(0.1f);
  EXPECT_EQ(log, (std::vector<std::string>{"screen 154", "screen 155"}));

  // One removed by its owner and one destroyed without a word: neither hears again.
  handlers->Unregister(154, *kept);
  // Destroyed while still registered for 155; the next message with that id must not reach it.
  dropped.reset();
  log.clear();
  Queue(154);
  Queue(155);
  parser.Tick(0.1f);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(ResponseParseHelper::Instance()->Count(154), 0);
  // Releases the services that Install filled, so that they do not stay for the next test.
  core::VTSingletonHelper::Release(core::VTServices::Instance());
}

TEST_F(DispatchTest, AConfirmationOpensTheInstalledScreenAndIsDroppedWithoutOne) {
  ConfirmReplay::Install();
  struct Screen : IConfirmationScreen {
    std::vector<Ptr<messages::VTQ_ConfirmResponse>> opened;
    void Open(const Ptr<messages::VTQ_ConfirmResponse>& message) override {
      opened.push_back(message);
    }
  };
  constexpr int16_t kConfirmResponse = 425;
  auto confirm = MakePtr<messages::VTQ_ConfirmResponse>();
  Queue(kConfirmResponse, confirm);
  parser.Tick(0.1f);  // nothing installed: nothing happens, nothing is logged

  auto screen = MakePtr<Screen>();
  NetServices::SetConfirmationScreen(screen);
  Queue(kConfirmResponse, confirm);
  parser.Tick(0.1f);
  ASSERT_EQ(screen->opened.size(), 1u);
  // The screen gets the very message that was queued, not a copy.
  EXPECT_EQ(screen->opened[0], confirm);

  vt::testing::ExpectLoggedError wrongClass("unexpected message class for response 425");
  vt::testing::ExpectLoggedError parseError("Parse Error");
  // Queued with the default ServerRequest, which is not a confirmation: the mismatch is logged as
  // a parse error and the screen is not opened a second time.
  Queue(kConfirmResponse);
  parser.Tick(0.1f);
  EXPECT_EQ(screen->opened.size(), 1u);
}

}  // namespace
}  // namespace vt::net
