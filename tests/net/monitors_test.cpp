/*
 * Checks which requests put a row of the connection-wait table into the pending list, and which
 * responses take it out again. The tests send through RequestFactory, queue answers on the NetMgr,
 * and read the result from the monitor's pending ids and from an overlay that records lock and
 * unlock calls. No tick runs between an action and its check, so the monitor must react while the
 * request is sent or the response is queued. Shorter tests at the end cover the response cache's
 * order, the split of a cost between two kinds of gold, and the overriding of network settings.
 */
#include <gtest/gtest.h>

#include "core/services/vt_services.h"
#include "core/singletons/vt_singleton_helper.h"
#include "net/confirm_replay.h"
#include "net/net_fixture.h"
#include "net/request_factory.h"
#include "protocol/framework/connect_monitor.h"
#include "protocol/session/hints.h"
#include "protocol/session/push_and_cooldown.h"
#include "support/log_expectations.h"

namespace vt::net {
namespace {

constexpr int16_t kCooldownRequest = 28;
constexpr int16_t kCooldownResponse = 31;
constexpr int16_t kHintResponse = 75;

// Keeps locks and unlocks in one list, so a test compares their order and number as well as the
// row ids.
struct Overlay : IWaitOverlay {
  std::vector<std::string> calls;
  void Lock(const ConnectMonitorItem& row) override {
    calls.push_back("lock " + std::to_string(row.id));
  }
  void UnLock(const ConnectMonitorItem& row) override {
    calls.push_back("unlock " + std::to_string(row.id));
  }
};

// Builds a row that request 28 starts and response 31 ends. Without reqType the row sets no
// condition and takes any request 28; with one, the request's ReqType must equal it.
ConnectMonitorItem Row(int32_t id, std::optional<int8_t> reqType = std::nullopt) {
  ConnectMonitorItem row;
  row.id = id;
  row.request.protocolType = kCooldownRequest;
  if (reqType)
    row.request.properties =
        std::vector<VTPropertyMatchItem>{{"ReqType", 1000, std::nullopt, reqType}};
  row.responses.push_back({kCooldownResponse, std::nullopt});
  return row;
}

class MonitorTest : public ::testing::Test {
 protected:
  MonitorTest() { NetServices::SetWaitOverlay(overlay); }
  // Declared first, so it is built before the members that fetch singletons and destroyed after
  // them; its destructor releases those singletons.
  testing::FreshTransport transport;
  NetMgr& net = *NetMgr::Instance();
  Ptr<Overlay> overlay = MakePtr<Overlay>();
  Ptr<ConnectMonitorManager> monitors = ConnectMonitorManager::Instance();

  void Answer(int16_t id) {
    Ptr<protocol::TBase> message;
    // Any id other than the cooldown response gets a hint as its body, so a further response type
    // needs a branch of its own here.
    if (id == kCooldownResponse) {
      message = MakePtr<messages::CDTimeResponse>();
    } else {
      message = MakePtr<messages::UIHintResponse>();
    }
    net.enqueueResponse(NetPoolHelper::CreateResponse(id, message));
  }
};

TEST_F(MonitorTest, ARequestLocksUntilItsAnswer) {
  monitors->Load({Row(1)});
  RequestFactory::SendCDTimeRequest(0, 5);
  EXPECT_EQ(monitors->Pending(), (std::vector<int32_t>{1}));
  // Response 75 is not among the row's responses, so row 1 goes on waiting.
  Answer(kHintResponse);
  EXPECT_EQ(monitors->Pending(), (std::vector<int32_t>{1}));
  Answer(kCooldownResponse);
  EXPECT_TRUE(monitors->Pending().empty());
  EXPECT_EQ(overlay->calls, (std::vector<std::string>{"lock 1", "unlock 1"}));
}

TEST_F(MonitorTest, APendingRowIsNotTakenTwiceAndALaterRowMayBe) {
  monitors->Load({Row(1), Row(2)});
  RequestFactory::SendCDTimeRequest(0, 5);
  // Row 1 is already pending, so the same request falls through to row 2, which matches it just as
  // well.
  RequestFactory::SendCDTimeRequest(0, 5);
  EXPECT_EQ(monitors->Pending(), (std::vector<int32_t>{1, 2}));
  // Response 31 would end both rows, but it comes after the timeout. The overlay's list shows that
  // neither the timeout nor the late answer calls UnLock.
  monitors->Timeout();
  Answer(kCooldownResponse);
  EXPECT_EQ(overlay->calls, (std::vector<std::string>{"lock 1", "lock 2"}));
}

TEST_F(MonitorTest, PropertyValuesOfTheirOwnTypeDecide) {
  monitors->Load({Row(1, 2)});
  // The first argument is the ReqType. The row asks for 2, so a request with 1 passes it by and
  // the next one is taken.
  RequestFactory::SendCDTimeRequest(1, 5);
  EXPECT_TRUE(monitors->Pending().empty());
  RequestFactory::SendCDTimeRequest(2, 5);
  EXPECT_EQ(monitors->Pending(), (std::vector<int32_t>{1}));
}

TEST_F(MonitorTest, ARequestNoRowNamesWaitsForAnyAnswer) {
  ConnectMonitorItem every;
  every.id = 9;
  every.request.protocolType = ConnectMonitorManager::kEveryRequest;
  // The catch-all row stands first in the list, yet a request that row 1 names goes to row 1, so
  // list position does not decide between them.
  monitors->Load({every, Row(1, 2)});
  // Named by row 1: only that row waits, and a second such request adds no watch.
  RequestFactory::SendCDTimeRequest(2, 5);
  RequestFactory::SendCDTimeRequest(2, 5);
  EXPECT_EQ(monitors->Pending(), (std::vector<int32_t>{1}));
  // Named by no row: the watch waits too, once however many such requests go out.
  RequestFactory::SendCDTimeRequest(1, 5);
  RequestFactory::SendCDTimeRequest(1, 5);
  EXPECT_EQ(monitors->Pending(), (std::vector<int32_t>{1, 9}));
  // Any answer ends the watch; only row 1's own answer ends row 1.
  Answer(kHintResponse);
  EXPECT_EQ(monitors->Pending(), (std::vector<int32_t>{1}));
  // This starts the watch a second time, so response 31 finds two rows pending and ends both: row
  // 9 because any answer does, row 1 because it is its own answer. That gives the second "lock 9"
  // and the last two unlocks.
  RequestFactory::SendCDTimeRequest(1, 5);
  Answer(kCooldownResponse);
  EXPECT_TRUE(monitors->Pending().empty());
  EXPECT_EQ(overlay->calls, (std::vector<std::string>{"lock 1", "lock 9", "unlock 9", "lock 9",
                                                      "unlock 9", "unlock 1"}));
}

TEST_F(MonitorTest, ARequestTakenWithoutAnAnswerWaitsForNone) {
  ConnectMonitorItem every;
  every.id = 9;
  every.request.protocolType = ConnectMonitorManager::kEveryRequest;
  ConnectMonitorItem report = Row(3, 4);
  // Row() put response 31 in; without it the row names no answer that could end a wait.
  report.responses.clear();
  report.handleType = ConnectMonitorManager::kTakenWithoutAnswer;
  monitors->Load({every, report});
  // A progress report: neither its own row nor the watch over every request waits for it.
  RequestFactory::SendCDTimeRequest(4, 5);
  EXPECT_TRUE(monitors->Pending().empty());
  // ReqType 1 is not the report's 4, so the watch takes it. This shows that the watch works and
  // that the empty list before came from the report row.
  RequestFactory::SendCDTimeRequest(1, 5);
  EXPECT_EQ(monitors->Pending(), (std::vector<int32_t>{9}));
  EXPECT_EQ(overlay->calls, (std::vector<std::string>{"lock 9"}));
}

// The connection-wait table as configuration ships it, served by the table-loading service.
struct WaitTable : core::IThriftDataLoad {
  // The table is returned whatever name is asked for, so the test checks the name, and that it was
  // asked for once, through this list.
  std::vector<std::string> asked;
  Ptr<protocol::TBase> OnLoadThrfitData(core::TableRecordFactory,
                                        std::string_view versionName) override {
    asked.emplace_back(versionName);
    // The row is built from the message types that a loaded table uses, not from the monitor's own
    // structs, so the test also covers the conversion: id 7, request 28 with ReqType 2, ended by
    // response 31.
    auto match = MakePtr<messages::VTPropertyMatchItem>();
    match->SetPropertyName("ReqType");
    match->SetPropertyValI8(2);
    auto request = MakePtr<messages::ConnectMonitorProtocolItem>();
    request->SetProtocolType(kCooldownRequest);
    request->SetProperties(List<Ptr<messages::VTPropertyMatchItem>>{match});
    auto response = MakePtr<messages::ConnectMonitorProtocolItem>();
    response->SetProtocolType(kCooldownResponse);
    auto row = MakePtr<messages::ConnectMonitorItem>();
    row->SetId(7);
    row->SetRequest(request);
    row->SetResponses(List<Ptr<messages::ConnectMonitorProtocolItem>>{response});
    row->SetHandleDelay(300);
    auto table = MakePtr<messages::ConnectMonitorItemList>();
    table->SetItems(List<Ptr<messages::ConnectMonitorItem>>{row});
    return table;
  }
  // Never calls back: a manager that loaded its table this way would get no rows and the test
  // would fail.
  void OnLoadThrfitDataAsync(core::TableRecordFactory, std::string_view,
                             Callback<void(Ptr<protocol::TBase>)>) override {}
};

TEST(MonitorTableTest, TheManagersMakingLoadsTheTableAndWatchesItsRows) {
  testing::FreshTransport transport;
  auto overlay = MakePtr<Overlay>();
  NetServices::SetWaitOverlay(overlay);
  auto table = MakePtr<WaitTable>();
  // Must come before the manager is made and initialised, because its load asks this service for
  // the table.
  core::VTServices::Instance()->Register<core::IThriftDataLoad>(table);
  Ptr<ConnectMonitorManager> monitors = ConnectMonitorManager::Instance();
  // What the singleton registry does once the manager is made (this test runs without one).
  monitors->OnSingletonInit();
  EXPECT_EQ(table->asked, (std::vector<std::string>{ConnectMonitorManager::kTableName}));
  RequestFactory::SendCDTimeRequest(1, 5);
  EXPECT_TRUE(monitors->Pending().empty());
  RequestFactory::SendCDTimeRequest(2, 5);
  EXPECT_EQ(monitors->Pending(), (std::vector<int32_t>{7}));
  EXPECT_EQ(overlay->calls, (std::vector<std::string>{"lock 7"}));
  // FreshTransport does not release the service registry, so without this line the fake table
  // would stay registered for later tests.
  core::VTSingletonHelper::Release(core::VTServices::Instance());
}

TEST_F(MonitorTest, ResponseCacheKeepsArrivalOrder) {
  auto& cache = *ResponseCacheMgr::Instance();
  auto first = MakePtr<messages::CDTimeResponse>();
  auto second = MakePtr<messages::CDTimeResponse>();
  cache.Cache(68010, first);
  cache.Cache(68010, second);
  // Each TryGet removes the oldest message, so two calls empty the id. After that Has is false and
  // Take gives null.
  EXPECT_EQ(cache.TryGet<messages::CDTimeResponse>(68010), first);
  EXPECT_EQ(cache.TryGet<messages::CDTimeResponse>(68010), second);
  EXPECT_FALSE(cache.Has(68010));
  EXPECT_EQ(cache.Take(68010), nullptr);
}

TEST(ConfirmationCostTest, GoldIsSpentBeforeBoughtGold) {
  struct Case {
    int64_t gold, bought, need, total, totalAfter, boughtAfter, goldAfter;
  };
  // In the first case the 30 gold go first and the remaining 10 of the 40 come from the 50 bought,
  // leaving 0 and 40. In the second, 100 gold cover the 40 alone.
  for (Case c : {Case{30, 50, 40, 80, 40, 40, 0}, Case{100, 0, 40, 100, 60, 0, 60}}) {
    auto cost = ConfirmationCost::Of(c.gold, c.bought, c.need);
    EXPECT_EQ(cost.total, c.total);
    EXPECT_EQ(cost.totalAfter, c.totalAfter);
    EXPECT_EQ(cost.boughtAfter, c.boughtAfter);
    EXPECT_EQ(cost.goldAfter, c.goldAfter);
  }
}

TEST(NetSettingTest, TheConstantDictionaryOverridesOnlyTheKeysItHolds) {
  Map<int32_t, int32_t> overrides = Map<int32_t, int32_t>::Make();
  overrides.Set(NetSetting::DurationHeartbeatKey, 5000);
  NetSetting::ApplyOverrides(overrides);
  EXPECT_EQ(NetSetting::duration_heartbeat, 5000);
  EXPECT_EQ(NetSetting::timeout_reset, 120000);
  // A null dictionary changes nothing; it does not bring the defaults back, so the 5000 set before
  // remains.
  NetSetting::ApplyOverrides(nullptr);
  EXPECT_EQ(NetSetting::duration_heartbeat, 5000);
  // The settings are static and this test has no FreshTransport to restore them, so a missing call
  // would leak the 5000 into other tests.
  NetSetting::RestoreDefaults();
}

}  // namespace
}  // namespace vt::net
