#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/callback.h"

namespace vt::startup {

// The platform SDK's entry class as the bridge reaches it: static methods called by name with at
// most one text argument, a few of which answer a text at once. The SDK's other answers arrive
// later, on the main thread, as callback envelopes handed to `receiver`.
class ISdkEntry {
 public:
  using Receiver = Callback<void(const std::string& envelope)>;

  virtual ~ISdkEntry() = default;
  // The method's text answer, or nothing for a method that has none.
  virtual std::optional<std::string> Call(std::string_view method,
                                          std::optional<std::string_view> argument) = 0;
  // A file inside the application package; nothing when there is no such file.
  virtual std::optional<std::vector<uint8_t>> GetAssetBytes(std::string_view path) = 0;
  virtual void SetReceiver(Receiver receiver) = 0;
};

}  // namespace vt::startup
