#pragma once

#include <cstdint>
#include <string>

#include "base/ptr.h"
#include "base/ref.h"
#include "ui/framework/screens/navigation_view.h"

namespace vt::engine {
class ComponentRegistry;
class SceneObject;
}  // namespace vt::engine

namespace vt::messages {
class VTQ_ResourceResponse;
}  // namespace vt::messages

namespace vt::recruitment {

// The tabbed screen where the player meets the generals of a multi-player dungeon city: visits,
// wards, entertaining and the tavern. It keeps the city the tabs show, steps to the neighbouring
// cities the player has reached, and tells each tab the city every time it shows it.
class GeneralInteractiveView : public ui::NavigationView {
 public:
  static constexpr int kSceneId = 68036;
  static constexpr int8_t kTabMenuType = 17;
  static constexpr int kTabButtonTemplate = 1000002;
  static constexpr const char* kTabMessage = "ComponentLoadFinish";
  static constexpr int32_t kDungeonNames = 20401;
  enum Element {
    TabParent = 1,
    TabComponentParent = 2,
    TitleLabel = 3,
    PrevDungeonButton = 51,
    NextDungeonButton = 52
  };
  enum Key { PrevDungeonKey = 1, NextDungeonKey = 2, CloseKey = 900 };

  int32_t CurrentDungeonId() const { return currentDungeonId; }

  void HandleGotoMsg(const std::string& msg) override;
  void HandleGotoExtraEvent(int extraId) override { RecordSubComponent(extraId); }
  void OnLoadedBackgroundComp(ui::VTUIBackground& background) override;
  void _OnFunction(int keyEvent) override;

  // The tabs' cost counters on the screen's background: a bag counter for an item, else a player
  // attribute counter, one per resource.
  void AddCost(const Ptr<messages::VTQ_ResourceResponse>& resource);
  void RemoveCost(const Ptr<messages::VTQ_ResourceResponse>& resource);
  // Chooses the tab whose entry carries guide id `guideId`, as a tap would.
  void ClickButton(int32_t guideId);

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  int8_t ConfigureID() override { return kTabMenuType; }
  int NavigationItemPrefabID() override { return kTabButtonTemplate; }
  engine::Transform* ItemParent() override;
  engine::Transform* ComponentParent() override;
  void ReadyFinish(engine::SceneObject& subComponent) override;
  void NavigationItemPostProcess() override;

 private:
  void MoveTo(int32_t dungeonId);
  void ShowDungeon();

  int32_t currentDungeonId = 0;
};

}  // namespace vt::recruitment
