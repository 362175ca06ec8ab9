/*
 * Shows a label's emoji through a child UITexture while the label prints the rest of its text.
 * OnBeforeProcess looks for emoji in the text and readies or disables the child, PushExtraSettings
 * hands the outcome to the text engine, and OnProcessed fills the child's geometry. hasEmoji links
 * these steps, so it has to be decided before the other two run.
 */
#include "ui/toolkit/text/ui_emoji_label.h"

#include "base/utf16.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "ui/toolkit/core/pral_tools.h"
#include "ui/toolkit/text/emoji_provider_impl.h"
#include "ui/toolkit/text/pral_text.h"

namespace vt::ui {

PralTextEngine& UIEmojiLabel::TextEngine() const {
  return PralEmojiText::Engine();
}

// Null means that emoji are off, and callers test for it. Otherwise a provider set on the label
// goes before the shared instance.
EmojiProvider* UIEmojiLabel::Provider() const {
  if (!useEmoji) return nullptr;
  return mEmojiProvider != nullptr ? mEmojiProvider : &EmojiProviderImpl::Instance();
}

void UIEmojiLabel::SetEmojiAlignment(EmojiAlignment value) {
  if (mEmojiAlignment == value) return;
  mEmojiAlignment = value;
  SetStale();
  ProcessAndRequest();
}

void UIEmojiLabel::SetUseEmoji(bool value) {
  if (useEmoji == value) return;
  useEmoji = value;
  MarkAsChanged();
}

// Ignored while emoji are off, so SetUseEmoji(true) has to come first. Null brings back the shared
// instance. The pointer is kept as it is, and nothing here deletes it.
void UIEmojiLabel::SetEmojiProvider(EmojiProvider* provider) {
  if (!useEmoji || mEmojiProvider == provider) return;
  mEmojiProvider = provider;
  MarkAsChanged();
}

void UIEmojiLabel::MarkAsChanged() {
  UILabel::MarkAsChanged();
  if (emojiTexture) emojiTexture->MarkAsChanged();
}

// Looks among the children before giving up, so that a texture already under the label is taken
// over and AddEmojiTexture does not add a second one. A child with the right name but no UITexture
// is passed over.
Ref<UITexture> UIEmojiLabel::EmojiTexture() {
  if (emojiTexture) return emojiTexture;
  engine::Transform& t = GetTransform();
  for (int i = 0; i < t.ChildCount(); ++i) {
    engine::SceneObject& child = t.GetChild(i).Object();
    if (child.Name() == kEmojiTextureName) {
      emojiTexture = child.GetComponent<UITexture>();
      if (emojiTexture) break;
    }
  }
  return emojiTexture;
}

void UIEmojiLabel::AddEmojiTexture() {
  if (EmojiTexture()) return;
  emojiTexture = PralTools::AddWidget<UITexture>(Object());
  if (!emojiTexture) return;
  // Above every widget of the label, whatever the next free depth would be.
  emojiTexture->SetDepth(kEmojiDepth);
  emojiTexture->Object().SetName(kEmojiTextureName);
  if (EmojiProvider* provider = Provider()) {
    emojiTexture->SetMainTexture(provider->EmojiTexture());
    emojiTexture->SetMaterial(provider->EmojiMaterial());
  }
  emojiTexture->fillGeometry = false;
  emojiTexture->SetRawPivot(pivot());
  emojiTexture->SetDimensions(mWidth, mHeight);
  // It keeps the label's size as the label resizes to its text.
  emojiTexture->SetAnchor(Ref<engine::Transform>(&GetTransform()));
}

void UIEmojiLabel::OnBeforeProcess(bool full) {
  (void)full;
  EmojiProvider* provider = Provider();
  hasEmoji = provider != nullptr && provider->ExistEmojis(ToUtf16(mText));
  if (hasEmoji) {
    if (EmojiTexture()) {
      emojiTexture->SetRawPivot(pivot());
      // Set again on each pass, since the provider may have changed after the child was made.
      emojiTexture->SetMainTexture(provider->EmojiTexture());
      emojiTexture->SetMaterial(provider->EmojiMaterial());
      emojiTexture->fillGeometry = false;
      emojiTexture->SetEnabled(true);
    } else {
      AddEmojiTexture();
    }
  } else if (EmojiTexture()) {
    // The child is kept and just switched off, ready for the next text with emoji.
    emojiTexture->SetEnabled(false);
  }
}

void UIEmojiLabel::PushExtraSettings(PralTextEngine& engine) {
  engine.hasEmojis = hasEmoji;
  engine.emojiProvider = hasEmoji ? Provider() : nullptr;
  engine.emojiAlignment = mEmojiAlignment;
}

void UIEmojiLabel::OnProcessed(bool full) {
  if (full && useEmoji) PrintEmojis();
}

void UIEmojiLabel::PrintEmojis() {
  if (!EmojiTexture()) return;
  UIGeometry& g = emojiTexture->geometry;
  // Cleared even when there are no emoji, so that quads of the previous text do not linger.
  g.Clear();
  if (hasEmoji) {
    // The text as set, not the wrapped one: the emoji walk breaks lines by itself.
    TextEngine().PrintEmojis(ToUtf16(mText), g.verts, g.uvs, g.cols);
    ApplyOffset(g.verts, 0);
  }
  emojiTexture->MarkAsChanged();
}

}  // namespace vt::ui
