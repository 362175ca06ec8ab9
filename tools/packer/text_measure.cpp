/*
 * Works out how much room a label's text takes, using either a loaded font or fixed shares of the
 * font size. Measure splits the text at newlines, wraps each line if a width is given, and passes
 * each candidate piece through PlainText so that markup takes no room. The plain piece and its
 * emoji count then go to LineWidth, and LineHeight turns the number of lines into a height.
 * FontTextMeasure and EstimatedTextMeasure differ only in how they answer those two calls.
 */
#include "text_measure.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/fonts/font.h"
#include "engine/fonts/utf8.h"

namespace vt::packer {
namespace {

// Shares of the font size that the estimate gives a character and a line.
constexpr double kNarrowAdvance = 0.55;
constexpr double kWideAdvance = 1.0;
constexpr double kLineSpacing = 1.25;
// From here on characters are drawn wide (CJK, kana, hangul, full-width forms).
constexpr char32_t kFirstWideCharacter = 0x2E80;

// Takes what stands between the brackets. Anything not matched here stays in the text and is
// measured, so "[OK]" keeps its width while "[ff0000]" has none.
bool IsTagName(std::string_view tag) {
  static constexpr std::string_view kNames[] = {"-",    "b",    "i",  "u",   "s",  "sub",
                                                "sup",  "c",    "/b", "/i",  "/u", "/s",
                                                "/sub", "/sup", "/c", "/url"};
  if (std::find(std::begin(kNames), std::end(kNames), tag) != std::end(kNames)) return true;
  if (tag.rfind("url=", 0) == 0) return true;
  if (tag.size() != 6 && tag.size() != 8) return false;
  return std::all_of(tag.begin(), tag.end(), [](char c) { return std::isxdigit(c) != 0; });
}

bool IsEmojiLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

// Emoji are counted rather than kept, because their width does not come from the font: "Hi
// [b]you[/b] #smile" gives "Hi you " and a count of 1. The count may be null if the caller has no
// use for it.
std::string PlainText(std::string_view text, int* emojiCount) {
  std::string plain;
  int emoji = 0;
  for (std::size_t at = 0; at < text.size();) {
    char c = text[at];
    // Tested before tags, so the escaped "[[b]" comes out as the visible text "[b]".
    if (c == '[' && at + 1 < text.size() && text[at + 1] == '[') {
      plain += '[';
      at += 2;
      continue;
    }
    if (c == '[') {
      auto close = text.find(']', at);
      if (close != std::string_view::npos && IsTagName(text.substr(at + 1, close - at - 1))) {
        at = close + 1;
        continue;
      }
    }
    if (c == '#' && at + 1 < text.size() && IsEmojiLetter(text[at + 1])) {
      ++at;
      while (at < text.size() && IsEmojiLetter(text[at])) ++at;
      ++emoji;
      continue;
    }
    plain += c;
    ++at;
  }
  if (emojiCount != nullptr) *emojiCount = emoji;
  return plain;
}

// A wrapWidth of 0 or less turns wrapping off. Empty text still counts as one line, and a trailing
// newline adds another.
TextMeasure::Extent TextMeasure::Measure(std::string_view text, int fontSize, int wrapWidth) {
  Extent extent;
  int lines = 0;
  auto widthOf = [&](std::string_view line) {
    int emoji = 0;
    std::string plain = PlainText(line, &emoji);
    return LineWidth(plain, fontSize, emoji);
  };
  std::size_t start = 0;
  while (true) {
    auto end = text.find('\n', start);
    std::string_view line = text.substr(start, end == std::string_view::npos ? end : end - start);
    if (wrapWidth > 0) {
      // Greedy: take words (runs up to a space, or single wide characters) while they fit.
      std::size_t lineStart = 0;
      std::size_t fitted = 0;  // end of what fits on the current line
      std::size_t at = 0;
      while (at < line.size()) {
        std::size_t next = at;
        char32_t character = engine::NextCodePoint(line, &next);
        if (character < kFirstWideCharacter) {
          // Searching from at + 1 moves past a space at the start of the run, so each space is
          // measured with the word after it.
          next = line.find(' ', at + 1);
          if (next == std::string_view::npos) next = line.size();
        }
        // The first run of a line is accepted whatever its width, so an overlong word makes the
        // extent wider than wrapWidth instead of looping forever. With the estimate at size 10 and
        // wrapWidth 30, "aaa bbb" would be 39 wide, so it breaks into two lines of 17.
        if (fitted > lineStart && widthOf(line.substr(lineStart, next - lineStart)) > wrapWidth) {
          extent.width =
              std::max(extent.width, widthOf(line.substr(lineStart, fitted - lineStart)));
          ++lines;
          // The spaces at the break belong to neither line.
          lineStart = fitted;
          while (lineStart < line.size() && line[lineStart] == ' ') ++lineStart;
          at = lineStart;
          fitted = lineStart;
          continue;
        }
        fitted = next;
        at = next;
      }
      // What is left after the last break is measured and counted below, like an unwrapped line.
      line = line.substr(lineStart);
    }
    extent.width = std::max(extent.width, widthOf(line));
    ++lines;
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  extent.height = lines * LineHeight(fontSize);
  return extent;
}

std::unique_ptr<FontTextMeasure> FontTextMeasure::Create(std::string_view family,
                                                         std::string* error) {
  auto library = engine::FontLibrary::Create(error);
  if (!library) return nullptr;
  auto font = library->Load(family, error);
  if (!font) return nullptr;
  std::unique_ptr<FontTextMeasure> measure(new FontTextMeasure());
  measure->library_ = std::move(library);
  measure->font_ = std::move(font);
  return measure;
}

FontTextMeasure::~FontTextMeasure() = default;

int FontTextMeasure::LineWidth(std::string_view plainLine, int fontSize, int emoji) {
  font_->RequestCharactersInTexture(plainLine, fontSize);
  int width = emoji * EmojiWidth(fontSize);
  char32_t previous = 0;
  for (std::size_t at = 0; at < plainLine.size();) {
    char32_t character = engine::NextCodePoint(plainLine, &at);
    engine::CharacterInfo info;
    // A character the font lacks adds no width and leaves `previous` alone, so its neighbours are
    // kerned as a pair.
    if (!font_->GetCharacterInfo(character, &info, fontSize)) continue;
    if (previous != 0) width += font_->Kerning(previous, character, fontSize);
    width += info.advance;
    previous = character;
  }
  return width;
}

int FontTextMeasure::LineHeight(int fontSize) {
  return font_->Metrics(fontSize).lineHeight;
}

int EstimatedTextMeasure::LineWidth(std::string_view plainLine, int fontSize, int emoji) {
  double width = emoji * EmojiWidth(fontSize);
  for (std::size_t at = 0; at < plainLine.size();) {
    char32_t character = engine::NextCodePoint(plainLine, &at);
    width += fontSize * (character >= kFirstWideCharacter ? kWideAdvance : kNarrowAdvance);
  }
  // Rounded up once for the whole line: three narrow characters at size 24 make 39.6, hence 40,
  // where rounding each would give 42.
  return static_cast<int>(std::ceil(width));
}

int EstimatedTextMeasure::LineHeight(int fontSize) {
  return static_cast<int>(std::ceil(fontSize * kLineSpacing));
}

}  // namespace vt::packer
