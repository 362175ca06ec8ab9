#pragma once

#include <cstdint>
#include <string>

#include "ui/framework/screens/navigation_view.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::clan_fight {

// A point's own screen (scene 68103), opened by the goto of a point's garrison button with the
// point as its message: the tabs of function group 19 (the point's garrison, the player's own
// troops and the clan's reinforcements), each panel told the point once it is shown
// ("ComponentLoadFinish"). On another clan's point only the first tab, the garrison, stays. The
// screen is destroyed when it closes, so each opening starts from its goto message.
class SatrapViewer : public ui::NavigationView {
 public:
  static constexpr int kSceneId = 68103;
  enum Element { TabStrip = 1, ComponentArea = 2, TitleLabel = 3, CloseButton = 900 };
  enum Key { CloseKey = 900 };
  static constexpr int8_t kTabGroup = 19;
  static constexpr int kTabTemplate = 1000002;
  static constexpr int kGotoTitle = 6345;
  static constexpr const char* kPanelMessage = "ComponentLoadFinish";
  // The panels of the tabs, as the function table's goto commands name them.
  static constexpr int kGarrisonPage = 6810301;
  static constexpr int kOwnTroopsPage = 6810302;
  static constexpr int kReinforcementPage = 6810303;
  // The two halves of the garrison page.
  enum GarrisonElement { PlayersPanel = 10, TroopsPanel = 11 };

  int32_t CurrentPoint() const { return currentPoint_; }
  void HandleGotoMsg(const std::string& msg) override;
  void HandleGotoExtraEvent(int extraId) override;
  void NavigationButtonInvisable();
  void PlayAnimOff(Callback<void()> callback) override;
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  int8_t ConfigureID() override { return kTabGroup; }
  int NavigationItemPrefabID() override { return kTabTemplate; }
  engine::Transform* ItemParent() override;
  engine::Transform* ComponetParent() override;
  void NavigationItemPostProcess() override;
  void OnLoadedBackgroundComp(ui::VTUIBackground& background) override;
  void ReadyFinish(engine::SceneObject& subComponent) override;
  void _OnCachePop() override;

 private:
  void SetTitle(const std::string& title);
  void ShowFirstTab();
  int32_t currentPoint_ = 0;
  bool pointTaken_ = false;
};

}  // namespace vt::clan_fight
