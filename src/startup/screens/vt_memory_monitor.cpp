/*
 * Follows memory reports from the device and frees resources in steps as use nears the limit. A
 * signal updates the limit and then the used amount, which is compared with margins from the
 * constant dictionary; the level reached is broadcast and unused bundles are unloaded.
 */
#include "startup/screens/vt_memory_monitor.h"

#include <typeinfo>

#include "app/config/const_dict.h"
#include "app/config/vt_device_info.h"
#include "core/singletons/engine_host.h"
#include "engine/runtime/engine.h"
#include "resources/loader/bundle_manager.h"

namespace vt::startup {
namespace {

double SecondsSinceStart() {
  engine::Engine* engine = core::EngineHost::Get();
  return engine ? engine->GetTime().RealtimeSinceStartup() : 0.0;
}

}  // namespace

void VTMemoryMonitor::OnSingletonInit() {
  ui::VTSimpleEvent::Instance()->Add(*this, ui::VTSimpleEventId::Event_DeveiceMonitor);
}

void VTMemoryMonitor::OnSingletonRelease() {
  if (ui::VTSimpleEvent::HasInstance()) {
    ui::VTSimpleEvent::Instance()->Remove(*this, ui::VTSimpleEventId::Event_DeveiceMonitor);
  }
}

void VTMemoryMonitor::OnHandleSignal(const std::any& arg) {
  const auto* info = std::any_cast<VTDeviceMonitorInfo>(&arg);
  if (info == nullptr) return;
  // The limit goes first because `SetUsedMemory` compares against it. A zero field is skipped.
  if (info->max != 0) SetMaxAvailableMemory(info->max);
  if (info->used != 0) SetUsedMemory(info->used);
}

// The reported number only triggers the update; the limit itself comes from `deviceLimit` or the
// device info.
void VTMemoryMonitor::SetMaxAvailableMemory(int64_t) {
  maxMem = deviceLimit ? deviceLimit() : app::VTDeviceInfo::GetAvailableMaxMemory();
}

void VTMemoryMonitor::SetUsedMemory(int64_t value) {
  usedMem = value;
  if (maxMem < 1) return;
  Map<int32_t, int64_t> margins = app::ConstDict::Instance()->GetI64Dict(kMarginsDict);
  if (!margins) return;
  auto margin = [&](int32_t key) {
    return margins.ContainsKey(key) ? margins.At(key) : int64_t{0};
  };
  // The strongest level is tested first. With a limit of 1000 and margins 200, 100 and 50 for keys
  // 1 to 3, a use of 920 passes 900 but not 950 and gives `GC`. A missing margin counts as 0.
  if (value >= maxMem - margin(3)) return reduceMemory(ui::VTGCMemLevel::GC_High);
  if (value >= maxMem - margin(2)) return reduceMemory(ui::VTGCMemLevel::GC);
  if (value >= maxMem - margin(1)) return reduceMemory(ui::VTGCMemLevel::GC_Low);
}

void VTMemoryMonitor::reduceMemory(ui::VTGCMemLevel level) {
  double now = SecondsSinceStart();
  // Only the low level is held back by the interval; the stronger ones go through at once and
  // restart it.
  if (level == ui::VTGCMemLevel::GC_Low && reducedOnce_ && now - reduceTime < kLowLevelInterval) {
    return;
  }
  reducedOnce_ = true;
  reduceTime = now;
  ui::VTSimpleSignals::Instance()->Send(typeid(ui::VTGCMemLevel), std::any(level));
  resources::BundleManager::Instance()->UnloadUnusedBundle(level != ui::VTGCMemLevel::GC_Low);
}

}  // namespace vt::startup
