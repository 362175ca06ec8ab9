// The godhead bag list's figure, in the screen fixture on the packed bag panel and its rows:
//   godhead_bag_growth: the 99th percentile of the main thread's frame time while the list of
//     5,000 godhead artifacts scrolls 24 units a frame down and back for 600 frames, over the
//     same with 50 artifacts (each the lowest of five runs, the two lists' runs taken in turn).
// A frame's time is the processor time the main thread spent on it: at 0.2 to 0.3 ms a frame,
// the wall clock's p99 mostly counted the frames in which another program held the core.
// The packed content of the benchmark build, which ./bench runs from the checkout's root.
#ifndef VT_BUILTIN_DIR
#define VT_BUILTIN_DIR "build/bench/data"
#endif

#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/loader/load_under.h"
#include "features/gear/godhead/godhead_bag_panel.h"
#include "features/gear/godhead/godhead_install.h"
#include "protocol/item/equipment.h"
#include "protocol/item/item_detail.h"
#include "state/equip_bag_manager.h"
#include "support/bench_clock.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/toolkit/controls/ui_scroll_view.h"

namespace {

using vt::gear::GodheadBagPanel;

constexpr int32_t kGodheadType = 101;
constexpr int32_t kCavalry = 1;
constexpr int kOpeningFrames = 30;
constexpr int kScrollFrames = 600;
constexpr float kScrollStep = 24.0f;
constexpr double kPercentile = 0.99;
constexpr int kRuns = 5;

class BagFrames : public vt::testing::FeatureTest {
 public:
  void TestBody() override {}

  // The p99 frame time, in seconds, of the list of `count` artifacts scrolling.
  double ScrollP99(int count) {
    vt::gear::godhead::Install(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    // The fixture's constants are its own: the arms menu needs its entry.
    SetStringDict(GodheadBagPanel::kMenuDict,
                  vt::Map<int32_t, vt::protocol::String>({{kCavalry, "Cavalry"}}));
    auto items = vt::List<vt::Ptr<vt::messages::VTQ_WuQiBagResponse>>::Make();
    for (int i = 0; i < count; ++i) {
      auto detail = vt::MakePtr<vt::messages::VTQ_WuQiDetailResponse>();
      detail->SetName("Azure Dragon Blade");
      detail->SetType(kGodheadType);
      detail->SetTrait(static_cast<int8_t>(1 + i % 6));
      detail->SetIconID(1009);
      detail->SetRequiredLevel(1 + i % 90);
      detail->SetIdentifyState(static_cast<int8_t>(i % 2));
      detail->SetNeedSoldiersIdList("1;2");
      auto item = vt::MakePtr<vt::messages::VTQ_WuQiBagResponse>();
      item->SetInstance_id(100000 + i);
      item->SetDetail(detail);
      items.Add(item);
    }
    vt::state::EquipBagManager::Instance()->Start();
    vt::state::EquipBagManager::Instance()->Init(items);
    vt::Ref<vt::engine::SceneObject> root = Scene().CreateObject("stage");
    vt::Ref<GodheadBagPanel> panel;
    vt::app::LoadUnder<GodheadBagPanel>(
        GodheadBagPanel::kComponentId, root->GetTransform(),
        vt::Unbound<void(vt::Ref<GodheadBagPanel>)>(
            [&panel](vt::Ref<GodheadBagPanel> loaded) { panel = loaded; }));
    StepFrames(2);
    if (!panel) {
      std::fprintf(stderr, "godhead bag: the panel did not load\n");
      return -1;
    }
    GodheadBagPanel::SetCurrentType(kGodheadType);
    GodheadBagPanel::SetCurrentKey(kCavalry);
    StepFrames(kOpeningFrames);
    auto scroll = panel->RefData()
                      ->GetEngineElementSceneObject(GodheadBagPanel::RowList)
                      ->GetComponentInParent<vt::ui::UIScrollView>();
    if (!scroll || panel->cellLine.Count() < count / panel->LINE_COUNT) {
      std::fprintf(stderr, "godhead bag: %d rows listed of %d artifacts\n", panel->cellLine.Count(),
                   count);
      return -1;
    }
    std::vector<double> frames;
    for (int frame = 0; frame < kScrollFrames; ++frame) {
      const float direction = frame < kScrollFrames / 2 ? 1.0f : -1.0f;
      const double began = vt::testing::ThreadSeconds();
      scroll->MoveRelative({0, direction * kScrollStep, 0});
      Step();
      frames.push_back(vt::testing::ThreadSeconds() - began);
    }
    vt::gear::godhead::UninstallResponseCases();
    vt::testing::PackedComponents::Uninstall();
    return vt::testing::Quantile(frames, kPercentile);
  }

  vt::Ptr<vt::testing::PackedComponents> components =
      vt::MakePtr<vt::testing::PackedComponents>(Scene());
};

// The lowest p99 of each list over five runs, so that another program's burst on the shared
// machine does not decide the figure; the runs alternate between the lists, so that a slow
// stretch of the machine falls on both.
double OneRun(int count) {
  BagFrames bench;
  return bench.ScrollP99(count);
}

}  // namespace

int main() {
  double few = -1;
  double many = -1;
  for (int run = 0; run < kRuns; ++run) {
    const double small = OneRun(50);
    const double large = OneRun(5000);
    if (small < 0 || large < 0) {
      few = many = -1;
      break;
    }
    few = few < 0 ? small : std::min(few, small);
    many = many < 0 ? large : std::min(many, large);
  }
  std::fprintf(stderr, "godhead bag: 50 artifacts, scrolling p99 %.3f ms\n", few * 1000.0);
  std::fprintf(stderr, "godhead bag: 5000 artifacts, scrolling p99 %.3f ms\n", many * 1000.0);
  std::printf("godhead_bag_growth %.3f\n", few > 0 && many > 0 ? many / few : -1.0);
  return 0;
}
