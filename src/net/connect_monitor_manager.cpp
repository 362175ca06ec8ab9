/*
 * Shows a wait while certain requests are unanswered. Table rows are turned into plain patterns
 * and kept in `rows_`; a request that matches one puts a copy of the row into `monitors_` and
 * locks the overlay, and a matching response takes it out and unlocks. `pendingMutex_` guards
 * `monitors_` only, and is released before the overlay is called. Both monitor callbacks return
 * false on every path.
 */
#include "net/connect_monitor_manager.h"

#include "core/services/vt_services.h"
#include "core/singletons/vt_singleton_helper.h"
#include "core/tables/thrift_data_manager.h"
#include "net/net_log.h"
#include "net/net_mgr.h"
#include "net/net_services.h"
#include "net/protocol_managers.h"
#include "protocol/framework/connect_monitor.h"
#include "protocol/runtime/descriptor.h"
#include "protocol/runtime/records.h"

namespace vt::net {

void ConnectMonitorManager::ReleaseInstance() {
  if (HasInstance()) core::VTSingletonHelper::Release(Instance());
}

namespace {

// Copies only the values whose `__isset` flag is set, so a test for 0 stays distinct from no test.
// A property list that is present but empty stays present and matches any values.
ConnectMonitorProtocolItem PatternOf(const messages::ConnectMonitorProtocolItem& item) {
  ConnectMonitorProtocolItem pattern;
  pattern.protocolType = item.ProtocolType();
  if (item.__isset.properties && !item.Properties().IsNull()) {
    std::vector<VTPropertyMatchItem> matches;
    for (const auto& match : item.Properties()) {
      if (!match) continue;
      VTPropertyMatchItem test;
      test.propertyName = match->PropertyName().Str();
      if (match->__isset.propertyValI32) test.propertyValI32 = match->PropertyValI32();
      if (match->__isset.propertyValI16) test.propertyValI16 = match->PropertyValI16();
      if (match->__isset.propertyValI8) test.propertyValI8 = match->PropertyValI8();
      matches.push_back(std::move(test));
    }
    pattern.properties = std::move(matches);
  }
  return pattern;
}

// No service, no table or a table that does not decode: no rows, so no request waits.
std::vector<ConnectMonitorItem> LoadTableRows() {
  if (!core::VTServices::Find<core::IThriftDataLoad>()) return {};
  try {
    return ConnectMonitorManager::RowsOf(
        core::LoadTable<messages::ConnectMonitorItemList>(ConnectMonitorManager::kTableName));
  } catch (const std::exception& error) {
    NetLog::Exception(error);
    return {};
  }
}

}  // namespace

std::vector<ConnectMonitorItem> ConnectMonitorManager::RowsOf(
    const Ptr<messages::ConnectMonitorItemList>& table) {
  std::vector<ConnectMonitorItem> rows;
  if (!table || table->Items().IsNull()) return rows;
  for (const auto& item : table->Items()) {
    if (!item || !item->Request()) continue;
    ConnectMonitorItem row;
    row.id = item->Id();
    row.request = PatternOf(*item->Request());
    // A null list leaves `responses` empty, the same as an empty list, and such a row ends at any
    // answer.
    if (!item->Responses().IsNull()) {
      for (const auto& response : item->Responses()) {
        if (response) row.responses.push_back(PatternOf(*response));
      }
    }
    row.handleType = item->HandleType();
    if (item->__isset.handleDelay) row.handleDelay = item->HandleDelay();
    if (item->__isset.handleDuration) row.handleDuration = item->HandleDuration();
    if (item->__isset.lockCam) row.lockCam = item->LockCam();
    if (item->__isset.message && !item->Message().IsNull()) row.message = item->Message().Str();
    rows.push_back(std::move(row));
  }
  return rows;
}

void ConnectMonitorManager::OnSingletonInit() {
  Load(LoadTableRows());
}

void ConnectMonitorManager::OnSingletonReset() {
  // A return to the login screen reads the table again, downloaded updates included.
  Unload();
  // `Load` registers each time it runs, so the `Unload` before it keeps registrations paired with
  // removals.
  Load(LoadTableRows());
}

void ConnectMonitorManager::Load(std::vector<ConnectMonitorItem> rows) {
  rows_ = std::move(rows);
  // Registered last, so the rows are in place before the first request is seen.
  NetMgr::Instance()->Register(Instance());
}

void ConnectMonitorManager::Unload() {
  // Nothing to unregister from once the network manager is gone, and the rest of the clearing
  // still runs.
  if (NetMgr::HasInstance()) NetMgr::Instance()->Unregister(Instance());
  rows_.clear();
  std::lock_guard lock(pendingMutex_);
  monitors_.clear();
}

// Starts at most one wait per request. Rows are tried in table order and a match that is already
// pending is passed over: if rows 5 and 6 both match and 5 is pending, 6 starts. Only when no row
// matches does the second loop look for a watch row.
bool ConnectMonitorManager::OnMonitorRequest(const RequestWrapperPtr& rw) {
  bool named = false;
  for (const auto& row : rows_) {
    if (WatchesEveryRequest(row) || !IsEqualRequest(row, rw)) continue;
    named = true;
    // Ends the search at once, so matching rows further down the table are not tried; the order of
    // the rows matters.
    if (row.handleType == kTakenWithoutAnswer) return false;
    {
      // The lock covers the lookup alone: `AddMonitor` takes the same mutex, which is not
      // recursive, and would deadlock if it were still held.
      std::lock_guard lock(pendingMutex_);
      if (monitors_.contains(row.id)) continue;
    }
    AddMonitor(row);
    return false;
  }
  // A request that no row names still shows that the client waits, and ends in a message when
  // the server stays silent; one whose own row is already pending is shown by that row.
  if (named) return false;
  for (const auto& row : rows_) {
    if (!WatchesEveryRequest(row)) continue;
    {
      std::lock_guard lock(pendingMutex_);
      if (monitors_.contains(row.id)) return false;
    }
    AddMonitor(row);
    break;
  }
  return false;
}

bool ConnectMonitorManager::WatchesEveryRequest(const ConnectMonitorItem& row) {
  return row.request.protocolType == kEveryRequest;
}

bool ConnectMonitorManager::IsEqualRequest(const ConnectMonitorItem& row,
                                           const RequestWrapperPtr& rw) const {
  if (row.request.protocolType != rw->requestType) return false;
  if (!row.request.properties) return true;
  // Without a protocol item for the id the property tests are skipped and the id alone decides.
  if (!RequestProtocolManager::Instance()->GetItem(rw->requestType)) return true;
  return IsEqualData(*row.request.properties, *rw->request);
}

bool ConnectMonitorManager::IsEqualResponse(const ConnectMonitorItem& row,
                                            const ResponseWrapperPtr& rw) const {
  // Any answer at all shows that the server is there.
  if (row.responses.empty()) return true;
  // Patterns of one id are not alternatives: with one asking for value 0 and the next for 1, an
  // answer holding 1 fails on the first and the second is never read.
  for (const auto& pattern : row.responses) {
    if (pattern.protocolType != rw->responseType) continue;
    // The first pattern of the id alone decides.
    if (!pattern.properties) return true;
    if (!ResponseProtocolManager::Instance()->GetItem(rw->responseType)) return true;
    return IsEqualData(*pattern.properties, *rw->response);
  }
  return false;
}

// Every test that applies must hold. A test whose value is of another width than the property,
// such as an I32 value for an I16 property, is skipped, so a list of only such tests matches. A
// name the message class lacks throws.
bool ConnectMonitorManager::IsEqualData(const std::vector<VTPropertyMatchItem>& matches,
                                        const protocol::TBase& message) {
  for (const auto& match : matches) {
    const protocol::FieldDescriptor* field =
        protocol::Records::FindProperty(message, match.propertyName);
    if (!field) throw ArgumentError("no property " + match.propertyName);
    const protocol::TypeKind kind = field->type->kind;
    std::optional<int64_t> expected;
    if (match.propertyValI8 && kind == protocol::TypeKind::Byte) {
      expected = *match.propertyValI8;
    } else if (match.propertyValI16 && kind == protocol::TypeKind::I16) {
      expected = *match.propertyValI16;
    } else if (match.propertyValI32 && kind == protocol::TypeKind::I32) {
      expected = *match.propertyValI32;
    }
    if (!expected) continue;
    // An optional property the message does not carry compares by its zero value.
    protocol::PropertyValue value = protocol::Records::Get(message, match.propertyName);
    const int64_t* actual = std::get_if<int64_t>(&value);
    if ((actual ? *actual : 0) != *expected) return false;
  }
  return true;
}

void ConnectMonitorManager::AddMonitor(const ConnectMonitorItem& row) {
  {
    std::lock_guard lock(pendingMutex_);
    // Keeps the row already pending under this id, if there is one. The map holds a copy, so a
    // wait does not depend on `rows_`.
    monitors_.try_emplace(row.id, row);
  }
  if (auto overlay = NetServices::WaitOverlay()) overlay->Lock(row);
}

// Ids are gathered under the lock and removed after it, since `RemoveMonitor` locks again and
// erases from the map walked here. The map is ordered by id, so the lowest matching id ends: with
// 3 and 7 both matching, 3 ends and 7 waits for another answer.
bool ConnectMonitorManager::OnMonitorResponse(const ResponseWrapperPtr& rw) {
  std::optional<int32_t> ended;
  std::optional<int32_t> heard;
  {
    std::lock_guard lock(pendingMutex_);
    if (monitors_.empty()) return false;
    for (const auto& [id, row] : monitors_) {
      // The watch over unnamed requests ends besides the one wait this answer may end.
      if (row.responses.empty()) {
        heard = id;
      } else if (!ended && IsEqualResponse(row, rw)) {
        ended = id;
      }
    }
  }
  if (heard) RemoveMonitor(*heard);
  if (ended) RemoveMonitor(*ended);
  return false;
}

void ConnectMonitorManager::RemoveMonitor(int32_t id) {
  std::optional<ConnectMonitorItem> row;
  {
    std::lock_guard lock(pendingMutex_);
    auto found = monitors_.find(id);
    // The wait may have been cleared since the caller found its id, as the mutex was free in
    // between; the overlay is then not called.
    if (found == monitors_.end()) return;
    row = std::move(found->second);
    monitors_.erase(found);
  }
  // Outside the lock: the overlay passes the work to the main thread.
  if (auto overlay = NetServices::WaitOverlay()) overlay->UnLock(*row);
}

// Called for the overlay's own time-out, so it drops the waits without calling `UnLock`.
void ConnectMonitorManager::Timeout() {
  std::lock_guard lock(pendingMutex_);
  monitors_.clear();
}

// A snapshot in ascending id order; waits may start or end as soon as the lock is released.
std::vector<int32_t> ConnectMonitorManager::Pending() const {
  std::lock_guard lock(pendingMutex_);
  std::vector<int32_t> ids;
  ids.reserve(monitors_.size());
  for (const auto& [id, row] : monitors_) ids.push_back(id);
  return ids;
}

}  // namespace vt::net
