#pragma once

#include <string>

#include "app/managers/list_table_manager.h"
#include "protocol/config/text_tables.h"

namespace vt::app {

// The name parts of random player names; rows have no key, so only the list is used.
class PlayerNameItemMgr final
    : public ListTableManager<data::PlayerNameItemDataList, data::PlayerNameItemList, int32_t,
                              PlayerNameItemMgr> {
 public:
  static constexpr int32_t kFirstName = 1;
  static constexpr int32_t kSecondName = 2;
  static constexpr int32_t kThirdName = 3;

  bool IsMatch(const Ptr<data::PlayerNameItemList>&, const int32_t&) override { return false; }
  // The non-empty parts of column `index` from row `nameTabStartIndex` up to, not including,
  // `nameTabEndCount` (0: every row); empty for another column. A new list every call.
  List<std::string> GetNames(int32_t index, int32_t nameTabStartIndex, int32_t nameTabEndCount);
  // A first, a second and a third part drawn at random from the whole table.
  std::string GetRandomName();
};

}  // namespace vt::app
