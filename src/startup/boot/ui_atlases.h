#pragma once

#include <string>

#include "ui/toolkit/text/emoji_provider_impl.h"

namespace vt::engine {
class RenderModule;
}

namespace vt::startup {

// The widget kit's shared atlases from the built-in bundles: every atlas of the content (the
// theme's sprites, the emoji, the cast's art, the features' own), each a picture with its sprite
// list, as the content packer lists them in its atlas list. A feature's atlas needs nothing here:
// its folder's `atlas.yaml` puts it on the list. The client's start lists them once the bundle
// manifest is read; each picture is decoded when a screen first asks for its atlas. From half a
// second on, those nobody asked for yet are decoded one after another on a thread of their own
// and kept packed (`engine::PackedPixels`), so that the screen that first asks for one unpacks it
// rather than decoding its PNG, and the pictures no screen shows hold little memory.
class UiAtlases {
 public:
  static constexpr const char* kTheme = "theme";
  static constexpr const char* kEmoji = "emoji";
  static constexpr const char* kCast = "cast";
  static constexpr const char* kWorldMap = "world_map";

  // Puts every listed atlas into the kit's asset library by its name, its picture to be decoded
  // when first asked for; a missing or broken one is logged and skipped.
  // Also installs the emoji provider's loader, so that its reload at start-up finds the atlas.
  static void Load(engine::RenderModule& module, const std::string& builtinFolder);
  // Waits until the background has packed every picture it was handed so far (tests).
  static void WaitUntilPacked();
};

// Serves the emoji provider's loads (its `Init` while the client preloads) with the built-in
// emoji atlas of the kit's asset library; an error when there is none.
class BuiltinEmojiAtlasLoader final : public ui::IEmojiAtlasLoader {
 public:
  void LoadEmojiAtlas(Done done) override;
};

}  // namespace vt::startup
