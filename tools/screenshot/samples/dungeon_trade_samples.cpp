#include "feature_samples.h"

#include "engine/describe/value.h"
#include "features/dungeon_city/board/dungeon_city_message_board.h"
#include "features/dungeon_city/supremacy/dungeon_city_supremacy_ranking_view.h"
#include "features/dungeon_city/supremacy/dungeon_city_supremacy_view.h"
#include "features/dungeon_city/trade/dungeon_city_ally_tabs.h"
#include "features/dungeon_city/trade/dungeon_city_trade_view.h"
#include "net/request_factory.h"
#include "protocol/dungeon/ally.h"
#include "protocol/dungeon/dungeon_ally.h"
#include "protocol/dungeon/trade_caravan.h"
#include "ui/framework/screens/framework_services.h"

// The allied city's tabs as the city's bar opens them, for Wancheng's allies.
namespace vt::screenshot {
namespace {

constexpr const char* kWanchengTabs = R"({"items":[{"sid":68009,"msg":"3"}]})";

std::function<void()> Opening(int sceneId) {
  if (sceneId != dungeon_city::DungeonCityAllyTabs::kSceneId) return nullptr;
  return [] {
    if (Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>())
      screens->Goto(kWanchengTabs, nullptr);
  };
}

Ptr<messages::VTQ_DungeonAllyUserResponse> Ally(int32_t user, const char* name, int32_t icon,
                                                int32_t helped, bool thank) {
  auto ally = MakePtr<messages::VTQ_DungeonAllyUserResponse>();
  ally->SetDungeon_id(3);
  ally->SetUser_id(user);
  ally->SetUser_name(protocol::String(name));
  ally->SetIcon(icon);
  ally->SetHelp_times(helped);
  ally->SetThank(thank);
  return ally;
}

Ptr<messages::VTQ_DungeonAllyLogResponse> Log(const char* time, const char* text) {
  auto line = MakePtr<messages::VTQ_DungeonAllyLogResponse>();
  line->SetTime(protocol::String(time));
  line->SetMsg(protocol::String(text));
  return line;
}

// Wancheng's supremacy contest as its tab is told the city, and its whole ranking as the tab asks
// for it; the shown template's scenario answers both.
bool SupremacyPart(const Ref<engine::SceneObject>& part) {
  if (Ref<dungeon_city::DungeonCitySupremacyView> contest =
          part->GetComponent<dungeon_city::DungeonCitySupremacyView>()) {
    contest->ComponentLoadFinish(engine::Value(static_cast<int64_t>(3)));
    return true;
  }
  if (part->GetComponent<dungeon_city::DungeonCitySupremacyRankingView>()) {
    net::RequestFactory::SendVTQ_WorldDungeonPVPRequest(
        dungeon_city::DungeonCitySupremacyView::RankingReq, 3, 0, 0, false);
    return true;
  }
  return false;
}

// The player's own caravan on its way back, as a caravans' row alone shows it.
bool TradeRowPart(const Ref<engine::SceneObject>& part) {
  Ref<dungeon_city::DungeonCityTradeItem> row =
      part->GetComponent<dungeon_city::DungeonCityTradeItem>();
  if (!row) return false;
  auto caravan = MakePtr<messages::VTQ_TradeCaravanResponse>();
  caravan->SetDungeon_id(3);
  caravan->SetAllyPlayer(Ally(1001, "Liu Xuan", 190006, 0, false));
  caravan->SetDungeon_name(protocol::String("Wancheng caravan"));
  caravan->SetDesc(protocol::String("Silver and grain"));
  caravan->SetTime_desc(protocol::String("Back in two hours"));
  caravan->SetState(1);
  caravan->SetTimes(4800);
  row->Init(caravan);
  return true;
}

// Wancheng's caravans, as the ally screen's tab asks for them once it has loaded it.
bool TradePart(const Ref<engine::SceneObject>& part) {
  Ref<dungeon_city::DungeonCityTradeView> trade =
      part->GetComponent<dungeon_city::DungeonCityTradeView>();
  if (!trade) return false;
  trade->ComponentLoadFinish(engine::Value(static_cast<int64_t>(3)));
  return true;
}

// The allies' board of Wancheng with two allies and the morning's log.
void Part(const Ref<engine::SceneObject>& part) {
  if (part && (SupremacyPart(part) || TradeRowPart(part) || TradePart(part))) return;
  Ref<dungeon_city::DungeonCityMessageBoardView> board =
      part ? part->GetComponentInChildren<dungeon_city::DungeonCityMessageBoardView>(true)
           : nullptr;
  if (!board) return;
  auto record = MakePtr<dungeon_city::LocalAllyLogAndMessage>();
  record->SetDungeonId(3);
  record->SetUserList({Ally(1002, "Sun Ce", 1, 3, true), Ally(1003, "Ma Teng", 190004, 1, false)});
  record->SetDungeonAllyLogList(
      {Log("08:10", "Sun Ce helped you build"), Log("09:25", "Ma Teng's caravan came in")});
  board->Init(record);
}

}  // namespace

FeatureSamples DungeonTradeSamples() {
  FeatureSamples samples;
  samples.opening = Opening;
  samples.part = Part;
  return samples;
}

}  // namespace vt::screenshot
