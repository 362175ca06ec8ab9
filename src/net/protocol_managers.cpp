#include "net/protocol_managers.h"

#include <memory>

#include "base/error.h"
#include "net/net_log.h"
#include "protocol/framework/id_tables.h"
#include "protocol/runtime/record_codec.h"
#include "protocol/runtime/record_json.h"
#include "protocol/runtime/records.h"

namespace vt::net {
namespace {

std::unique_ptr<RequestProtocolManager>& RequestSlot() {
  static std::unique_ptr<RequestProtocolManager> slot;
  return slot;
}
std::unique_ptr<ResponseProtocolManager>& ResponseSlot() {
  static std::unique_ptr<ResponseProtocolManager> slot;
  return slot;
}
std::mutex& SlotMutex() {
  static std::mutex mutex;
  return mutex;
}

// The envelope's id and message text; throws when the text is no such envelope.
Ptr<messages::VTRequestWrapData> ReadEnvelope(const std::string& text) {
  auto envelope = MakePtr<messages::VTRequestWrapData>();
  protocol::RecordJson::Read(text, *envelope);
  return envelope;
}

}  // namespace

Ptr<protocol::TBase> InstanceClass(const std::string& clsName) {
  Ptr<protocol::TBase> record = protocol::Records::Create(clsName);
  if (!record) throw ArgumentError("class not found: " + clsName);
  return record;
}

RequestProtocolManager& RequestProtocolManager::Instance() {
  std::lock_guard lock(SlotMutex());
  auto& slot = RequestSlot();
  if (!slot) slot = std::make_unique<RequestProtocolManager>();
  return *slot;
}

void RequestProtocolManager::ReleaseInstance() {
  std::lock_guard lock(SlotMutex());
  RequestSlot().reset();
}

void RequestProtocolManager::Load(Ptr<messages::RequestItemList> table) {
  std::lock_guard lock(mutex_);
  table_ = std::move(table);
}

void RequestProtocolManager::LoadBytes(std::span<const uint8_t> body) {
  auto table = MakePtr<messages::RequestItemList>();
  protocol::RecordCodec::Deserialize(body, *table);
  Load(std::move(table));
}

bool RequestProtocolManager::Loaded() const {
  std::lock_guard lock(mutex_);
  return static_cast<bool>(table_);
}

Ptr<messages::RequestItem> RequestProtocolManager::GetItem(int16_t id) const {
  std::lock_guard lock(mutex_);
  if (!table_ || table_->Items().IsNull()) return nullptr;
  return table_->Items().Get(id, nullptr);
}

Ptr<protocol::TBase> RequestProtocolManager::InstanceProtocol(int16_t id) const {
  try {
    Ptr<messages::RequestItem> item = GetItem(id);
    if (!item) throw ArgumentError("no request row for id " + std::to_string(id));
    return InstanceClass(item->ClsName().Str());
  } catch (const std::exception& error) {
    NetLog::Exception(error);
    return nullptr;
  }
}

RequestWrapperPtr RequestProtocolManager::Json2Request(const std::string& text) const {
  try {
    auto envelope = ReadEnvelope(text);
    Ptr<messages::RequestItem> item = GetItem(envelope->RequestType());
    if (!item) return nullptr;
    Ptr<protocol::TBase> message =
        protocol::RecordJson::Read(envelope->Request().View(), item->ClsName().View());
    if (!message) return nullptr;
    auto wrapper = MakePtr<RequestWrapper>();
    wrapper->requestType = envelope->RequestType();
    wrapper->request = std::move(message);
    wrapper->cache = true;
    return wrapper;
  } catch (const std::exception& error) {
    NetLog::Exception(error);
    return nullptr;
  }
}

ResponseProtocolManager& ResponseProtocolManager::Instance() {
  std::lock_guard lock(SlotMutex());
  auto& slot = ResponseSlot();
  if (!slot) slot = std::make_unique<ResponseProtocolManager>();
  return *slot;
}

void ResponseProtocolManager::ReleaseInstance() {
  std::lock_guard lock(SlotMutex());
  ResponseSlot().reset();
}

void ResponseProtocolManager::Load(Ptr<messages::ResponseItemList> table) {
  std::lock_guard lock(mutex_);
  table_ = std::move(table);
}

void ResponseProtocolManager::LoadBytes(std::span<const uint8_t> body) {
  auto table = MakePtr<messages::ResponseItemList>();
  protocol::RecordCodec::Deserialize(body, *table);
  Load(std::move(table));
}

bool ResponseProtocolManager::Loaded() const { return static_cast<bool>(Table()); }

Ptr<messages::ResponseItemList> ResponseProtocolManager::Table() const {
  std::lock_guard lock(mutex_);
  return table_;
}

Ptr<messages::ResponseItem> ResponseProtocolManager::GetItem(int16_t id) const {
  Ptr<messages::ResponseItemList> table = Table();
  if (!table || table->Items().IsNull()) return nullptr;
  return table->Items().Get(id, nullptr);
}

Ptr<protocol::TBase> ResponseProtocolManager::InstanceProtocol(int16_t id) const {
  Ptr<messages::ResponseItem> item = GetItem(id);
  if (!item) {
    NetLog::Error("Response Protocol Error Id [" + std::to_string(id) + "]");
    return nullptr;
  }
  try {
    return InstanceClass(item->ClsName().Str());
  } catch (const std::exception& error) {
    NetLog::Exception(error);
    return nullptr;
  }
}

ResponseWrapperPtr ResponseProtocolManager::Json2Response(const std::string& text) const {
  try {
    auto envelope = ReadEnvelope(text);
    Ptr<messages::ResponseItem> item = GetItem(envelope->RequestType());
    if (!item) return nullptr;
    Ptr<protocol::TBase> message =
        protocol::RecordJson::Read(envelope->Request().View(), item->ClsName().View());
    if (!message) return nullptr;
    auto wrapper = MakePtr<ResponseWrapper>();
    wrapper->responseType = envelope->RequestType();
    wrapper->response = std::move(message);
    return wrapper;
  } catch (const std::exception& error) {
    NetLog::Exception(error);
    return nullptr;
  }
}

}  // namespace vt::net
