#include "ui/toolkit/text/emoji_provider.h"

#include "base/error.h"

namespace vt::ui {

Ptr<engine::Texture> EmojiProvider::EmojiTexture() const {
  throw InvalidOperationError("EmojiProvider::EmojiTexture is not implemented by this provider");
}

Ptr<engine::Material> EmojiProvider::EmojiMaterial() const {
  throw InvalidOperationError("EmojiProvider::EmojiMaterial is not implemented by this provider");
}

BMSymbol* EmojiProvider::MatchEmoji(std::u16string_view text, int offset) {
  if (text.empty()) return nullptr;
  return MatchEmoji(text, offset, static_cast<int>(text.size()) - offset);
}

}  // namespace vt::ui
