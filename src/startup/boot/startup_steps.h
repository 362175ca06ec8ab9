#pragma once

#include <string_view>

#include "core/services/i_service.h"

namespace vt::startup {

// What the client's start asks of the start-up services (the SDK bridge, the play switches, the
// runtime log and the SDK monitor). Found through `VTServices`; with none installed every step
// is skipped.
class IStartupSteps : public core::IService {
 public:
  // Records the engine's version in the preferences when it changed since the last run.
  virtual void FixBugs() = 0;
  // Tells the platform SDK that the application has started.
  virtual void Bootstrap() = 0;
  // The play switch of the runtime log, set from the launch words.
  virtual void SetEnableRuntimeLog(bool on) = 0;
  // Parses the SDK's initialisation text (JSON) into the SDK information.
  virtual void InitSdkInfo(std::string_view json) = 0;
  // Adds the runtime logger as a log sink.
  virtual void RegisterRuntimeLogger() = 0;
  // Sets up the SDK monitor once the start-up template has arrived.
  virtual void OnSdkMonitorSetup() = 0;
};

}  // namespace vt::startup
