#include "feature_samples.h"

#include "features/recruitment/famous_general_view.h"
#include "ui/framework/screens/framework_services.h"

// The famous-generals ladder as a goto opens it: on Dong Zhuo, his stages out, Hua Xiong chosen.
namespace vt::screenshot {
namespace {

constexpr int32_t kDongZhuo = 2;
constexpr int32_t kHuaXiong = 23;

std::function<void()> Opening(int sceneId) {
  if (sceneId != recruitment::FamousGeneralView::kSceneId) return nullptr;
  return [] {
    Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
    if (!screens) return;
    screens->LoadAsync(recruitment::FamousGeneralView::kSceneId,
                       Unbound<void(Ref<ui::IVTSceneViewer>)>([](Ref<ui::IVTSceneViewer> view) {
                         auto* ladder = dynamic_cast<recruitment::FamousGeneralView*>(view.Get());
                         if (!ladder) return;
                         ladder->HandleGotoExtraEvent(kDongZhuo);
                         ladder->HandleGotoFunction(kHuaXiong);
                       }));
  };
}

}  // namespace

FeatureSamples RecruitmentSamples() {
  FeatureSamples samples;
  samples.opening = Opening;
  return samples;
}

}  // namespace vt::screenshot
