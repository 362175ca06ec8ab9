/*
 * Hands each record to shared code, RecordCodec for the wire and RecordText for text, so a
 * subclass need not write these four methods itself.
 */
#include "protocol/runtime/t_base.h"

#include "protocol/runtime/record_codec.h"
#include "protocol/runtime/record_text.h"

namespace vt::protocol {

void TBase::Read(apache::thrift::protocol::TProtocol& iprot) {
  RecordCodec::Read(*this, iprot);
}

void TBase::Write(apache::thrift::protocol::TProtocol& oprot) const {
  RecordCodec::Write(*this, oprot);
}

std::string TBase::ToString() const {
  return RecordText::Format(*this);
}

std::string TBase::ToLogString() const {
  return RecordText::FormatForLog(*this);
}

}  // namespace vt::protocol
