#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "base/callback.h"
#include "base/ptr.h"
#include "engine/render/texture.h"

namespace vt::engine {

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

// Where one character lies in the atlas and how it sits on the line, in pixels at its size:
// x from the pen position, y upwards from the baseline.
struct CharacterInfo {
  char32_t index = 0;
  int size = 0;
  FontStyle style = FontStyle::Normal;
  int advance = 0;
  int minX = 0;
  int maxX = 0;
  int minY = 0;
  int maxY = 0;
  glm::vec2 uvBottomLeft{0};
  glm::vec2 uvBottomRight{0};
  glm::vec2 uvTopLeft{0};
  glm::vec2 uvTopRight{0};

  int GlyphWidth() const { return maxX - minX; }
  int GlyphHeight() const { return maxY - minY; }
};

// Line metrics of a font at a size, in pixels.
struct FontMetrics {
  int ascent = 0;
  int descent = 0;  // below the baseline, positive
  int lineHeight = 0;
};

namespace detail {
struct FontFaces;
}

// A font drawn from an outline file at any size and style. Characters are rasterised into one
// atlas texture when first requested. When the atlas is full it grows (or, at its largest,
// starts again with only the characters asked for) and tells its listeners, whose text meshes
// then look their characters up again. Characters the font lacks come from fallback fonts.
class Font {
 public:
  static constexpr int kInitialAtlasSize = 512;
  static constexpr int kMaxAtlasSize = 4096;

  Font(std::shared_ptr<detail::FontFaces> faces, std::string name);
  ~Font();

  const std::string& Name() const { return name_; }

  // Makes sure the characters of UTF-8 `text` are in the atlas at this size and style. False
  // when some character has no glyph in any font (it then takes no space).
  bool RequestCharactersInTexture(std::string_view text, int size,
                                  FontStyle style = FontStyle::Normal);
  // The character's place, when it was requested and has a glyph.
  bool GetCharacterInfo(char32_t character, CharacterInfo* info, int size,
                        FontStyle style = FontStyle::Normal) const;
  FontMetrics Metrics(int size) const;
  // Kerning between two characters at a size, in pixels (usually 0 or negative).
  int Kerning(char32_t left, char32_t right, int size) const;

  // The atlas, the same texture across rebuilds: coverage in every channel, or an emoji's colours.
  const Ptr<Texture>& AtlasTexture() const { return atlas_; }
  int RebuildCount() const { return rebuildCount_; }

  void AddRebuiltListener(Callback<void()> listener);
  void RemoveRebuiltListener(const Callback<void()>& listener);

 private:
  struct Glyph {
    CharacterInfo info;
    int x = 0;  // place in the atlas
    int y = 0;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> bitmap;  // kept so that a rebuild can pack it again
    std::uint64_t lastRequest = 0;
  };
  static std::uint64_t Key(char32_t character, int size, FontStyle style);
  // Rasterises one character; false when no font has it.
  bool Rasterise(char32_t character, int size, FontStyle style, Glyph* glyph);
  bool Place(Glyph& glyph);
  void Repack(bool keepOnlyCurrent);
  void UpdateUvs(Glyph& glyph);

  std::shared_ptr<detail::FontFaces> faces_;
  std::string name_;
  Ptr<Texture> atlas_;
  std::unordered_map<std::uint64_t, Glyph> glyphs_;
  std::unordered_map<std::uint64_t, bool> missing_;
  // Shelf packing: the current row's top, height and next free x.
  int shelfY_ = 0;
  int shelfHeight_ = 0;
  int shelfX_ = 0;
  std::uint64_t requestSerial_ = 0;
  int rebuildCount_ = 0;
  std::vector<Callback<void()>> listeners_;
};

// Loads fonts through FreeType and finds files and fallbacks through Fontconfig. One library
// serves the whole client; fonts made from it share its faces and stay valid after it is gone.
class FontLibrary {
 public:
  // Null and an error when FreeType or Fontconfig cannot start.
  static std::unique_ptr<FontLibrary> Create(std::string* error);
  ~FontLibrary();

  // A font by family name ("Noto Sans") or by file path. Null and an error when nothing
  // matching is installed or the file is not a font.
  Ptr<Font> Load(std::string_view familyOrPath, std::string* error);
  // The file Fontconfig picks for a family and style, with its face index; empty when none.
  std::string FindFile(std::string_view family, FontStyle style, int* faceIndex) const;
  // The file of an installed font that has the character; empty when none has it.
  std::string FindFileFor(char32_t character) const;

 private:
  explicit FontLibrary(std::shared_ptr<detail::FontFaces> faces);
  std::shared_ptr<detail::FontFaces> faces_;
};

}  // namespace vt::engine
