/*
 * Builds the text to hash from the payload's digits and the salt, then copies the hash's hex
 * characters into a fixed array.
 */
#include "net/request_digest.h"

#include <algorithm>
#include <string>

#include "core/utility/security.h"

namespace vt::net {

std::array<char, RequestDigest::kLength> RequestDigest::Compute(std::span<const uint8_t> payload,
                                                                std::string_view salt) {
  std::string text;
  text.reserve(payload.size() * 3 + salt.size());
  // Bytes 1, 23 and 0 add "1230"; at most three digits each, hence the reserve.
  for (uint8_t byte : payload) text += std::to_string(byte);
  text += salt;
  const std::string hex = core::VTUtility::Security::MD5::Get(text);
  std::array<char, kLength> digest{};
  std::copy_n(hex.begin(), std::min<std::size_t>(hex.size(), kLength), digest.begin());
  return digest;
}

}  // namespace vt::net
