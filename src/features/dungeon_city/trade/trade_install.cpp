/*
 * Wires the trade feature in: it describes the trade components, installs the board, claims the
 * map's share of the caravan answers and registers how the path controller starts and stops.
 * OnMapCaravans then passes such an answer to the open multi-city view, which updates its horses
 * and marks from it.
 */
#include "features/dungeon_city/trade/trade_install.h"

#include <cstdint>
#include <string_view>

#include "app/helpers/business_center_loader_manager.h"
#include "features/dungeon_city/board/board_install.h"
#include "features/dungeon_city/dungeon_city_view.h"
#include "features/dungeon_city/trade/dungeon_city_ally_tabs.h"
#include "features/dungeon_city/trade/dungeon_city_ctrl.h"
#include "features/dungeon_city/trade/dungeon_city_trade_view.h"
#include "net/response_case_registry.h"
#include "protocol/dungeon/trade_caravan.h"
#include "protocol/message_ids.h"

namespace vt::dungeon_city {
namespace {

constexpr auto kTradeCaravans = static_cast<int16_t>(messages::ResponseId::TradeCaravanList);
// The map's share of the caravan answers: the caravans on the way. The trade view takes the rest.
constexpr std::string_view kMapShare = "dungeon_city_caravans";
constexpr int kMapCaravans = 4;

void OnMapCaravans(const net::ResponseWrapperPtr& rw) {
  Ptr<messages::VTQ_TradeCaravanListResponse> record =
      rw ? rw->As<messages::VTQ_TradeCaravanListResponse>() : nullptr;
  Ref<DungeonCityView> view = OpenCityView(kMultipleCityScene);
  if (!record || !view || record->RespType() != kMapCaravans) return;
  // Both parts are optional and may come in one answer; the list starts or retires horses before
  // the player's own record switches their marks.
  if (record->__isset.tradeCaravanResponseList)
    view->AllyTradeState(record->TradeCaravanResponseList());
  if (record->__isset.tradeCaravanResponse && record->TradeCaravanResponse())
    view->CurrentTradeData(*record->TradeCaravanResponse());
}

}  // namespace

void InstallTrade(engine::ComponentRegistry& registry) {
  DungeonCityTradeView::Describe(registry);
  DungeonCityAllyTabs::Describe(registry);
  InstallBoard(registry);
  net::ResponseCaseRegistry::Instance()->Install(kTradeCaravans, kMapShare, {kMapCaravans},
                                                 OnMapCaravans);
  app::BusinessCenterLoaderManager::RegisterManager(
      DungeonCityCtrl::kManagerName, [] { DungeonCityCtrl::Instance()->Start(); },
      [] {
        // Stopping must not bring the controller into being, which Instance() would do if none
        // existed.
        if (DungeonCityCtrl::HasInstance()) DungeonCityCtrl::Instance()->Destroy();
      });
}

}  // namespace vt::dungeon_city
