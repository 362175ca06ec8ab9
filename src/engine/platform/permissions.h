#pragma once

#include <string>
#include <vector>

#include "base/callback.h"
#include "engine/platform/platform_result.h"

namespace vt::engine {

// Runtime permissions of systems that grant them one by one (storage, phone state...).
class RuntimePermissions {
 public:
  virtual ~RuntimePermissions() = default;
  // `Done` when all are granted; `Failed` when some are not; `Unavailable` when the system has
  // no runtime permissions at all (a desktop), so there is nothing to ask for.
  virtual PlatformResult CheckAll(const std::vector<std::string>& permissions) = 0;
  // Asks the player for the missing ones; `answered` hears the outcome on the main thread.
  virtual void Request(const std::vector<std::string>& permissions,
                       Callback<void(PlatformResult)> answered) = 0;
};

// A desktop grants programs everything its user may do: no runtime permissions to ask for.
class DesktopPermissions final : public RuntimePermissions {
 public:
  PlatformResult CheckAll(const std::vector<std::string>&) override {
    return PlatformResult::Unavailable;
  }
  void Request(const std::vector<std::string>&, Callback<void(PlatformResult)> answered) override {
    answered(PlatformResult::Unavailable);
  }
};

}  // namespace vt::engine
