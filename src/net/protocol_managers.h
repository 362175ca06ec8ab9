#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>

#include "base/ptr.h"
#include "net/net_pool_helper.h"
#include "protocol/runtime/t_base.h"

namespace vt::messages {
class RequestItemList;
class ResponseItemList;
class RequestItem;
class ResponseItem;
}  // namespace vt::messages

namespace vt::net {

// The request-id table: which message class a request id's body holds. Used on the main thread.
class RequestProtocolManager {
 public:
  static RequestProtocolManager& Instance();
  static void ReleaseInstance();

  // Puts a loaded table in place; null empties it.
  void Load(Ptr<messages::RequestItemList> table);
  // Reads the table's binary file body; throws on a corrupt body.
  void LoadBytes(std::span<const uint8_t> body);
  bool Loaded() const;

  Ptr<messages::RequestItem> GetItem(int16_t id) const;
  // A new, empty message of the class the table names for `id`, or null (logged).
  Ptr<protocol::TBase> InstanceProtocol(int16_t id) const;
  // A wrapper from the JSON envelope {"RequestType": id, "Request": "<message as JSON>"}, or
  // null (logged).
  RequestWrapperPtr Json2Request(const std::string& text) const;

 private:
  mutable std::mutex mutex_;
  Ptr<messages::RequestItemList> table_;
};

// The response-id table, looked up on the receive threads for every decoded message. A reload
// builds the new table in full and puts it in place in one step.
class ResponseProtocolManager {
 public:
  static ResponseProtocolManager& Instance();
  static void ReleaseInstance();

  void Load(Ptr<messages::ResponseItemList> table);
  void LoadBytes(std::span<const uint8_t> body);
  bool Loaded() const;

  Ptr<messages::ResponseItem> GetItem(int16_t id) const;
  // A new, empty message of the class the table names for `id`; null, with "Response Protocol
  // Error Id [id]" logged, when the table has no row.
  Ptr<protocol::TBase> InstanceProtocol(int16_t id) const;
  ResponseWrapperPtr Json2Response(const std::string& text) const;

 private:
  Ptr<messages::ResponseItemList> Table() const;

  mutable std::mutex mutex_;
  Ptr<messages::ResponseItemList> table_;
};

// Makes a record of the named class as `TBase`; throws `ArgumentError` for an unknown class.
Ptr<protocol::TBase> InstanceClass(const std::string& clsName);

}  // namespace vt::net
