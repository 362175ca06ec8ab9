#include "net/protocol_managers.h"

#include "base/error.h"
#include "core/logging/x_logger.h"
#include "core/singletons/vt_singleton_helper.h"
#include "net/net_log.h"
#include "protocol/runtime/record_codec.h"
#include "protocol/runtime/record_json.h"
#include "protocol/runtime/records.h"

namespace vt::net {
namespace {

// The envelope's id and message text; throws when the text is no such envelope.
Ptr<messages::VTRequestWrapData> ReadEnvelope(const std::string& text) {
  auto envelope = MakePtr<messages::VTRequestWrapData>();
  protocol::RecordJson::Read(text, *envelope);
  return envelope;
}

// The message of an envelope read as the class its table row names, or null.
template <class Manager>
Ptr<protocol::TBase> ReadEnveloped(Manager& manager, const messages::VTRequestWrapData& envelope) {
  auto item = manager.GetItem(envelope.RequestType());
  if (!item) return nullptr;
  return protocol::RecordJson::Read(envelope.Request().View(), item->ClsName().View());
}

// The id and the message of a JSON envelope; no message (logged) when the text is no envelope or
// its message does not read as the class its row names.
struct Enveloped {
  int16_t id = 0;
  Ptr<protocol::TBase> message;
};

template <class Manager>
Enveloped ReadJson(Manager& manager, const std::string& text) {
  try {
    auto envelope = ReadEnvelope(text);
    return {envelope->RequestType(), ReadEnveloped(manager, *envelope)};
  } catch (const std::exception& error) {
    NetLog::Exception(error);
    return {};
  }
}

}  // namespace

template <class Root, class Row, class Manager>
void IdTableManager<Root, Row, Manager>::LoadBytes(std::span<const uint8_t> body) {
  auto table = MakePtr<Root>();
  protocol::RecordCodec::Deserialize(body, *table);
  LoadRecord(std::move(table));
}

template class IdTableManager<messages::RequestItemList, messages::RequestItem,
                              RequestProtocolManager>;
template class IdTableManager<messages::ResponseItemList, messages::ResponseItem,
                              ResponseProtocolManager>;

Ptr<protocol::TBase> InstanceClass(const std::string& clsName) {
  Ptr<protocol::TBase> record = protocol::Records::Create(clsName);
  if (!record) throw ArgumentError("class not found: " + clsName);
  return record;
}

void RequestProtocolManager::ReleaseInstance() {
  if (HasInstance()) core::VTSingletonHelper::Release(Instance());
}

Ptr<protocol::TBase> RequestProtocolManager::InstanceProtocol(int16_t id) {
  try {
    Ptr<messages::RequestItem> item = GetItem(id);
    if (!item) throw ArgumentError("no request row for id " + std::to_string(id));
    return InstanceClass(item->ClsName().Str());
  } catch (const std::exception& error) {
    NetLog::Exception(error);
    return nullptr;
  }
}

RequestWrapperPtr RequestProtocolManager::Json2Request(const std::string& text) {
  Enveloped read = ReadJson(*this, text);
  if (!read.message) return nullptr;
  // Made here, not taken from the pool, so it never goes back to it.
  auto wrapper = MakePtr<RequestWrapper>();
  wrapper->requestType = read.id;
  wrapper->request = std::move(read.message);
  wrapper->cache = true;
  return wrapper;
}

void ResponseProtocolManager::ReleaseInstance() {
  if (HasInstance()) core::VTSingletonHelper::Release(Instance());
}

Ptr<protocol::TBase> ResponseProtocolManager::InstanceProtocol(int16_t id) {
  Ptr<messages::ResponseItem> item = GetItem(id);
  if (!item) {
    core::XLogger::LogErrorFormat("Response Protocol Error Id [{0}]", {id});
    return nullptr;
  }
  try {
    return InstanceClass(item->ClsName().Str());
  } catch (const std::exception& error) {
    NetLog::Exception(error);
    return nullptr;
  }
}

ResponseWrapperPtr ResponseProtocolManager::Json2Response(const std::string& text) {
  Enveloped read = ReadJson(*this, text);
  if (!read.message) return nullptr;
  auto wrapper = MakePtr<ResponseWrapper>();
  wrapper->responseType = read.id;
  wrapper->response = std::move(read.message);
  return wrapper;
}

}  // namespace vt::net
