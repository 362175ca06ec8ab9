#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace vt::net {

// The 32 characters behind every request payload: the lower-case hex MD5 of the payload's bytes
// written as unsigned decimal numbers run together, followed by the digest salt.
class RequestDigest {
 public:
  static constexpr int kLength = 32;

  static std::array<char, kLength> Compute(std::span<const uint8_t> payload, std::string_view salt);
};

}  // namespace vt::net
