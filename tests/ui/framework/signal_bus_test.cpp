/*
 * Drives the signal and event hubs with Probe receivers that append their names to one shared log,
 * so each test can compare who was called and in what order. Signals are keyed by runtime type,
 * events by id. Both hubs are reached through Instance(), so the fixture releases them after every
 * test to keep registrations from carrying over.
 */
#include <gtest/gtest.h>

#include "core/singletons/vt_singleton_helper.h"
#include "protocol/config/bind_records.h"
#include "protocol/config/screen_config.h"
#include "ui/framework/binding/vt_simple_signals.h"

namespace vt::ui {
namespace {

// A receiver that notes its name on every signal and can run an action while it handles one.
class Probe : public Trackable, public ISignalReceiver {
 public:
  Probe(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
  void OnHandleSignal(const std::any& arg) override {
    (void)arg;
    log_.push_back(name_);
    // Runs after the name is logged, so the call is on record even when the action removes this
    // receiver.
    if (during) during();
  }
  std::function<void()> during;

 private:
  std::string name_;
  // Refers to the fixture's log, which outlives the probes because they are locals of the test
  // body.
  std::vector<std::string>& log_;
};

class SignalBusTest : public ::testing::Test {
 protected:
  ~SignalBusTest() override {
    core::VTSingletonHelper::Release(VTSimpleSignals::Instance());
    core::VTSingletonHelper::Release(VTSimpleEvent::Instance());
  }
  VTSimpleSignals& Bus() { return *VTSimpleSignals::Instance(); }
  const std::type_info& Type() { return typeid(data::VTTBase); }
  void SendOne() { Bus().Send(MakePtr<data::VTTBase>()); }
  std::vector<std::string> log;
};

TEST_F(SignalBusTest, ReceiversAreCalledLastRegisteredFirst) {
  Probe a("A", log), b("B", log), c("C", log);
  for (Probe* p : {&a, &b, &c}) Bus().Add(*p, Type());
  SendOne();
  EXPECT_EQ(log, (std::vector<std::string>{"C", "B", "A"}));
}

TEST_F(SignalBusTest, ChangesDuringASendAreSafe) {
  Probe a("A", log), b("B", log), c("C", log), late("late", log);
  for (Probe* p : {&a, &b, &c}) Bus().Add(*p, Type());
  // C removes itself and A (before A's turn) and adds a receiver; B is still called once.
  c.during = [&] {
    Bus().Remove(c, Type());
    Bus().Remove(a, Type());
    Bus().Add(late, Type());
  };
  SendOne();
  EXPECT_EQ(log, (std::vector<std::string>{"C", "B"}));
  log.clear();
  c.during = nullptr;
  // Second send: late was registered after B, so it is called first; C and A stay removed.
  SendOne();
  EXPECT_EQ(log, (std::vector<std::string>{"late", "B"}));
}

TEST_F(SignalBusTest, OnlyTheExactRuntimeClassIsDeliveredAndNullReachesNobody) {
  Probe a("A", log);
  Bus().Add(a, Type());
  Bus().Send(Ptr<data::VTTBase>());
  Bus().Send(MakePtr<data::VTGotoCmd>());
  Ptr<protocol::TBase> asBase = MakePtr<data::VTTBase>();
  Bus().Send(asBase);  // declared as the base, delivered by what it is
  // One entry for three sends: the null pointer and the VTGotoCmd added nothing.
  EXPECT_EQ(log, std::vector<std::string>{"A"});
}

TEST_F(SignalBusTest, DestroyedReceiversAndReleasedHubsReachNobody) {
  {
    // Leaves scope without a Remove call, so its destruction alone must end the registration.
    Probe gone("gone", log);
    Bus().Add(gone, Type());
  }
  Probe never("never", log);
  Bus().Remove(never, Type());  // never added: nothing changes
  SendOne();
  EXPECT_TRUE(log.empty());
  Probe a("A", log);
  Bus().Add(a, Type());
  core::VTSingletonHelper::Release(VTSimpleSignals::Instance());
  SendOne();
  EXPECT_TRUE(log.empty());
}

TEST_F(SignalBusTest, EventsAreKeyedById) {
  Probe a("A", log);
  VTSimpleEvent::Instance()->Add(a, VTSimpleEventId::Event_DeveiceMonitor);
  // The probe is not registered under id 1, so the single log entry must come from the next send.
  VTSimpleEvent::Instance()->Send(1, 0);
  VTSimpleEvent::Instance()->Send(VTSimpleEventId::Event_DeveiceMonitor, 0);
  EXPECT_EQ(log, std::vector<std::string>{"A"});
}

}  // namespace
}  // namespace vt::ui
