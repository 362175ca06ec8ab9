#pragma once

#include <cstddef>
#include <string_view>

namespace vt::engine {

// The code point that starts at `*position` of UTF-8 `text`, moving `*position` past it. A
// malformed sequence gives U+FFFD and moves on by one byte, so no input stops a walk.
char32_t NextCodePoint(std::string_view text, std::size_t* position);

constexpr char32_t kReplacementCharacter = 0xFFFD;

}  // namespace vt::engine
