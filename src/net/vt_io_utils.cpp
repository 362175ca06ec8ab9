/*
 * Converts integers to and from big-endian bytes by shifting, so the result does not depend on the
 * host's own byte order, and dumps byte spans as text. Both dumps cut their span with one shared
 * helper and differ only in how a byte is printed.
 */
#include "net/vt_io_utils.h"

#include <algorithm>

namespace vt::net {
namespace {

constexpr char HexChars[] = "0123456789ABCDEF";

// A negative length also means the whole span, and one past the end is cut to the size: 10 asked
// of 4 bytes gives 4.
std::span<const uint8_t> Prefix(std::span<const uint8_t> bytes, int length) {
  if (length <= 0) return bytes;
  return bytes.first(std::min(bytes.size(), static_cast<std::size_t>(length)));
}

}  // namespace

void VTIOUtils::int2ByteArray(int32_t value, uint8_t* out) {
  const auto bits = static_cast<uint32_t>(value);
  out[0] = static_cast<uint8_t>(bits >> 24);
  out[1] = static_cast<uint8_t>(bits >> 16);
  out[2] = static_cast<uint8_t>(bits >> 8);
  out[3] = static_cast<uint8_t>(bits);
}

void VTIOUtils::short2ByteArray(int16_t value, uint8_t* out) {
  const auto bits = static_cast<uint16_t>(value);
  out[0] = static_cast<uint8_t>(bits >> 8);
  out[1] = static_cast<uint8_t>(bits);
}

int16_t VTIOUtils::byteArray2Short(const uint8_t* bytes) {
  // The cast restores the sign: bytes FF FE give 0xFFFE, which reads as -2.
  return static_cast<int16_t>(static_cast<uint16_t>((bytes[0] << 8) | bytes[1]));
}

int32_t VTIOUtils::byteArray2Int(const uint8_t* bytes) {
  // Each byte is widened to unsigned first, since a byte of 0x80 or more shifted by 24 would not
  // fit a signed int.
  return static_cast<int32_t>((static_cast<uint32_t>(bytes[0]) << 24) |
                              (static_cast<uint32_t>(bytes[1]) << 16) |
                              (static_cast<uint32_t>(bytes[2]) << 8) | bytes[3]);
}

std::string VTIOUtils::toHex(uint8_t byte) {
  return {HexChars[byte >> 4], HexChars[byte & 0xF]};
}

std::string VTIOUtils::toHex(std::span<const uint8_t> bytes) {
  return ToHexString(bytes, 0);
}

std::string VTIOUtils::ToHexString(std::span<const uint8_t> bytes, int length) {
  std::string text;
  for (uint8_t byte : Prefix(bytes, length)) {
    text += toHex(byte);
    text += ' ';
  }
  return text;
}

std::string VTIOUtils::ToString(std::span<const uint8_t> bytes, int length) {
  std::string text;
  for (uint8_t byte : Prefix(bytes, length)) {
    text += std::to_string(byte);
    text += ' ';
  }
  return text;
}

}  // namespace vt::net
