#pragma once

#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "ui/toolkit/text/pral_text_engine.h"

namespace vt::ui {

// The markup's colour and link helpers, which code all over the client calls, and the two text
// engines' settings blocks. Colours are read from hexadecimal digits, where anything that is no
// hex digit counts as F.
class PralText {
 public:
  using Alignment = PralTextEngine::Alignment;
  using SymbolStyle = PralTextEngine::SymbolStyle;

  // The kit's engine, made on first use and kept for the process.
  static PralTextEngine& Engine();

  static glm::vec4 ParseColor(std::u16string_view text, int offset);
  static glm::vec4 ParseColor24(std::u16string_view text, int offset);
  static glm::vec4 ParseColor32(std::u16string_view text, int offset);
  static float ParseAlpha(std::u16string_view text, int index);
  static glm::vec4 ParseColor(std::string_view text, int offset);

  static std::string EncodeColor(glm::vec4 c);
  static std::string EncodeColor(std::string_view text, glm::vec4 c);
  static std::string EncodeAlpha(float a);
  static std::string EncodeColor24(glm::vec4 c);
  static std::string EncodeColor32(glm::vec4 c);

  static bool IsHex(char16_t ch) { return PralTextEngine::IsHex(ch); }
  static bool IsSpace(int ch) { return PralTextEngine::IsSpace(ch); }

  // The text without its markup; tags that follow one another all go.
  static std::string StripSymbols(std::string_view text);
  static std::u16string StripSymbols(std::u16string_view text);

  // Links: plain "http://" and "https://" addresses become link markup showing their host.
  static void ReplaceLinks(std::u16string& text, std::u16string_view prefix = {},
                           std::u16string_view suffix = {});
  static bool ReplaceLink(std::u16string& text, int& index, std::u16string_view type,
                          std::u16string_view prefix = {}, std::u16string_view suffix = {});
  static bool InsertHyperlink(std::u16string& text, int& index, std::u16string_view keyword,
                              std::u16string_view link, std::u16string_view prefix = {},
                              std::u16string_view suffix = {});
  static std::string ReplaceLinks(std::string_view text);

  // A line break at the end of `s`: a trailing space becomes the break, else one is appended.
  static void EndLine(std::u16string& s);
  // Only turns a trailing space into a break, so that the count of characters stays.
  static void ReplaceSpaceWithNewline(std::u16string& s);

 private:
  static inline PralTextEngine* sEngine = nullptr;
};

// The engine of emoji labels: the same design, with emoji looked up in the emoji provider.
class PralEmojiText {
 public:
  static PralTextEngine& Engine();

 private:
  static inline PralTextEngine* sEngine = nullptr;
};

// Hexadecimal helpers of the kit's colour encoding.
namespace pral_hex {
// The value of hex digit `ch`, or `fallback` for any other character.
int HexToDecimal(char16_t ch, int fallback);
// Four components, each times 255 rounded half to even, as red, green, blue and alpha bytes
// from the high end.
unsigned ColorToInt(glm::vec4 c);
std::string DecimalToHex8(unsigned value);
std::string DecimalToHex24(unsigned value);
std::string DecimalToHex32(unsigned value);
}  // namespace pral_hex

}  // namespace vt::ui
