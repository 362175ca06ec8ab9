/*
 * Hosts the allied city's tabs and passes the city on to them. The goto message sets
 * currentDungeonId, and ReadyFinish sends that id to a tab as kTabMessage, both in the normal flow
 * and when the screen returns from the cache.
 */
#include "features/dungeon_city/trade/dungeon_city_ally_tabs.h"

#include <optional>

#include "base/numbers.h"
#include "engine/describe/component_registry.h"
#include "engine/describe/value.h"
#include "engine/scene/scene_object.h"

namespace vt::dungeon_city {

void DungeonCityAllyTabs::HandleGotoMsg(const std::string& msg) {
  NavigationView::HandleGotoMsg(msg);
  // A message that is not a number keeps the earlier city.
  if (const std::optional<int32_t> dungeon = TryParseInt32(msg)) currentDungeonId = *dungeon;
}

void DungeonCityAllyTabs::_OnFunction(int keyEvent) {
  if (keyEvent == CloseKey) OnBack();
}

engine::Transform* DungeonCityAllyTabs::ItemParent() {
  Ref<core::IVTRefData> table = RefData();
  return table ? table->GetEngineElementTransform(TabParent) : nullptr;
}

engine::Transform* DungeonCityAllyTabs::ComponentParent() {
  Ref<core::IVTRefData> table = RefData();
  return table ? table->GetEngineElementTransform(TabComponentParent) : nullptr;
}

void DungeonCityAllyTabs::ReadyFinish(engine::SceneObject& subComponent) {
  // Sent as an integer value, one of the kinds the supremacy tab's DungeonIdOf reads.
  subComponent.SendMessage(kTabMessage, engine::Value(static_cast<int64_t>(currentDungeonId)));
}

// The first tab opens with the screen.
void DungeonCityAllyTabs::NavigationItemPostProcess() {
  const auto& items = NavigationItems();
  // A tab that is already showing is left alone, so one chosen beforehand is not replaced by the
  // first.
  if (items.empty() || !items.front() || currentShowItem()) return;
  items.front()->_OnFunction(0);
}

// Back from the cache, the tab shown asks for its city again.
void DungeonCityAllyTabs::_OnCachePop() {
  NavigationView::_OnCachePop();
  if (Ref<engine::SceneObject> shown = currentShowItem()) ReadyFinish(*shown);
}

void DungeonCityAllyTabs::Describe(engine::ComponentRegistry& registry) {
  registry.Register<DungeonCityAllyTabs>([](engine::ComponentDescriber<DungeonCityAllyTabs>& d) {
    ui::DescribeScreen<DungeonCityAllyTabs>(d);
  });
}

}  // namespace vt::dungeon_city
