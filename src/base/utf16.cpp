/*
 * Converts between UTF-8 and UTF-16 and measures, cuts and searches UTF-8 text in UTF-16 units.
 * `Decode` is the one reader of UTF-8 and `Encode` the one writer, so the functions agree on how
 * many units broken bytes count for. The substring, search and single-unit functions convert the
 * whole text on every call, while the length, truncation, offset and validity functions walk it
 * code point by code point. Nothing is cached, so calling `Utf16At` for each index of a long text
 * takes quadratic time.
 */
#include "base/utf16.h"

#include <cstdint>

#include "base/error.h"

namespace vt {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Reads one code point at `pos`, advancing it. Surrogate code points kept as three-byte sequences
// come back as themselves.
char32_t Decode(std::string_view text, std::size_t& pos, bool& wellFormed) {
  // Plain `char` may be signed, and a byte such as 0xE2 would then widen to a negative number.
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char lead = byte(pos);
  wellFormed = true;
  if (lead < 0x80) {
    ++pos;
    return lead;
  }
  int extra;
  char32_t value;
  // The smallest value that needs this many bytes; anything below it is an overlong form.
  char32_t minimum;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1, value = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, value = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, value = lead & 0x07, minimum = 0x10000;
  } else {
    // A stray continuation byte or a lead of 0xF8 and up. Stepping over it keeps the callers'
    // loops moving.
    ++pos;
    wellFormed = false;
    return kReplacement;
  }
  // A broken sequence reads as one U+FFFD for its lead byte and the continuation bytes that
  // came before the break.
  for (int i = 1; i <= extra; ++i) {
    if (pos + i >= text.size() || (byte(pos + i) & 0xC0) != 0x80) {
      // For E2 82 41 the break is at `i` = 2: two bytes are consumed, and 41 is read next as "A".
      pos += i;
      wellFormed = false;
      return kReplacement;
    }
    value = (value << 6) | (byte(pos + i) & 0x3F);
  }
  if (value < minimum || value > 0x10FFFF) {
    // Only the lead byte is consumed here, so its continuation bytes then read as one U+FFFD each:
    // C0 80 gives two.
    ++pos;
    wellFormed = false;
    return kReplacement;
  }
  pos += extra + 1;
  // The surrogate is still returned, since the conversions must carry it through; only
  // `IsValidUtf8` acts on the flag.
  if (value >= 0xD800 && value <= 0xDFFF) wellFormed = false;
  return value;
}

// Surrogates take the three-byte branch unchecked, which is how a lone half survives. U+20AC
// becomes E2 82 AC.
void Encode(char32_t value, std::string& out) {
  if (value < 0x80) {
    out += static_cast<char>(value);
  } else if (value < 0x800) {
    out += static_cast<char>(0xC0 | (value >> 6));
    out += static_cast<char>(0x80 | (value & 0x3F));
  } else if (value < 0x10000) {
    out += static_cast<char>(0xE0 | (value >> 12));
    out += static_cast<char>(0x80 | ((value >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (value & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (value >> 18));
    out += static_cast<char>(0x80 | ((value >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((value >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (value & 0x3F));
  }
}

int Units(char32_t value) {
  return value >= 0x10000 ? 2 : 1;
}

}  // namespace

std::u16string ToUtf16(std::string_view text) {
  std::u16string out;
  // No sequence yields more units than it has bytes, so the string never has to grow.
  out.reserve(text.size());
  std::size_t pos = 0;
  bool wellFormed;
  while (pos < text.size()) {
    char32_t value = Decode(text, pos, wellFormed);
    if (value >= 0x10000) {
      // U+1F600 leaves 0xF600: the upper bits, 0x3D, give D83D and the low ten, 0x200, give DE00.
      value -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (value >> 10));
      out += static_cast<char16_t>(0xDC00 + (value & 0x3FF));
    } else {
      out += static_cast<char16_t>(value);
    }
  }
  return out;
}

std::string FromUtf16(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t unit = text[i];
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      // The extra `++i` consumes the low half too; without it that half would be written again by
      // itself.
      char32_t low = text[++i];
      Encode(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00), out);
    } else {
      Encode(unit, out);
    }
  }
  return out;
}

int Utf16Length(std::string_view text) {
  int units = 0;
  std::size_t pos = 0;
  bool wellFormed;
  while (pos < text.size()) units += Units(Decode(text, pos, wellFormed));
  return units;
}

// Works on units, so a cut through a pair leaves a lone half, written as three bytes.
std::string Utf16Substring(std::string_view text, int start, int length) {
  std::u16string units = ToUtf16(text);
  int size = static_cast<int>(units.size());
  if (start < 0 || start > size) ThrowOutOfRange(start, size + 1);
  if (length < 0) length = size - start;
  if (length > size - start) ThrowOutOfRange(start + length, size + 1);
  return FromUtf16(std::u16string_view(units).substr(start, length));
}

std::string Utf16Truncate(std::string_view text, int maxUnits) {
  int units = 0;
  std::size_t pos = 0;
  bool wellFormed;
  while (pos < text.size()) {
    std::size_t before = pos;
    int width = Units(Decode(text, pos, wellFormed));
    // Cuts at the byte where the code point began. The original bytes are copied, so broken ones
    // stay as they were instead of becoming U+FFFD.
    if (units + width > maxUnits) return std::string(text.substr(0, before));
    units += width;
  }
  return std::string(text);
}

int Utf16IndexOf(std::string_view text, std::string_view needle, int start) {
  std::u16string units = ToUtf16(text);
  if (start < 0 || start > static_cast<int>(units.size())) {
    ThrowOutOfRange(start, static_cast<long long>(units.size()) + 1);
  }
  // The needle is converted too, so the match is by units, and a needle that is a lone half can be
  // found inside a pair.
  std::size_t found = units.find(ToUtf16(needle), static_cast<std::size_t>(start));
  return found == std::u16string::npos ? -1 : static_cast<int>(found);
}

char16_t Utf16At(std::string_view text, int index) {
  std::u16string units = ToUtf16(text);
  if (index < 0 || index >= static_cast<int>(units.size())) {
    ThrowOutOfRange(index, static_cast<long long>(units.size()));
  }
  return units[static_cast<std::size_t>(index)];
}

std::size_t Utf16ToByteOffset(std::string_view text, int index) {
  int units = 0;
  std::size_t pos = 0;
  bool wellFormed;
  while (pos < text.size() && units < index) units += Units(Decode(text, pos, wellFormed));
  // Also reached when `index` falls between the halves of a pair: for index 1 the walk steps from
  // 0 to 2.
  if (units != index) ThrowOutOfRange(index, units + 1);
  return pos;
}

bool IsValidUtf8(std::string_view text) {
  std::size_t pos = 0;
  bool wellFormed;
  while (pos < text.size()) {
    Decode(text, pos, wellFormed);
    if (!wellFormed) return false;
  }
  return true;
}

}  // namespace vt
