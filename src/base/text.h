#pragma once

#include <string>
#include <string_view>

namespace vt {

// `text` with every occurrence of `from` replaced by `to`, left to right; what a replacement
// put in is not searched again. An empty `from` matches nothing.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

}  // namespace vt
