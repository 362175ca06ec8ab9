// An update container comes with a download. Any bytes either unpack or throw, and whatever
// they name, nothing is written outside the target folder.
#include <cstdint>
#include <filesystem>

#include "base/error.h"
#include "core/utility/lzma_container.h"
#include "support/fuzz_scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static vt::testing::FuzzScratch scratch("container");
  scratch.Prepare(data, size);
  try {
    vt::core::VTUtility::LZMA::SimpleUnzip(scratch.Input().string(), scratch.Inside().string());
    // Rejecting the input is a right answer; a crash, a leak or an escape is the fault sought.
  } catch (const vt::Error&) {                          // NOLINT(bugprone-empty-catch)
  } catch (const std::filesystem::filesystem_error&) {  // NOLINT(bugprone-empty-catch)
  }
  if (scratch.Escaped()) __builtin_trap();
  return 0;
}
