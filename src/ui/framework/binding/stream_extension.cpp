/*
 * Decodes little-endian integers and length-prefixed texts from a stream. ReadExactly throws on a
 * short read, so the number readers never work on half-filled bytes.
 */
#include "ui/framework/binding/stream_extension.h"

#include <array>

#include "base/error.h"

namespace vt::ui {
namespace {

template <int N>
std::array<unsigned char, N> ReadExactly(std::istream& input) {
  std::array<unsigned char, N> bytes{};
  input.read(reinterpret_cast<char*>(bytes.data()), N);
  if (input.gcount() != N) {
    throw IoError("package stream ended inside a field");
  }
  return bytes;
}

template <int N>
uint64_t LittleEndian(std::istream& input) {
  auto bytes = ReadExactly<N>(input);
  uint64_t value = 0;
  // Folding from the last byte down makes the result independent of the host's byte order: 34 12
  // gives 0x12, then 0x1234.
  for (int i = N - 1; i >= 0; --i) value = (value << 8) | bytes[static_cast<size_t>(i)];
  return value;
}

}  // namespace

int64_t StreamExtension::ReadLong(std::istream& input) {
  return static_cast<int64_t>(LittleEndian<8>(input));
}

int32_t StreamExtension::ReadI16(std::istream& input) {
  // The step through int16_t carries the sign into the wider result: FF FF is 65535 and comes out
  // as -1.
  return static_cast<int16_t>(static_cast<uint16_t>(LittleEndian<2>(input)));
}

int32_t StreamExtension::ReadI32(std::istream& input) {
  return static_cast<int32_t>(static_cast<uint32_t>(LittleEndian<4>(input)));
}

std::string StreamExtension::ReadString(std::istream& input) {
  int32_t length = ReadI32(input);
  // Checked before the string is allocated, so a corrupt length cannot ask for gigabytes.
  if (length < 0 || length > kMaxStringLength) {
    throw IoError("package text length out of range");
  }
  std::string text(static_cast<size_t>(length), '\0');
  input.read(text.data(), length);
  if (input.gcount() != length) throw IoError("package stream ended inside a text");
  return text;
}

}  // namespace vt::ui
