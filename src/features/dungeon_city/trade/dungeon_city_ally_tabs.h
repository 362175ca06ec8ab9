#pragma once

#include <cstdint>
#include <string>

#include "ui/framework/screens/navigation_view.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::dungeon_city {

// The allied city's tabs (the caravans, ...), opened by the city's goto with the city as its
// message; each tab is told the city every time it is shown ("ComponentLoadFinish"). The ally
// activities bring a hub of their own over the same menu group.
class DungeonCityAllyTabs : public ui::NavigationView {
 public:
  static constexpr int kSceneId = 68009;
  static constexpr int8_t kTabMenuType = 18;
  static constexpr int kTabButtonTemplate = 1000002;
  static constexpr const char* kTabMessage = "ComponentLoadFinish";
  enum Element { TabParent = 1, TabComponentParent = 2 };
  enum Key { CloseKey = 900 };

  int32_t CurrentDungeonId() const { return currentDungeonId; }
  void HandleGotoMsg(const std::string& msg) override;
  void HandleGotoExtraEvent(int extraId) override { RecordSubComponent(extraId); }
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  int8_t ConfigureID() override { return kTabMenuType; }
  int NavigationItemPrefabID() override { return kTabButtonTemplate; }
  engine::Transform* ItemParent() override;
  engine::Transform* ComponentParent() override;
  void ReadyFinish(engine::SceneObject& subComponent) override;
  void NavigationItemPostProcess() override;
  void _OnCachePop() override;

 private:
  int32_t currentDungeonId = 0;
};

}  // namespace vt::dungeon_city
