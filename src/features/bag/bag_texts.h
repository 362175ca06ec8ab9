#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace vt::bag {

// The readers of the texts the server writes into the bag's and the shops' records.
// None of them fails on any text: what is no number is left out or read as nothing.

// Piece `index` (from 0) of `text` cut at every `separator`: "a#b#c" gives "b" at 1. A piece
// past the last is empty.
std::string_view Piece(std::string_view text, char separator, size_t index);

// The second colon-separated part of "label:number" (a pack's "Left today:3", a price line's
// "Cost:20"; "a:5:b" gives 5), or nothing when there is no colon or that part is no whole number.
std::optional<int32_t> NumberAfterColon(std::string_view line);

// A pack's price "icon#text": the currency sprite's number, when it is one, and the text. A price
// without '#' is all text.
std::pair<std::optional<int32_t>, std::string> SplitPrice(std::string_view text);

// The group and the goods a market goto names, "group&goods"; a third part is no part of either.
// Nothing unless both are whole numbers.
std::optional<std::pair<int32_t, int32_t>> MarketGroupAndGoods(std::string_view target);

}  // namespace vt::bag
