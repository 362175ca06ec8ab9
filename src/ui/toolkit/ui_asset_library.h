#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "base/ptr.h"
#include "engine/fonts/font.h"
#include "ui/toolkit/core/ui_atlas.h"

namespace vt::ui {

// The atlases and fonts that templates name: `atlas: "art:theme"` on a sprite and
// `font: "Noto Serif CJK SC"` on a label are looked up here when the template is built. Whoever
// loads bundles and fonts (the resource loader; tests) puts them here first; a name nobody put
// here leaves the sprite without an atlas or the label with the default font.
class UIAssetLibrary {
 public:
  static constexpr std::string_view kArtPrefix = "art:";

  static void SetAtlas(const std::string& name, Ptr<PralAtlas> atlas);
  // An atlas made the first time it is asked for: its source runs then, once (a null from it
  // leaves the name unknown), so that starting the client does not decode every picture of the
  // content. An atlas put here under the same name replaces the source.
  static void SetAtlasSource(const std::string& name, std::function<Ptr<PralAtlas>()> source);
  // Makes one atlas whose source has not run yet; false when none is left.
  static bool MakeNextAtlas();
  static bool HasAtlasesToMake() { return !sSources.empty(); }
  // By name, with or without the "art:" prefix; null when unknown. A name with a source is made
  // here.
  static Ptr<PralAtlas> Atlas(std::string_view name);
  // The name an atlas was put here under ("art:" and the name), empty when it was not.
  static std::string NameOf(const IPralAtlas* atlas);

  static void SetFont(const std::string& family, Ptr<engine::Font> font);
  // The font used where a label names none or one that is not here.
  static void SetDefaultFont(Ptr<engine::Font> font) { sDefaultFont = std::move(font); }
  static Ptr<engine::Font> Font(std::string_view family);
  static const Ptr<engine::Font>& DefaultFont() { return sDefaultFont; }
  static std::string NameOf(const engine::Font* font);

  // Forgets everything (between tests, and when the client starts again).
  static void Reset();

 private:
  static inline std::map<std::string, Ptr<PralAtlas>, std::less<>> sAtlases;
  static inline std::map<std::string, std::function<Ptr<PralAtlas>()>, std::less<>> sSources;
  static inline std::map<std::string, Ptr<engine::Font>, std::less<>> sFonts;
  static inline Ptr<engine::Font> sDefaultFont;
};

}  // namespace vt::ui
