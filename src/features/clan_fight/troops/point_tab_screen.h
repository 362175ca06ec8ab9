#pragma once

#include <cstdint>
#include <string>

#include "ui/framework/screens/navigation_view.h"

namespace vt::clan_fight {

// A tabbed screen of one clan-fight point, opened by a goto whose message names the point: its
// tabs are a group of the function table, each showing a panel that is told the point
// ("ComponentLoadFinish"); on another clan's point only the first tab stays. The screen's heading
// names the point. The screens are destroyed when they close, so each opening starts from its
// goto message. Each fight's screen sets how it reads its goto, opens its first tab, tells its
// panels and closes (`pointRule`).
class PointTabScreen : public ui::NavigationView {
 public:
  enum Element { TabStrip = 1, ComponentArea = 2, TitleLabel = 3, CloseButton = 900 };
  enum Key { CloseKey = 900 };
  static constexpr int kTabTemplate = 1000002;
  static constexpr const char* kPanelMessage = "ComponentLoadFinish";

  int32_t CurrentPoint() const { return currentPoint_; }
  void SetCurrentPoint(int32_t point) { currentPoint_ = point; }
  void HandleGotoExtraEvent(int extraId) override;
  // Takes the point the message names, titles the screen and applies the tab rule; with
  // `firstTabWaitsForGoto` the shown tab is told the point, or else the first one opens.
  void HandleGotoMsg(const std::string& msg) override;
  // Tabs after the first show only while the player's clan holds the point; the first always
  // stays. Nothing changes while the controller does not hold the point.
  void NavigationButtonInvisable();
  void PlayAnimOff(Callback<void()> callback) override;
  void _OnFunction(int keyEvent) override;

 protected:
  int NavigationItemPrefabID() override { return kTabTemplate; }
  engine::Transform* ItemParent() override;
  engine::Transform* ComponentParent() override;
  // The window's title and the heading name the point, once it is known.
  void OnLoadedBackgroundComp(ui::VTUIBackground& background) override;
  // The tab rule, then the first tab unless it waits for the goto.
  void NavigationItemPostProcess() override;
  // Tells a shown tab's page the point, or every panel of it (`tellsEveryPanel`).
  void ReadyFinish(engine::SceneObject& subComponent) override;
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
  // What each fight's point screen makes of its goto, its panels and its close.
  struct PointRuleSettings {
    // The constant text the window is titled with when the goto comes; 0 leaves the title to the
    // point's name.
    int32_t gotoTitle = 0;
    // A message that is no whole number leaves the point as it was; otherwise it names none (0).
    bool keepsPointOnBadMessage = false;
    // The first tab opens once a goto has named the point; otherwise it opens with the tabs.
    bool firstTabWaitsForGoto = true;
    // Every panel of a shown tab's page is told the point; otherwise the page alone is.
    bool tellsEveryPanel = true;
    // The close animation plays to its end before the unload; otherwise the unload comes at once.
    bool unloadsAfterAnimation = false;
  };
  PointRuleSettings pointRule;
  // The heading (element 3, or the first label within it) and, without a goto title, the
  // window's title show the point's name; nothing while the point is not known.
  void ShowPointName();
  // Opens the first tab.
  void ShowFirstTab();
  // Unloads the screen whatever its configuration says about caching, so that the next opening
  // starts afresh.
  void UnloadUncached();

 private:
  // The heading's label: element 3's own or the first within it.
  Ref<ui::UILabel> HeadingLabel();

  int32_t currentPoint_ = 0;
  bool pointTaken_ = false;
};

}  // namespace vt::clan_fight
