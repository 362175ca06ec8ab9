/*
 * Turns text into glyph quads in two passes over its lines: the first finds the widest line, the
 * second walks a pen along each line and appends its quads. The anchor places the whole block
 * against the mesh origin, then the alignment shifts shorter lines within it. Positions stay in
 * font pixels until the corners are scaled by unitsPerPixel.
 */
#include "engine/fonts/text_layout.h"

#include "engine/fonts/utf8.h"

namespace vt::engine {
namespace {

// Share of the block's width that lies left of the origin: 0 starts the text there, 1 ends it
// there.
float AnchorX(TextAnchor anchor) {
  switch (anchor) {
    case TextAnchor::UpperLeft:
    case TextAnchor::MiddleLeft:
    case TextAnchor::LowerLeft: return 0.0f;
    case TextAnchor::UpperCenter:
    case TextAnchor::MiddleCenter:
    case TextAnchor::LowerCenter: return 0.5f;
    default: return 1.0f;
  }
}

// Upper anchors give 0, so the block hangs below the origin.
float AnchorY(TextAnchor anchor) {
  switch (anchor) {
    case TextAnchor::UpperLeft:
    case TextAnchor::UpperCenter:
    case TextAnchor::UpperRight: return 0.0f;
    case TextAnchor::MiddleLeft:
    case TextAnchor::MiddleCenter:
    case TextAnchor::MiddleRight: return 0.5f;
    default: return 1.0f;
  }
}

// The pen width of one line, in pixels.
float LineWidth(Font& font, std::string_view line, const TextLayoutSettings& settings) {
  float width = 0;
  std::size_t position = 0;
  char32_t previous = 0;
  CharacterInfo info;
  while (position < line.size()) {
    char32_t character = NextCodePoint(line, &position);
    // A character without glyph info adds nothing and leaves `previous` alone, so kerning pairs
    // its neighbours. LayOutText must step its pen by the same rules, or aligned lines would
    // shift.
    if (!font.GetCharacterInfo(character, &info, settings.fontSize, settings.style)) continue;
    if (previous != 0) width += font.Kerning(previous, character, settings.fontSize);
    width += info.advance;
    previous = character;
  }
  return width;
}

}  // namespace

void LayOutText(Font& font, std::string_view text, const TextLayoutSettings& settings, Mesh& mesh) {
  font.RequestCharactersInTexture(text, settings.fontSize, settings.style);
  auto& vertices = mesh.EditVertices();
  auto& colors = mesh.EditColors();
  auto& uvs = mesh.EditUvs();
  auto& indices = mesh.EditIndices();
  vertices.clear();
  colors.clear();
  uvs.clear();
  indices.clear();

  FontMetrics metrics = font.Metrics(settings.fontSize);
  float lineHeight = static_cast<float>(metrics.lineHeight) * settings.lineSpacing;
  int lineCount = 1;
  for (char c : text) lineCount += c == '\n' ? 1 : 0;
  float blockHeight = lineHeight * static_cast<float>(lineCount);
  // Three lines of 40 pixels make a block of 120; a middle anchor puts its top at 60, and an
  // ascent of 30 then puts the first baseline at 30.
  float top = blockHeight * AnchorY(settings.anchor);

  float widest = 0;
  // `<=` gives empty text, or text ending in a newline, a last empty line, matching lineCount.
  // After the last line `start` is size + 1, which ends the loop.
  for (std::size_t start = 0; start <= text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    widest = std::max(widest, LineWidth(font, text.substr(start, end - start), settings));
    start = end + 1;
  }
  float blockLeft = -widest * AnchorX(settings.anchor);
  float unit = settings.unitsPerPixel;

  float baseline = top - static_cast<float>(metrics.ascent);
  CharacterInfo info;
  for (std::size_t start = 0; start <= text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    float lineWidth = LineWidth(font, line, settings);
    float alignShare = settings.alignment == TextAlignment::Left     ? 0.0f
                       : settings.alignment == TextAlignment::Center ? 0.5f
                                                                     : 1.0f;
    // With a widest line of 100, a centred line of 60 moves in by 20; under a centred anchor it
    // runs from -30 to 30.
    float x = blockLeft + (widest - lineWidth) * alignShare;
    std::size_t position = 0;
    char32_t previous = 0;
    while (position < line.size()) {
      char32_t character = NextCodePoint(line, &position);
      if (!font.GetCharacterInfo(character, &info, settings.fontSize, settings.style)) continue;
      if (previous != 0)
        x += static_cast<float>(font.Kerning(previous, character, settings.fontSize));
      previous = character;
      // A glyph without area, as a space usually is, gets no quad but still advances the pen
      // below.
      if (info.GlyphWidth() > 0 && info.GlyphHeight() > 0) {
        auto first = static_cast<std::uint32_t>(vertices.size());
        float left = (x + info.minX) * unit;
        float right = (x + info.maxX) * unit;
        float bottom = (baseline + info.minY) * unit;
        float upper = (baseline + info.maxY) * unit;
        vertices.insert(
            vertices.end(),
            {{left, bottom, 0}, {left, upper, 0}, {right, upper, 0}, {right, bottom, 0}});
        uvs.insert(uvs.end(),
                   {info.uvBottomLeft, info.uvTopLeft, info.uvTopRight, info.uvBottomRight});
        colors.insert(colors.end(), 4, settings.color);
        indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
      }
      x += static_cast<float>(info.advance);
    }
    baseline -= lineHeight;
    start = end + 1;
  }
  mesh.MarkChanged();
}

}  // namespace vt::engine
