// The dungeon answers (one response id, many answer kinds) as the whole client splits them among
// their owners: the single city and its panel, the multi-city view, the sweep, the HUD's visit
// card and the satrap screens. Each kind reaches exactly its owners, and each of them once.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "actors/actors_install.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "app/screens/scene_ids.h"
#include "features/dungeon_city/dungeon_city_install.h"
#include "features/dungeon_city/dungeon_city_view.h"
#include "features/dungeon_city/panels/vtq_dungeon_panel.h"
#include "features/main/general_visit_card.h"
#include "features/main/main_install.h"
#include "features/pve/pve_install.h"
#include "features/pve/sweep/suppress_results_tip.h"
#include "features/pve/sweep/suppress_tip_view.h"
#include "features/pve/sweep/sweep_screens.h"
#include "features/world_map/satrap/satrap_new_view.h"
#include "features/world_map/world_map_install.h"
#include "net/response_cache_mgr.h"
#include "protocol/dungeon/dungeon_city.h"
#include "protocol/dungeon/dungeon_general.h"
#include "protocol/message_ids.h"
#include "state/state_services.h"
#include "support/feature_test.h"
#include "support/packed_content.h"

namespace vt::pve {
namespace {

using dungeon_city::DungeonCityView;
using dungeon_city::VTQDungeonPanel;
using messages::VTQ_DungeonAllResponse;

// How often each owner took one answer.
struct Taken {
  int single = 0;
  int panel = 0;
  int multiple = 0;
  int sweep = 0;
  int hud = 0;
  int satraps = 0;
  // The defaulted comparison covers all six counts, so a kind that also reaches an owner it should
  // not have fails just as one that misses its owner.
  bool operator==(const Taken&) const = default;
};

std::string Describe(const Taken& t) {
  return "single " + std::to_string(t.single) + ", panel " + std::to_string(t.panel) +
         ", multiple " + std::to_string(t.multiple) + ", sweep " + std::to_string(t.sweep) +
         ", hud " + std::to_string(t.hud) + ", satraps " + std::to_string(t.satraps);
}

// The open screens as the HUD asks for them: the cities open in the test.
class OpenCities final : public state::IStateScreens {
 public:
  void RunGotoCmd(const std::string&) override {}
  bool IsSceneOpen(int32_t sceneId) override {
    // The reference turned to bool makes the reply follow the city views that are really open at
    // the time of the call, not a fixed list of scenes.
    return static_cast<bool>(dungeon_city::OpenCityView(sceneId));
  }
  bool HasSceneConfig(int32_t) override { return true; }
  void OpenScene(int32_t) override {}
  void ShowTip(int32_t) override {}
  void WorldMapGoToDungeon(int32_t) override {}
  void ShowAcquireChild(const Ptr<messages::VTQ_GeneralResponse>&) override {}
  void OpenGeneralUpStarTip(const Ptr<messages::VTQ_GeneralAdvanceInfoResponse>&,
                            const Ptr<messages::VTQ_GeneralAdvanceInfoResponse>&) override {}
  void OpenPrestigeTip(const Map<int32_t, Map<int8_t, int32_t>>&) override {}
};

class DungeonAnswerOwnersTest : public vt::testing::FeatureTest {
 protected:
  DungeonAnswerOwnersTest() {
    actors::ActorsInstall::InstallComponents(Scene().Registry());
    // Code that asks the services for IStateScreens gets OpenCities, whose only real answer is
    // IsSceneOpen; the opening calls do nothing, so no screen appears by that route.
    core::VTServices::Instance()->Register<state::IStateScreens>(MakePtr<OpenCities>());
    main::InstallResponseCases();
    world_map::InstallResponseCases();
    dungeon_city::Install(Scene().Registry());
    pve::Install(Scene().Registry());
    vt::testing::PackedComponents::Install(packed);
    // The cache is a singleton and outlives a test. Answers left in it by an earlier one would be
    // counted by TakeKept.
    net::ResponseCacheMgr::Instance()->OnSingletonReset();
    for (int32_t scene : {SuppressTipView::kSceneId, app::SceneIds::kSweepResults}) {
      // The opener runs later, when the scene is asked for, so it holds its own copy of the scene
      // id; the loop variable is gone by then.
      Openable(scene, [this, scene] {
        OpenTemplate(scene, vt::testing::PackedTemplate(scene), Row(scene));
      });
    }
    auto events = app::GameEventManager::Instance();
    for (int event : {app::GameEventConst::INIT_SINGLE_GENERAL_DATA,
                      app::GameEventConst::REFRESH_SINGLE_GENERAL_DATA}) {
      events->Register(event, Bind(&listener, [this](const Ptr<app::InputEventParam>&) {
                         // Both general events raise the same count. A kind that dispatched the
                         // two of them would give hud 2 and fail against the expected 1.
                         ++heard.hud;
                         return Ptr<app::OutEventParam>();
                       }));
    }
    events->Register(app::GameEventConst::SATRAP_DRIVEOUT,
                     Bind(&listener, [this](const Ptr<app::InputEventParam>&) {
                       ++heard.satraps;
                       return Ptr<app::OutEventParam>();
                     }));
  }
  // The body runs before the members are destroyed, so packed still exists while it is
  // uninstalled.
  ~DungeonAnswerOwnersTest() override { vt::testing::PackedComponents::Uninstall(); }

  template <class T>
  Ref<T> OpenScene(int32_t scene) {
    return RefCast<T>(OpenTemplate(scene, vt::testing::PackedTemplate(scene), Row(scene)));
  }
  // Answers of `scene`'s view kept for its return, taken out of the cache and counted.
  static int TakeKept(int32_t scene) {
    // Take removes what it returns and the loop ends at the first empty result. The scene's cache
    // is therefore drained, and an answer kept in one case cannot be counted again in the next.
    int kept = 0;
    while (net::ResponseCacheMgr::Instance()->Take(scene)) ++kept;
    return kept;
  }

  // Default initialisers run before the constructor's body, so packed and listener are ready for
  // the installation and the event bindings although they are declared below it.
  Ptr<vt::testing::PackedComponents> packed = MakePtr<vt::testing::PackedComponents>(Scene());
  struct Listener : Trackable {};
  Listener listener;
  // Only hud and satraps are counted here, by the event handlers; the other four counts are read
  // from the screens after each push.
  Taken heard;
};

TEST_F(DungeonAnswerOwnersTest, EachAnswerKindReachesItsOwnersOnce) {
  // The cities are opened first and end up under later screens, so an answer may wait in the cache
  // instead of being applied. The counts below accept either.
  Ref<DungeonCityView> single = OpenScene<DungeonCityView>(DungeonCityView::kSingleScene);
  Ref<DungeonCityView> multiple = OpenScene<DungeonCityView>(DungeonCityView::kMultipleScene);
  Ref<VTQDungeonPanel> panel = OpenScene<VTQDungeonPanel>(VTQDungeonPanel::kSceneId);
  Ref<SuppressTipView> tip = OpenScene<SuppressTipView>(SuppressTipView::kSceneId);
  StepFrames(3);
  ASSERT_TRUE(single && multiple && panel && tip);

  struct Case {
    int8_t respType;
    Taken owners;
  };
  const Case cases[] = {
      {1, {.single = 1, .panel = 1, .hud = 1}},  // the city and the HUD's visit card
      {2, {.single = 1, .panel = 1, .sweep = 1}},
      {3, {.multiple = 1}},
      {4, {.sweep = 1}},
      {5, {.sweep = 1}},
      {6, {.single = 1}},
      {15, {.multiple = 1}},
      {19, {.satraps = 1}},
      {28, {.hud = 1}},  // a general's refresh, a moment later
      {0, {.multiple = 1}},
      {-7, {.multiple = 1}},
      {100, {.multiple = 1}},
  };
  // The same four screens serve all the cases, so their running counters are compared with the
  // values read just before each push.
  for (const Case& c : cases) {
    auto answer = MakePtr<VTQ_DungeonAllResponse>();
    answer->SetRespType(c.respType);
    if (c.respType == 2 || c.respType == 4) {
      answer->SetDungeonGeneralClearResponse(MakePtr<messages::VTQ_DungeonGeneralClearResponse>());
    }
    if (c.respType == 5) {
      // The list is present but empty: kind 5 has to reach the sweep even without a single result.
      answer->SetDungeonGeneralClearResultList(
          List<Ptr<messages::VTQ_DungeonGeneralClearResultResponse>>::Make());
    }
    if (c.respType == 19) answer->SetDungeonResponse(MakePtr<messages::VTQ_DungeonResponse>());
    if (c.respType == 28)
      answer->SetDungeonGeneral(MakePtr<messages::VTQ_DungeonGeneralResponse>());
    heard = {};
    const int singleBefore = single->AnswersApplied();
    const int multipleBefore = multiple->AnswersApplied();
    const int panelBefore = panel->AnswersTaken();
    // The tip starts each case without data, so finding the answer there afterwards means that
    // this push delivered it.
    tip->SetVTThriftData(nullptr);

    Push(messages::ResponseId::DungeonAll, answer);
    // The long run leaves time for the general's refresh of kind 28, which does not come at once.
    StepFrames(30, 0.1);

    Taken taken = heard;
    // Applied and kept answers are added: 1 applied and 0 kept, or 0 and 1, both give 1, while an
    // answer applied and also kept gives 2 and fails.
    taken.single =
        single->AnswersApplied() - singleBefore + TakeKept(DungeonCityView::kSingleScene);
    taken.multiple =
        multiple->AnswersApplied() - multipleBefore + TakeKept(DungeonCityView::kMultipleScene);
    taken.panel = panel->AnswersTaken() - panelBefore;
    Ref<SuppressResultsTip> results = RefCast<SuppressResultsTip>(TopScreen());
    // The tip or the results screen may hold the answer, compared by pointer. Each match adds 1,
    // so an answer shown in both gives 2. When the top screen is of another type, results is null
    // and adds 0.
    taken.sweep = (tip->VTThriftData() == answer) + (results && results->VTThriftData() == answer);
    // The kind is cast to int because a stream prints an int8_t as a character.
    EXPECT_EQ(taken, c.owners) << "kind " << int(c.respType) << ": " << Describe(taken);
    // A sweep screen that a kind opened is closed again for the next.
    if (Ref<ui::VTSceneViewerCore> top = TopScreen();
        top && top->SceneId() != SuppressTipView::kSceneId)
      Screens().Remove(top->SceneId(), true, true);
    StepFrames(2);
  }
}

// Only the fights' answers wait while a battle covers the view, and they apply once, oldest
// first, when the view is on top again; the other kinds apply as they come.
TEST_F(DungeonAnswerOwnersTest, FightAnswersUnderABattleApplyOnceWhenTheViewIsOnTop) {
  struct Case {
    int32_t scene;
    int8_t respType;
    bool waits;
  };
  // Each scene is tried with a kind that waits and one that does not, so a view that held back
  // everything, or nothing, would fail.
  for (const Case& c : {Case{DungeonCityView::kSingleScene, DungeonCityView::SingleFight, true},
                        Case{DungeonCityView::kSingleScene, DungeonCityView::SingleQuiet, false},
                        Case{DungeonCityView::kMultipleScene, DungeonCityView::MultiFight, true},
                        Case{DungeonCityView::kMultipleScene, 3, false}}) {
    SCOPED_TRACE("kind " + std::to_string(c.respType) + " at " + std::to_string(c.scene));
    Ref<DungeonCityView> view = OpenScene<DungeonCityView>(c.scene);
    StepFrames(3);
    ASSERT_TRUE(view);
    OpenScreen<ui::VTSceneViewerNoneResponse>(68005, nullptr);
    Step();
    // Without this check the view could still be on top, and the count below would say nothing
    // about waiting.
    ASSERT_FALSE(view->IsTopViewer());
    const int before = view->AnswersApplied();

    std::vector<Ptr<VTQ_DungeonAllResponse>> answers;
    // Two answers are needed to see the order as well as the count.
    for (int i = 0; i < 2; ++i) {
      answers.push_back(MakePtr<VTQ_DungeonAllResponse>());
      answers.back()->SetRespType(c.respType);
      Push(messages::ResponseId::DungeonAll, answers.back());
    }
    StepFrames(3);
    EXPECT_EQ(view->AnswersApplied() - before, c.waits ? 0 : 2);

    Screens().Remove(68005, true, true);
    StepFrames(3);
    ASSERT_TRUE(view->IsTopViewer());
    // Both sorts end at 2: the waiting ones go from 0 to 2, the others stay at 2. A replay of
    // answers already applied would show as 4.
    EXPECT_EQ(view->AnswersApplied() - before, 2);
    // The view keeps the answer it applied last, so the second one here shows that the older went
    // first.
    EXPECT_EQ(view->VTThriftData(), answers.back());
    // A second return replays nothing.
    OpenScreen<ui::VTSceneViewerNoneResponse>(68005, nullptr);
    Step();
    Screens().Remove(68005, true, true);
    StepFrames(3);
    EXPECT_EQ(view->AnswersApplied() - before, 2);
    EXPECT_FALSE(net::ResponseCacheMgr::Instance()->Has(c.scene));
    // Two cases share each scene, so the view is removed and the next case opens its own.
    Screens().Remove(c.scene, true, true);
    StepFrames(3);
  }
}

}  // namespace
}  // namespace vt::pve
