#include "core/utility/base64.h"

#include <openssl/evp.h>

#include "base/error.h"

namespace vt::core::VTUtility {

std::string ToBase64(std::string_view bytes) {
  std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                               reinterpret_cast<const unsigned char*>(bytes.data()),
                               static_cast<int>(bytes.size()));
  out.resize(static_cast<std::size_t>(length));
  return out;
}

std::optional<std::string> FromBase64(std::string_view text) {
  std::string clean;
  for (char c : text) {
    if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
    clean += c;
  }
  if (clean.size() % 4 != 0) return std::nullopt;
  for (std::size_t i = 0; i < clean.size(); ++i) {
    char c = clean[i];
    bool alphabet = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                    c == '+' || c == '/';
    bool padding = c == '=' && i + 2 >= clean.size();
    if (!alphabet && !padding) return std::nullopt;
  }
  if (clean.size() >= 2 && clean[clean.size() - 2] == '=' && clean.back() != '=')
    return std::nullopt;
  std::string out(clean.size() / 4 * 3 + 1, '\0');
  int length = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                               reinterpret_cast<const unsigned char*>(clean.data()),
                               static_cast<int>(clean.size()));
  if (length < 0) return std::nullopt;
  std::size_t padding = 0;
  if (!clean.empty() && clean.back() == '=') ++padding;
  if (clean.size() >= 2 && clean[clean.size() - 2] == '=') ++padding;
  out.resize(static_cast<std::size_t>(length) - padding);
  return out;
}

std::string Base64Encrypt(std::string_view text) {
  return ToBase64(text);
}

std::string Base64Decrypt(std::string_view base64) {
  auto bytes = FromBase64(base64);
  if (!bytes) throw FormatError("not Base64");
  return *bytes;
}

}  // namespace vt::core::VTUtility
