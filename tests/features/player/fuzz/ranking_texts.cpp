// A reward's description on the gold-spending ranking comes from the server: text with sprite
// tokens in braces ("{name#width#height}"). No text may fail; every piece comes from the text, a
// text piece is empty only for an empty token ("{}"), and a sprite's name never holds a separator
// or a closing brace.
#include <cstdint>
#include <string>
#include <string_view>

#include "features/player/ranking/expenditure_rank_view.h"
#include "support/fuzz_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vt::testing::QuietLog();
  const std::string text(reinterpret_cast<const char*>(data), size);
  size_t length = 0;
  for (const vt::player::DescriptionPiece& piece : vt::player::DescriptionPieces(text)) {
    if (piece.text.empty() && !piece.sprite && text.find("{}") == std::string::npos) {
      __builtin_trap();
    }
    if (text.find(piece.text) == std::string::npos) __builtin_trap();
    if (piece.sprite && piece.text.find_first_of("#}") != std::string::npos) __builtin_trap();
    length += piece.text.size();
  }
  if (length > text.size()) __builtin_trap();
  return 0;
}
