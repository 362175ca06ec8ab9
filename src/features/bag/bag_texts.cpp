#include "features/bag/bag_texts.h"

#include "base/numbers.h"

namespace vt::bag {

std::optional<int32_t> NumberAfterColon(std::string_view line) {
  const size_t colon = line.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  return TryParseInt32(line.substr(colon + 1));
}

std::pair<std::optional<int32_t>, std::string> SplitPrice(std::string_view text) {
  const size_t mark = text.find('#');
  if (mark == std::string_view::npos) return {std::nullopt, std::string(text)};
  return {TryParseInt32(text.substr(0, mark)), std::string(text.substr(mark + 1))};
}

std::optional<std::pair<int32_t, int32_t>> MarketGroupAndGoods(std::string_view target) {
  const size_t amp = target.find('&');
  if (amp == std::string_view::npos) return std::nullopt;
  const size_t second = target.find('&', amp + 1);
  const std::optional<int32_t> group = TryParseInt32(target.substr(0, amp));
  const std::optional<int32_t> goods = TryParseInt32(target.substr(
      amp + 1, second == std::string_view::npos ? std::string_view::npos : second - amp - 1));
  if (!group || !goods) return std::nullopt;
  return std::pair{*group, *goods};
}

}  // namespace vt::bag
