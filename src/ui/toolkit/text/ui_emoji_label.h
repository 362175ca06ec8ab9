#pragma once

#include "ui/toolkit/core/ui_texture.h"
#include "ui/toolkit/text/emoji_provider.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::ui {

// A label that also draws emoji ("#" and a sprite name of the emoji atlas) through a child
// texture widget named "EmojiTexture", above the label's own glyphs. Chat uses it.
class UIEmojiLabel : public UILabel {
 public:
  using EmojiAlignment = PralTextEngine::EmojiAlignment;
  static constexpr const char* kEmojiTextureName = "EmojiTexture";
  static constexpr int kEmojiDepth = 2147483647;

  EmojiAlignment emojiAlignment() const { return mEmojiAlignment; }
  void SetEmojiAlignment(EmojiAlignment value);
  bool UseEmoji() const { return useEmoji; }
  void SetUseEmoji(bool value);
  bool HasEmoji() const { return hasEmoji; }
  EmojiProvider* emojiProvider() const { return mEmojiProvider; }
  // Only while emoji are on; null means the process-wide provider.
  void SetEmojiProvider(EmojiProvider* provider);
  Ref<UITexture> EmojiTexture();
  void AddEmojiTexture();
  void MarkAsChanged() override;

 protected:
  PralTextEngine& TextEngine() const override;
  void OnBeforeProcess(bool full) override;
  void PushExtraSettings(PralTextEngine& engine) override;
  void OnProcessed(bool full) override;

 private:
  EmojiProvider* Provider() const;
  void PrintEmojis();

  EmojiAlignment mEmojiAlignment = EmojiAlignment::Top;
  bool useEmoji = false;
  bool hasEmoji = false;
  // Not owned: an own provider outlives the labels it is given to; null uses the process one.
  EmojiProvider* mEmojiProvider = nullptr;
  Ref<UITexture> emojiTexture;
};

}  // namespace vt::ui
