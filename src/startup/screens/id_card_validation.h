#pragma once

#include <optional>
#include <string_view>

namespace vt::startup {

// The check of a national ID number that the real-name registration asks for: 18 characters
// with a check character, or the older 15 digits. Every malformed input answers false.
class IDCardValidation {
 public:
  static bool CheckIDCard(std::optional<std::string_view> id);
  static bool CheckIDCard18(std::string_view id);
  static bool CheckIDCard15(std::string_view id);
};

}  // namespace vt::startup
