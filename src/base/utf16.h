#pragma once

#include <string>
#include <string_view>

namespace vt {

// UTF-16 views of the client's UTF-8 text. Lengths and indices that a player, the text engine or a
// cipher sees count UTF-16 code units, so a character outside the basic plane counts two.
//
// A lone surrogate (half of a pair, as a cut or a cipher over code units can produce) is kept in
// UTF-8 as its own three-byte sequence, so that converting back gives the same units; joining
// the two halves of a pair and converting once more gives the usual four-byte form. Bytes that are
// not UTF-8 read as U+FFFD.

std::u16string ToUtf16(std::string_view text);
std::string FromUtf16(std::u16string_view text);

// Number of UTF-16 code units of `text`.
int Utf16Length(std::string_view text);

// The part that starts at UTF-16 index `start` and is `length` units long (to the end when
// `length` is negative). An index or length outside the text throws `OutOfRangeError`.
std::string Utf16Substring(std::string_view text, int start, int length = -1);

// At most `maxUnits` code units from the start, never cutting a surrogate pair in two (the pair
// is left out whole when it would not fit).
std::string Utf16Truncate(std::string_view text, int maxUnits);

// UTF-16 index of the first `needle` at or after `start`, or -1. An empty needle is found at
// `start`. A `start` past the end throws `OutOfRangeError`.
int Utf16IndexOf(std::string_view text, std::string_view needle, int start = 0);

// The code unit at `index` (a half of a pair for a character outside the basic plane).
char16_t Utf16At(std::string_view text, int index);

// Byte offset in `text` of UTF-16 index `index` (`index` may equal the length).
std::size_t Utf16ToByteOffset(std::string_view text, int index);

// Whether `text` is well-formed UTF-8 (no lone surrogate either).
bool IsValidUtf8(std::string_view text);

}  // namespace vt
