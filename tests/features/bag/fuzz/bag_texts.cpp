// The bag's readers of server texts: the number after a colon of a pack's limit or a price line,
// a pack's price ("icon#text") and the market's goto ("group&goods"). The first byte picks the
// reader; the rest is the text. None may fail, and what each gives back must come from the text.
#include <cstdint>
#include <string>
#include <string_view>

#include "features/bag/bag_texts.h"
#include "support/fuzz_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vt::testing::QuietLog();
  const auto input = vt::testing::PickAndText(data, size);
  if (!input) return 0;
  const std::string& text = input->text;
  switch (input->pick % 3) {
    case 0:
      if (vt::bag::NumberAfterColon(text) && text.find(':') == std::string::npos) __builtin_trap();
      break;
    case 1: {
      const auto [icon, rest] = vt::bag::SplitPrice(text);
      const size_t mark = text.find('#');
      if (mark == std::string::npos ? (icon || rest != text) : rest != text.substr(mark + 1)) {
        __builtin_trap();
      }
      break;
    }
    default:
      if (vt::bag::MarketGroupAndGoods(text) && text.find('&') == std::string::npos) {
        __builtin_trap();
      }
      break;
  }
  return 0;
}
