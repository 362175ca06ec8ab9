#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "base/ptr.h"
#include "core/singletons/vt_singleton.h"
#include "net/i_monitor.h"

namespace vt::protocol {
class TBase;
}
namespace vt::messages {
class ConnectMonitorItemList;
}

namespace vt::net {

// One value test on a message property; only the value of the property's own type takes part.
struct VTPropertyMatchItem {
  std::string propertyName;
  std::optional<int32_t> propertyValI32;
  std::optional<int16_t> propertyValI16;
  std::optional<int8_t> propertyValI8;
};

// A request or response pattern: its id and, optionally, values its properties must hold.
struct ConnectMonitorProtocolItem {
  int16_t protocolType = 0;
  std::optional<std::vector<VTPropertyMatchItem>> properties;
};

// One row of the connection-wait table: the request that starts a wait, the answers that end it,
// and how the overlay shows it.
struct ConnectMonitorItem {
  int32_t id = 0;
  ConnectMonitorProtocolItem request;
  std::vector<ConnectMonitorProtocolItem> responses;
  int8_t handleType = 0;
  std::optional<int32_t> handleDelay;     // ms before the wait view shows (at least 100)
  std::optional<int32_t> handleDuration;  // ms the wait may last; 100 when absent or not above 0
  std::optional<bool> lockCam;            // lock the widget input from request to answer
  std::optional<std::string> message;
};

// Locks the screen behind the wait overlay while the player waits for the answer to certain
// requests. Sees every request and response as a network monitor: a request that matches a row
// makes it pending and locks; a response that matches a pending row ends it and unlocks; the
// overlay's time-out drops every pending row. A row of request id 0 watches every request that no
// other row names; a row handled as taken without an answer names a request that waits for none.
class ConnectMonitorManager final : public core::VTSingleton<ConnectMonitorManager>,
                                    public IMonitor {
 public:
  static void ReleaseInstance();
  // The table's name in the table index.
  static constexpr const char* kTableName = "ConnectMonitorItemList";
  // The request id of a row that watches every request no other row names (no request has id
  // 0); such a row without response patterns ends at the first answer of any kind.
  static constexpr int16_t kEveryRequest = 0;
  // The handling of a row whose request the server takes without an answer (a report, a save
  // of progress, a leave): it starts no wait, and the watch over every request skips it too.
  static constexpr int8_t kTakenWithoutAnswer = 1;

  // Its making loads it: the table's rows from the table-loading service (none without one or
  // without the table), then the registration with the network manager.
  void OnSingletonInit() override;
  // Takes these rows and registers with the network manager.
  void Load(std::vector<ConnectMonitorItem> rows);
  // The rows of a table record in the form the matching reads; a null record has none.
  static std::vector<ConnectMonitorItem> RowsOf(const Ptr<messages::ConnectMonitorItemList>& table);
  // Unregisters, forgets the rows and empties the pending table.
  void Unload();
  // A return to the login screen: pending waits end, the rows are read again.
  void OnSingletonReset() override;
  void OnSingletonRelease() override { Unload(); }

  bool OnMonitorRequest(const RequestWrapperPtr& rw) override;
  bool OnMonitorResponse(const ResponseWrapperPtr& rw) override;
  void Timeout();

  std::vector<int32_t> Pending() const;

 private:
  static bool WatchesEveryRequest(const ConnectMonitorItem& row);
  bool IsEqualRequest(const ConnectMonitorItem& row, const RequestWrapperPtr& rw) const;
  bool IsEqualResponse(const ConnectMonitorItem& row, const ResponseWrapperPtr& rw) const;
  static bool IsEqualData(const std::vector<VTPropertyMatchItem>& matches,
                          const protocol::TBase& message);
  void AddMonitor(const ConnectMonitorItem& row);
  void RemoveMonitor(int32_t id);

  std::vector<ConnectMonitorItem> rows_;
  mutable std::mutex pendingMutex_;
  std::map<int32_t, ConnectMonitorItem> monitors_;
};

}  // namespace vt::net
