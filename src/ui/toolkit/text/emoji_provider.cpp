/*
 * Supplies the overload that gives a match all the remaining text: offset 4 of 10 units leaves 6.
 */
#include "ui/toolkit/text/emoji_provider.h"

namespace vt::ui {

BMSymbol* EmojiProvider::MatchEmoji(std::u16string_view text, int offset) {
  if (text.empty()) return nullptr;
  return MatchEmoji(text, offset, static_cast<int>(text.size()) - offset);
}

}  // namespace vt::ui
