/*
 * Builds binary-protocol record bodies by hand, field by field, so that tests can feed a reader
 * bytes no record class would write. Calls chain into one memory buffer in the order they are
 * made; the caller must follow each field header with a value of that type and end with a stop.
 */
#pragma once

#include <thrift/protocol/TBinaryProtocol.h>
#include <thrift/transport/TBufferTransports.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>

// Hand-made record bodies in the binary protocol, for the codec tests.
namespace vt::protocol::testing {

class Wire {
 public:
  Wire() : buffer_(std::make_shared<apache::thrift::transport::TMemoryBuffer>()), out_(buffer_) {}

  apache::thrift::protocol::TBinaryProtocolT<apache::thrift::transport::TMemoryBuffer>& Out() {
    return out_;
  }
  Wire& Field(int8_t type, int16_t id) {
    out_.writeFieldBegin("", static_cast<apache::thrift::protocol::TType>(type), id);
    return *this;
  }
  Wire& Stop() {
    out_.writeFieldStop();
    return *this;
  }
  Wire& Byte(int8_t value) {
    out_.writeByte(value);
    return *this;
  }
  Wire& I16(int16_t value) {
    out_.writeI16(value);
    return *this;
  }
  Wire& I32(int32_t value) {
    out_.writeI32(value);
    return *this;
  }
  Wire& Text(const std::string& value) {
    out_.writeString(value);
    return *this;
  }
  std::string Bytes() { return buffer_->getBufferAsString(); }

 private:
  // Declared before the protocol object because members are built in this order and the protocol
  // writes into this buffer.
  std::shared_ptr<apache::thrift::transport::TMemoryBuffer> buffer_;
  apache::thrift::protocol::TBinaryProtocolT<apache::thrift::transport::TMemoryBuffer> out_;
};

// The span borrows the string's memory, so the string must outlive it.
inline std::span<const uint8_t> AsSpan(const std::string& bytes) {
  return {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()};
}

}  // namespace vt::protocol::testing
