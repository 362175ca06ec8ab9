#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace vt::bag {

// The readers of the texts the server writes into the bag's and the shops' records.
// None of them fails on any text: what is no number is left out or read as nothing.

// The number after the first colon of "label:number" (a pack's "Left today:3", a price line's
// "Cost:20"), or nothing when there is no colon or no whole number after it.
std::optional<int32_t> NumberAfterColon(std::string_view line);

// A pack's price "icon#text": the currency sprite's number, when it is one, and the text. A price
// without '#' is all text.
std::pair<std::optional<int32_t>, std::string> SplitPrice(std::string_view text);

// The group and the goods a market goto names, "group&goods"; a third part is no part of either.
// Nothing unless both are whole numbers.
std::optional<std::pair<int32_t, int32_t>> MarketGroupAndGoods(std::string_view target);

}  // namespace vt::bag
