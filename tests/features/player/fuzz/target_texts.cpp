// The targets screen's goto command comes from the server: "title,id". No text may fail; the
// title is the text before the first comma, and an id is read only where there is a comma.
#include <cstdint>
#include <string>
#include <string_view>

#include "features/player/targets/seven_day_target_panel.h"
#include "support/fuzz_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vt::testing::QuietLog();
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto [title, id] = vt::player::ReadTargetGoto(text);
  const size_t comma = text.find(',');
  if (title != text.substr(0, comma)) __builtin_trap();
  if (id.has_value() != (comma != std::string::npos)) __builtin_trap();
  return 0;
}
