/*
 * Keeps the emoji atlas and finds which emoji starts at a given place in a text. Init asks the
 * loader for an atlas, and OnAtlasLoaded passes it to SetAtlas, which rebuilds the emoji list and
 * the sequences to search for. MatchEmoji scans a whole text once and answers further offsets of
 * the same text from the cached table. Whatever changes the emojis must clear mHasScan, because
 * that table points into the emoji list.
 */
#include "ui/toolkit/text/emoji_provider_impl.h"

#include "base/utf16.h"
#include "engine/scene/scene.h"
#include "ui/toolkit/text/pral_text_engine.h"

namespace vt::ui {

EmojiProviderImpl& EmojiProviderImpl::Instance() {
  if (sInstance == nullptr) sInstance = new EmojiProviderImpl();
  return *sInstance;
}

void EmojiProviderImpl::Release() {
  delete sInstance;
  sInstance = nullptr;
}

void EmojiProviderImpl::Init(Callback<void()> onFinish) {
  // The old atlas object goes before the new load starts, so two are not held at once.
  if (atlasObject) atlasObject->Scene().DestroyImmediate(atlasObject);
  atlasObject = nullptr;
  atlas.Reset();
  mHasScan = false;
  // Without a loader the callback still runs, so a caller waiting for the end of loading is not
  // left hanging.
  if (!sLoader) {
    if (onFinish) onFinish();
    return;
  }
  mOnFinish = std::move(onFinish);
  sLoader->LoadEmojiAtlas(Bind(this, &EmojiProviderImpl::OnAtlasLoaded));
}

void EmojiProviderImpl::OnAtlasLoaded(const Ref<engine::SceneObject>& object,
                                      const Ptr<ISymbolAtlas>& loaded, bool error) {
  if (!error && loaded) SetAtlas(loaded, object);
  // The callback is moved out and the member emptied before the call, so the callback may itself
  // start Init again without its new callback being lost.
  Callback<void()> finish = std::move(mOnFinish);
  mOnFinish = Callback<void()>();
  if (finish) finish();
}

void EmojiProviderImpl::SetAtlas(Ptr<ISymbolAtlas> loaded, Ref<engine::SceneObject> object) {
  atlas = std::move(loaded);
  atlasObject = std::move(object);
  mHasScan = false;
  LoadEmojis();
}

void EmojiProviderImpl::LoadEmojis() {
  if (!atlas) return;
  std::vector<std::string> names = atlas->SpriteNames();
  // An atlas without sprites leaves the earlier emoji list and sequences in place.
  if (names.empty()) return;
  emojis.clear();
  for (const std::string& name : names) {
    // A sprite named smile becomes the sequence #smile, with the plain name kept for the atlas
    // lookup.
    emojis.emplace_back(MakePtr<BMSymbol>(u"#" + ToUtf16(name), name));
  }
  AddEmojiToCacheRegex();
}

void EmojiProviderImpl::AddEmojiToCacheRegex() {
  if (emojis.empty()) return;
  // Literal sequences tried in list order at each position: the ordered alternation of a
  // pattern "(s1|s2|...)", without compiling one.
  mSequences.clear();
  for (const Emoji& emoji : emojis) {
    if (emoji.Symbol) mSequences.push_back(emoji.Symbol->sequence);
  }
  // Rebuilding the list invalidates the pointers in emojiMatchCache, so the next match must scan
  // again even for the same text.
  mHasScan = false;
}

void EmojiProviderImpl::CheckEmojiMatches(std::u16string_view text) {
  if (mSequences.empty()) return;
  if (mHasScan && text == mScanned) return;  // the table depends on the text alone
  emojiMatchCache.clear();
  int length = static_cast<int>(text.size());
  // For the text a#hi#hi and the sequence #hi, the scan finds nothing at 0, matches at 1, jumps to
  // 4, matches again and ends at 7.
  for (int i = 0; i < length;) {
    const std::u16string* matched = nullptr;
    for (const std::u16string& sequence : mSequences) {
      if (!sequence.empty() &&
          text.substr(static_cast<std::size_t>(i), sequence.size()) == sequence) {
        // The first hit wins, not the longest: with #hi listed before #hill, the text #hill
        // matches #hi and leaves ll as plain text.
        matched = &sequence;
        break;
      }
    }
    if (matched == nullptr) {
      // A sequence starts at a character, never at the second half of a pair.
      int units = 1;
      CodePointAt(text, i, &units);
      i += units;
      continue;
    }
    for (const Emoji& emoji : emojis) {
      if (emoji.Symbol && emoji.Symbol->sequence == *matched) {
        emojiMatchCache[i] = &emoji;
        break;
      }
    }
    // Skipping the whole sequence keeps matches from overlapping.
    i += static_cast<int>(matched->size());
  }
  // The text is copied because the view may not outlive this call.
  mScanned.assign(text);
  mHasScan = true;
}

Ptr<engine::Texture> EmojiProviderImpl::EmojiTexture() const {
  return atlas ? atlas->Texture() : nullptr;
}

Ptr<engine::Material> EmojiProviderImpl::EmojiMaterial() const {
  return atlas ? atlas->SpriteMaterial() : nullptr;
}

bool EmojiProviderImpl::ExistEmojis(std::u16string_view text) {
  (void)text;
  // Answers for the provider, not for the text: true means only that emojis are loaded.
  return !emojis.empty();
}

BMSymbol* EmojiProviderImpl::MatchEmoji(std::u16string_view text, int offset, int length) {
  if (length < 1 || text.empty()) return nullptr;
  CheckEmojiMatches(text);
  auto found = emojiMatchCache.find(offset);
  if (found == emojiMatchCache.end() || found->second == nullptr) return nullptr;
  BMSymbol* symbol = found->second->Symbol.Get();
  // An emoji that does not fit in length gives null; no shorter one is tried in its place.
  if (symbol == nullptr || symbol->length() > length) return nullptr;
  // Validate reads the sprite on the first match, and an emoji whose sprite cannot be used is
  // treated as no match.
  return symbol->Validate(atlas.Get()) ? symbol : nullptr;
}

}  // namespace vt::ui
