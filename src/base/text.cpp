/*
 * Scans text with `find`, moving a cursor past each match, and returns owned copies, so no result
 * depends on the caller's buffer staying alive.
 */
#include "base/text.h"

#include <algorithm>

#include "base/numbers.h"

namespace vt {

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  // An empty `from` would match at `pos` without moving it, and the loop would never end.
  if (from.empty()) return std::string(text);
  std::string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  for (std::size_t found = text.find(from); found != std::string_view::npos;
       found = text.find(from, pos)) {
    out.append(text, pos, found - pos);
    out.append(to);
    // Resuming after the match keeps matches from overlapping: "aaa" with "aa" to "b" gives "ba".
    pos = found + from.size();
  }
  out.append(text, pos);
  return out;
}

std::vector<std::string> SplitAt(std::string_view text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t at = text.find(separator); at != std::string_view::npos;
       at = text.find(separator, start)) {
    parts.emplace_back(text.substr(start, at - start));
    start = at + 1;
  }
  // After a trailing separator `start` equals the size, which `substr` accepts, so "a#" ends in an
  // empty part.
  parts.emplace_back(text.substr(start));
  return parts;
}

std::vector<int32_t> TryParseInt32List(std::string_view text, char separator) {
  std::vector<int32_t> values;
  std::size_t start = 0;
  while (start <= text.size()) {
    // The last part has no separator after it, so `min` turns `npos` into the size; `start` then
    // becomes size + 1 and the loop stops.
    const std::size_t end = std::min(text.find(separator, start), text.size());
    if (std::optional<int32_t> value = TryParseInt32(text.substr(start, end - start))) {
      values.push_back(*value);
    }
    start = end + 1;
  }
  return values;
}

std::optional<std::pair<std::string, std::string>> FirstTwoParts(std::string_view text,
                                                                 char separator) {
  const std::size_t at = text.find(separator);
  if (at == std::string_view::npos) return std::nullopt;
  const std::string_view rest = text.substr(at + 1);
  return std::pair{std::string(text.substr(0, at)),
                   std::string(rest.substr(0, rest.find(separator)))};
}

}  // namespace vt
