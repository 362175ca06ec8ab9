#pragma once

#include <map>
#include <string>
#include <vector>

#include "base/callback.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "engine/scene/scene_object.h"
#include "ui/toolkit/text/emoji_provider.h"
#include "ui/toolkit/text/symbol_atlas.h"

namespace vt::ui {

// Loads the emoji atlas for the kit; the client's loader fills it in. With none installed the
// provider stays without an atlas and shows no emoji.
class IEmojiAtlasLoader {
 public:
  // Told with the loaded atlas object and its atlas, or with `error` set.
  using Done = Callback<void(const Ref<engine::SceneObject>& object, const Ptr<ISymbolAtlas>& atlas,
                             bool error)>;
  virtual ~IEmojiAtlasLoader() = default;
  virtual void LoadEmojiAtlas(Done done) = 0;
};

// The process-wide emoji provider: one emoji per sprite of the emoji atlas, written as '#' and
// the sprite name. Where one sequence begins another, the earlier sprite of the atlas wins.
class EmojiProviderImpl : public EmojiProvider, public Trackable {
 public:
  // The atlas template's resource id, its type and the priority of its load.
  static constexpr long long kAtlasResourceId = 7777;
  static constexpr int kAtlasResourceType = 12;
  static constexpr int kAtlasLoadPriority = 50;

  static EmojiProviderImpl& Instance();
  // Drops the provider, for a client that is made again.
  static void Release();
  static void SetLoader(Ptr<IEmojiAtlasLoader> loader) { sLoader = std::move(loader); }

  // (Re)loads the atlas; `onFinish` is told once the load has ended, with or without success.
  void Init(Callback<void()> onFinish);
  // Uses `atlas` at once, as a finished load does.
  void SetAtlas(Ptr<ISymbolAtlas> atlas, Ref<engine::SceneObject> object = nullptr);
  void LoadEmojis();
  void AddEmojiToCacheRegex();
  void CheckEmojiMatches(std::u16string_view text);

  Ptr<engine::Texture> EmojiTexture() const override;
  Ptr<engine::Material> EmojiMaterial() const override;
  bool ExistEmojis(std::u16string_view text) override;
  BMSymbol* MatchEmoji(std::u16string_view text, int offset, int length) override;
  using EmojiProvider::MatchEmoji;
  const std::vector<Emoji>& GetAllEmojis() const override { return emojis; }
  const Ptr<ISymbolAtlas>& EmojiAtlas() const { return atlas; }

  Ptr<ISymbolAtlas> atlas;
  Ref<engine::SceneObject> atlasObject;
  std::vector<Emoji> emojis;
  // Start of each emoji in the text scanned last.
  std::map<int, const Emoji*> emojiMatchCache;

 private:
  void OnAtlasLoaded(const Ref<engine::SceneObject>& object, const Ptr<ISymbolAtlas>& loaded,
                     bool error);

  static inline EmojiProviderImpl* sInstance = nullptr;
  static inline Ptr<IEmojiAtlasLoader> sLoader;
  // The sequences, in atlas order, that the scan tries at each position; empty before the first
  // load that had sprites.
  std::vector<std::u16string> mSequences;
  std::u16string mScanned;
  bool mHasScan = false;
  Callback<void()> mOnFinish;
};

}  // namespace vt::ui
