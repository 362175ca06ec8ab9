#pragma once

#include <cstdint>

#include "ui/framework/screens/navigation_view.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::clan {

// The country hub (scene 60800): a tab per entry of function menu 16 (the overview, the cabinet,
// the election, ...), each a template of its own that asks for its data every time it is shown.
class CountryParentView : public ui::NavigationView {
 public:
  static constexpr int kSceneId = 60800;
  static constexpr int8_t kTabMenuType = 16;
  static constexpr int kTabButtonTemplate = 1000002;
  enum Element { TabParent = 1, TabComponentParent = 2, LoadingLabel = 3, CloseButton = 900 };
  enum Key { CloseKey = 900 };

  void _OnFunction(int keyEvent) override;
  // The back key closes a panel open over the shown page first, the hub only when none is.
  void _OnProcessBackKey() override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  int8_t ConfigureID() override { return kTabMenuType; }
  int NavigationItemPrefabID() override { return kTabButtonTemplate; }
  engine::Transform* ItemParent() override;
  engine::Transform* ComponentParent() override;
  void NavigationItemPostProcess() override;
  void LoadPanelFinish(engine::SceneObject& currentPanel) override;
};

}  // namespace vt::clan
