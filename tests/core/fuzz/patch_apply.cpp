// A downloaded patch is outside input: any bytes either apply or throw, never read or write
// outside their buffers.
#include <cstdint>
#include <string>

#include "base/error.h"
#include "core/utility/patcher.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string patch(reinterpret_cast<const char*>(data), size);
  try {
    vt::core::VTUtility::Patcher::ApplyBytes("the old bytes of a bundle", patch);
    // Rejecting the input is a right answer; only a crash, a leak or a wrong result is a fault.
  } catch (const vt::Error&) {  // NOLINT(bugprone-empty-catch)
  }
  return 0;
}
