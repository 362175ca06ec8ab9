#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "protocol/runtime/t_base.h"

namespace vt::protocol {

// The one binary codec of all records, driven by their descriptors. Read and Write follow the
// binary protocol's rules for the record bodies that the client and its servers exchange: fields
// matched by id and exact wire type, unknown ones skipped, required fields checked, nesting
// bounded by the protocol's depth limit. Failures throw ProtocolError or TransportError.
class RecordCodec {
 public:
  static void Read(TBase& record, apache::thrift::protocol::TProtocol& iprot);
  static void Write(const TBase& record, apache::thrift::protocol::TProtocol& oprot);

  // A whole body: one record, bare, with a fresh protocol and so a fresh depth count.
  static void Deserialize(std::span<const uint8_t> body, TBase& record);
  static std::string Serialize(const TBase& record);
};

}  // namespace vt::protocol
