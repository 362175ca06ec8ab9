// The chat's small readers of server texts: a red-envelope kind's buy text, whole numbers kept
// in the conversation files' names and lines, a channel's name and the cut of a long line under
// its hidden characters. The first byte picks the reader; the rest is the text. None may read
// outside the text or cut a character in two, and each keeps to what it promises.
#include <cstdint>
#include <string>
#include <string_view>

#include "features/chat/chat_files.h"
#include "features/chat/new_chat_item.h"
#include "features/chat/redenvelope_panel.h"
#include "features/chat/talk_item.h"
#include "support/fuzz_text.h"

namespace {

// Whether `text` is well-formed UTF-8: no stray continuation byte, no sequence cut short, no
// overlong form, surrogate or code point beyond U+10FFFF.
bool WellFormed(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the second byte's range
    if (lead < 0x80) {
      length = 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    }
    if (length == 0 || i + length > text.size()) return false;
    for (size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF)) return false;
    }
    i += length;
  }
  return true;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vt::testing::QuietLog();
  const auto input = vt::testing::PickAndText(data, size);
  if (!input) return 0;
  const std::string& text = input->text;
  switch (input->pick % 4) {
    case 0: {
      const vt::chat::EnvelopeStateLine line = vt::chat::EnvelopeStateLine::Parse(text);
      // The line shows at most what the text held, less its marks; a text without a mark shows
      // whole and sorts as 0.
      if (line.text.size() > text.size()) __builtin_trap();
      if (text.find('#') == std::string::npos && (line.number != 0 || line.text != text)) {
        __builtin_trap();
      }
      break;
    }
    case 1: {
      const std::optional<int32_t> narrow = vt::chat::ReadWholeNumber(text);
      const std::optional<int64_t> wide = vt::chat::ReadWholeNumber64(text);
      // A number reads only from the whole text, and the narrow reading agrees with the wide.
      if (narrow && (!wide || *wide != *narrow)) __builtin_trap();
      if (wide && vt::chat::ReadWholeNumber64(std::to_string(*wide)) != wide) __builtin_trap();
      break;
    }
    case 2: {
      const std::string name = vt::chat::ShortChannelName(text);
      if (!StartsWith(text, name)) __builtin_trap();
      break;
    }
    default: {
      if (text.size() < 2) return 0;
      const int plainLength = static_cast<int8_t>(text[0]);
      const int hiddenIndex = static_cast<int8_t>(text[1]);
      const std::string line = text.substr(2);
      std::string shown = vt::chat::TalkItem::CutText(line, plainLength, hiddenIndex);
      // What is shown is the line's beginning, with the mark after it when anything is kept.
      constexpr std::string_view kMark = "...";
      if (shown.size() >= kMark.size() && shown.ends_with(kMark))
        shown.resize(shown.size() - kMark.size());
      if (!StartsWith(line, shown)) __builtin_trap();
      if (WellFormed(line) && !WellFormed(shown)) __builtin_trap();
      break;
    }
  }
  return 0;
}
