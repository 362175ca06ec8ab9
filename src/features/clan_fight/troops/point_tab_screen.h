#pragma once

#include <cstdint>
#include <string>

#include "ui/framework/screens/navigation_view.h"

namespace vt::clan_fight {

// A tabbed screen of one clan-fight point, opened by a goto whose message names the point: its
// tabs are a group of the function table, each showing a panel that is told the point
// ("ComponentLoadFinish"); on another clan's point only the first tab stays. The screens are
// destroyed when they close, so each opening starts from its goto message.
class PointTabScreen : public ui::NavigationView {
 public:
  enum Element { TabStrip = 1, ComponentArea = 2, TitleLabel = 3, CloseButton = 900 };
  enum Key { CloseKey = 900 };
  static constexpr int kTabTemplate = 1000002;
  static constexpr const char* kPanelMessage = "ComponentLoadFinish";

  int32_t CurrentPoint() const { return currentPoint_; }
  void SetCurrentPoint(int32_t point) { currentPoint_ = point; }
  void HandleGotoExtraEvent(int extraId) override;
  // Tabs after the first show only while the player's clan holds the point; the first always
  // stays. Nothing changes while the controller does not hold the point.
  void NavigationButtonInvisable();
  void PlayAnimOff(Callback<void()> callback) override;
  void _OnFunction(int keyEvent) override;

 protected:
  int NavigationItemPrefabID() override { return kTabTemplate; }
  engine::Transform* ItemParent() override;
  engine::Transform* ComponentParent() override;
  void OnLoadedBackgroundComp(ui::VTUIBackground& background) override;
  void _OnCachePop() override;
  // Whether the window's title names the point.
  virtual bool TitleFromPoint() const { return true; }
  // The window's title and the screen's own heading.
  void SetTitle(const std::string& title);
  // A goto message as a point: a decimal integer, 0 for anything else.
  static int32_t ParsePoint(const std::string& msg);
  // How the tab rule leaves the strip: whether it lays the strip out again, closing the gaps of
  // the tabs it hid (a strip that keeps every tab's place leaves them), and whether it shows the
  // first tab itself, even while the tabs are still arriving.
  struct TabRuleSettings {
    bool closesGaps = true;
    bool showsFirst = false;
  };
  TabRuleSettings tabRule;
  // Opens the first tab.
  void ShowFirstTab();
  // Unloads the screen whatever its configuration says about caching, so that the next opening
  // starts afresh.
  void UnloadUncached();

 private:
  int32_t currentPoint_ = 0;
};

}  // namespace vt::clan_fight
