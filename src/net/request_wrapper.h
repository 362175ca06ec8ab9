#pragma once

#include <cstdint>
#include <string>

#include "base/ptr.h"
#include "protocol/runtime/t_base.h"

namespace vt::net {

// The envelope of one outgoing request: its request id and its message.
struct RequestWrapper {
  int16_t requestType = 0;
  Ptr<protocol::TBase> request;
  // Never returned to the pool: the heartbeat and wrappers made when the pool failed.
  bool cache = false;
  bool once = false;

  // "com.vantory.io.RequestWrapper requestType:<id> <message>", with secrets masked: this is
  // the text that reaches log lines.
  std::string ToString() const;
};

// The envelope of one received message: its response id and the decoded message.
struct ResponseWrapper {
  int16_t responseType = 0;
  Ptr<protocol::TBase> response;
  bool cache = false;

  std::string ToString() const;

  // The message as `T`, or null when it is of another class.
  template <class T>
  Ptr<T> As() const {
    return PtrCast<T>(response);
  }
};

}  // namespace vt::net
