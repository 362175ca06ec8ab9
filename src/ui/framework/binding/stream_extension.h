#pragma once

#include <cstdint>
#include <istream>
#include <string>

namespace vt::ui {

// Reads the fixed-width fields of the client's own package format: little-endian integers and
// texts prefixed with their length. A stream that ends early is an error (`IoError`), not
// a value made of zeros, so that a cut download is never taken for a good one.
class StreamExtension {
 public:
  // The largest text length accepted; a larger one is a corrupt package.
  static constexpr int32_t kMaxStringLength = 64 * 1024 * 1024;

  static int64_t ReadLong(std::istream& input);
  static int32_t ReadI16(std::istream& input);
  static int32_t ReadI32(std::istream& input);
  static std::string ReadString(std::istream& input);
};

}  // namespace vt::ui
