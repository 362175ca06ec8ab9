/*
 * Turns points into indices of the label's processed text and indices into words, links or quads.
 * The tests that need geometry fetch the processed text, refresh the engine's settings with
 * `UpdatePralText`, let the engine print character positions, shift these with `ApplyOffset` and
 * search them, then call `ClearFonts`. The word and link lookups only scan the text, so they take
 * their index from a point test or from the caller. Indices count UTF-16 units of the processed
 * text with its markup, not bytes of `mText`.
 */
#include "ui/toolkit/text/ui_label.h"

// A label's hit tests: the character, word or link under a point, the caret's moves by key, and
// the positions a text input prints over the label, and the value a progress bar shows in it.

#include <algorithm>
#include <string_view>

#include "base/format.h"
#include "base/utf16.h"
#include "engine/scene/transform.h"
#include "ui/toolkit/controls/ui_popup_list.h"
#include "ui/toolkit/controls/ui_progress_bar.h"
#include "ui/toolkit/core/localization.h"
#include "ui/toolkit/core/pral_math.h"
#include "ui/toolkit/text/pral_text.h"

namespace vt::ui {
namespace {

constexpr int kCaretMove = 1000;  // Home and End move this far to reach the line's end
// Only the length, 5, is used, to step over the tag; the searches spell the tag out as UTF-16 to
// match the processed text.
constexpr std::string_view kLinkOpen = "[url=";

}  // namespace

int UILabel::GetCharacterIndexAtWorld(const glm::vec3& worldPos, bool precise) {
  glm::dvec3 local = GetTransform().InverseTransformPoint(glm::dvec3(worldPos));
  return GetCharacterIndexAtPosition(glm::vec2(local), precise);
}

// Returns 0 with no font, no text or no printed positions, so 0 does not prove that the first
// character was hit.
int UILabel::GetCharacterIndexAtPosition(const glm::vec2& localPos, bool precise) {
  if (!isValid()) return 0;
  const std::u16string& text = processedText();
  if (text.empty()) return 0;
  UpdatePralText();
  PralTextEngine& engine = TextEngine();
  if (precise) {
    engine.PrintExactCharacterPositions(text, mTempVerts, mTempIndices);
  } else {
    engine.PrintApproximateCharacterPositions(text, mTempVerts, mTempIndices);
  }
  int result = 0;
  if (!mTempVerts.empty()) {
    // Positions are printed before the pivot offset; without this shift they would not be in the
    // same space as `localPos`.
    ApplyOffset(mTempVerts, 0);
    result = precise ? PralTextEngine::GetExactCharacterIndex(mTempVerts, mTempIndices, localPos.x,
                                                              localPos.y)
                     : PralTextEngine::GetApproximateCharacterIndex(mTempVerts, mTempIndices,
                                                                    localPos.x, localPos.y);
  }
  // The buffers are static and shared by all labels, so they are left empty for the next user;
  // clearing keeps their capacity.
  mTempVerts.clear();
  mTempIndices.clear();
  engine.ClearFonts();
  return result;
}

int UILabel::GetCharacterIndex(int currentIndex, engine::KeyCode key) {
  if (!isValid()) return currentIndex;
  const std::u16string& text = processedText();
  if (text.empty()) return 0;
  int length = static_cast<int>(text.size());
  UpdatePralText();
  PralTextEngine& engine = TextEngine();
  engine.PrintApproximateCharacterPositions(text, mTempVerts, mTempIndices);
  // Stays -1 when the index has no printed position or the move finds the same index; the key then
  // decides the result below.
  int result = -1;
  if (!mTempVerts.empty()) {
    ApplyOffset(mTempVerts, 0);
    for (std::size_t i = 0; i < mTempIndices.size(); ++i) {
      if (mTempIndices[i] != currentIndex) continue;
      glm::vec3 pos = mTempVerts[i];
      // With a vertical spacing of 2 and a default font size of 16, Up and Down move the probe by
      // 18. Y points up, so Up adds.
      float lineStep = effectiveSpacingY() + defaultFontSize();
      if (key == engine::KeyCode::Up)
        pos.y += lineStep;
      else if (key == engine::KeyCode::Down)
        pos.y -= lineStep;
      else if (key == engine::KeyCode::Home)
        pos.x -= kCaretMove;
      else if (key == engine::KeyCode::End)
        pos.x += kCaretMove;
      int found =
          PralTextEngine::GetApproximateCharacterIndex(mTempVerts, mTempIndices, pos.x, pos.y);
      // When Up finds no other character, the caret goes to 0; Down in the same case goes to the
      // text's length, one past the last character.
      if (found != currentIndex) result = found;
      break;
    }
  }
  mTempVerts.clear();
  mTempIndices.clear();
  engine.ClearFonts();
  if (result >= 0) return result;
  if (key == engine::KeyCode::Up || key == engine::KeyCode::Home) return 0;
  if (key == engine::KeyCode::Down || key == engine::KeyCode::End) return length;
  return currentIndex;
}

std::string UILabel::GetWordAtCharacterIndex(int characterIndex) {
  const std::u16string& text = processedText();
  int length = static_cast<int>(text.size());
  if (characterIndex < 0 || characterIndex >= length) return {};
  int start = characterIndex;
  while (start > 0 && text[start - 1] != u' ' && text[start - 1] != u'\n') --start;
  // On a separator the scan back has reached the previous word. In "go home" at index 2, start
  // becomes 3 while end stays 2, so the result is empty instead of "go".
  if (text[characterIndex] == u' ' || text[characterIndex] == u'\n') start = characterIndex + 1;
  int end = characterIndex;
  // In "go home, now" at index 5, start is 3 and end stops at the comma, 7, which gives "home".
  while (end < length && text[end] != u' ' && text[end] != u'\n' && text[end] != u',' &&
         text[end] != u'.') {
    ++end;
  }
  if (end <= start) return {};
  // The indices refer to text with its markup still in it, so stripping has to wait until the word
  // is cut out.
  std::u16string word =
      PralText::StripSymbols(std::u16string_view(text).substr(start, end - start));
  return word.empty() ? std::string() : FromUtf16(word);
}

std::string UILabel::GetWordAtPosition(const glm::vec2& localPos) {
  return GetWordAtCharacterIndex(GetCharacterIndexAtPosition(localPos, true));
}

std::string UILabel::GetUrlAtCharacterIndex(int characterIndex) {
  const std::u16string& wide = processedText();
  // The size is made signed before 6 is taken off, so a text of three characters gives -3 and is
  // rejected rather than wrapping to a huge bound.
  if (characterIndex < 0 || characterIndex >= static_cast<int>(wide.size()) - 6) return {};
  std::u16string_view view(wide);
  std::size_t linkStart;
  if (view.substr(characterIndex, 5) == u"[url=") {
    linkStart = static_cast<std::size_t>(characterIndex);
  } else {
    linkStart = view.rfind(u"[url=", static_cast<std::size_t>(characterIndex));
    if (linkStart == std::u16string_view::npos) return {};
  }
  linkStart += kLinkOpen.size();
  std::size_t closing = view.find(u']', linkStart);
  if (closing == std::u16string_view::npos) return {};
  // A link that is never closed runs to the end of the text. In "[url=a]go[/url] rest" the closing
  // tag is at 9: index 8 returns "a", index 12 returns nothing.
  std::size_t urlClose = view.find(u"[/url]", closing);
  if (urlClose != std::u16string_view::npos &&
      urlClose < static_cast<std::size_t>(characterIndex)) {
    return {};
  }
  return FromUtf16(view.substr(linkStart, closing - linkStart));
}

std::string UILabel::GetUrlAtPosition(const glm::vec2& localPos) {
  return GetUrlAtCharacterIndex(GetCharacterIndexAtPosition(localPos, true));
}

// Prints the caller's text, not the processed one, and leaves both outputs untouched when there is
// no font.
void UILabel::PrintExactPositions(std::u16string_view text, std::vector<glm::vec3>& verts,
                                  std::vector<int>& indices) {
  if (!isValid()) return;
  UpdatePralText();
  TextEngine().PrintExactCharacterPositions(text, verts, indices);
  TextEngine().ClearFonts();
}

// With no bar sending, the text stays as it is. Like the two setters below, this goes through
// `SetTextProperty`, so a `changeListener` gets its say.
void UILabel::SetCurrentProgress() {
  if (!UIProgressBar::current) return;
  // The client's one formatter, in its fixed-point form.
  SetTextProperty(FormatValue(FormatArg(UIProgressBar::current->value()), "F"));
}

void UILabel::SetCurrentPercent() {
  if (!UIProgressBar::current) return;
  // A value of 0.456 becomes 45.6 and shows as "46%".
  int percent = PralMath::RoundToInt(UIProgressBar::current->value() * 100.0);
  SetTextProperty(std::to_string(percent) + "%");
}

void UILabel::SetCurrentSelection() {
  if (!UIPopupList::current) return;
  const std::string& choice = UIPopupList::current->value();
  SetTextProperty(UIPopupList::current->isLocalized ? Localization::Get(choice) : choice);
}

void UILabel::PrintOverlay(int start, int end, UIGeometry* caret, UIGeometry* highlight,
                           const glm::vec4& caretColor, const glm::vec4& highlightColor) {
  // Clearing comes before the font check, so old quads vanish even when nothing can be printed.
  if (caret != nullptr) caret->Clear();
  if (highlight != nullptr) highlight->Clear();
  if (!isValid()) return;
  const std::u16string& text = processedText();
  UpdatePralText();
  PralTextEngine& engine = TextEngine();
  std::vector<glm::vec3>* caretVerts = caret != nullptr ? &caret->verts : nullptr;
  // An empty selection passes null, so only the caret is printed and the highlight stays cleared.
  std::vector<glm::vec3>* highlightVerts =
      (start != end && highlight != nullptr) ? &highlight->verts : nullptr;
  engine.PrintCaretAndSelection(text, start, end, caretVerts, highlightVerts);
  auto finish = [&](UIGeometry* g, glm::vec4 color) {
    if (g == nullptr) return;
    ApplyOffset(g->verts, 0);
    // The colour is a copy, so the label's fade does not alter the caller's: alpha 0.8 at a
    // `finalAlpha` of 0.5 gives 0.4.
    color.a *= finalAlpha;
    // Every vertex samples the same texture point, so the quads come out in one flat colour.
    g->uvs.assign(g->verts.size(), glm::vec2(0.5f));
    g->cols.assign(g->verts.size(), color);
  };
  finish(caret, caretColor);
  if (highlightVerts != nullptr) finish(highlight, highlightColor);
  engine.ClearFonts();
}

}  // namespace vt::ui
