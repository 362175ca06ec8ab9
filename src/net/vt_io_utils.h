#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace vt::net {

// The big-endian integer conversions of the packet format, and hex and decimal dumps of bytes.
struct VTIOUtils {
  static void int2ByteArray(int32_t value, uint8_t* out);
  static void short2ByteArray(int16_t value, uint8_t* out);
  // Read from the first bytes; the caller guarantees there are enough.
  static int16_t byteArray2Short(const uint8_t* bytes);
  static int32_t byteArray2Int(const uint8_t* bytes);

  static std::string toHex(uint8_t byte);                    // two upper-case digits
  static std::string toHex(std::span<const uint8_t> bytes);  // each byte followed by a blank
  // The first `length` bytes (all when 0), each as two upper-case digits or as its decimal value,
  // followed by a blank.
  static std::string ToHexString(std::span<const uint8_t> bytes, int length);
  static std::string ToString(std::span<const uint8_t> bytes, int length);
};

}  // namespace vt::net
