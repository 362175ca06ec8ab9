/*
 * Sends device memory reports to the monitor and records the levels it signals back. The limit
 * comes from a replaceable function and the margins from a constants table, both set before a
 * report is sent. The monitor is a singleton, so the fixture removes its limit function
 * afterwards.
 */
#include <any>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include "app/config/const_dict.h"
#include "app/support/app_test.h"
#include "protocol/config/const_dict.h"
#include "startup/screens/vt_memory_monitor.h"
#include "support/screen_test.h"

namespace vt::startup {
namespace {

// Hears the memory levels the monitor sends.
class LevelProbe final : public Trackable, public ui::ISignalReceiver {
 public:
  void OnHandleSignal(const std::any& arg) override {
    // The pointer form of the cast gives null for another type, so a foreign signal is skipped
    // rather than throwing.
    if (const auto* level = std::any_cast<ui::VTGCMemLevel>(&arg)) levels.push_back(*level);
  }
  std::vector<ui::VTGCMemLevel> levels;
};

class MemoryMonitorTest : public vt::testing::ScreenTest {
 protected:
  MemoryMonitorTest() {
    data::ConstStringDict constants;
    constants.SetVersion("1");
    auto margins = Map<int32_t, int64_t>::Make();
    // With the limit of 1000 these margins put the thresholds at 700, 800 and 950 used.
    margins.Set(1, 300);
    margins.Set(2, 200);
    margins.Set(3, 50);
    auto dicts = Map<int32_t, Map<int32_t, int64_t>>::Make();
    dicts.Set(VTMemoryMonitor::kMarginsDict, margins);
    constants.SetI64DDicts(dicts);
    tables->Put("ConstStringDict", constants);
    core::VTServices::Instance()->Register<core::IThriftDataLoad>(tables);
    // Comes after the tables are registered, so the constants are read from them and not kept from
    // an earlier test.
    app::ConstDict::Instance()->OnSingletonReset();
    monitor = VTMemoryMonitor::Instance();
    monitor->deviceLimit = [] { return int64_t{1000}; };
    ui::VTSimpleSignals::Instance()->Add(probe, typeid(ui::VTGCMemLevel));
  }
  ~MemoryMonitorTest() override {
    ui::VTSimpleSignals::Instance()->Remove(probe, typeid(ui::VTGCMemLevel));
    monitor->deviceLimit = nullptr;
  }
  void Report(int64_t max, int64_t used) {
    ui::VTSimpleEvent::Instance()->Send(kDeviceMonitorEvent, VTDeviceMonitorInfo{max, used});
  }

  Ptr<vt::testing::MemoryTables> tables = MakePtr<vt::testing::MemoryTables>();
  Ptr<VTMemoryMonitor> monitor;
  LevelProbe probe;
};

TEST_F(MemoryMonitorTest, TheLevelFollowsTheMarginsBelowTheLimit) {
  Report(1, 900);  // 900 of 1000: past the second margin, short of the third
  Report(0, 960);
  Report(0, 600);  // room enough
  EXPECT_EQ(probe.levels,
            (std::vector<ui::VTGCMemLevel>{ui::VTGCMemLevel::GC, ui::VTGCMemLevel::GC_High}));
}

// 750 passes just the first threshold. The report one second later is dropped; 60 steps of 0.1 add
// six seconds, so the third comes seven seconds after the first and acts.
TEST_F(MemoryMonitorTest, TheLowLevelActsAtMostOnceInFiveSeconds) {
  Report(1, 750);
  Step(1.0);
  Report(0, 760);
  EXPECT_EQ(probe.levels.size(), 1u);
  StepFrames(60, 0.1);
  Report(0, 770);
  EXPECT_EQ(probe.levels.size(), 2u);
}

TEST_F(MemoryMonitorTest, NothingHappensWhileNoLimitIsKnown) {
  monitor->deviceLimit = [] { return int64_t{0}; };
  Report(1, 999);
  ui::VTSimpleEvent::Instance()->Send(kDeviceMonitorEvent, std::string("not a report"));
  EXPECT_TRUE(probe.levels.empty());
}

}  // namespace
}  // namespace vt::startup
