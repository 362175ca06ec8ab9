/*
 * Decodes one UTF-8 sequence per call: the lead byte sets the length, each continuation byte adds
 * six bits, and the result is range-checked.
 */
#include "engine/fonts/utf8.h"

namespace vt::engine {

// `*position` must be below text.size(), as the lead byte is read without a check.
char32_t NextCodePoint(std::string_view text, std::size_t* position) {
  std::size_t at = *position;
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char lead = byte(at);
  int length = lead < 0x80           ? 1
               : (lead >> 5) == 0x6  ? 2
               : (lead >> 4) == 0xE  ? 3
               : (lead >> 3) == 0x1E ? 4
                                     : 0;
  if (length == 0 || at + length > text.size()) {
    *position = at + 1;
    return kReplacementCharacter;
  }
  if (length == 1) {
    *position = at + 1;
    return lead;
  }
  // The mask keeps the lead's payload bits: C3 A9 gives 3, then 3 << 6 | 0x29 = 0xE9.
  char32_t value = lead & (0x7F >> length);
  for (int i = 1; i < length; ++i) {
    unsigned char next = byte(at + i);
    if ((next & 0xC0) != 0x80) {
      *position = at + 1;
      return kReplacementCharacter;
    }
    value = (value << 6) | (next & 0x3F);
  }
  // Indexed by length. C0 80 decodes to 0, below 0x80, and is rejected with both bytes consumed.
  constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  *position = at + length;
  // Over-long forms, surrogates and values past the last plane are not characters.
  if (value < kSmallest[length] || (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF) {
    return kReplacementCharacter;
  }
  return value;
}

}  // namespace vt::engine
