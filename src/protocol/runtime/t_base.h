#pragma once

#include <string>

namespace apache::thrift::protocol {
class TProtocol;
}

namespace vt::protocol {

struct RecordDescriptor;

// What can be written: the part of a record that the protocol needs to send it.
class TAbstractBase {
 public:
  virtual ~TAbstractBase() = default;
  virtual void Write(apache::thrift::protocol::TProtocol& oprot) const = 0;
};

// The base of every record: messages, framework messages and table records. Instances compare by
// identity. Everything a record can do beyond its properties goes through its descriptor, so the
// generated classes stay thin.
class TBase : public TAbstractBase {
 public:
  // Fills this record from the protocol; throws ProtocolError or TransportError.
  virtual void Read(apache::thrift::protocol::TProtocol& iprot);
  // Writes this record; throws ProtocolError or TransportError.
  void Write(apache::thrift::protocol::TProtocol& oprot) const override;
  // One line naming the class and its fields.
  virtual std::string ToString() const;
  // As ToString, with passwords, tokens and similar secrets masked: for log lines.
  std::string ToLogString() const;

  virtual const RecordDescriptor& Descriptor() const = 0;
};

}  // namespace vt::protocol
