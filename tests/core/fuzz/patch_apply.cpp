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
  } catch (const vt::Error&) {
  }
  return 0;
}
