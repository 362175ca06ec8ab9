#include "engine/fonts/font.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "base/log.h"
#include "engine/fonts/utf8.h"

namespace vt::engine {
namespace {

// Space around each glyph in the atlas, so that filtering never reads a neighbour.
constexpr int kGlyphPadding = 1;
// Synthetic bold widens outlines by this share of the size; italic slants by this shear.
constexpr double kEmboldenShare = 1.0 / 24.0;
constexpr double kItalicShear = 0.21;
constexpr FT_Pos kFixedOne = 0x10000;
constexpr int kFixedShift = 6;  // 26.6 fixed point
// A colour glyph (an emoji) shows its own colours where a plain glyph shows the text's: its u
// coordinates lie this far to the right of its place in the atlas, and the text shaders, finding
// u past 1, sample it there less this. The atlas keeps four channels so that both kinds share
// it (and a label's one draw call): a plain glyph's coverage in each, a colour glyph's straight
// red, green, blue and alpha.
constexpr float kColorGlyphU = 2.0f;
constexpr int kAtlasChannels = 4;

bool IsBold(FontStyle style) {
  return style == FontStyle::Bold || style == FontStyle::BoldAndItalic;
}
bool IsItalic(FontStyle style) {
  return style == FontStyle::Italic || style == FontStyle::BoldAndItalic;
}

// A face drawn only from pictures of fixed sizes (the colour emoji): the strike at or just above
// `size`, else the largest, so that scaling it down keeps it sharp.
int StrikeFor(FT_Face face, int size) {
  int best = 0;
  for (int i = 0; i < face->num_fixed_sizes; ++i) {
    const FT_Pos ppem = face->available_sizes[i].y_ppem >> kFixedShift;
    const FT_Pos bestPpem = face->available_sizes[best].y_ppem >> kFixedShift;
    const bool fits = ppem >= size;
    const bool bestFits = bestPpem >= size;
    if ((fits && (!bestFits || ppem < bestPpem)) || (!fits && !bestFits && ppem > bestPpem)) {
      best = i;
    }
  }
  return best;
}

// A colour bitmap (blue, green, red and alpha, premultiplied) brought to `width` x `height` by
// averaging the source pixels under each target pixel, as straight red, green, blue and alpha.
std::vector<std::uint8_t> ScaledColor(const FT_Bitmap& bitmap, int width, int height) {
  std::vector<std::uint8_t> out(static_cast<std::size_t>(width) * height * 4);
  const int sourceWidth = static_cast<int>(bitmap.width);
  const int sourceHeight = static_cast<int>(bitmap.rows);
  auto span = [](int target, int targets, int sources, int* from, int* to) {
    *from = std::min(sources - 1, target * sources / targets);
    *to = std::max(*from + 1, std::min(sources, (target + 1) * sources / targets));
  };
  for (int y = 0; y < height; ++y) {
    int y0 = 0, y1 = 0;
    span(y, height, sourceHeight, &y0, &y1);
    for (int x = 0; x < width; ++x) {
      int x0 = 0, x1 = 0;
      span(x, width, sourceWidth, &x0, &x1);
      std::uint32_t sum[4] = {0, 0, 0, 0};
      for (int sy = y0; sy < y1; ++sy) {
        const std::uint8_t* row = bitmap.buffer + static_cast<std::ptrdiff_t>(sy) * bitmap.pitch;
        for (int sx = x0; sx < x1; ++sx) {
          for (int c = 0; c < 4; ++c) sum[c] += row[sx * 4 + c];
        }
      }
      const std::uint32_t count = static_cast<std::uint32_t>((y1 - y0) * (x1 - x0));
      const std::uint32_t alpha = sum[3] / count;
      std::uint8_t* pixel = &out[(static_cast<std::size_t>(y) * width + x) * 4];
      pixel[3] = static_cast<std::uint8_t>(alpha);
      if (alpha == 0) continue;
      // Premultiplied blue, green, red over the alpha give the straight colour.
      for (int c = 0; c < 3; ++c) {
        pixel[2 - c] =
            static_cast<std::uint8_t>(std::min<std::uint32_t>(255, sum[c] * 255 / count / alpha));
      }
    }
  }
  return out;
}

// A glyph of a colour face at `size`: a face of pictures of fixed sizes (the emoji) gives its
// nearest strike's picture, scaled to the line's size. False when it has no colour picture.
bool RasteriseColor(FT_Face face, char32_t character, int size, int* width, int* height,
                    std::vector<std::uint8_t>* pixels, CharacterInfo* info) {
  double scale = 1;
  if (!FT_IS_SCALABLE(face) && face->num_fixed_sizes > 0) {
    if (FT_Select_Size(face, StrikeFor(face, size)) != 0) return false;
    scale = static_cast<double>(size) / std::max<FT_UShort>(1, face->size->metrics.y_ppem);
  } else {
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size));
  }
  if (FT_Load_Glyph(face, FT_Get_Char_Index(face, character), FT_LOAD_COLOR) != 0) return false;
  FT_GlyphSlot slot = face->glyph;
  if (slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) {
    return false;
  }
  const FT_Bitmap& bitmap = slot->bitmap;
  if (bitmap.pixel_mode != FT_PIXEL_MODE_BGRA || bitmap.width == 0 || bitmap.rows == 0) {
    return false;
  }
  *width = std::max(1, static_cast<int>(std::lround(bitmap.width * scale)));
  *height = std::max(1, static_cast<int>(std::lround(bitmap.rows * scale)));
  *pixels = ScaledColor(bitmap, *width, *height);
  info->index = character;
  info->size = size;
  info->advance = static_cast<int>(std::lround((slot->advance.x >> kFixedShift) * scale));
  info->minX = static_cast<int>(std::lround(slot->bitmap_left * scale));
  info->maxX = info->minX + *width;
  info->maxY = static_cast<int>(std::lround(slot->bitmap_top * scale));
  info->minY = info->maxY - *height;
  return true;
}

}  // namespace

namespace detail {

// FreeType, Fontconfig and every face opened from them, shared by the library and its fonts.
struct FontFaces {
  struct Face {
    std::string path;
    int index = 0;
    FT_Face face = nullptr;
    bool bold = false;
    bool italic = false;
    // Draws its glyphs in colour (the emoji): they are pictures, not coverage.
    bool color = false;
  };

  FT_Library library = nullptr;
  FcConfig* config = nullptr;
  std::vector<std::unique_ptr<Face>> faces;
  // Faces of each family and style, found once.
  std::unordered_map<std::string, Face*> styled;
  // Faces opened as fallbacks, tried before asking Fontconfig again.
  std::vector<Face*> fallbacks;
  std::unordered_map<char32_t, bool> uncovered;

  ~FontFaces() {
    for (auto& face : faces) FT_Done_Face(face->face);
    if (library != nullptr) FT_Done_FreeType(library);
    if (config != nullptr) FcConfigDestroy(config);
  }

  Face* Open(const std::string& path, int index) {
    for (auto& face : faces) {
      if (face->path == path && face->index == index) return face.get();
    }
    FT_Face handle = nullptr;
    if (FT_New_Face(library, path.c_str(), index, &handle) != 0) return nullptr;
    auto face = std::make_unique<Face>();
    face->path = path;
    face->index = index;
    face->face = handle;
    face->bold = (handle->style_flags & FT_STYLE_FLAG_BOLD) != 0;
    face->italic = (handle->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
    face->color = FT_HAS_COLOR(handle);
    faces.push_back(std::move(face));
    return faces.back().get();
  }

  std::string Match(std::string_view family, FontStyle style, int* faceIndex) const {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY,
                       reinterpret_cast<const FcChar8*>(std::string(family).c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, IsBold(style) ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, IsItalic(style) ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    std::string path;
    if (match != nullptr) {
      FcChar8* file = nullptr;
      FcChar8* matchedFamily = nullptr;
      int index = 0;
      // Fontconfig answers every family with its default font; a font that does not carry the
      // family asked for is no match.
      bool sameFamily =
          FcPatternGetString(match, FC_FAMILY, 0, &matchedFamily) == FcResultMatch &&
          FcStrCmpIgnoreCase(matchedFamily,
                             reinterpret_cast<const FcChar8*>(std::string(family).c_str())) == 0;
      if (sameFamily && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        path = reinterpret_cast<const char*>(file);
        *faceIndex = index;
      }
      FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return path;
  }

  std::string MatchCharacter(char32_t character, int* faceIndex) const {
    FcPattern* pattern = FcPatternCreate();
    FcCharSet* wanted = FcCharSetCreate();
    FcCharSetAddChar(wanted, character);
    FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcFontSet* sorted = FcFontSort(config, pattern, FcFalse, nullptr, &result);
    std::string path;
    if (sorted != nullptr) {
      for (int i = 0; i < sorted->nfont && path.empty(); ++i) {
        FcCharSet* has = nullptr;
        FcChar8* file = nullptr;
        if (FcPatternGetCharSet(sorted->fonts[i], FC_CHARSET, 0, &has) != FcResultMatch ||
            !FcCharSetHasChar(has, character) ||
            FcPatternGetString(sorted->fonts[i], FC_FILE, 0, &file) != FcResultMatch) {
          continue;
        }
        int index = 0;
        FcPatternGetInteger(sorted->fonts[i], FC_INDEX, 0, &index);
        path = reinterpret_cast<const char*>(file);
        *faceIndex = index;
      }
      FcFontSetDestroy(sorted);
    }
    FcCharSetDestroy(wanted);
    FcPatternDestroy(pattern);
    return path;
  }

  // The face of a family (or file) in a style; the regular face when there is no styled one.
  Face* Styled(const std::string& family, FontStyle style) {
    std::string key = fmt::format("{}|{}", family, static_cast<int>(style));
    if (auto found = styled.find(key); found != styled.end()) return found->second;
    Face* face = nullptr;
    std::error_code ignored;
    if (std::filesystem::is_regular_file(family, ignored)) {
      face = Open(family, 0);
    } else {
      int index = 0;
      std::string path = Match(family, style, &index);
      if (!path.empty()) face = Open(path, index);
    }
    styled[key] = face;
    return face;
  }

  // A face that has the character: the font's own, then fallbacks already open, then one that
  // Fontconfig finds.
  Face* Covering(Face* primary, char32_t character) {
    if (primary != nullptr && FT_Get_Char_Index(primary->face, character) != 0) return primary;
    for (Face* face : fallbacks) {
      if (FT_Get_Char_Index(face->face, character) != 0) return face;
    }
    if (uncovered.contains(character)) return nullptr;
    int index = 0;
    std::string path = MatchCharacter(character, &index);
    Face* face = path.empty() ? nullptr : Open(path, index);
    if (face == nullptr || FT_Get_Char_Index(face->face, character) == 0) {
      uncovered[character] = true;
      return nullptr;
    }
    fallbacks.push_back(face);
    return face;
  }
};

}  // namespace detail

Font::Font(std::shared_ptr<detail::FontFaces> faces, std::string name)
    : faces_(std::move(faces)),
      name_(std::move(name)),
      atlas_(MakePtr<Texture>("font atlas " + name_, kInitialAtlasSize, kInitialAtlasSize,
                              TextureFormat::Rgba8)) {}

Font::~Font() = default;

std::uint64_t Font::Key(char32_t character, int size, FontStyle style) {
  return std::uint64_t{character} | (std::uint64_t(std::clamp(size, 0, 0xFFFF)) << 21) |
         (std::uint64_t(style) << 37);
}

bool Font::RequestCharactersInTexture(std::string_view text, int size, FontStyle style) {
  if (size <= 0) return false;
  ++requestSerial_;
  bool allFound = true;
  std::size_t position = 0;
  while (position < text.size()) {
    char32_t character = NextCodePoint(text, &position);
    std::uint64_t key = Key(character, size, style);
    if (auto found = glyphs_.find(key); found != glyphs_.end()) {
      found->second.lastRequest = requestSerial_;
      continue;
    }
    if (missing_.contains(key)) {
      allFound = false;
      continue;
    }
    Glyph glyph;
    if (!Rasterise(character, size, style, &glyph)) {
      missing_[key] = true;
      allFound = false;
      continue;
    }
    glyph.lastRequest = requestSerial_;
    auto& placed = glyphs_.emplace(key, std::move(glyph)).first->second;
    if (!Place(placed)) {
      // Full: grow, or at the largest size keep only what this request needs.
      Repack(atlas_->Width() >= kMaxAtlasSize);
    } else {
      atlas_->SetRegion(placed.x, placed.y, placed.width, placed.height, placed.bitmap);
    }
  }
  return allFound;
}

bool Font::Rasterise(char32_t character, int size, FontStyle style, Glyph* glyph) {
  detail::FontFaces::Face* primary = faces_->Styled(name_, style);
  detail::FontFaces::Face* face = faces_->Covering(primary, character);
  if (face == nullptr) return false;
  FT_Face handle = face->face;
  if (face->color) {
    glyph->info.style = style;
    return RasteriseColor(handle, character, size, &glyph->width, &glyph->height, &glyph->bitmap,
                          &glyph->info);
  }
  FT_Set_Pixel_Sizes(handle, 0, static_cast<FT_UInt>(size));
  if (FT_Load_Glyph(handle, FT_Get_Char_Index(handle, character), FT_LOAD_NO_BITMAP) != 0) {
    return false;
  }
  FT_GlyphSlot slot = handle->glyph;
  int extraAdvance = 0;
  if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
    if (IsBold(style) && !face->bold) {
      auto strength = static_cast<FT_Pos>(size * kEmboldenShare * (1 << kFixedShift));
      FT_Outline_Embolden(&slot->outline, strength);
      extraAdvance = static_cast<int>(strength >> kFixedShift);
    }
    if (IsItalic(style) && !face->italic) {
      FT_Matrix shear{kFixedOne, static_cast<FT_Fixed>(kItalicShear * kFixedOne), 0, kFixedOne};
      FT_Outline_Transform(&slot->outline, &shear);
    }
  }
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return false;
  const FT_Bitmap& bitmap = slot->bitmap;
  glyph->width = static_cast<int>(bitmap.width);
  glyph->height = static_cast<int>(bitmap.rows);
  // Coverage in every channel, so that a shader reading the red channel finds it.
  glyph->bitmap.resize(static_cast<std::size_t>(glyph->width) * glyph->height * kAtlasChannels);
  for (int row = 0; row < glyph->height; ++row) {
    const std::uint8_t* from = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
    std::uint8_t* to =
        &glyph->bitmap[static_cast<std::size_t>(row) * glyph->width * kAtlasChannels];
    for (int col = 0; col < glyph->width; ++col)
      std::fill_n(to + col * kAtlasChannels, kAtlasChannels, from[col]);
  }
  CharacterInfo& info = glyph->info;
  info.index = character;
  info.size = size;
  info.style = style;
  info.advance = static_cast<int>(slot->advance.x >> kFixedShift) + extraAdvance;
  info.minX = slot->bitmap_left;
  info.maxX = slot->bitmap_left + glyph->width;
  info.maxY = slot->bitmap_top;
  info.minY = slot->bitmap_top - glyph->height;
  return true;
}

bool Font::Place(Glyph& glyph) {
  int width = glyph.width + 2 * kGlyphPadding;
  int height = glyph.height + 2 * kGlyphPadding;
  int atlasWidth = atlas_->Width();
  int atlasHeight = atlas_->Height();
  if (width > atlasWidth) return false;
  if (shelfX_ + width > atlasWidth) {
    shelfY_ += shelfHeight_;
    shelfX_ = 0;
    shelfHeight_ = 0;
  }
  if (shelfY_ + height > atlasHeight) return false;
  glyph.x = shelfX_ + kGlyphPadding;
  glyph.y = shelfY_ + kGlyphPadding;
  shelfX_ += width;
  shelfHeight_ = std::max(shelfHeight_, height);
  UpdateUvs(glyph);
  return true;
}

void Font::UpdateUvs(Glyph& glyph) {
  // Textures are uploaded with their top row at v = 1.
  auto w = static_cast<float>(atlas_->Width());
  auto h = static_cast<float>(atlas_->Height());
  float left = glyph.x / w;
  float right = (glyph.x + glyph.width) / w;
  float top = 1.0f - glyph.y / h;
  float bottom = 1.0f - (glyph.y + glyph.height) / h;
  // A glyph of a colour face is a picture: the text shaders find it to the right.
  const detail::FontFaces::Face* face =
      faces_->Covering(faces_->Styled(name_, glyph.info.style), glyph.info.index);
  if (face != nullptr && face->color) {
    left += kColorGlyphU;
    right += kColorGlyphU;
  }
  glyph.info.uvTopLeft = {left, top};
  glyph.info.uvTopRight = {right, top};
  glyph.info.uvBottomLeft = {left, bottom};
  glyph.info.uvBottomRight = {right, bottom};
}

void Font::Repack(bool keepOnlyCurrent) {
  if (keepOnlyCurrent) {
    std::erase_if(glyphs_,
                  [&](const auto& entry) { return entry.second.lastRequest != requestSerial_; });
  }
  // Tallest first packs shelves tightly; grow until everything fits.
  std::vector<Glyph*> order;
  order.reserve(glyphs_.size());
  for (auto& [key, glyph] : glyphs_) order.push_back(&glyph);
  std::sort(order.begin(), order.end(), [](const Glyph* a, const Glyph* b) {
    return a->height != b->height ? a->height > b->height : a->info.index < b->info.index;
  });
  int size = keepOnlyCurrent ? atlas_->Width() : std::min(atlas_->Width() * 2, kMaxAtlasSize);
  for (;;) {
    atlas_->Reset(size, size);
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    std::vector<const Glyph*> unplaced;
    for (Glyph* glyph : order) {
      if (!Place(*glyph)) unplaced.push_back(glyph);
    }
    if (unplaced.empty()) break;
    if (size >= kMaxAtlasSize) {
      // Even the largest atlas cannot hold one request: keep what fitted, drop the rest.
      LogWarning("font {}: atlas full at {} pixels; some characters are not drawn", name_, size);
      std::erase_if(glyphs_, [&](const auto& entry) {
        return std::find(unplaced.begin(), unplaced.end(), &entry.second) != unplaced.end();
      });
      break;
    }
    size *= 2;
  }
  for (auto& [key, glyph] : glyphs_) {
    atlas_->SetRegion(glyph.x, glyph.y, glyph.width, glyph.height, glyph.bitmap);
  }
  ++rebuildCount_;
  auto listeners = listeners_;
  for (const auto& listener : listeners) listener();
}

bool Font::GetCharacterInfo(char32_t character, CharacterInfo* info, int size,
                            FontStyle style) const {
  auto found = glyphs_.find(Key(character, size, style));
  if (found == glyphs_.end()) return false;
  *info = found->second.info;
  return true;
}

FontMetrics Font::Metrics(int size) const {
  FontMetrics metrics;
  detail::FontFaces::Face* face = faces_->Styled(name_, FontStyle::Normal);
  if (face == nullptr || size <= 0) return metrics;
  FT_Set_Pixel_Sizes(face->face, 0, static_cast<FT_UInt>(size));
  const FT_Size_Metrics& m = face->face->size->metrics;
  metrics.ascent = static_cast<int>(m.ascender >> kFixedShift);
  metrics.descent = static_cast<int>(-m.descender >> kFixedShift);
  metrics.lineHeight = static_cast<int>(m.height >> kFixedShift);
  return metrics;
}

int Font::Kerning(char32_t left, char32_t right, int size) const {
  detail::FontFaces::Face* face = faces_->Styled(name_, FontStyle::Normal);
  if (face == nullptr || !FT_HAS_KERNING(face->face)) return 0;
  FT_UInt a = FT_Get_Char_Index(face->face, left);
  FT_UInt b = FT_Get_Char_Index(face->face, right);
  if (a == 0 || b == 0) return 0;
  FT_Set_Pixel_Sizes(face->face, 0, static_cast<FT_UInt>(size));
  FT_Vector delta{};
  FT_Get_Kerning(face->face, a, b, FT_KERNING_DEFAULT, &delta);
  return static_cast<int>(delta.x >> kFixedShift);
}

void Font::AddRebuiltListener(Callback<void()> listener) {
  listeners_.push_back(std::move(listener));
}

void Font::RemoveRebuiltListener(const Callback<void()>& listener) {
  std::erase(listeners_, listener);
}

std::unique_ptr<FontLibrary> FontLibrary::Create(std::string* error) {
  auto faces = std::make_shared<detail::FontFaces>();
  if (FT_Init_FreeType(&faces->library) != 0) {
    *error = "FreeType cannot start";
    return nullptr;
  }
  faces->config = FcInitLoadConfigAndFonts();
  if (faces->config == nullptr) {
    *error = "Fontconfig cannot load its configuration";
    return nullptr;
  }
  return std::unique_ptr<FontLibrary>(new FontLibrary(std::move(faces)));
}

FontLibrary::FontLibrary(std::shared_ptr<detail::FontFaces> faces) : faces_(std::move(faces)) {}
FontLibrary::~FontLibrary() = default;

Ptr<Font> FontLibrary::Load(std::string_view familyOrPath, std::string* error) {
  std::string name(familyOrPath);
  if (faces_->Styled(name, FontStyle::Normal) == nullptr) {
    *error = fmt::format("font {}: no such font file or installed family", name);
    return nullptr;
  }
  return MakePtr<Font>(faces_, std::move(name));
}

std::string FontLibrary::FindFile(std::string_view family, FontStyle style, int* faceIndex) const {
  return faces_->Match(family, style, faceIndex);
}

std::string FontLibrary::FindFileFor(char32_t character) const {
  int index = 0;
  return faces_->MatchCharacter(character, &index);
}

}  // namespace vt::engine
