/*
 * Collects the usable name parts of one column and builds a random name by drawing from the three
 * columns in turn.
 */
#include "app/managers/player_name_item_mgr.h"

#include <algorithm>

#include "app/utils/utils.h"

namespace vt::app {

List<std::string> PlayerNameItemMgr::GetNames(int32_t index, int32_t nameTabStartIndex,
                                              int32_t nameTabEndCount) {
  auto names = List<std::string>::Make();
  if (index < kFirstName || index > kThirdName) return names;
  const Items& rows = _List();
  if (!rows) return names;
  // With 6 rows, start 4 and end 9 the end is cut to 6, so rows 4 and 5 are read.
  int32_t end = nameTabEndCount == 0 ? rows.Count() : std::min(nameTabEndCount, rows.Count());
  for (int32_t i = std::max(nameTabStartIndex, 0); i < end; ++i) {
    const Ptr<data::PlayerNameItemList>& row = rows[i];
    if (!row) continue;
    const protocol::String& part = index == kFirstName    ? row->FirstName()
                                   : index == kSecondName ? row->SecondName()
                                                          : row->ThirdName();
    // Blank parts are skipped, so positions in the result need not match row numbers.
    if (!part.IsNull() && !part.Empty()) names.Add(part.Str());
  }
  return names;
}

std::string PlayerNameItemMgr::GetRandomName() {
  std::string name;
  for (int32_t column : {kFirstName, kSecondName, kThirdName}) {
    List<std::string> parts = GetNames(column, 0, 0);
    // An empty column adds nothing, and skipping it avoids a draw with an upper bound of -1.
    if (parts.Empty()) continue;
    name += parts[Utils::GetRand(0, parts.Count() - 1)];
  }
  return name;
}

}  // namespace vt::app
