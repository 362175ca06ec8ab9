#pragma once

#include <string>

#include "features/clan_fight/troops/satrap_viewer.h"
#include "protocol/config/player_state_tables.h"
#include "support/feature_test.h"

namespace vt::clan_fight {

// Puts the tabs of a point's own screen in the function table, as the game's content has them.
inline void PutSatrapTabs(vt::testing::MemoryTables& tables) {
  data::FunctionItemList functions;
  auto items = Map<int32_t, Ptr<data::FunctionItem>>::Make();
  const int pages[] = {SatrapViewer::kGarrisonPage, SatrapViewer::kOwnTroopsPage,
                       SatrapViewer::kReinforcementPage};
  const char* names[] = {"Garrison", "My troops", "Reinforce"};
  for (int k = 0; k < 3; ++k) {
    auto entry = MakePtr<data::FunctionItem>();
    entry->SetId(6810311 + k);
    entry->SetType(SatrapViewer::kTabGroup);
    entry->SetFuncName(names[k]);
    entry->SetCmd(R"({"Items":[{"ExtraId":)" + std::to_string(pages[k]) + "}]}");
    items.Set(6810311 + k, entry);
  }
  functions.SetItems(items);
  tables.Put("FunctionItemList", functions);
}

// The panel of type T on the shown tab of a point's own screen: the tab's page itself, or the
// element `id` of the page.
template <class T>
Ref<T> ShownPanel(SatrapViewer& screen, int id = 0) {
  Ref<engine::SceneObject> page = screen.currentShowItem();
  if (!page) return nullptr;
  if (id == 0) return page->GetComponent<T>();
  Ref<core::IVTRefData> table = page->GetComponent<core::IVTRefData>();
  return table && table->Exist(id) ? table->GetEngineElement<T>(id) : nullptr;
}

}  // namespace vt::clan_fight
