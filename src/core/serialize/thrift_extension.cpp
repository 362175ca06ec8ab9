/*
 * Fills a protocol record from serialized bytes given as a stream or a view; both paths end in
 * RecordCodec::Deserialize.
 */
#include "core/serialize/thrift_extension.h"

#include <iterator>
#include <string>

#include "protocol/runtime/record_codec.h"

namespace vt::core {

void ThriftExtension::Decode(std::istream& stream, protocol::TBase& record) {
  // Reads from the stream's current position to its end.
  std::string bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
  Decode(bytes, record);
}

void ThriftExtension::Decode(std::string_view bytes, protocol::TBase& record) {
  protocol::RecordCodec::Deserialize(
      std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()),
      record);
}

}  // namespace vt::core
