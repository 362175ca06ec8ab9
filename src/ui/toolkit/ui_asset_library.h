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
  // An atlas whose picture is filled in the first time it is asked for: `fill` runs then, once,
  // so that starting the client does not decode every picture of the content. The atlas itself
  // (its sprites and material) is here at once, so that widgets of one depth keep the order of
  // their atlases' making whichever is asked for first.
  static void SetAtlas(const std::string& name, Ptr<PralAtlas> atlas,
                       std::function<void(PralAtlas&)> fill);
  // The same, with `unfill`, which drops the picture again, ready for `fill` to fill it anew.
  static void SetAtlas(const std::string& name, Ptr<PralAtlas> atlas,
                       std::function<void(PralAtlas&)> fill,
                       std::function<void(PralAtlas&)> unfill);
  // A screen that alone shows an atlas (a map's land) holds its picture while it is up. When
  // the last holder lets go, the picture goes, the renderer's copy with it, and the next hold
  // (or ask) fills it again. An atlas that cannot drop its picture keeps it.
  static void HoldPicture(std::string_view name);
  static void LetPictureGo(std::string_view name);
  // Whether the atlas's picture is filled and not let go.
  static bool HoldsPicture(std::string_view name);
  // Fills one atlas's picture that nobody asked for yet; false when none is left.
  static bool FillNextAtlas();
  static bool HasAtlasesToFill() { return !sFills.empty(); }
  // By name, with or without the "art:" prefix; null when unknown. An atlas not filled yet is
  // filled here.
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
  static inline std::map<std::string, std::function<void(PralAtlas&)>, std::less<>> sFills;
  struct Refill {
    std::function<void(PralAtlas&)> fill;
    std::function<void(PralAtlas&)> unfill;
    int holders = 0;
  };
  static inline std::map<std::string, Refill, std::less<>> sRefills;
  static inline std::map<std::string, Ptr<engine::Font>, std::less<>> sFonts;
  static inline Ptr<engine::Font> sDefaultFont;
};

}  // namespace vt::ui
