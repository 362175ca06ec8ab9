#include "feature_samples.h"

#include "features/dungeon_city/trade/dungeon_city_ally_tabs.h"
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

}  // namespace

FeatureSamples DungeonTradeSamples() {
  FeatureSamples samples;
  samples.opening = Opening;
  return samples;
}

}  // namespace vt::screenshot
