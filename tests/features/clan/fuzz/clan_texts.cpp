// The clan's readers of server texts: a sponsor reward's description ("icon#text") and a sponsor
// quest's progress ("reached/target"). The first byte picks the reader; the rest is the text.
// Neither may fail, and a description's two parts must give back the whole text.
#include <cstdint>
#include <string>
#include <string_view>

#include "features/clan/sponsor/sponsor_panels.h"
#include "features/clan/sponsor/sponsor_quest_panels.h"
#include "support/fuzz_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vt::testing::QuietLog();
  const auto input = vt::testing::PickAndText(data, size);
  if (!input) return 0;
  const std::string& text = input->text;
  if (input->pick % 2 == 0) {
    const auto [icon, rest] = vt::clan::SplitDescription(text);
    const bool whole = text.find('#') == std::string::npos ? icon == "0" && rest == text
                                                           : icon + "#" + rest == text;
    if (!whole) __builtin_trap();
    return 0;
  }
  const auto [reached, target] = vt::clan::QuestProgress(text);
  if (target != 0 && text.find('/') == std::string::npos) __builtin_trap();
  (void)reached;
  return 0;
}
