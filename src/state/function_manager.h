#pragma once

#include <cstdint>

#include "base/list.h"
#include "core/tables/thrift_data_manager.h"
#include "protocol/config/player_state_tables.h"
#include "protocol/session/function_notice.h"

namespace vt::state {

// The function entries behind the buttons that open game functions: the rows of the function
// table and the entries the server adds, removes and changes, announced on the event bus for
// the main screen. Using an entry runs its goto command or the built-in action of its id.
class FunctionManager final
    : public core::DefaultThriftDictDataManager<data::FunctionItemList, data::FunctionItem, int32_t,
                                                FunctionManager> {
 public:
  using Entry = Ptr<messages::OprationNotifyResponse>;
  using Row = Ptr<data::FunctionItem>;

  // Events of the server's entries.
  static constexpr int kMenuEvent = 1011;
  static constexpr int kAddedEvent = 1013;
  static constexpr int kRemovedEvent = 1014;
  static constexpr int kChangedEvent = 1015;

  static constexpr float TAP_INTERVAL = 1.0f;
  static inline float _tapTime = 0;

  // Response 125.
  void Update(const Ptr<messages::OprationNotifyListResponse>& response);
  // Replaces the stored entry of the same id, or appends it; then announces the menu.
  void Update(const Entry& entry);
  // The entries that arrived while nobody listened, once; null when none did.
  List<Row> GetMissingData();
  // The table's entries of a menu type, in table order; never null.
  List<Row> getFunctions(int8_t type);

  bool OnFunction(int32_t functionId);
  bool OnFunction(const Row& entry);
  bool OnFunctionSp(int32_t functionId);
  void OnAddVirtualMoney(int32_t attribute);

  void Unload() override;

  static Row translate(const messages::OprationNotifyResponse& entry);
  const List<Entry>& Operations() const { return operations; }

 private:
  void AnnounceMenu();
  int IndexOf(int8_t type, int32_t id) const;
  bool Throttled();

  List<Entry> operations = List<Entry>::Make();
  List<Row> operationsCache = List<Row>::Make();
};

}  // namespace vt::state
