#pragma once

#include <string>

#include "base/error.h"

namespace vt::protocol {

// A record body that breaks the binary protocol's rules: bad data, sizes, nesting or a required
// field missing. The kinds keep the protocol's own codes.
class ProtocolError : public Error {
 public:
  // The protocol's own names and codes.
  enum Kind {
    UNKNOWN = 0,
    INVALID_DATA = 1,
    NEGATIVE_SIZE = 2,
    SIZE_LIMIT = 3,
    BAD_VERSION = 4,
    NOT_IMPLEMENTED = 5,
    DEPTH_LIMIT = 6,
  };

  ProtocolError(Kind kind, const std::string& message) : Error(message), kind_(kind) {}

  Kind GetKind() const { return kind_; }

 private:
  Kind kind_;
};

// The data ended before the record did, or the transport failed underneath the protocol.
class TransportError : public Error {
 public:
  using Error::Error;
};

}  // namespace vt::protocol
