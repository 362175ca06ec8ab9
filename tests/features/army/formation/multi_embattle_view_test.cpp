/*
 * Plays the formation dialog and its satrap variant on screens built in code, with callbacks
 * taking the opener's part and recording what they are told. A test hands Init a map from troop id
 * to slots, or to a list of generals in list mode, steps some frames so that rows and pool icons
 * appear, and then taps, selects, adds or saves. The dialog edits the opener's own map, so the
 * tests read results from the map they passed in. Limits and most callbacks are set before Init;
 * the save callbacks just have to be there before OnSave.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "app/screens/scene_ids.h"
#include "features/army/formation/multi_embattle_item.h"
#include "features/army/formation/multi_embattle_satrap_view.h"
#include "features/army/formation/multi_embattle_view.h"
#include "support/feature_test.h"
#include "ui/framework/components/generals/vt_general_icon_item.h"
#include "ui/toolkit/controls/ui_grid.h"
#include "ui/toolkit/controls/ui_scroll_view.h"
#include "ui/toolkit/core/ui_panel.h"
#include "ui/toolkit/core/ui_sprite.h"

namespace vt::army {
namespace {

constexpr int32_t kZhaoYun = 190001;
constexpr int32_t kGuanYu = 190002;
constexpr int32_t kZhangFei = 190003;
using Slots = MultiEmbattleView::Slots;

// The recorders are shared by every dialog opened in one test, so a second Open goes on writing to
// the same two members.
class MultiEmbattleViewTest : public vt::testing::FeatureTest {
 protected:
  MultiEmbattleViewTest() {
    // The types are registered before a screen is opened, so that the dialogs and their rows can
    // be made from the scene.
    MultiEmbattleView::Describe(Scene().Registry());
    MultiEmbattleSatrapView::Describe(Scene().Registry());
    MultiEmbattleItem::Describe(Scene().Registry());
    // Builds an icon card whenever the loader is asked for one, with the label and component a
    // placed general's item works with.
    loader->recipes[MultiEmbattleGeneralItem::kIconCard] = [this](engine::Transform* parent) {
      Ref<engine::SceneObject> card = Scene().CreateObject("card", parent);
      vt::testing::ScreenBuilder parts(Scene(), *card, kUILayer);
      parts.Label(ui::VTGeneralAbstractItem::NameLabel);
      card->AddComponent<ui::VTGeneralIconItem>();
      return card;
    };
    auto generals = List<Ptr<messages::VTQ_GeneralResponse>>::Make();
    // The number is the soldier type. Type 4 sends Zhang Fei to the back row, whose first slot is
    // 3, while type 1 puts the other two in the front row from slot 0.
    for (auto [id, name, soldiers] :
         {std::tuple{kZhaoYun, "Zhao Yun", 1}, std::tuple{kGuanYu, "Guan Yu", 1},
          std::tuple{kZhangFei, "Zhang Fei", 4}}) {
      auto general = MakePtr<messages::VTQ_GeneralResponse>();
      general->SetGeneral_id(id);
      general->SetName(name);
      general->SetSoldiers_type(static_cast<int8_t>(soldiers));
      general->SetState(0);
      generals.Add(general);
    }
    state::GeneralMgr::Instance()->Init(generals);
  }

  // Opens a dialog on a hand-built layout and wires the recorders. The view type is a parameter so
  // that the satrap dialog can use the same layout; Init is left to the test, which may change
  // flags first.
  template <class View = MultiEmbattleView>
  Ref<View> Open(int sceneId = app::SceneIds::kGarrisonFormation) {
    Ref<View> view = OpenScreen<View>(sceneId, [this](vt::testing::ScreenBuilder& b) {
      b.Node(MultiEmbattleView::RowGrid)->AddComponent<ui::UIGrid>();
      Ref<engine::SceneObject> row = b.Node(MultiEmbattleView::RowTemplate);
      row->AddComponent<MultiEmbattleItem>();
      // The template stays inactive because it is not a troop itself: the rows counted by
      // Embattles are made from it, one for each troop.
      row->SetActive(false);
      b.Node(MultiEmbattleView::PoolGrid)->AddComponent<ui::UIGrid>();
      b.Node(MultiEmbattleView::AddTroopLater);
      b.Node(MultiEmbattleView::AddTroopFirst);
      b.Node(MultiEmbattleView::OneKeyButton);
      b.Node(MultiEmbattleView::DismissButton);
      b.Node(MultiEmbattleSatrapView::ButtonParking);
      // Cell k gets the id CellBase + k and shows slot k, so the ids have to run on without a gap.
      for (int k = 0; k < MultiEmbattleView::kCells; ++k) {
        Ref<engine::SceneObject> cell = b.Node(MultiEmbattleView::CellBase + k);
        vt::testing::ScreenBuilder parts(Scene(), *cell, kUILayer);
        parts.Button(MultiEmbattleCellItem::HitBox, 0, {0, 0}, {96, 96});
        Ref<engine::SceneObject> placed = parts.Node(MultiEmbattleCellItem::GeneralElement);
        vt::testing::ScreenBuilder placedParts(Scene(), *placed, kUILayer);
        placedParts.Node(MultiEmbattleGeneralItem::IconParent);
        placedParts.Button(MultiEmbattleGeneralItem::HitBox, 1, {0, 0}, {96, 96});
        placed->AddComponent<MultiEmbattleGeneralItem>();
        cell->AddComponent<MultiEmbattleCellItem>();
      }
    });
    // The limit is given before Init because the rows take it when they are made; a test that
    // changes it later calls Init again.
    view->MaxEmbattleSum = 3;
    // Keeps the last report for each general, so a later release overwrites an earlier take.
    view->onSelectGeneral = Unbound<void(MultiEmbattleView::Icon, bool)>(
        [this](const MultiEmbattleView::Icon& icon, bool taken) {
          takenBy[icon->GeneralId()] = taken;
        });
    // Adds an entry for each call, so one tap that reports twice shows up as two entries of the
    // same id.
    view->onUpdateDictEmbattle = Unbound<void(Ref<MultiEmbattleItem>, Slots)>(
        [this](Ref<MultiEmbattleItem> row, const Slots&) { updates.push_back(row->id); });
    // A troop without a general is not accepted for saving, which is why the save tests put
    // somebody into each troop they expect back.
    view->onValidSaveEmbattle = Unbound<bool(Ref<MultiEmbattleItem>)>(
        [](Ref<MultiEmbattleItem> row) { return row->GeneralSum() > 0; });
    return view;
  }
  // Looks through hidden icons too, which the check on another troop's general depends on. The
  // result is null for an id outside the pool, and the tests use it without a check, so ask for
  // the fixture's generals.
  MultiEmbattleView::Icon PoolIcon(MultiEmbattleView& view, int32_t generalId) {
    for (const auto& icon : view.Generals()) {
      if (icon->GeneralId() == generalId) return icon;
    }
    return nullptr;
  }
  // Starts from the dialog's default slots, so that slots not named in the list are present and
  // empty. Troop({}) is therefore an empty troop and not a map without slots.
  static Slots Troop(std::initializer_list<std::pair<const int32_t, int32_t>> filled) {
    Slots slots = MultiEmbattleView::DefaultEmbattleDict();
    for (const auto& [slot, general] : filled) slots.Set(slot, general);
    return slots;
  }

  std::map<int32_t, bool> takenBy;
  std::vector<int> updates;
};

TEST_F(MultiEmbattleViewTest, AnotherTroopsGeneralIsHiddenAndReportedTakenAndATapFillsTheTroop) {
  Ref<MultiEmbattleView> view = Open();
  MultiEmbattleView::Troops troops = MultiEmbattleView::Troops::Make();
  // Troop 1 is the selected one and empty; Guan Yu stands in troop 2, so he may not be offered to
  // troop 1.
  troops.Set(1, Troop({}));
  troops.Set(2, Troop({{0, kGuanYu}}));
  view->Init(troops, 1, nullptr);
  StepFrames(3);
  ASSERT_EQ(view->Embattles().size(), 2u);
  ASSERT_TRUE(view->Current());
  EXPECT_EQ(view->Current()->id, 1);
  EXPECT_FALSE(PoolIcon(*view, kGuanYu)->Object().ActiveSelf());
  EXPECT_TRUE(takenBy[kGuanYu]);
  EXPECT_FALSE(takenBy[kZhaoYun]);

  PoolIcon(*view, kZhangFei)->OnFunction();  // a back-row soldier
  // Type 4 prefers the back row, so the first tap lands in slot 3 although slots 0 to 2 are free
  // as well.
  EXPECT_EQ(troops.Get(1).Get(3), kZhangFei);
  EXPECT_EQ(view->CellOf(3)->General()->GeneralId(), kZhangFei);
  EXPECT_EQ(updates, (std::vector<int>{1, 1})) << "the cell's report, then the row's own";
  EXPECT_TRUE(takenBy[kZhangFei]);
  // With slots, a second tap leaves him where he is; in list mode the same tap would take him out.
  PoolIcon(*view, kZhangFei)->OnFunction();  // he is in the troop already
  EXPECT_EQ(view->Current()->GeneralSum(), 1);

  // Saving hands back the troops the opener accepts, as its own maps.
  MultiEmbattleView::Troops saved;
  view->onSaveEmbattles = Unbound<void(MultiEmbattleView::Troops)>(
      [&saved](MultiEmbattleView::Troops result) { saved = result; });
  view->OnSave();
  ASSERT_TRUE(saved);
  // Both troops pass the opener's check: troop 1 holds Zhang Fei by now and troop 2 still holds
  // Guan Yu.
  EXPECT_EQ(saved.Count(), 2);
  EXPECT_EQ(saved.Get(1), troops.Get(1));
}

// One-key and Dismiss all stand only where the opener fills or empties the troops: the arena
// gives neither, and a button there would do nothing.
TEST_F(MultiEmbattleViewTest, OneKeyAndDismissAllAreShownOnlyWhereTheyAct) {
  for (const bool acts : {false, true}) {
    SCOPED_TRACE(acts ? "the opener fills and empties" : "the opener gives neither");
    Ref<MultiEmbattleView> view = Open();
    // Both callbacks are set before Init and the frames after it, so that they are in place when
    // the dialog decides which buttons to show.
    if (acts) {
      view->onOneKey = Unbound<void(Map<int32_t, MultiEmbattleView::Record>)>(
          [](Map<int32_t, MultiEmbattleView::Record>) {});
      view->onOneDismiss = Unbound<void()>([] {});
    }
    MultiEmbattleView::Troops troops = MultiEmbattleView::Troops::Make();
    troops.Set(1, Troop({}));
    view->Init(troops, 1, nullptr);
    StepFrames(2);
    for (const int button : {MultiEmbattleView::OneKeyButton, MultiEmbattleView::DismissButton}) {
      EXPECT_EQ(view->RefData()->GetEngineElementSceneObject(button)->ActiveSelf(), acts) << button;
    }
  }
}

TEST_F(MultiEmbattleViewTest, ASaveOfChangedTroopsOnlyLeavesOutTheUntouchedOnes) {
  Ref<MultiEmbattleView> view = Open();
  view->IsSaveAllEmbattles = false;
  MultiEmbattleView::Troops troops = MultiEmbattleView::Troops::Make();
  troops.Set(1, Troop({{0, kZhaoYun}}));
  troops.Set(2, Troop({{1, kGuanYu}}));
  view->Init(troops, 1, nullptr);
  StepFrames(3);
  PoolIcon(*view, kZhangFei)->OnFunction();  // troop 1 changes, troop 2 does not
  view->OnAddTroop();                        // troop 3 is new, with a general
  // The opener's check refuses a troop without a general, so the new troop 3 needs one to reach
  // the saved map at all.
  PoolIcon(*view, kZhangFei)->OnFunction();
  MultiEmbattleView::Troops saved;
  view->onSaveEmbattles = Unbound<void(MultiEmbattleView::Troops)>(
      [&saved](MultiEmbattleView::Troops result) { saved = result; });
  view->OnSave();
  ASSERT_TRUE(saved);
  EXPECT_TRUE(saved.ContainsKey(1));
  EXPECT_FALSE(saved.ContainsKey(2)) << "the untouched troop is left out";
  EXPECT_TRUE(saved.ContainsKey(3)) << "a troop added in the dialog always goes back";

  // List mode compares each team with what it held when the dialog opened.
  Ref<MultiEmbattleView> teamsView = Open(MultiEmbattleView::kFormationArrayScene);
  // Turning drag off goes with list mode, where a team is an ordered list of generals without
  // slots of its own.
  teamsView->IsEnableDragGeneral = false;
  teamsView->IsSaveAllEmbattles = false;
  auto teams = MultiEmbattleView::ListTroops::Make();
  teams.Set(1, List<int32_t>{kGuanYu});
  teams.Set(2, List<int32_t>{kZhaoYun});
  // Accepts every team, so that team 2 can be missing from the result only because it did not
  // change.
  teamsView->onValidSaveEmbattle =
      Unbound<bool(Ref<MultiEmbattleItem>)>([](Ref<MultiEmbattleItem>) { return true; });
  teamsView->Init(teams, 1);
  StepFrames(3);
  PoolIcon(*teamsView, kZhangFei)->OnFunction();
  MultiEmbattleView::ListTroops savedTeams;
  teamsView->onSave = Unbound<void(MultiEmbattleView::ListTroops)>(
      [&savedTeams](MultiEmbattleView::ListTroops result) { savedTeams = std::move(result); });
  teamsView->OnSave();
  ASSERT_TRUE(savedTeams);
  // Team 1 went from one general to two and is handed back; team 2 still equals its opening list.
  EXPECT_EQ(savedTeams.Count(), 1);
  EXPECT_TRUE(savedTeams.ContainsKey(1));
}

TEST_F(MultiEmbattleViewTest, AListModeTeamShowsItsGeneralsInItsCellsToBeReadOnly) {
  Ref<MultiEmbattleView> view = Open(MultiEmbattleView::kFormationArrayScene);
  view->IsEnableDragGeneral = false;
  auto teams = MultiEmbattleView::ListTroops::Make();
  teams.Set(1, List<int32_t>{kGuanYu});
  teams.Set(2, List<int32_t>{kZhaoYun});
  view->Init(teams, 1);
  StepFrames(3);
  // Reads the six cells from left to right, with 0 for an empty one, and checks along the way that
  // each is locked. Calling it again after a tap repeats the lock check.
  auto shown = [&view] {
    std::vector<int32_t> ids;
    for (int k = 0; k < MultiEmbattleView::kCells; ++k) {
      ids.push_back(view->CellOf(k)->General()->GeneralId());
      EXPECT_TRUE(view->CellOf(k)->IsLock()) << "cell " << k;
    }
    return ids;
  };
  EXPECT_EQ(shown(), (std::vector<int32_t>{kGuanYu, 0, 0, 0, 0, 0}));

  PoolIcon(*view, kZhangFei)->OnFunction();
  EXPECT_EQ(shown(), (std::vector<int32_t>{kGuanYu, kZhangFei, 0, 0, 0, 0}));
  // Removing the first general closes the gap: Zhang Fei moves from cell 1 to cell 0, because the
  // cells follow the order of the list.
  PoolIcon(*view, kGuanYu)->OnFunction();  // in the team already: he leaves it
  EXPECT_EQ(shown(), (std::vector<int32_t>{kZhangFei, 0, 0, 0, 0, 0}));
  ASSERT_EQ(teams.Get(1).Count(), 1);
  EXPECT_EQ(teams.Get(1)[0], kZhangFei) << "the opener's own list changes";

  view->Select(2);
  EXPECT_EQ(shown(), (std::vector<int32_t>{kZhaoYun, 0, 0, 0, 0, 0}));
}

TEST_F(MultiEmbattleViewTest, ALockedDialogIgnoresPoolTapsAndAFullTroopReportsTheRefusal) {
  Ref<MultiEmbattleView> view = Open();
  std::vector<int> refused;
  view->onErrorAddGeneral =
      Unbound<void(int, int)>([&refused](int, int general) { refused.push_back(general); });
  MultiEmbattleView::Troops troops = MultiEmbattleView::Troops::Make();
  troops.Set(5, Troop({}));
  view->Init(troops, 5, nullptr);
  StepFrames(3);
  view->SetIsLock(true);
  PoolIcon(*view, kZhaoYun)->OnFunction();
  // Slot 0 is where Zhao Yun would have gone, so a 0 there and no row report show that the tap was
  // dropped before it changed anything.
  EXPECT_EQ(troops.Get(5).Get(0), 0);
  EXPECT_TRUE(updates.empty());

  view->SetIsLock(false);
  view->MaxEmbattleSum = 1;
  // The new limit of 1 reaches the row through a second Init on the same map, which is still empty
  // after the ignored tap.
  view->Init(troops, 5, nullptr);
  StepFrames(3);
  // The first tap uses up the limit of 1. The second finds five free slots but no room, so Guan Yu
  // goes to onErrorAddGeneral and the map stays as it is.
  PoolIcon(*view, kZhaoYun)->OnFunction();
  PoolIcon(*view, kGuanYu)->OnFunction();
  EXPECT_EQ(troops.Get(5).Get(0), kZhaoYun);
  EXPECT_EQ(refused, (std::vector<int>{kGuanYu}));

  // The limit counts generals within a troop, so a troop can still be added. It gets 6, the number
  // after the one existing id 5, and is selected at once.
  view->OnAddTroop();
  EXPECT_TRUE(troops.ContainsKey(6)) << "the opener's map takes the new troop";
  EXPECT_EQ(view->Current()->id, 6);
}

TEST_F(MultiEmbattleViewTest, TheSatrapDialogLimitsTroopsByLevelAndRowsByAttribute25) {
  SetAttribute(messages::PlayerAttribute::playerLevel, 20);
  SetAttribute(messages::PlayerAttribute::max_embattle_count, 4);
  // Maps a player level to the number of troops it allows, listed out of order on purpose of the
  // lookup. At level 20 the entry for 10 is the highest one reached, which gives 1; the entry for
  // 30 would give 2.
  SetI32Dict(MultiEmbattleSatrapView::kTroopLevels, {{30, 2}, {10, 1}, {50, 3}, {40, 2}});
  SetText(MultiEmbattleSatrapView::kNextTroopText, "A second troop at Lv.{0}");
  Ref<MultiEmbattleSatrapView> view =
      Open<MultiEmbattleSatrapView>(MultiEmbattleSatrapView::kSceneId);
  MultiEmbattleView::Troops troops = MultiEmbattleView::Troops::Make();
  troops.Set(1, Troop({}));
  view->Init(troops, 1);
  StepFrames(3);
  EXPECT_EQ(view->MaxTroops(), 1) << "the highest level reached gives one troop";
  // The 4 comes from the player's attribute and replaces the 3 that Open sets on the view.
  EXPECT_EQ(view->Embattles().front()->maxSum, 4);
  view->OnAddTroop();
  EXPECT_EQ(troops.Count(), 1) << "no second troop below level 30";
  // The add-troop button ends the row grid while few rows show.
  engine::Transform* button =
      view->RefData()->GetEngineElementTransform(MultiEmbattleView::AddTroopFirst);
  EXPECT_EQ(button->Parent(),
            view->RefData()->GetEngineElementTransform(MultiEmbattleView::RowGrid));
}

TEST_F(MultiEmbattleViewTest, TheSatrapDialogSelectsTheAskedTroopAgainOnceItsRowsSettle) {
  Ref<MultiEmbattleSatrapView> view =
      Open<MultiEmbattleSatrapView>(MultiEmbattleSatrapView::kSceneId);
  MultiEmbattleView::Troops troops = MultiEmbattleView::Troops::Make();
  for (int id = 1; id <= 3; ++id) troops.Set(id, Troop({}));
  view->Init(troops, 2);
  // One frame is too short for the rows to settle, so the following Select(1) happens before the
  // dialog selects the asked troop again.
  StepFrames(1);
  view->Select(1);
  ASSERT_EQ(view->Current()->id, 1);
  // Twice the settling time in a single step carries the clock past the delay whatever part of it
  // has already run.
  Step(MultiEmbattleSatrapView::kRowSettleSeconds * 2);
  StepFrames(2);
  EXPECT_EQ(view->Current()->id, 2) << "the rows' settling step selects the troop asked for";
}

TEST_F(MultiEmbattleViewTest, TheSatrapRowListScrollsToItsSeventhRowAndOnToTheChosenOne) {
  Ref<ui::UIPanel> panel;
  // Builds its own layout instead of using Open, because the row grid has to sit inside a scroll
  // view with a clipped panel. The cells are left out, as no general is placed here.
  Ref<MultiEmbattleSatrapView> view = OpenScreen<MultiEmbattleSatrapView>(
      MultiEmbattleSatrapView::kSceneId, [this, &panel](vt::testing::ScreenBuilder& b) {
        Ref<engine::SceneObject> scroll = b.Node(MultiEmbattleSatrapView::RowScroll);
        panel = scroll->AddComponent<ui::UIPanel>();
        panel->SetClipping(ui::UIPanel::Clipping::SoftClip);
        // The window is 300 high and each row takes 100, so three of the eight rows fit and 500 of
        // the list lies outside. That leaves room for the 50 asked for below.
        panel->SetBaseClipRegion({0, 0, 300, 300});
        scroll->AddComponent<ui::UIScrollView>()->movement = ui::UIScrollView::Movement::Vertical;
        Ref<ui::UIGrid> grid =
            b.Node(MultiEmbattleView::RowGrid, scroll.Get())->AddComponent<ui::UIGrid>();
        grid->maxPerLine = 1;
        grid->cellHeight = 100;
        Ref<engine::SceneObject> row = b.Node(MultiEmbattleView::RowTemplate, scroll.Get());
        vt::testing::ScreenBuilder parts(Scene(), *row, kUILayer);
        // The sprite gives each row a size, so that the list has bounds to scroll within.
        parts.Sprite(1)->SetDimensions(280, 90);
        row->AddComponent<MultiEmbattleItem>();
        row->SetActive(false);
        b.Node(MultiEmbattleView::PoolGrid)->AddComponent<ui::UIGrid>();
        b.Node(MultiEmbattleView::AddTroopFirst);
        b.Node(MultiEmbattleSatrapView::ButtonParking);
      });
  MultiEmbattleView::Troops troops = MultiEmbattleView::Troops::Make();
  for (int id = 1; id <= 8; ++id) troops.Set(id, Troop({}));
  view->Init(troops, 1);
  // Turns 1.5 seconds into frames, enough for the rows to settle and the scrolling to come to rest
  // before the offset is read.
  StepFrames(static_cast<int>(1.5 / kFrameSeconds));
  ASSERT_EQ(view->Embattles().size(), 8u);
  const float settled = panel->clipOffset().y;
  EXPECT_GT(std::abs(settled), 50.0f) << "the list went down to its last rows";
  EXPECT_EQ(view->Current()->id, 1);
  // The second row brings the list back up, the eighth down to it again.
  view->Select(2);
  StepFrames(static_cast<int>(1.5 / kFrameSeconds));
  const float first = panel->clipOffset().y;
  view->Select(8);
  StepFrames(static_cast<int>(1.5 / kFrameSeconds));
  EXPECT_EQ(view->Current()->id, 8);
  // Compares distances without their sign, since the direction of the offset is not the point: row
  // 8 has to lie more than 50 farther down than row 2.
  EXPECT_GT(std::abs(panel->clipOffset().y), std::abs(first) + 50.0f) << first;
}

}  // namespace
}  // namespace vt::army
