#pragma once

#include <cstdint>

#include "ui/framework/screens/navigation_view.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::gear {

// The godhead screen: tabs of function group 35 (equip, identify, forge, recycle), each a
// component of its own, beside the one godhead bag list that all of them share. Choosing a tab
// sets the list's kind and filters for it.
class GodheadWeaponView : public ui::NavigationView {
 public:
  static constexpr int kSceneId = 6812000;
  static constexpr int8_t kTabGroup = 35;
  static constexpr int kTabButtonTemplate = 1000002;
  static constexpr int kBackdropComponent = 68122;
  static constexpr int kTypeDict = 10405;
  enum Element { TabParent = 1, TabComponentParent = 2, BagMount = 3, BackdropParent = 4 };

  void ShowSubComponent(ui::UINavigationItem& item) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  int8_t ConfigureID() override { return kTabGroup; }
  int NavigationItemPrefabID() override { return kTabButtonTemplate; }
  engine::Transform* ItemParent() override { return Element(TabParent); }
  engine::Transform* ComponentParent() override { return Element(TabComponentParent); }
  void Load3DModelBackGround() override;
  void HandleGotoExtraEvent(int extraId) override { RecordSubComponent(extraId); }
  void NavigationItemPostProcess() override;
  void _OnStart() override;

 private:
  engine::Transform* Element(int id);
};

}  // namespace vt::gear
