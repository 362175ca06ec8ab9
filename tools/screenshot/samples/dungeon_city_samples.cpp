#include "feature_samples.h"

#include "features/dungeon_city/dungeon_city_view.h"
#include "features/dungeon_city/multiple_city_components.h"
#include "features/dungeon_city/panels/vtq_dungeon_panel.h"
#include "net/request_factory.h"
#include "ui/framework/screens/framework_services.h"

// The dungeon city as the world map opens it: Xuchang's dungeon for the single city, the allied
// cities of Wancheng for the multi-city map; the city information as its button opens it.
namespace vt::screenshot {
namespace {

constexpr int32_t kXuchang = 1;
constexpr int32_t kWancheng = 3;

// The dungeon panel as a special position of Xuchang's map opens it.
std::function<void()> PanelOpening() {
  return [] {
    Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
    if (!screens) return;
    screens->LoadAsync(dungeon_city::VTQDungeonPanel::kSceneId,
                       Unbound<void(Ref<ui::IVTSceneViewer>)>([](Ref<ui::IVTSceneViewer> view) {
                         auto panel = dynamic_cast<dungeon_city::VTQDungeonPanel*>(view.Get());
                         if (!panel) return;
                         net::RequestFactory::Send_VTQ_DungeonRequest(1, kXuchang, 0, 0, 0, 0, 0, 0,
                                                                      0);
                         panel->SetTitle("Xuchang");
                       }));
  };
}

std::function<void()> Opening(int sceneId) {
  using dungeon_city::DungeonCityView;
  if (sceneId == dungeon_city::VTQDungeonPanel::kSceneId) return PanelOpening();
  if (sceneId != DungeonCityView::kSingleScene && sceneId != DungeonCityView::kMultipleScene &&
      sceneId != dungeon_city::DungeonCityInfoView::kSceneId) {
    return nullptr;
  }
  return [sceneId] {
    Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
    if (!screens) return;
    screens->LoadAsync(
        sceneId, Unbound<void(Ref<ui::IVTSceneViewer>)>([sceneId](Ref<ui::IVTSceneViewer> view) {
          if (auto city = dynamic_cast<DungeonCityView*>(view.Get()))
            city->SetDungeonId(sceneId == DungeonCityView::kSingleScene ? kXuchang : kWancheng);
          if (auto info = dynamic_cast<dungeon_city::DungeonCityInfoView*>(view.Get())) {
            net::RequestFactory::SendVTQ_DungeonInfoRequest(0, kWancheng);
            info->ShowTitle(kWancheng);
          }
        }));
  };
}

}  // namespace

FeatureSamples DungeonCitySamples() {
  FeatureSamples samples;
  samples.opening = Opening;
  return samples;
}

}  // namespace vt::screenshot
