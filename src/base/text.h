#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vt {

// `text` with every occurrence of `from` replaced by `to`, left to right; what a replacement
// put in is not searched again. An empty `from` matches nothing.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

// The parts of `text` between its separators, left to right and empty ones kept: "a##b" gives
// "a", "" and "b", and a text without a separator is its one part, even when empty.
std::vector<std::string> SplitAt(std::string_view text, char separator);

// The whole numbers of a list such as "12#13#14", in order; an empty part or one that is no
// number (or does not fit 32 bits) is left out.
std::vector<int32_t> TryParseInt32List(std::string_view text, char separator);

// The first two parts of `text` at `separator`, "icon#text#more" giving "icon" and "text": any
// further part is dropped. Nothing when the text holds no separator.
std::optional<std::pair<std::string, std::string>> FirstTwoParts(std::string_view text,
                                                                 char separator);

}  // namespace vt
