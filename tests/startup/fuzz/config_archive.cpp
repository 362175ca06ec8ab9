// The configuration archive comes with a download: LZMA streams back to back behind a header.
// Any bytes either unpack, entry by entry, or throw, and nothing is written outside the target
// folder.
#include <cstdint>
#include <filesystem>

#include "base/error.h"
#include "startup/update/config_archive.h"
#include "support/fuzz_scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static vt::testing::FuzzScratch scratch("config");
  scratch.Prepare(data, size);
  try {
    vt::startup::ConfigUnpackResult result = vt::startup::UnzipConfigArchive(
        scratch.Input().string(), scratch.Inside().string(), nullptr);
    if (result.total >= 0 &&
        result.written.size() + result.failed.size() > static_cast<size_t>(result.total)) {
      __builtin_trap();
    }
  } catch (const vt::Error&) {
  } catch (const std::filesystem::filesystem_error&) {
  }
  if (scratch.Escaped()) __builtin_trap();
  return 0;
}
