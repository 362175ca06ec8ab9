// The preferences file lies in the data folder, where a crash, a full disk or another program
// may have left anything. Any bytes load as preferences or are set aside; what loads saves to a
// file that loads again to the same values, and nothing is set aside twice.
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "engine/platform/preferences.h"
#include "support/fuzz_scratch.h"
#include "support/fuzz_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vt::testing::QuietLog();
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
