#pragma once

#include <cstdint>
#include <string>

#include "features/clan_fight/troops/point_tab_screen.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::cross_server {

// The tabs about one point of the clan war (its garrisoned players, its troops), titled with the
// point's name. A goto names the point in its message; every tab shown is told the point
// ("ComponentLoadFinish"). Only the first tab is open to players whose clan does not hold the
// point. Closing it unloads it once its animation has played, whatever the cache says, so that the
// next point starts afresh.
class CrossClanFightMultiView : public clan_fight::PointTabScreen {
 public:
  static constexpr int kSceneId = 68211;
  static constexpr int8_t kTabMenuType = 40;

  // Its tab rule leaves the strip as it was laid out, and shows the first tab itself.
  CrossClanFightMultiView() { tabRule = {.closesGaps = false, .showsFirst = true}; }

  void HandleGotoMsg(const std::string& msg) override;
  void OnLoadedBackgroundComp(ui::VTUIBackground& background) override;
  void PlayAnimOff(Callback<void()> callback) override;
  void OnHandleSignal(int arg) { (void)arg; }

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  int8_t ConfigureID() override { return kTabMenuType; }
  void ReadyFinish(engine::SceneObject& subComponent) override;
  void NavigationItemPostProcess() override;

 private:
  // The point's name, or nothing while the clan war does not hold the point.
  void ShowTitle();
};

}  // namespace vt::cross_server
