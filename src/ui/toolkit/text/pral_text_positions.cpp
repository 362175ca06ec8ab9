/*
 * Walks a text character by character with MeasureAt and writes positions where printing would
 * write glyphs. Each of the three walks calls Prepare before measuring, breaks a line where the
 * next character would pass regionWidth plus a tolerance, shifts the finished line with Align and
 * empties mColors at the end. y grows downwards during the walk and is negated on output. The two
 * lookups read the lists that the matching walk has filled, with one vertex per index for the
 * approximate pair and two for the exact pair. The walks append, so both lists have to be in step
 * when they are passed in.
 */
#include "ui/toolkit/text/pral_text_engine.h"

// Where the characters of a printed text lie: their positions for hit tests, and the caret and
// selection quads of a text input.

#include <algorithm>

#include "ui/toolkit/text/emoji_provider.h"
#include "ui/toolkit/text/pral_font.h"

namespace vt::ui {

void PralTextEngine::PrintApproximateCharacterPositions(std::u16string_view text,
                                                        std::vector<glm::vec3>& verts,
                                                        std::vector<int>& indices) {
  // A single space stands in for an empty text, so that a later lookup has a position to find.
  if (text.empty()) text = u" ";
  Prepare(text);
  float x = 0;
  float y = 0;
  int prev = 0;
  float limit = regionWidth + kWrapTolerance;
  int lineStart = static_cast<int>(verts.size());
  TextStyleState style;
  int length = static_cast<int>(text.size());
  auto lineEnd = [&]() {
    if (alignment != Alignment::Left && lineStart < static_cast<int>(verts.size())) {
      Align(verts, lineStart, x - finalSpacingX, 1);
    }
    lineStart = static_cast<int>(verts.size());
  };
  for (int i = 0; i < length; ++i) {
    int units = 1;
    int ch = CodePointAt(text, i, &units);
    float s = style.sub != 0 ? fontScale * sizeShrinkage : fontScale;
    // Goes in before the character is looked at, so that a line feed or a character without width
    // has a position too. It marks the left edge under index i; the vertex added after measuring
    // marks the right edge under i + span.
    verts.emplace_back(x, -y - s * 0.5f, 0);
    indices.push_back(i);
    if (ch == '\n') {
      lineEnd();
      x = 0;
      y += finalLineHeight;
      prev = 0;
      continue;
    }
    if (ch < ' ') {
      prev = 0;
      continue;
    }
    if (SkipTag(text, i, style)) continue;
    auto [w, span, symbol] = MeasureAt(text, i, ch, units, prev, s, length);
    if (w == 0) {
      i += units - 1;
      continue;
    }
    if (x + w > limit) {
      if (x == 0) break;
      lineEnd();
      x = w;
      y += finalLineHeight;
    } else {
      x += w;
    }
    verts.emplace_back(x, -y - s * 0.5f, 0);
    indices.push_back(i + span);
    prev = symbol != nullptr ? 0 : ch;
    i += span - 1;
  }
  lineEnd();
  mColors.clear();
}

void PralTextEngine::PrintExactCharacterPositions(std::u16string_view text,
                                                  std::vector<glm::vec3>& verts,
                                                  std::vector<int>& indices) {
  if (text.empty()) return;
  Prepare(text);
  float fullSize = fontScale * fontSize;
  float x = 0;
  float y = 0;
  float lineHeight = finalLineHeight;
  int prev = 0;
  float limit = regionWidth + kWrapTolerance;
  int lineStart = static_cast<int>(verts.size());
  TextStyleState style;
  int length = static_cast<int>(text.size());
  auto lineEnd = [&]() {
    if (alignment != Alignment::Left && lineStart < static_cast<int>(verts.size())) {
      Align(verts, lineStart, x - finalSpacingX, 2);
    }
    lineStart = static_cast<int>(verts.size());
  };
  for (int i = 0; i < length; ++i) {
    int units = 1;
    int ch = CodePointAt(text, i, &units);
    if (ch == '\n') {
      lineEnd();
      x = 0;
      y += lineHeight;
      lineHeight = finalLineHeight;
      prev = 0;
      continue;
    }
    if (ch < ' ') {
      prev = 0;
      continue;
    }
    if (SkipTag(text, i, style)) continue;
    float s = style.sub != 0 ? fontScale * sizeShrinkage : fontScale;
    auto [w, span, symbol] = MeasureAt(text, i, ch, units, prev, s, length);
    if (w == 0) {
      i += units - 1;
      continue;
    }
    if (x + w > limit) {
      // A character wider than a whole line ends the walk. Without this, the step back below would
      // retry it at x 0 for ever.
      if (x == 0) break;
      lineEnd();
      x = 0;
      y += lineHeight;
      lineHeight = finalLineHeight;
      prev = 0;
      --i;  // the same character again, at the start of the next line
      continue;
    }
    indices.push_back(i);
    // Smaller corner first, then the larger one, as GetExactCharacterIndex compares them. y is
    // negative going down, so -y - fullSize is the lower edge.
    verts.emplace_back(x, -y - fullSize, 0);
    verts.emplace_back(x + w, -y, 0);
    if (symbol != nullptr && emoji_ && hasEmojis) {
      lineHeight = std::max(lineHeight, static_cast<float>(symbol->mHeight + symbol->mOffsetY));
    }
    x += w;
    prev = symbol != nullptr ? 0 : ch;
    i += span - 1;
  }
  lineEnd();
  mColors.clear();
}

// The caret stands at end, which may lie before start; the highlight covers the sorted range
// without its last index. Either list may be null.
void PralTextEngine::PrintCaretAndSelection(std::u16string_view text, int start, int end,
                                            std::vector<glm::vec3>* caret,
                                            std::vector<glm::vec3>* highlight) {
  Prepare(text);
  int caretPos = end;
  int selStart = std::min(start, end);
  int selEnd = std::max(start, end);
  float fullSize = fontSize * fontScale;
  float x = 0;
  float y = 0;
  int prev = 0;
  float limit = regionWidth + kWrapTolerance;
  bool caretSet = false;
  int caretLine = -1;  // first caret vertex while its line is still open
  int highlightLine = highlight ? static_cast<int>(highlight->size()) : 0;
  float runStart = -1;
  float runEnd = 0;
  TextStyleState style;
  int length = static_cast<int>(text.size());

  auto addQuad = [&](std::vector<glm::vec3>& list, float x0, float x1) {
    list.emplace_back(x0, -y - fullSize, 0);
    list.emplace_back(x0, -y, 0);
    list.emplace_back(x1, -y, 0);
    list.emplace_back(x1, -y - fullSize, 0);
  };
  auto addCaret = [&]() {
    if (caret == nullptr || caretSet) return;
    caretSet = true;
    // Remembered so that lineEnd can align the caret with its own line. lineEnd then sets -1,
    // which keeps the following lines from shifting it again.
    caretLine = static_cast<int>(caret->size());
    addQuad(*caret, x - kCaretHalfWidth, x + kCaretHalfWidth);
  };
  auto closeRun = [&]() {
    if (highlight != nullptr && runStart >= 0) addQuad(*highlight, runStart, runEnd);
    runStart = -1;
  };
  auto lineEnd = [&]() {
    float printed = x - finalSpacingX;
    if (caret != nullptr && caretLine >= 0 && alignment != Alignment::Left) {
      Align(*caret, caretLine, printed, 4);
    }
    caretLine = -1;
    if (highlight != nullptr) {
      if (alignment != Alignment::Left) Align(*highlight, highlightLine, printed, 4);
      highlightLine = static_cast<int>(highlight->size());
    }
  };

  int i = 0;
  for (; i < length; ++i) {
    // Not a test for equality, because i can move on by more than one. A caret at 1, inside a
    // surrogate pair at 0 and 1, is placed when i is 2, behind the pair.
    if (caretPos <= i) addCaret();
    int units = 1;
    int ch = CodePointAt(text, i, &units);
    if (ch == '\n') {
      // The run is closed before lineEnd, which aligns what the list holds by then, and before y
      // moves on, since the quad is built from the current y.
      closeRun();
      if (highlight != nullptr && selStart <= i && i < selEnd) {
        // A selected line feed gets a narrow quad of its own, so that an empty line within a
        // selection still shows.
        addQuad(*highlight, x, x + 2 * kCaretHalfWidth);
      }
      lineEnd();
      x = 0;
      y += finalLineHeight;
      prev = 0;
      continue;
    }
    if (ch < ' ') {
      prev = 0;
      continue;
    }
    if (SkipTag(text, i, style)) continue;
    float s = style.sub != 0 ? fontScale * sizeShrinkage : fontScale;
    auto [w, span, symbol] = MeasureAt(text, i, ch, units, prev, s, length);
    if (w == 0) {
      i += units - 1;
      continue;
    }
    float v0x = x;
    if (x + w > limit) {
      if (x == 0) break;
      closeRun();
      lineEnd();
      x = 0;
      y += finalLineHeight;
      v0x = 0;
      // A caret at this character belongs to the new line.
      if (caret != nullptr && caretSet && caretLine < 0 && caretPos == i) {
        // The quad added at the top of this pass lies at the end of the old line, and lineEnd has
        // already aligned it there. It is dropped and built again from the new x and y.
        caret->resize(caret->size() - 4);
        caretSet = false;
        addCaret();
      }
    }
    x = v0x + w;
    if (highlight != nullptr) {
      if (selStart <= i && i < selEnd) {
        if (runStart < 0) runStart = v0x;
        runEnd = x;
      } else {
        closeRun();
      }
    }
    prev = symbol != nullptr ? 0 : ch;
    i += span - 1;
  }
  // Places a caret at or past the end of the text, including the one of an empty text. After a
  // break i is still below length, so no caret is drawn for characters that were not laid out.
  if (i >= length) addCaret();
  closeRun();
  lineEnd();
  mColors.clear();
}

// The first box holding the point wins, so on a shared edge the earlier character is returned. A
// miss gives 0, just like a hit on index 0.
int PralTextEngine::GetExactCharacterIndex(const std::vector<glm::vec3>& verts,
                                           const std::vector<int>& indices, float x, float y) {
  for (std::size_t i = 0; i < indices.size(); ++i) {
    std::size_t i0 = i * 2;
    std::size_t i1 = i0 + 1;
    if (i1 >= verts.size()) break;
    if (x < verts[i0].x || x > verts[i1].x) continue;
    if (y < verts[i0].y || y > verts[i1].y) continue;
    return indices[i];
  }
  return 0;
}

int PralTextEngine::GetApproximateCharacterIndex(const std::vector<glm::vec3>& verts,
                                                 const std::vector<int>& indices, float x,
                                                 float y) {
  float bestX = 0;
  float bestY = 0;
  int best = 0;
  std::size_t count = std::min(verts.size(), indices.size());
  for (std::size_t i = 0; i < count; ++i) {
    float dy = std::abs(y - verts[i].y);
    float dx = std::abs(x - verts[i].x);
    // The nearest line decides first and x only breaks ties. For the point (48, -18) and positions
    // (0, -10), (50, -10) and (0, -30), the first two tie at 8 in y, and the second wins with 2
    // against 48 in x.
    if (i == 0 || dy < bestY || (dy == bestY && dx < bestX)) {
      bestY = dy;
      bestX = dx;
      best = indices[i];
    }
  }
  return best;
}

}  // namespace vt::ui
