#pragma once

// The shape that most senders of RequestFactory share, written once: a new message of the
// request's class, its fields set through their setters in the order given, handed with the
// request's fixed id to the common exit. Included by the senders' sources only.
#include <type_traits>
#include <utility>

#include "base/ptr.h"
#include "net/request_factory.h"
#include "protocol/message_ids.h"

namespace vt::net {

// One field of a request to be sent: its setter and the value it is given.
template <typename Setter, typename Value>
struct FieldValue {
  Setter setter;
  Value value;

  template <typename Message>
  void SetOn(Message& message) && {
    (message.*setter)(std::move(value));
  }
};

template <typename Setter, typename Value>
FieldValue<Setter, std::decay_t<Value>> Field(Setter setter, Value&& value) {
  return {setter, std::forward<Value>(value)};
}

// Sends a new `Message` under `id` with the fields given, set in their order:
// `SendNew<M>(RequestId::Top, Field(&M::SetReqType, reqType), Field(&M::SetWorship_type, type))`.
template <typename Message, typename... Fields>
void SendNew(messages::RequestId id, Fields&&... fields) {
  auto message = MakePtr<Message>();
  (std::forward<Fields>(fields).SetOn(*message), ...);
  RequestFactory::_sendRequest(id, message);
}

}  // namespace vt::net
