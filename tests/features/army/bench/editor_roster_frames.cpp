// The formation editor's roster figure, in the screen fixture on the packed editor template:
//   editor_roster_frame_share: the 99th percentile of the main thread's frame time while the
//     roster of 300 generals scrolls from top to bottom and back, as a share of 1/35 s.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "core/singletons/engine_host.h"
#include "engine/platform/preferences.h"
#include "features/army/formation/formation_editor_settings.h"
#include "features/army/formation/vtq_battle_array_panel.h"
#include "support/bench_clock.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/components/formation/embattle_cells.h"
#include "ui/framework/components/generals/vt_general_icon_item.h"
#include "ui/toolkit/controls/ui_scroll_view.h"

namespace {

using vt::army::VTQBattleArrayPanel;
using Steady = std::chrono::steady_clock;

constexpr int kGenerals = 300;
// Ids run without gaps from here, so the last of the 300 generals is 300300.
constexpr int kFirstGeneral = 300001;
// Half of the frames go each way, so the list is asked to move 300 times 24, or 7200 units, down
// and the same distance back.
constexpr int kScrollFrames = 600;
constexpr float kScrollStep = 24.0f;
// About 28.6 ms, the divisor that turns the measured time into a share.
constexpr double kFrameBudgetSeconds = 1.0 / 35.0;
// With 600 samples roughly the six slowest frames lie above this point, so a single hitch does not
// decide the figure.
constexpr double kPercentile = 0.99;
const char* const kNames[] = {"Zhao Yun",    "Guan Yu", "Zhang Fei",  "Ma Chao", "Huang Zhong",
                              "Zhuge Liang", "Cao Cao", "Xiahou Dun", "Zhou Yu", "Lu Meng"};

// Borrows the test fixture for its scene, messages and stepping, but is created by main and not by
// a test runner. The empty TestBody is there because the gtest base class leaves it pure virtual.
class RosterScroll : public vt::testing::FeatureTest {
 public:
  void TestBody() override {}

  // Fills the roster, scrolls it and returns the 99th percentile frame as a share of the budget. A
  // negative result means that nothing was measured, because the roster stayed short or the scroll
  // view was not found.
  double FrameShare() {
    vt::core::EngineHost::AttachPreferences(&preferences);
    SetAttribute(vt::messages::PlayerAttribute::playerLevel, 60);
    SetAttribute(vt::messages::PlayerAttribute::max_embattle_count, 5);
    VTQBattleArrayPanel::Describe(Scene().Registry());
    SetI32Dict(VTQBattleArrayPanel::kCellLevels,
               {{0, 1}, {1, 1}, {2, 1}, {3, 10}, {4, 25}, {5, 40}});
    // Roster cards are built here from code. The parts must carry the element ids that the icon
    // item looks up, and they are added before the item component itself.
    loader->recipes[vt::ui::EmbattleGeneralItem::kIconCard] =
        [this](vt::engine::Transform* parent) {
          vt::Ref<vt::engine::SceneObject> card = Scene().CreateObject("card", parent);
          vt::testing::ScreenBuilder parts(Scene(), *card, kUILayer);
          parts.Sprite(vt::ui::VTGeneralAbstractItem::Portrait);
          parts.Label(vt::ui::VTGeneralAbstractItem::NameLabel);
          parts.Label(vt::ui::VTGeneralAbstractItem::LevelLabel);
          parts.Sprite(vt::ui::VTGeneralAbstractItem::TagSprite);
          card->AddComponent<vt::ui::VTGeneralIconItem>();
          return card;
        };
    auto generals = vt::List<vt::Ptr<vt::messages::VTQ_GeneralResponse>>::Make();
    // The values cycle so that neighbouring cards differ. The last one, i = 299, gets the tenth
    // name, level 60, soldier type 5 and a fighting capacity of 1000 + 37 * 299 = 12063.
    for (int i = 0; i < kGenerals; ++i) {
      auto general = vt::MakePtr<vt::messages::VTQ_GeneralResponse>();
      general->SetGeneral_id(kFirstGeneral + i);
      general->SetName(kNames[i % std::size(kNames)]);
      general->SetLevel(static_cast<int16_t>(1 + i % 60));
      general->SetSoldiers_type(static_cast<int8_t>(1 + i % 5));
      general->SetGeneral_fighting_capacity_long(1000 + 37 * i);
      general->SetState(0);
      general->SetGeneralType(0);
      generals.Add(general);
    }
    vt::state::GeneralMgr::Instance()->Init(generals);
    // Registered before the editor is opened, since OpenFormationEditor is given only settings and
    // the template has to be found by scene id.
    Openable(VTQBattleArrayPanel::kSceneId, [this] {
      OpenTemplate(VTQBattleArrayPanel::kSceneId,
                   vt::testing::PackedTemplate(VTQBattleArrayPanel::kSceneId));
    });
    vt::army::FormationEditorSettings settings;
    settings.embattleType = 1;
    vt::army::OpenFormationEditor(std::move(settings));
    Step();
    auto editor = vt::RefCast<VTQBattleArrayPanel>(TopScreen());
    // Up to five generals may be missing from the list, so 295 are enough. A shorter roster would
    // scroll faster and make the figure look better than it is.
    if (!editor || editor->PrepGenerals().size() < static_cast<size_t>(kGenerals - 5)) {
      std::fprintf(stderr, "editor roster: the roster did not fill\n");
      return -1;
    }
    auto scroll = editor->RefData()->GetEngineElement<vt::ui::UIScrollView>(
        VTQBattleArrayPanel::RosterScroll);
    if (!scroll) return -1;
    std::vector<double> frames;
    for (int frame = 0; frame < kScrollFrames; ++frame) {
      float direction = frame < kScrollFrames / 2 ? 1.0f : -1.0f;
      // The timed span covers the move and the whole frame step that follows it; storing the
      // sample happens after the clock is read.
      const Steady::time_point began = Steady::now();
      scroll->MoveRelative({0, direction * kScrollStep, 0});
      Step();
      frames.push_back(std::chrono::duration<double>(Steady::now() - began).count());
    }
    vt::core::EngineHost::AttachPreferences(nullptr);
    const double p99 = vt::testing::Quantile(frames, kPercentile);
    std::fprintf(stderr, "editor roster: %d generals, p99 frame %.2f ms\n", kGenerals,
                 p99 * 1000.0);
    // A p99 of 14.3 ms gives about 0.5, and anything above 1 misses the budget.
    return p99 / kFrameBudgetSeconds;
  }

  vt::engine::FilePreferences preferences{DataFolder() / "prefs.json"};
};

}  // namespace

int main() {
  double share = -1;
  {
    // The inner scope destroys the fixture before the figure is printed. The figure goes to stdout
    // and the notes to stderr, so a reader of stdout gets one line, with -1.000 for a run that
    // measured nothing.
    RosterScroll bench;
    share = bench.FrameShare();
  }
  std::printf("editor_roster_frame_share %.3f\n", share);
  return 0;
}
