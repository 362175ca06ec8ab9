#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "protocol/config/player_state_tables.h"
#include "ui/framework/buttons/vt_menu_item.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {

class UINavigationItem;

// A tabbed screen: a row of tab buttons, one per entry of a function-menu group, and a content
// area showing one sub-component (a template of its own) per tab, loaded on first use and kept.
// A tab's entry carries a goto command list whose first command's `ExtraId` names the template.
class NavigationView : public VTSceneViewerNoneResponse {
 public:
  static constexpr int kUIComponentResType = 16;
  static constexpr int kLoadPriority = 50;
  static constexpr int kFightingPanelFunction = 101001;

  Ref<engine::SceneObject> currentShowItem() const { return currentShowItem_; }
  bool IsPushToggleState() const { return isPushToggleState_; }
  void SetIsPushToggleState(bool value) { isPushToggleState_ = value; }
  bool IsLoading() const { return isLoading_; }
  const std::vector<Ref<UINavigationItem>>& NavigationItems() const { return uINavigationItems_; }

  // Shows the sub-component of a tab (loading it the first time).
  virtual void ShowSubComponent(UINavigationItem& item);
  // Destroys the sub-components at once and forgets them.
  void DestroyComponents();
  // The tab id a loaded sub-component was loaded for; 0 for any other object.
  int SubComponentIdOf(const engine::SceneObject& object) const;
  bool HasSubComponents() const { return !components_.empty(); }

 protected:
  virtual int8_t ConfigureID() = 0;
  virtual int NavigationItemPrefabID() = 0;
  virtual void Load3DModelBackGround() {}
  virtual void Load3DModel() {}
  virtual engine::Transform* ItemParent() { return &cachedTransform(); }
  virtual engine::Transform* ComponentParent() { return &cachedTransform(); }
  virtual void NavigationItemPostProcess() {}
  virtual void LoadPanelFinish(engine::SceneObject& currentPanel) { (void)currentPanel; }
  virtual void ReadyFinish(engine::SceneObject& subComponent);
  // The group's entries; the function menu's by default.
  virtual List<Ptr<data::FunctionItem>> GetFunctions(int8_t groupId);
  // Notes tab `id` as known without loading it; choosing it later loads it.
  void RecordSubComponent(int id) { components_.try_emplace(id); }
  // Lays the tab row out again over the tabs shown, as a screen that hides some of them needs:
  // the row closes up and stays centred where its layout centres it.
  void RepositionTabs();

  void _OnStart() override;
  void _OnEable() override;
  void _OnCachePush() override;

 private:
  void RequestTabs(int8_t groupId, int prefabId);
  void FinishTabs();
  void ShowPanel(engine::SceneObject& panel);

  std::map<int, Ref<engine::SceneObject>> components_;
  std::map<const engine::SceneObject*, int> componentIds_;
  std::vector<Ref<UINavigationItem>> uINavigationItems_;
  Ref<engine::SceneObject> currentShowItem_;
  bool isPushToggleState_ = true;
  bool isLoading_ = false;
  int outstanding_ = 0;
};

// A tab button: a function button whose click, while its toggle is on, shows its tab.
class UINavigationItem : public VTMenuItem {
 public:
  enum Element { IconSprite = 1, NameLabel = 2, SecondSprite = 11, SecondNameLabel = 12 };

  Ptr<data::FunctionItem> Data;
  Callback<void(Ref<UINavigationItem>)> OnItemClick;

  virtual void Init();
  void OnFunction() override;
  // A tab whose button hands a key (`key:` in its template) is chosen by that press.
  void _OnFunction(int keyEvent) override;
  // Clicks the tab's own trigger, as a tap would.
  virtual void OnSelectionToggle();
  // The sprite after a numbered icon: icon N gives element 11 the sprite N + 1.
  static void ApplySecondSprite(core::IVTRefData& table);

  static void Describe(engine::ComponentRegistry& registry);
};

// A tab button that also shows the entry's name in a second label.
class UINavigationLabelItem : public UINavigationItem {
 public:
  void Init() override;
};

// A row of tabs inside a component that a screen loads; the screen starts it with a group and the
// index of the active tab.
class UINavigation : public core::VTRefBehaviour {
 public:
  enum Element { ButtonList = 100, ButtonTemplate = 101, ClipPanel = 102 };
  static constexpr uint8_t kNoneActive = 255;

  std::vector<Ref<VTMenuItem>> menuItems;

  void InitNavigationButton(int8_t groupId, uint8_t activeIndex);
  // Scrolls the row without moving its visible window.
  void Offset(const glm::dvec3& position);
  uint8_t CurrentActive() const { return currentActive_; }

 protected:
  virtual List<Ptr<data::FunctionItem>> GetFunctions(int8_t groupId);

 private:
  uint8_t currentActive_ = kNoneActive;
};

}  // namespace vt::ui
