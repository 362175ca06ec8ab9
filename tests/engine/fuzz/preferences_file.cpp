// The preferences file lies in the data folder, where a crash, a full disk or another program
// may have left anything. Any bytes load as preferences or are set aside; what loads saves to a
// file that loads again to the same values, and nothing is set aside twice.
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "base/log.h"
#include "engine/platform/preferences.h"
#include "support/fuzz_scratch.h"

namespace {

bool Setup() {
  vt::AddLogSink([](vt::LogLevel, std::string_view) {});
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = Setup();
  (void)ready;
  static vt::testing::FuzzScratch scratch("preferences");
  scratch.Prepare(data, size);
  vt::engine::FilePreferences first(scratch.Input());
  first.SetString("fuzz.marker", "kept");
  if (!first.Save()) __builtin_trap();
  vt::engine::FilePreferences second(scratch.Input());
  if (second.GetString("fuzz.marker") != "kept") __builtin_trap();
  // A file the store wrote itself is never set aside.
  if (!std::filesystem::exists(scratch.Input())) __builtin_trap();
  return 0;
}
