#pragma once

#include <any>
#include <cstdint>

#include "base/ref.h"
#include "protocol/item/resource.h"
#include "ui/framework/binding/vt_simple_signals.h"
#include "ui/framework/screens/navigation_view.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::army {

// The character screen (scene 68003): the development pages of the player's army and lord as
// tabs, one per entry of function menu 15, each loaded the first time it is chosen, over the
// character's model and its backdrop. The tabs find it as the nearest character screen above
// them, to hide the model, learn their own tab id and show their costs in the window's
// counters. Loaded tabs are let go under memory pressure while the screen waits in the cache.
class CharacterView : public ui::NavigationView, public ui::ISignalReceiver {
 public:
  static constexpr int kSceneId = 68003;
  static constexpr int8_t kTabMenuType = 15;
  static constexpr int kTabButtonTemplate = 1000001;
  static constexpr int kModelComponent = 1000000;
  static constexpr int kBackdropComponent = 6800301;
  static constexpr float kTabRowSettleSeconds = 2.0f;
  enum Element { TabParent = 1, TabComponentParent = 2, ScrollPanel = 3, BackdropParent = 4 };

  // Puts the model in view, or out of sight; nothing before the model has loaded.
  void CharacterModelActive(bool isActive);
  bool IsModelShown() const;
  bool IsBackdropShown();
  // The tab id `tab` was loaded for; 0 when it is not a loaded tab of this screen.
  int GetSubComponentId(const engine::SceneObject& tab) const { return SubComponentIdOf(tab); }
  // A top-right counter of the window for a cost a tab shows, and its removal.
  void AddCost(const Ptr<messages::VTQ_ResourceResponse>& cost);
  void RemoveCost(const Ptr<messages::VTQ_ResourceResponse>& cost);
  // The character screen that hosts `tab`: the nearest one above it, or null.
  static Ref<CharacterView> HostOf(const engine::SceneObject& tab);

  void OnHandleSignal(const std::any& arg) override;
  void OnFocus(Ref<engine::SceneObject> target, Callback<void()> onFinish, float duration) override;
  void RepositionTabs();

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  int8_t ConfigureID() override { return kTabMenuType; }
  int NavigationItemPrefabID() override { return kTabButtonTemplate; }
  engine::Transform* ItemParent() override;
  engine::Transform* ComponentParent() override;
  void Load3DModelBackGround() override;
  void Load3DModel() override;
  void ReadyFinish(engine::SceneObject& subComponent) override;
  // A goto's extra id names the tab to open: the component of one of the screen's entries.
  void HandleGotoExtraEvent(int extraId) override;
  void NavigationItemPostProcess() override;

  void _OnStart() override;
  void _OnDestroy() override;
  void _OnForceground(bool topViewerIsfullScreen) override;
  void _OnCachePop() override;

 private:
  engine::Transform* Element(int id);
  // Opens the tab a goto asked for once the tabs are there; else the first, when none is open.
  void OpenWantedTab();

  Ref<engine::SceneObject> _model;
  int wantedTab_ = 0;
};

}  // namespace vt::army
