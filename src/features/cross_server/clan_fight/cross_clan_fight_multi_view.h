#pragma once

#include <cstdint>
#include <string>

#include "ui/framework/screens/navigation_view.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::cross_server {

// The tabs about one point of the clan war (its garrisoned players, its troops), titled with the
// point's name. A goto names the point in its message; every tab shown is told the point
// ("ComponentLoadFinish"). Only the first tab is open to players whose clan does not hold the
// point. Closing it unloads it, whatever the cache says, so that the next point starts afresh.
class CrossClanFightMultiView : public ui::NavigationView {
 public:
  static constexpr int kSceneId = 68211;
  static constexpr int8_t kTabMenuType = 40;
  static constexpr int kTabButtonTemplate = 1000002;
  static constexpr const char* kTabMessage = "ComponentLoadFinish";
  enum Element { TabParent = 1, TabComponentParent = 2, TitleLabel = 3 };
  enum Key { CloseKey = 900 };

  int32_t CurrentPoint() const { return currentPoint_; }
  void SetCurrentPoint(int32_t pointId) { currentPoint_ = pointId; }

  void HandleGotoMsg(const std::string& msg) override;
  void HandleGotoExtraEvent(int extraId) override { RecordSubComponent(extraId); }
  // Tabs after the first show only while the player's clan holds the point.
  void NavigationButtonInvisable();
  void OnLoadedBackgroundComp(ui::VTUIBackground& background) override;
  void PlayAnimOff(Callback<void()> callback) override;
  void OnHandleSignal(int arg) { (void)arg; }
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  int8_t ConfigureID() override { return kTabMenuType; }
  int NavigationItemPrefabID() override { return kTabButtonTemplate; }
  engine::Transform* ItemParent() override;
  engine::Transform* ComponetParent() override;
  void ReadyFinish(engine::SceneObject& subComponent) override;
  void NavigationItemPostProcess() override;
  void _OnCachePop() override;

 private:
  // The point's name, or nothing while the clan war does not hold the point.
  void ShowTitle();

  int32_t currentPoint_ = 0;
};

}  // namespace vt::cross_server
