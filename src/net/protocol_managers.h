#pragma once

#include <cstdint>
#include <mutex>
#include <span>
#include <string>
#include <unordered_map>

#include "base/ptr.h"
#include "core/tables/thrift_data_manager.h"
#include "net/net_pool_helper.h"
#include "protocol/framework/id_tables.h"
#include "protocol/runtime/t_base.h"

namespace vt::net {

// What both id tables share: the keyed table over the root record's `items` map, with look-ups
// that any thread may make. A load builds the new rows in full and puts them in place in one
// step, so a look-up sees the old table or the new one, never one being built.
template <class Root, class Row, class Manager>
class IdTableManager : public core::DefaultThriftDictDataManager<Root, Row, int16_t, Manager> {
 public:
  using Base = core::DefaultThriftDictDataManager<Root, Row, int16_t, Manager>;

  // Puts a table in place that was read elsewhere (tests, tools); null empties it.
  void LoadRecord(Ptr<Root> table) {
    this->SetData(std::move(table));
    LoadDict();
  }
  // Reads the table's binary file body; throws on a corrupt body.
  void LoadBytes(std::span<const uint8_t> body);
  bool Loaded() const {
    std::lock_guard lock(rowsMutex_);
    return loaded_;
  }

  void LoadDict() override {
    Base::LoadDict();
    std::unordered_map<int16_t, Ptr<Row>> rows;
    if (const Ptr<Root>& data = this->_Data(); data && data->Items()) {
      for (const auto& [id, row] : data->Items()) rows[id] = row;
    }
    std::lock_guard lock(rowsMutex_);
    rows_.swap(rows);
    loaded_ = static_cast<bool>(this->_Data());
  }
  void Unload() override {
    {
      std::lock_guard lock(rowsMutex_);
      rows_.clear();
      loaded_ = false;
    }
    Base::Unload();
  }
  // The row under the map key, or null. Never loads: the table is loaded on the main thread.
  Ptr<Row> GetItem(int16_t id) override {
    std::lock_guard lock(rowsMutex_);
    auto found = rows_.find(id);
    return found == rows_.end() ? nullptr : found->second;
  }

 private:
  mutable std::mutex rowsMutex_;
  std::unordered_map<int16_t, Ptr<Row>> rows_;
  bool loaded_ = false;
};

// The request-id table: which message class a request id's body holds.
class RequestProtocolManager final
    : public IdTableManager<messages::RequestItemList, messages::RequestItem,
                            RequestProtocolManager> {
 public:
  static void ReleaseInstance();
  // A new, empty message of the class the table names for `id`, or null (logged).
  Ptr<protocol::TBase> InstanceProtocol(int16_t id);
  // A wrapper from the JSON envelope {"RequestType": id, "Request": "<message as JSON>"}, or
  // null (logged).
  RequestWrapperPtr Json2Request(const std::string& text);
};

// The response-id table, looked up on the receive threads for every decoded message.
class ResponseProtocolManager final
    : public IdTableManager<messages::ResponseItemList, messages::ResponseItem,
                            ResponseProtocolManager> {
 public:
  static void ReleaseInstance();
  // A new, empty message of the class the table names for `id`; null, with "Response Protocol
  // Error Id [id]" logged, when the table has no row.
  Ptr<protocol::TBase> InstanceProtocol(int16_t id);
  ResponseWrapperPtr Json2Response(const std::string& text);
};

// Makes a record of the named class as `TBase`; throws `ArgumentError` for an unknown class.
Ptr<protocol::TBase> InstanceClass(const std::string& clsName);

}  // namespace vt::net
