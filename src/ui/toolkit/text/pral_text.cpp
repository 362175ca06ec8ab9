/*
 * Converts colours to and from hex text and adds link markup to strings. The parsers read digits
 * at fixed offsets and accept short or malformed input, while the encoders go through one packed
 * integer with red in the top byte. ReplaceLink and InsertHyperlink each handle one occurrence and
 * move the caller's index past it, so they can be called in a loop. Most work is done in UTF-16,
 * and the UTF-8 overloads convert at the edges.
 */
#include "ui/toolkit/text/pral_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/utf16.h"

namespace vt::ui {
namespace {

constexpr float kByteToUnit = 0.003921569f;  // 1 / 255
constexpr int kNotHex = 15;                  // a character that is no hex digit reads as F
constexpr std::u16string_view kLinkOpen = u"[url=";
constexpr std::u16string_view kLinkClose = u"[/url";

int DigitAt(std::u16string_view text, int index) {
  // Positions outside the text also read as F, so a colour cut short still parses: FF8 gives the
  // bytes FF, 8F and FF.
  if (index < 0 || index >= static_cast<int>(text.size())) return kNotHex;
  return pral_hex::HexToDecimal(text[static_cast<std::size_t>(index)], kNotHex);
}

int ByteAt(std::u16string_view text, int index) {
  return (DigitAt(text, index) << 4) | DigitAt(text, index + 1);
}

bool IsUrlEnd(char16_t ch) {
  // Besides the plain space and newline, the thin, hair and zero-width spaces end an address; a
  // tab does not.
  return ch == u' ' || ch == u'\n' || ch == u'\u200A' || ch == u'\u200B' || ch == u'\u2009';
}

char16_t Lower(char16_t ch) {
  // Folds only ASCII letters, one unit to one unit, so a match is exactly as long as its keyword.
  return (ch >= u'A' && ch <= u'Z') ? static_cast<char16_t>(ch - u'A' + u'a') : ch;
}

int IndexOfIgnoreCase(std::u16string_view text, std::u16string_view keyword, int from) {
  // An empty keyword would match everywhere, so it counts as not found.
  if (keyword.empty()) return -1;
  // Negative when the keyword is longer than the text; the loop then does not run.
  int last = static_cast<int>(text.size()) - static_cast<int>(keyword.size());
  for (int i = std::max(0, from); i <= last; ++i) {
    bool same = true;
    for (std::size_t k = 0; k < keyword.size() && same; ++k) {
      same = Lower(text[static_cast<std::size_t>(i) + k]) == Lower(keyword[k]);
    }
    if (same) return i;
  }
  return -1;
}

// Whether an occurrence at `position` sits inside link markup: the nearest '[' that opens a
// link tag or closes one, looking back from five characters before it. An address right after
// "[url=" at the very start of the text counts as inside too.
bool InsideLink(std::u16string_view text, int position) {
  // Both tags compared are five units long, so position - 5 is the last place where one can start
  // and still end before the occurrence.
  if (position < 5) return false;
  for (int i = position - 5; i >= 0; --i) {
    if (text[static_cast<std::size_t>(i)] != u'[') continue;
    std::u16string_view tag = text.substr(static_cast<std::size_t>(i), 5);
    if (tag == kLinkOpen) return true;
    if (tag == kLinkClose) return false;
  }
  return false;
}

}  // namespace

namespace pral_hex {

int HexToDecimal(char16_t ch, int fallback) {
  if (ch >= u'0' && ch <= u'9') return ch - u'0';
  if (ch >= u'a' && ch <= u'f') return ch - u'a' + 10;
  if (ch >= u'A' && ch <= u'F') return ch - u'A' + 10;
  return fallback;
}

unsigned ColorToInt(glm::vec4 c) {
  auto byte = [](float v) {
    // Rounds to the nearest step and clamps, so a component above 1 or below 0 cannot spill into
    // its neighbour's byte. The colour (1, 0.5, 0, 1) packs to FF8000FF.
    float scaled = std::nearbyint(v * 255.0f);
    return static_cast<unsigned>(std::clamp(scaled, 0.0f, 255.0f));
  };
  return (byte(c.r) << 24) | (byte(c.g) << 16) | (byte(c.b) << 8) | byte(c.a);
}

std::string DecimalToHex8(unsigned value) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "%02X", value & 0xFFu);
  return buffer;
}

std::string DecimalToHex24(unsigned value) {
  char buffer[12];
  // The mask keeps the result at six digits, and zero padding keeps leading zeros: 0x80FF gives
  // 0080FF.
  std::snprintf(buffer, sizeof buffer, "%06X", value & 0xFFFFFFu);
  return buffer;
}

std::string DecimalToHex32(unsigned value) {
  char buffer[12];
  std::snprintf(buffer, sizeof buffer, "%08X", value);
  return buffer;
}

}  // namespace pral_hex

PralTextEngine& PralText::Engine() {
  // Made on the first call and kept for later ones.
  if (sEngine == nullptr) sEngine = new PralTextEngine(false);
  return *sEngine;
}

PralTextEngine& PralEmojiText::Engine() {
  if (sEngine == nullptr) sEngine = new PralTextEngine(true);
  return *sEngine;
}

glm::vec4 PralText::ParseColor24(std::u16string_view text, int offset) {
  return glm::vec4(ByteAt(text, offset) * kByteToUnit, ByteAt(text, offset + 2) * kByteToUnit,
                   ByteAt(text, offset + 4) * kByteToUnit, 1.0f);
}

glm::vec4 PralText::ParseColor32(std::u16string_view text, int offset) {
  return glm::vec4(ByteAt(text, offset) * kByteToUnit, ByteAt(text, offset + 2) * kByteToUnit,
                   ByteAt(text, offset + 4) * kByteToUnit, ByteAt(text, offset + 6) * kByteToUnit);
}

glm::vec4 PralText::ParseColor(std::u16string_view text, int offset) {
  return ParseColor24(text, offset);
}

glm::vec4 PralText::ParseColor(std::string_view text, int offset) {
  // The offset counts UTF-16 units of the converted text, which differ from bytes once non-ASCII
  // characters come before it.
  return ParseColor24(ToUtf16(text), offset);
}

float PralText::ParseAlpha(std::u16string_view text, int index) {
  // The index is that of the unit before the digits, such as the bracket of [80], which gives 128
  // / 255, about 0.5.
  return std::clamp(ByteAt(text, index + 1) / 255.0f, 0.0f, 1.0f);
}

std::string PralText::EncodeColor24(glm::vec4 c) {
  // The shift drops the alpha byte: FF8000FF becomes FF8000.
  return pral_hex::DecimalToHex24(pral_hex::ColorToInt(c) >> 8);
}

std::string PralText::EncodeColor32(glm::vec4 c) {
  return pral_hex::DecimalToHex32(pral_hex::ColorToInt(c));
}

std::string PralText::EncodeColor(glm::vec4 c) {
  return EncodeColor24(c);
}

std::string PralText::EncodeColor(std::string_view text, glm::vec4 c) {
  return "[c][" + EncodeColor24(c) + "]" + std::string(text) + "[-][/c]";
}

std::string PralText::EncodeAlpha(float a) {
  float value = std::clamp(std::nearbyint(a * 255.0f), 0.0f, 255.0f);
  return pral_hex::DecimalToHex8(static_cast<unsigned>(value));
}

std::u16string PralText::StripSymbols(std::u16string_view text) {
  return Engine().StripSymbols(text);
}

std::string PralText::StripSymbols(std::string_view text) {
  return FromUtf16(Engine().StripSymbols(ToUtf16(text)));
}

bool PralText::ReplaceLink(std::u16string& text, int& index, std::u16string_view type,
                           std::u16string_view prefix, std::u16string_view suffix) {
  if (index < 0 || type.empty()) return false;
  for (;;) {
    if (index > static_cast<int>(text.size())) return false;
    std::size_t found = text.find(type, static_cast<std::size_t>(index));
    if (found == std::u16string::npos) return false;
    index = static_cast<int>(found);
    if (!InsideLink(text, index)) break;
    // Addresses already inside a link are stepped over, so text that was marked up before is not
    // wrapped twice.
    index += static_cast<int>(type.size());
  }
  std::size_t hostStart = static_cast<std::size_t>(index) + type.size();
  std::size_t linkEnd = hostStart;
  while (linkEnd < text.size() && !IsUrlEnd(text[linkEnd])) ++linkEnd;
  std::size_t hostEnd = text.find_first_of(u"/ ", hostStart);
  // With no slash or space after the type, or with an empty host, the text stays unchanged and
  // index only moves past the type.
  if (hostEnd == std::u16string::npos || hostEnd == hostStart) {
    index += static_cast<int>(type.size());
    return true;
  }
  // The host never reaches past the address, which may end at a break before any slash.
  hostEnd = std::min(hostEnd, linkEnd);
  std::u16string link = text.substr(static_cast<std::size_t>(index), linkEnd - index);
  std::u16string host = text.substr(hostStart, hostEnd - hostStart);
  std::u16string before = text.substr(0, static_cast<std::size_t>(index));
  std::u16string after = text.substr(linkEnd);
  std::u16string inserted;
  inserted += prefix;
  inserted += kLinkOpen;
  inserted += link;
  inserted += u"][u]";
  inserted += host;
  inserted += u"[/u][/url]";
  text = before + inserted + std::u16string(suffix) + after;
  // Index lands after the inserted markup but before the suffix, and both prefix and suffix stay
  // outside the link.
  index = static_cast<int>(before.size() + inserted.size());
  return true;
}

void PralText::ReplaceLinks(std::u16string& text, std::u16string_view prefix,
                            std::u16string_view suffix) {
  for (std::u16string_view type :
       {std::u16string_view(u"http://"), std::u16string_view(u"https://")}) {
    // Each type is searched from the start again, as the pass before it stopped at the end of the
    // text.
    int index = 0;
    while (index < static_cast<int>(text.size()) &&
           ReplaceLink(text, index, type, prefix, suffix)) {
    }
  }
}

std::string PralText::ReplaceLinks(std::string_view text) {
  std::u16string wide = ToUtf16(text);
  ReplaceLinks(wide);
  return FromUtf16(wide);
}

// Links the next occurrence of a keyword, ignoring ASCII case. With keyword shop and link L,
// "Visit Shop" becomes "Visit [url=L][u]Shop[/u][/url]" and index becomes 30. Unlike in
// ReplaceLink, prefix and suffix go inside the link.
bool PralText::InsertHyperlink(std::u16string& text, int& index, std::u16string_view keyword,
                               std::u16string_view link, std::u16string_view prefix,
                               std::u16string_view suffix) {
  if (index < 0) return false;
  int found = -1;
  for (;;) {
    found = IndexOfIgnoreCase(text, keyword, index);
    if (found < 0) return false;
    if (!InsideLink(text, found)) break;
    // Index moves past skipped occurrences even when the call ends up returning false.
    index = found + static_cast<int>(keyword.size());
  }
  // Taken from the text rather than the keyword, so the original capitals survive.
  std::u16string matched = text.substr(static_cast<std::size_t>(found), keyword.size());
  std::u16string inserted;
  inserted += kLinkOpen;
  inserted += link;
  inserted += u"][u]";
  inserted += prefix;
  inserted += matched;
  inserted += suffix;
  inserted += u"[/u][/url]";
  text.replace(static_cast<std::size_t>(found), keyword.size(), inserted);
  index = found + static_cast<int>(inserted.size());
  return true;
}

void PralText::EndLine(std::u16string& s) {
  std::size_t last = s.size();
  if (last > 1 && PralTextEngine::IsSpace(s[last - 1])) {
    // A trailing space becomes the line break, so the length stays the same; otherwise a break is
    // appended. Both "ab " and "ab" end up as "ab" plus a newline.
    s[last - 1] = u'\n';
  } else {
    s += u'\n';
  }
}

void PralText::ReplaceSpaceWithNewline(std::u16string& s) {
  std::size_t last = s.size();
  // Unlike EndLine, this leaves the string alone when it does not end in a space.
  if (last > 1 && PralTextEngine::IsSpace(s[last - 1])) s[last - 1] = u'\n';
}

}  // namespace vt::ui
