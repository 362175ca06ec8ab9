#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "base/ptr.h"

namespace vt::engine {
class Font;
class FontLibrary;
}  // namespace vt::engine

namespace vt::packer {

// How wide and tall a text is at a font size, so that the layout can size labels and buttons to
// their text. Markup tags ("[ff0000]", "[b]", "[-]") take no room and an emoji ("#name") takes
// one square of the font size; lines break at "\n".
class TextMeasure {
 public:
  virtual ~TextMeasure() = default;
  // Width of the widest line and the height of all lines, in pixels.
  struct Extent {
    int width = 0;
    int height = 0;
  };
  // With `wrapWidth` above 0, lines break before a word (or a wide character) that would pass
  // it, as the label will wrap them.
  Extent Measure(std::string_view text, int fontSize, int wrapWidth = 0);
  // Emoji are drawn at their picture's size; 0 takes them as one square of the font size.
  void SetEmojiWidth(int width) { emojiWidth_ = width; }

 protected:
  virtual int LineWidth(std::string_view plainLine, int fontSize, int emoji) = 0;
  virtual int LineHeight(int fontSize) = 0;
  int EmojiWidth(int fontSize) const { return emojiWidth_ > 0 ? emojiWidth_ : fontSize; }

 private:
  int emojiWidth_ = 0;
};

// Measures with the font the client draws with, through the engine's fonts.
class FontTextMeasure final : public TextMeasure {
 public:
  // Null and an error when the font cannot be loaded.
  static std::unique_ptr<FontTextMeasure> Create(std::string_view family, std::string* error);
  ~FontTextMeasure() override;

 protected:
  int LineWidth(std::string_view plainLine, int fontSize, int emoji) override;
  int LineHeight(int fontSize) override;

 private:
  FontTextMeasure() = default;
  std::unique_ptr<engine::FontLibrary> library_;
  Ptr<engine::Font> font_;
};

// A fixed advance per character, for tests and for content packed without fonts: Latin letters
// take 0.55 of the font size, wide (CJK) characters a whole one; lines are 1.25 sizes apart.
class EstimatedTextMeasure final : public TextMeasure {
 protected:
  int LineWidth(std::string_view plainLine, int fontSize, int emoji) override;
  int LineHeight(int fontSize) override;
};

// `text` without markup tags and emoji, and the number of emoji taken out. Tags are the kit's:
// "[rrggbb]", "[rrggbbaa]", "[-]", "[b]", "[i]", "[u]", "[s]", "[sub]", "[sup]", "[url=...]",
// their closing forms and "[c]"/"[/c]"; "[[" is a literal bracket. An emoji is "#" followed by
// one or more of the letters (a-z, 0-9, _), which is what the emoji atlas' names are made of.
std::string PlainText(std::string_view text, int* emojiCount);

}  // namespace vt::packer
