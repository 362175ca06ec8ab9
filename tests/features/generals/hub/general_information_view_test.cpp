/*
 * Exercises the screen that shows one general at a time out of a list, with tabs and side buttons
 * that load pages for him. OnFunction takes a key that steps to a neighbour, opens a page or sends
 * a request, and shared events bring answers back into the hub. Open covers the usual start: the
 * template first, then Init with the list and the chosen general. The event manager and the page
 * registry are singletons, so what a test registers there can reach beyond it.
 */
#include <gtest/gtest.h>

#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "features/generals/consume/general_consume_panel.h"
#include "features/generals/general_screens.h"
#include "features/generals/generals_install.h"
#include "features/generals/hub/general_information_view.h"
#include "features/generals/levelup/vtq_general_upgrade_page.h"
#include "features/generals/roster/vt_general_list_view.h"
#include "features/generals/swap/general_match_view.h"
#include "features/generals/swap/general_swap_view.h"
#include "features/generals/swap/swap_general_item.h"
#include "features/generals/weapons/general_equip_item.h"
#include "protocol/general/ranking_and_swap.h"
#include "protocol/general/star_record.h"
#include "protocol/message_ids.h"
#include "state/general_mgr.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/toolkit/controls/ui_toggle.h"

namespace vt::generals {
namespace {

using messages::VTQ_GeneralResponse;
using Record = Ptr<VTQ_GeneralResponse>;

Record General(int32_t id, const char* name, int64_t fight) {
  auto g = MakePtr<VTQ_GeneralResponse>();
  g->SetGeneral_id(id);
  g->SetName(name);
  g->SetLevel(30);
  g->SetPotential(12);
  g->SetGeneral_fighting_capacity_long(fight);
  return g;
}

// A growth page made in code: it counts the generals it is handed.
class CountingPage : public engine::Component, public ui::IGeneralPage {
 public:
  void SetGeneral(const Ptr<VTQ_GeneralResponse>& general) override {
    ++given;
    shown = general;
  }
  int given = 0;
  Ptr<VTQ_GeneralResponse> shown;
};

constexpr int kTestPageKey = 13;
// Joins the registry entry to the recipe that builds the page; both must use this id, or a press
// finds no recipe for the page.
constexpr int32_t kTestPageComponent = 16000203;

class GeneralInformationViewTest : public vt::testing::FeatureTest {
 protected:
  GeneralInformationViewTest() {
    Install(Scene().Registry());
    // The order given here is the order of stepping. The tests rely on the indexes 0, 1 and 2
    // having the ids 1, 2 and 3.
    generals = List<Record>{General(1, "Zhao Yun", 9000), General(2, "Guan Yu", 8000),
                            General(3, "Zhang Fei", 7000)};
  }
  ~GeneralInformationViewTest() override {
    UninstallScreenServices();
    // The registry is a singleton, so a page left in it would still be there for the next test's
    // hub.
    ui::GeneralPageRegistry::Instance()->Remove(kTestPageKey);
  }
  Ref<GeneralInformationView> Open(const Record& selected) {
    auto hub = RefCast<GeneralInformationView>(
        OpenTemplate(GeneralInformationView::kSceneId,
                     vt::testing::PackedTemplate(GeneralInformationView::kSceneId)));
    if (hub) hub->Init(generals, selected, false);
    StepFrames(2);
    return hub;
  }
  void RegisterCountingPage(bool dropped) {
    ui::GeneralPageRegistry::Instance()->Register(kTestPageKey,
                                                  {kTestPageComponent, 13, 13, dropped});
    // Builds the page in code in place of loading it, and counts, so that one load and a reuse can
    // be told from two loads.
    loader->recipes[kTestPageComponent] = [this](engine::Transform* parent) {
      ++pagesMade;
      Ref<engine::SceneObject> page = Scene().CreateObject("page");
      page->GetTransform().SetParent(parent, false);
      page->AddComponent<CountingPage>();
      return page;
    };
  }

  List<Record> generals;
  int pagesMade = 0;
};

// The hub shares its events with the pages and views that hear them too: closing it takes away
// its own handlers only.
TEST_F(GeneralInformationViewTest, ClosingTheHubLeavesOtherHandlersOfItsEvents) {
  struct Listener : Trackable {};
  Listener listener;
  // Events that the hub itself listens to while open. The hub is opened after the listener has
  // registered, so both are on the list when it closes.
  const int shared[] = {app::GameEventConst::General_Frozen, VTQGeneralUpgradePage::kFakeLevelEvent,
                        GeneralConsumePanel::kPickGeneralEvent, app::GameEventConst::GENERAL_SWAP,
                        GeneralEquipItem::kOpenLevelUpEvent};
  std::map<int, int> heard;
  auto events = app::GameEventManager::Instance();
  for (int event : shared) {
    events->Register(event, Bind(&listener, [&heard, event](const Ptr<app::InputEventParam>&) {
                       ++heard[event];
                       return Ptr<app::OutEventParam>();
                     }));
  }
  Ref<GeneralInformationView> hub = Open(generals[0]);
  ASSERT_TRUE(hub);
  // The Ref to the hub turns empty once the object is gone, and frames are stepped to let that
  // happen.
  Scene().Destroy(Ref<engine::SceneObject>(&hub->Object()));
  StepFrames(2);
  ASSERT_FALSE(hub);
  for (int event : shared) {
    events->Dispatch(event);
    // Exactly 1: a 0 would mean that the hub had cleared the whole event and not just its own
    // handler.
    EXPECT_EQ(heard[event], 1) << event;
    // The handlers write to `heard`, a local, and must be gone before it is.
    events->UnAllRegister(event);
  }
}

TEST_F(GeneralInformationViewTest, PreviousAndNextWrapAroundTheOpenersList) {
  Ref<GeneralInformationView> hub = Open(generals[0]);
  ASSERT_TRUE(hub);
  EXPECT_EQ(hub->currentIndex, 0);
  struct Case {
    int key;
    int32_t expected;
  };
  // From the first: back to the last, on to the first, forward to the second.
  for (Case c : {Case{1, 3}, Case{2, 1}, Case{2, 2}, Case{2, 3}, Case{2, 1}}) {
    // Key 1 steps back and key 2 forward. From index 0, back wraps to index 2, which is id 3;
    // forward from there wraps to index 0, id 1.
    hub->OnFunction(c.key);
    EXPECT_EQ(hub->currentGeneral->General_id(), c.expected) << "key " << c.key;
  }

  // A general the list lacks has no place: next is the first, previous the last.
  hub->Init(generals, General(9, "Lu Bu", 100), false);
  EXPECT_EQ(hub->currentIndex, -1);
  // Next from -1 is -1 + 1 = 0, the first. Previous needs a case of its own: plain wrapping gives
  // (-1 - 1 + 3) % 3 = 1, which is id 2, where the last, id 3, is wanted.
  hub->OnFunction(2);
  EXPECT_EQ(hub->currentGeneral->General_id(), 1);
  // Init is called again because the step has moved the index away from -1.
  hub->Init(generals, General(9, "Lu Bu", 100), false);
  hub->OnFunction(1);
  EXPECT_EQ(hub->currentGeneral->General_id(), 3);

  // An empty list has nobody to step to.
  hub->Init(List<Record>::Make(), generals[1], false);
  // With a count of 0 there is no index to wrap to, and a remainder by 0 is undefined, so the step
  // must stop before that. General 2 stays shown.
  hub->OnFunction(2);
  hub->OnFunction(1);
  EXPECT_EQ(hub->currentGeneral->General_id(), 2);
}

TEST_F(GeneralInformationViewTest, AGotoOnAGeneralOpensHimOnTheDefaultPageAndKeepsAPageShown) {
  // The command brings an id alone, so the general is looked up in the store, which has to be
  // filled first.
  state::GeneralMgr::Instance()->Init(generals);
  auto hub = RefCast<GeneralInformationView>(
      OpenTemplate(GeneralInformationView::kSceneId,
                   vt::testing::PackedTemplate(GeneralInformationView::kSceneId)));
  ASSERT_TRUE(hub);
  StepFrames(2);
  constexpr int kLevelTab = 20;
  constexpr int kRankTab = 22;
  auto pressed = [&hub](int tab) {
    auto toggle = hub->RefData()->GetEngineElement<ui::UIToggle>(tab);
    return toggle && toggle->value();
  };
  // Opened by the command alone, with no roster behind it: Guan Yu on the level page, not on
  // every page at once.
  hub->HandleGotoExtraEvent(2);
  StepFrames(2);
  ASSERT_TRUE(hub->currentGeneral);
  EXPECT_EQ(hub->currentGeneral->General_id(), 2);
  EXPECT_TRUE(pressed(kLevelTab));
  EXPECT_TRUE(hub->currentPage);

  // A second command while the rank page is shown changes the general and keeps the page.
  hub->HandleGotoMsg(
      std::to_string(hub->RefData()->GetEngineElement<ui::VTUIEventTrigger>(kRankTab)->key));
  StepFrames(2);
  hub->HandleGotoExtraEvent(3);
  StepFrames(2);
  EXPECT_EQ(hub->currentGeneral->General_id(), 3);
  EXPECT_TRUE(pressed(kRankTab));
  EXPECT_FALSE(pressed(kLevelTab));
}

TEST_F(GeneralInformationViewTest, ARegisteredPageLoadsOnFirstPressThenIsReused) {
  RegisterCountingPage(true);
  Ref<GeneralInformationView> hub = Open(generals[0]);
  ASSERT_TRUE(hub);
  hub->OnFunction(kTestPageKey);
  StepFrames(2);
  auto page = RefCast<CountingPage>(hub->Pages().Find(kTestPageKey));
  ASSERT_TRUE(page);
  EXPECT_EQ(page->shown, generals[0]);

  // Key 2 steps on to Guan Yu. The second press finds the page already made, so the count stays 1,
  // and the page now has the new general.
  hub->OnFunction(2);
  hub->OnFunction(kTestPageKey);
  EXPECT_EQ(pagesMade, 1);
  EXPECT_EQ(page->shown, generals[1]);
  EXPECT_TRUE(hub->RefData()->GetEngineElementSceneObject(13)->ActiveSelf());

  // Memory runs low while the hub is shown, not cached: the page stays.
  hub->OnHandleSignal(std::any(ui::VTGCMemLevel::GC_Low));
  // The page was registered with `dropped` set, and still the low-memory signal must not take it
  // from a hub on show.
  EXPECT_TRUE(hub->Pages().Find(kTestPageKey));

  // A wide page's holder replaces the narrow ones, and the other way round.
  hub->OnFunction(21);
  EXPECT_FALSE(hub->RefData()->GetEngineElementSceneObject(13)->ActiveSelf());
  EXPECT_TRUE(hub->RefData()->GetEngineElementSceneObject(210)->ActiveSelf());
  hub->OnFunction(12);
  EXPECT_FALSE(hub->RefData()->GetEngineElementSceneObject(210)->ActiveSelf());
}

TEST_F(GeneralInformationViewTest,
       TheAwakenPageLeavesTheTabsUnpressedAndTheBackKeyReturnsToTheTab) {
  Ref<GeneralInformationView> hub = Open(generals[0]);
  ASSERT_TRUE(hub);
  Ref<core::IVTRefData> table = hub->RefData();
  constexpr int kRankTab = 22;
  constexpr int kRankHolder = 13;
  constexpr int kAwakenHolder = 16;
  // Tapped as a player would, and not sent through OnFunction, because the pressed state of the
  // tab itself is checked next.
  Tap(kRankTab);
  StepFrames(2);
  ASSERT_TRUE(ui::VTRefDataExtension::GetToggleValue(*table, kRankTab));
  ASSERT_TRUE(table->GetEngineElementSceneObject(kRankHolder)->ActiveSelf());

  // The side button's page has no tab: none stays pressed over it.
  hub->OnFunction(GeneralInformationView::AwakenKey);
  EXPECT_TRUE(table->GetEngineElementSceneObject(kAwakenHolder)->ActiveSelf());
  for (int32_t tab : GeneralInformationView::kPageTabs) {
    if (table->Exist(tab)) EXPECT_FALSE(ui::VTRefDataExtension::GetToggleValue(*table, tab)) << tab;
  }

  // Back goes to the tab before it, pressed again; a second back closes the screen.
  hub->OnBack();
  StepFrames(2);
  // The hub is still on top, so the first back was used up by leaving the awaken page.
  EXPECT_EQ(TopScreen().Get(), static_cast<ui::VTSceneViewerCore*>(hub.Get()));
  EXPECT_TRUE(ui::VTRefDataExtension::GetToggleValue(*table, kRankTab));
  EXPECT_TRUE(table->GetEngineElementSceneObject(kRankHolder)->ActiveSelf());
  EXPECT_FALSE(table->GetEngineElementSceneObject(kAwakenHolder)->ActiveSelf());
  hub->OnBack();
  StepFrames(2);
  EXPECT_FALSE(hub);  // closed and gone
}

TEST_F(GeneralInformationViewTest, SwapAsksForTheShownGeneralAndOpensTheSwapViewOnlyWhenAsked) {
  Ref<GeneralInformationView> hub = Open(generals[1]);
  ASSERT_TRUE(hub);
  // Nothing is built here; the opening is merely noted in openableScreens->loads.
  Openable(GeneralSwapView::kSceneId, [] {});
  auto candidates = MakePtr<messages::VTQ_GeneralSwapResponse>();
  candidates->SetRespType(GeneralInformationView::SwapCandidates);

  // Unasked, an answer opens nothing.
  app::GameEventManager::Instance()->Dispatch(app::GameEventConst::GENERAL_SWAP,
                                              app::MakeInput(candidates));
  // The event can come without a request from this hub, so the hub has to remember whether it
  // asked; swapGeneral is where it does so.
  EXPECT_TRUE(openableScreens->loads.empty());

  hub->OnFunction(GeneralInformationView::SwapKey);
  auto sent = Requests<messages::VTQ_GeneralSwapRequest>(messages::RequestId::GeneralSwap);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]->Id(), 2);
  app::GameEventManager::Instance()->Dispatch(app::GameEventConst::GENERAL_SWAP,
                                              app::MakeInput(candidates));
  EXPECT_EQ(openableScreens->loads, std::vector<int>{GeneralSwapView::kSceneId});
  // The answer has used the request up, so one more would again count as unasked.
  EXPECT_FALSE(hub->swapGeneral);
}

// The swap view opened by the answer shows the general given, with the answer's cost, and takes
// the candidates of a later answer.
TEST_F(GeneralInformationViewTest, TheSwapAnswerFillsTheSwapViewItOpens) {
  Ref<GeneralInformationView> hub = Open(generals[1]);
  ASSERT_TRUE(hub);
  // This time the real view is opened, so that the answer can be followed into it.
  Openable(GeneralSwapView::kSceneId, [this] {
    OpenTemplate(GeneralSwapView::kSceneId, vt::testing::PackedTemplate(GeneralSwapView::kSceneId));
  });
  hub->OnFunction(GeneralInformationView::SwapKey);
  auto candidates = MakePtr<messages::VTQ_GeneralSwapResponse>();
  candidates->SetRespType(GeneralInformationView::SwapCandidates);
  app::GameEventManager::Instance()->Dispatch(app::GameEventConst::GENERAL_SWAP,
                                              app::MakeInput(candidates));
  StepFrames(3);
  auto swap = RefCast<GeneralSwapView>(TopScreen());
  ASSERT_TRUE(swap);
  ASSERT_TRUE(swap->swapGeneral);
  ASSERT_TRUE(swap->swapGeneral->General);
  EXPECT_EQ(swap->swapGeneral->General->General_id(), 2);
  EXPECT_NE(swap->swapGeneral->General, generals[1]) << "the view holds a copy";
}

TEST_F(GeneralInformationViewTest, TheMatchButtonOpensTheMatchViewForTheCardsGeneral) {
  // The big card comes from the packed content here.
  auto packed = MakePtr<vt::testing::PackedComponents>(Scene());
  vt::testing::PackedComponents::Install(packed);
  // A failed ASSERT returns from the test at once; the destructor takes the packed content out on
  // that way too.
  struct Uninstall {
    ~Uninstall() { vt::testing::PackedComponents::Uninstall(); }
  } uninstall;
  Ref<GeneralInformationView> hub = Open(generals[2]);
  ASSERT_TRUE(hub);
  ASSERT_TRUE(hub->generalHalfItem);
  Openable(GeneralMatchView::kSceneId, [this] {
    OpenTemplate(GeneralMatchView::kSceneId,
                 vt::testing::PackedTemplate(GeneralMatchView::kSceneId));
  });
  hub->ClickGeneralFriend(0);
  StepFrames(3);
  auto match = RefCast<GeneralMatchView>(TopScreen());
  ASSERT_TRUE(match);
  EXPECT_EQ(match->MatchGeneralId(), 3);
}

TEST_F(GeneralInformationViewTest,
       AStarLevelUpOfAnotherGeneralOpensItsResultAtOnceAndRaisesNoEndAfterIt) {
  Ref<GeneralInformationView> hub = Open(generals[0]);
  ASSERT_TRUE(hub);
  std::vector<std::pair<int32_t, bool>> results;
  // The hook's lambda captures nothing and gets at the results through this static pointer, which
  // is set anew on each run.
  static std::vector<std::pair<int32_t, bool>>* opened = nullptr;
  opened = &results;
  GeneralInformationView::openWeaponResult = [](const Ptr<messages::GeneralStarResponse>& star,
                                                bool dispatch) {
    opened->push_back({star->General_id(), dispatch});
  };
  int done = 0;
  struct Listener : Trackable {};
  Listener listener;
  app::GameEventManager::Instance()->Register(
      GeneralInformationView::kStarResultDoneEvent,
      Bind(&listener, [&done](const Ptr<app::InputEventParam>&) {
        ++done;
        return Ptr<app::OutEventParam>();
      }));

  // Another general's star-up opens the result without the animation after it.
  auto star = MakePtr<messages::GeneralStarResponse>();
  star->SetGeneral_id(2);
  // The hub shows general 1 and the star-up is for 2, so the result opens at once, with `dispatch`
  // false.
  hub->UpdateGeneralStar(star);
  // Tells the hub that the result was closed. After a result opened with `dispatch` false this
  // must not raise the done event, so `done` stays 0.
  app::GameEventManager::Instance()->Dispatch(
      app::GameEventConst::General_Frozen, app::MakeInput(GeneralInformationView::kResultClosed));
  EXPECT_EQ(results, (std::vector<std::pair<int32_t, bool>>{{2, false}}));
  EXPECT_EQ(done, 0);
  // The hook is static and leads to a local vector, so it is cleared before the test ends.
  GeneralInformationView::openWeaponResult = nullptr;
}

}  // namespace
}  // namespace vt::generals
