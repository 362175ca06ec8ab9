#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vt::core::VTUtility {

// Base64 in the standard alphabet with padding; blanks in the input are skipped.
std::string Base64Encrypt(std::string_view text);
std::string Base64Decrypt(std::string_view base64);  // throws `FormatError` for bad Base64
std::string ToBase64(std::string_view bytes);
std::optional<std::string> FromBase64(std::string_view base64);

}  // namespace vt::core::VTUtility
