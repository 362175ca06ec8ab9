/*
 * Cuts texts at their separators and turns the pieces into numbers where they are numbers. `Piece`
 * does the cutting for `NumberAfterColon`, the other two look for their own marks, and
 * `TryParseInt32` decides for all three what counts as a number.
 */
#include "features/bag/bag_texts.h"

#include "base/numbers.h"

namespace vt::bag {

// The result is a view into `text`, so it lives no longer than the caller's characters.
std::string_view Piece(std::string_view text, char separator, size_t index) {
  for (; index > 0; --index) {
    const size_t mark = text.find(separator);
    if (mark == std::string_view::npos) return {};
    text.remove_prefix(mark + 1);
  }
  return text.substr(0, text.find(separator));
}

std::optional<int32_t> NumberAfterColon(std::string_view line) {
  if (line.find(':') == std::string_view::npos) return std::nullopt;
  return TryParseInt32(Piece(line, ':', 1));
}

std::pair<std::optional<int32_t>, std::string> SplitPrice(std::string_view text) {
  const size_t mark = text.find('#');
  if (mark == std::string_view::npos) return {std::nullopt, std::string(text)};
  // Only the first '#' cuts: "3#a#b" gives 3 and "a#b".
  return {TryParseInt32(text.substr(0, mark)), std::string(text.substr(mark + 1))};
}

std::optional<std::pair<int32_t, int32_t>> MarketGroupAndGoods(std::string_view target) {
  const size_t amp = target.find('&');
  if (amp == std::string_view::npos) return std::nullopt;
  const size_t second = target.find('&', amp + 1);
  const std::optional<int32_t> group = TryParseInt32(target.substr(0, amp));
  // For "12&345&6" `amp` is 2 and `second` is 6, so the length is 6 - 2 - 1 = 3 and the goods are
  // 345.
  const std::optional<int32_t> goods = TryParseInt32(target.substr(
      amp + 1, second == std::string_view::npos ? std::string_view::npos : second - amp - 1));
  if (!group || !goods) return std::nullopt;
  return std::pair{*group, *goods};
}

}  // namespace vt::bag
