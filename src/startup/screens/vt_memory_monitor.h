#pragma once

#include <any>
#include <cstdint>
#include <functional>

#include "core/singletons/vt_singleton.h"
#include "startup/startup_services.h"
#include "ui/framework/binding/vt_simple_signals.h"

namespace vt::startup {

// Hears the device's memory reports (simple event 10001) and, when memory gets short, tells the
// client to free memory at one of three levels: the level goes out as a `ui::VTGCMemLevel`
// signal (the screen cache drops cached screens on the two higher ones), then unused bundles are
// unloaded. It acts only while a memory limit is known.
class VTMemoryMonitor final : public core::VTSingleton<VTMemoryMonitor>,
                              public ui::ISignalReceiver {
 public:
  // The margins below the limit, entries 1 to 3 of this 64-bit dictionary.
  static constexpr int32_t kMarginsDict = 329;
  // A low-level reduction at most this often.
  static constexpr double kLowLevelInterval = 5.0;

  void OnSingletonInit() override;
  void OnSingletonRelease() override;
  void OnHandleSignal(const std::any& arg) override;

  // Both setters take the device's figure of the limit, not the argument.
  void SetMaxAvailableMemory(int64_t value);
  void SetUsedMemory(int64_t value);
  int64_t MaxAvailableMemory() const { return maxMem; }
  int64_t UsedMemory() const { return usedMem; }
  void reduceMemory(ui::VTGCMemLevel level);

  // Where the device's memory limit comes from (the device information by default, which knows
  // none on a desktop).
  std::function<int64_t()> deviceLimit;

 private:
  int64_t maxMem = 0;
  int64_t usedMem = 0;
  double reduceTime = 0;
  bool reducedOnce_ = false;
};

}  // namespace vt::startup
