/*
 * Drives the sweep feature's screens through faked server answers and checks what the player would
 * see and what is sent. A test pushes a dungeon answer, runs frames so the screen can open,
 * presses a button or calls its handler, then reads labels, button states, recorded scene loads,
 * queued messages or sent requests. An answer of type 4 carries an offer, which opens the tip or
 * refills an open count dialog; type 5 carries finished sweeps for the results screen. Food, the
 * hunted item and the message queue live outside the screens, so tests set them before opening one
 * and compare message counts before and after.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/config/game_cache.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "base/format.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/scene/scene_object.h"
#include "features/army/formation/formation_editor_settings.h"
#include "features/pve/sweep/suppress_results_tip.h"
#include "features/pve/sweep/suppress_send_tip.h"
#include "features/pve/sweep/suppress_tip_view.h"
#include "features/pve/sweep/sweep_install.h"
#include "net/request_factory.h"
#include "protocol/dungeon/dungeon_city.h"
#include "protocol/dungeon/dungeon_general.h"
#include "protocol/item/resource.h"
#include "protocol/session/player_attribute.h"
#include "resources/dialogs/dialog_mgr.h"
#include "state/player_mgr.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::pve {
namespace {

using messages::PlayerAttribute;
using messages::RequestId;
using messages::ResponseId;
using messages::VTQ_DungeonAllResponse;
using messages::VTQ_DungeonGeneralClearResponse;
using messages::VTQ_DungeonGeneralClearResultResponse;
using messages::VTQ_ResourceResponse;

// Shared by the drops and the hunted item, because the count dialog pairs the two by this id.
constexpr int32_t kIron = 1010;

// Builds one dropped item. The foot mark matters only when it equals the value the fixture stores
// under kDoubleMarkKey; the default of 0 leaves the drop counted once.
Ptr<VTQ_ResourceResponse> Drop(const std::string& name, int32_t id, int32_t num,
                               int32_t footMark = 0) {
  auto drop = MakePtr<VTQ_ResourceResponse>();
  drop->SetType(3);
  drop->SetResource(name);
  drop->SetResource_id(id);
  drop->SetNum(num);
  drop->SetIcon(id);
  drop->SetFootMarkId(footMark);
  return drop;
}

// Builds the server's offer for one stage. State 0 leads to the normal page and 2 to the elite
// page; food is the price of a single sweep, so three sweeps at 6 cost 18.
Ptr<VTQ_DungeonGeneralClearResponse> Offer(int32_t state, int32_t food,
                                           List<Ptr<VTQ_ResourceResponse>> drops = {}) {
  auto offer = MakePtr<VTQ_DungeonGeneralClearResponse>();
  offer->SetDungeon_general_name("Zhang Bao");
  offer->SetState(state);
  offer->SetFood(food);
  // The two ids differ so that a request which swapped them would fail the checks on the sent
  // message.
  offer->SetDungeon_id(1);
  offer->SetDungeon_map_id(2);
  // With no drops given the list handle is null, so an empty list takes its place and the offer
  // still carries a list.
  offer->SetOutputList(drops ? drops : List<Ptr<VTQ_ResourceResponse>>::Make());
  return offer;
}

// Leaves the payload unset: the caller must attach the part that belongs to the type, an offer for
// 4 or a result list for 5, before pushing the answer.
Ptr<VTQ_DungeonAllResponse> Answer(int8_t respType) {
  auto answer = MakePtr<VTQ_DungeonAllResponse>();
  answer->SetRespType(respType);
  return answer;
}

Ptr<VTQ_DungeonGeneralClearResultResponse> Result(List<Ptr<VTQ_ResourceResponse>> drops) {
  auto result = MakePtr<VTQ_DungeonGeneralClearResultResponse>();
  result->SetOutputList(drops);
  return result;
}

// The sweep's screens from their packed templates, opened as the client opens them: by the
// dungeon answers' sweep share and by the tip's pages.
class SweepTest : public vt::testing::FeatureTest {
 protected:
  // Registers the sweep's handlers and components first, since the pushed answers and the
  // templates opened later depend on them. The texts are fixed here so that expected strings such
  // as "Zhang Bao: sweep" do not change with the shipped wording.
  SweepTest() {
    InstallSweep(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    SetText(SuppressNormalTip::kTitleSuffixText, ": sweep");
    SetText(SuppressEliteTip::kTitleSuffixText, ": elite sweep");
    SetText(SuppressSendTip::kUnaffordableFormat, "short {0}");
    SetText(SuppressResultItem::kTitleFormat, "Sweep {0}");
    // The drop with foot mark 9 in the count test relies on this value to be counted double.
    SetI32(SuppressSendTip::kDoubleMarkKey, 9);
    for (int scene :
         {SuppressTipView::kSceneId, SuppressSendTip::kSceneId, SuppressResultsTip::kSceneId}) {
      // The scene id is captured by value because the callback runs when the scene is loaded, long
      // after the loop variable is gone.
      Openable(scene, [this, scene] {
        OpenTemplate(scene, vt::testing::PackedTemplate(scene), Row(scene));
      });
    }
    // The formation editor has no template here. Its opener does nothing, but the load is still
    // recorded, which is what the follow-up test looks for.
    Openable(army::kFormationEditorScene, [] {});
    // Messages stay queued, where the test counts them.
    resources::DialogMgr::Instance()->SetPriority(resources::DialogMgr::kPoppingPriority);
    // Enough for 16 sweeps at the usual price of 6, so food limits a count only in tests that
    // lower it.
    SetAttribute(PlayerAttribute::food, 100);
  }
  ~SweepTest() override {
    // The hunted item is static and would otherwise carry over into the next test, changing its
    // starting count and its target mark.
    app::GameCache::findTarget = nullptr;
    vt::testing::PackedComponents::Uninstall();
  }

  // Casts whatever screen is on top. The result is null when another type is there, which tests
  // use both to confirm a screen opened and to confirm it closed.
  template <class T>
  Ref<T> Top() {
    return RefCast<T>(TopScreen());
  }
  // Takes the client's own route: the offer arrives in a type 4 answer and the frames give the tip
  // time to load. Returns null if something else ended up on top.
  Ref<SuppressTipView> OpenTip(const Ptr<VTQ_DungeonGeneralClearResponse>& offer) {
    Ptr<VTQ_DungeonAllResponse> answer = Answer(4);
    answer->SetDungeonGeneralClearResponse(offer);
    Push(ResponseId::DungeonAll, answer);
    StepFrames(3);
    return Top<SuppressTipView>();
  }
  // Opens the count dialog directly, without going through the tip. A maxCount of 0 means no
  // opener set a maximum, so the template's own value stays.
  Ref<SuppressSendTip> OpenDialog(const Ptr<VTQ_DungeonGeneralClearResponse>& offer,
                                  int32_t maxCount = 0) {
    Openable(SuppressSendTip::kSceneId, [] {});
    Ref<SuppressSendTip> dialog = RefCast<SuppressSendTip>(OpenTemplate(
        SuppressSendTip::kSceneId, vt::testing::PackedTemplate(SuppressSendTip::kSceneId),
        Row(SuppressSendTip::kSceneId)));
    StepFrames(2);
    // The maximum goes in before the offer, so it is already in place when the offer fills the
    // dialog.
    if (maxCount != 0) dialog->SetMaxCount(maxCount);
    dialog->SetVTThriftData(offer);
    return dialog;
  }
  static bool Shown(ui::VTSceneViewerCore& screen, int id) {
    return core::VTRefDataBaseExtension::GetVisible(*screen.RefData(), id, true);
  }
  // A missing button gives Null, which matches neither Normal nor ShowButDisable, so the
  // comparison fails instead of the test crashing.
  static ui::VTUITriggerState ButtonState(ui::VTSceneViewerCore& screen, int id) {
    auto button = screen.RefData()->GetEngineElement<ui::VTUIEventTrigger>(id);
    return button ? button->State() : ui::VTUITriggerState::Null;
  }
  // A label that is not found reads as "(none)", so a failed comparison shows the cause and no
  // null pointer is followed.
  static std::string Text(ui::VTSceneViewerCore& screen, int id) {
    const std::string* text = ui::VTRefDataExtension::GetText(*screen.RefData(), id);
    return text ? *text : "(none)";
  }
  std::vector<Ptr<messages::VTQ_DungeonRequest>> DungeonRequests() {
    return Requests<messages::VTQ_DungeonRequest>(RequestId::Dungeon);
  }
  // Checks before each step and once more after the last, so a condition met by the final frame
  // still counts. It returns without stepping when the condition already holds.
  bool StepUntil(const std::function<bool()>& done, int frames) {
    for (int frame = 0; frame < frames; ++frame) {
      if (done()) return true;
      Step();
    }
    return done();
  }
  // Counts the whole queue of a shared manager, so a test has to compare it with a count taken
  // earlier rather than with zero.
  size_t Messages() { return resources::DialogMgr::Instance()->Items().size(); }
  // Sets the hunted item with the amount still missing in its extra number; needed = 0 therefore
  // stands for an item that is already complete.
  void Hunt(int32_t itemId, int32_t needed) {
    app::GameCache::findTarget = Drop("Iron Ore", itemId, 0);
    app::GameCache::findTarget->SetExtra_num(needed);
  }
  // The second button exists only on the normal page, so the sweep flag makes a difference only
  // there; an elite page is always pressed through OnClickSuppress.
  static void Press(const Ref<SuppressTipPage>& page, bool sweep) {
    if (auto normal = RefCast<SuppressNormalTip>(page); normal && !sweep)
      return normal->OnClickKillBandit();
    page->OnClickSuppress();
  }

  // Initialised before the constructor body runs, which hands it to Install; the scene it needs
  // comes from the base class, built earlier still.
  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
};

// A sweep offer opens the tip on the page of its stage's kind, titled and priced.
TEST_F(SweepTest, AnOfferOpensTheTipOnThePageOfItsKind) {
  struct Case {
    int32_t state;
    int shownPage;
    int hiddenPage;
    const char* title;
  };
  for (const Case& c :
       {Case{0, SuppressTipView::NormalPage, SuppressTipView::ElitePage, "Zhang Bao: sweep"},
        Case{2, SuppressTipView::ElitePage, SuppressTipView::NormalPage,
             "Zhang Bao: elite sweep"}}) {
    Ref<SuppressTipView> tip = OpenTip(Offer(c.state, 6));
    ASSERT_TRUE(tip) << c.state;
    EXPECT_TRUE(Shown(*tip, c.shownPage));
    EXPECT_FALSE(Shown(*tip, c.hiddenPage));
    Ref<SuppressTipPage> page = tip->ShownPage();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->CostLabel->text(), "6");
    auto normal = RefCast<SuppressNormalTip>(page);
    auto elite = RefCast<SuppressEliteTip>(page);
    // Exactly one of the two casts is expected to succeed. The elite pointer is read only when the
    // normal one is null, and the page's class decides which label holds the title.
    EXPECT_EQ((normal ? normal->Title : elite->TitleLabel)->text(), c.title);
    // Each tip is closed and given frames to go away, so the next offer opens a fresh one instead
    // of meeting the old.
    tip->OnBack();
    StepFrames(3);
  }
}

// A page button closes the tip and its follow-up opens after the close; the back key alone leads
// nowhere, and a sweep without the food for one stays on the tip with a message.
TEST_F(SweepTest, ThePageButtonsOpenTheirFollowUpOnlyOnceTheTipHasClosed) {
  struct Case {
    int32_t state;
    bool sweep;
    int32_t food;
    int opens;  // 0: nothing opens
  };
  const Case cases[] = {
      {0, true, 100, SuppressSendTip::kSceneId},
      {0, false, 100, army::kFormationEditorScene},
      {2, true, 100, SuppressSendTip::kSceneId},
      {0, true, 5, 0},
      // The elite page leaves the food to the count dialog.
      {2, true, 5, SuppressSendTip::kSceneId},
  };
  for (const Case& c : cases) {
    SetAttribute(PlayerAttribute::food, c.food);
    // Loads add up over the cases, so they are cleared first. The tip's own load is recorded after
    // this, which is why the check searches for one scene id and does not expect an empty list.
    openableScreens->loads.clear();
    const size_t messagesBefore = Messages();
    Ref<SuppressTipView> tip = OpenTip(Offer(c.state, 6));
    ASSERT_TRUE(tip);
    Press(tip->ShownPage(), c.sweep);
    StepFrames(10);
    std::vector<int>& loads = openableScreens->loads;
    const bool opened =
        c.opens != 0 && std::find(loads.begin(), loads.end(), c.opens) != loads.end();
    EXPECT_EQ(opened, c.opens != 0) << c.state << c.sweep << c.food;
    // Works in both directions: food 5 against a price of 6 must queue a message on the normal
    // page, and a press that opens something must queue none.
    EXPECT_EQ(Messages() > messagesBefore, c.opens == 0);
    if (c.opens == SuppressSendTip::kSceneId) {
      Ref<SuppressSendTip> dialog = Top<SuppressSendTip>();
      ASSERT_TRUE(dialog);
      // Shows that the offer travelled from the tip to the dialog, not just that the dialog's
      // scene was loaded.
      EXPECT_EQ(dialog->VTThriftData()->State(), c.state);
      dialog->OnBack();
    }
    // A refused sweep leaves the tip open, so it has to be closed by hand before the next case.
    if (c.opens == 0) tip->OnBack();
    StepFrames(5);
  }
  SetAttribute(PlayerAttribute::food, 100);
  openableScreens->loads.clear();
  Ref<SuppressTipView> tip = OpenTip(Offer(0, 6));
  ASSERT_TRUE(tip);
  PressBack();
  StepFrames(10);
  EXPECT_EQ(std::count(openableScreens->loads.begin(), openableScreens->loads.end(),
                       SuppressSendTip::kSceneId),
            0);
}

// The count starts where the hunted item is reached, as far as the food goes.
TEST_F(SweepTest, TheCountStartsAtTheSweepsTheHuntedItemNeeds) {
  struct Case {
    const char* what;
    int32_t needed;
    int32_t perSweep;
    int32_t footMark;
    int32_t food;
    int32_t start;
  };
  // The start is the missing amount divided by the yield of a sweep, rounded up, then limited by
  // food and never below 1. So 7 at 3 gives 3; a yield of 2 counted double is 4, giving 2; food 12
  // at a price of 6 pays for only 2 of the 3 wanted; nothing missing gives 1.
  const Case cases[] = {
      {"7 more at 3 a sweep", 7, 3, 0, 100, 3},
      {"7 more at 2 a sweep, counted double", 7, 2, 9, 100, 2},
      {"7 more at 3 a sweep, food for two", 7, 3, 0, 12, 2},
      {"already reached", 0, 3, 0, 100, 1},
  };
  for (const Case& c : cases) {
    SetAttribute(PlayerAttribute::food, c.food);
    Hunt(kIron, c.needed);
    Ref<SuppressSendTip> dialog =
        OpenDialog(Offer(0, 6, {Drop("Iron Ore", kIron, c.perSweep, c.footMark)}));
    ASSERT_TRUE(dialog) << c.what;
    EXPECT_EQ(dialog->count, c.start) << c.what;
    EXPECT_TRUE(Shown(*dialog, SuppressSendTip::TargetCell)) << c.what;
    EXPECT_FALSE(Shown(*dialog, SuppressSendTip::NoTarget)) << c.what;
    dialog->OnBack();
    StepFrames(3);
  }
  // No hunted item, or one this stage does not drop: one sweep.
  SetAttribute(PlayerAttribute::food, 100);
  app::GameCache::findTarget = nullptr;
  Ref<SuppressSendTip> dialog = OpenDialog(Offer(0, 6, {Drop("Iron Ore", kIron, 3)}));
  EXPECT_EQ(dialog->count, 1);
  EXPECT_TRUE(Shown(*dialog, SuppressSendTip::NoTarget));
  EXPECT_FALSE(Shown(*dialog, SuppressSendTip::TargetCell));
  dialog->OnBack();
  StepFrames(3);
  // Hunt names its item "Iron Ore" too, so only the id, 2002 against 1010, tells it from the drop.
  // Matching by name would start the count at 3.
  Hunt(2002, 7);
  dialog = OpenDialog(Offer(0, 6, {Drop("Iron Ore", kIron, 3)}));
  EXPECT_EQ(dialog->addNum, 0);
  EXPECT_EQ(dialog->count, 1);
}

// The count stays between 1 and the maximum, its buttons grey at the ends, and the cost the
// player cannot pay reads so.
TEST_F(SweepTest, TheCountStaysWithinItsBoundsAndTheCostShowsWhenItIsTooDear) {
  // Food 20 at a price of 6 pays for three sweeps (18) but not four (24), which puts the change of
  // the cost label between the second and third click on add.
  SetAttribute(PlayerAttribute::food, 20);
  Ref<SuppressSendTip> dialog = OpenDialog(Offer(0, 6), 8);
  ASSERT_TRUE(dialog);
  EXPECT_FALSE(Shown(*dialog, SuppressSendTip::AddTenButton)) << "a maximum of 8 has no +10";
  EXPECT_EQ(ButtonState(*dialog, SuppressSendTip::MinusButton),
            ui::VTUITriggerState::ShowButDisable);
  // At the lower bound this must change nothing; the two adds that follow then lead from 1 to 3.
  dialog->OnClickMinutes();
  EXPECT_EQ(dialog->count, 1);
  dialog->OnClickAdd();
  dialog->OnClickAdd();
  EXPECT_EQ(Text(*dialog, SuppressSendTip::CountLabel), "3");
  EXPECT_EQ(Text(*dialog, SuppressSendTip::CostLabel), "18");
  dialog->OnClickAdd();
  EXPECT_EQ(Text(*dialog, SuppressSendTip::CostLabel), "short 24");
  // From 4, ten more would be 14, so the count stops at the maximum of 8. The handler is called
  // directly, although its button is hidden.
  dialog->OnClickAddTen();
  EXPECT_EQ(dialog->count, 8);
  EXPECT_EQ(ButtonState(*dialog, SuppressSendTip::AddButton), ui::VTUITriggerState::ShowButDisable);
  EXPECT_EQ(ButtonState(*dialog, SuppressSendTip::MinusButton), ui::VTUITriggerState::Normal);

  // Too dear: a message, nothing sent, the dialog stays.
  const size_t before = Messages();
  dialog->OnClickSend();
  EXPECT_GT(Messages(), before);
  EXPECT_TRUE(DungeonRequests().empty());
  EXPECT_TRUE(dialog->Object().ActiveInHierarchy());

  // Writing the field skips the click handlers, so updateState is called to bring the dialog in
  // line with the new count. Three sweeps cost 18 of the 20 food, so this send goes through.
  dialog->count = 3;
  dialog->updateState();
  dialog->OnClickSend();
  auto sent = DungeonRequests();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]->ReqType(), 5);
  EXPECT_EQ(sent[0]->Dungeon_id(), 1);
  EXPECT_EQ(sent[0]->Dungeon_map_id(), 2);
  EXPECT_EQ(sent[0]->Num(), 3);
}

// The template's maximum holds when no opener set one; an opener's send replaces the request and
// stays, with its maximum, when a new offer refills the open dialog.
TEST_F(SweepTest, AnOpenersSendAndMaximumOutliveANewOffer) {
  Ref<SuppressSendTip> dialog = OpenDialog(Offer(0, 6));
  EXPECT_EQ(dialog->MaxCount(), 99);
  EXPECT_TRUE(Shown(*dialog, SuppressSendTip::AddTenButton));
  dialog->OnBack();
  StepFrames(3);

  int raised = 0;
  struct Listener : Trackable {};
  Listener listener;
  // Registered after the first dialog has been filled and closed, so only the second dialog's
  // events are counted.
  app::GameEventManager::Instance()->Register(
      app::GameEventConst::SUPPRESS_SEND_TIP,
      Bind(&listener, [&raised](const Ptr<app::InputEventParam>&) {
        ++raised;
        return Ptr<app::OutEventParam>();
      }));
  std::vector<int32_t> sentCounts;
  dialog = OpenDialog(Offer(0, 6), 5);
  dialog->SetSendCallback(Unbound<void(int32_t)>([&](int32_t n) { sentCounts.push_back(n); }));
  // Comes in while the dialog is open, so it refills that dialog with the new price of 4 instead
  // of opening the tip.
  Ptr<VTQ_DungeonAllResponse> again = Answer(4);
  again->SetDungeonGeneralClearResponse(Offer(0, 4));
  Push(ResponseId::DungeonAll, again);
  StepFrames(2);
  // One event for the first fill and one for the refill.
  EXPECT_EQ(raised, 2);
  EXPECT_EQ(dialog->VTThriftData()->Food(), 4);
  EXPECT_EQ(dialog->MaxCount(), 5);
  dialog->OnClickAdd();
  dialog->OnClickSend();
  // With no hunted item the refilled count starts at 1, and one click makes it 2. The callback
  // receives that count, and the request queue checked next must stay empty.
  EXPECT_EQ(sentCounts, (std::vector<int32_t>{2}));
  EXPECT_TRUE(DungeonRequests().empty());
}

class SweepResultsTest : public SweepTest {
 protected:
  // Runs only two frames, so a caller gets the screen with its first row in and the others still
  // to come.
  Ref<SuppressResultsTip> OpenResults(List<Ptr<VTQ_DungeonGeneralClearResultResponse>> results) {
    Ptr<VTQ_DungeonAllResponse> answer = Answer(5);
    answer->SetDungeonGeneralClearResultList(results);
    Push(ResponseId::DungeonAll, answer);
    StepFrames(2);
    return Top<SuppressResultsTip>();
  }
  static std::vector<std::string> Titles(const SuppressResultsTip& results) {
    std::vector<std::string> titles;
    // A row whose object has been destroyed is listed as "(gone)", so the titles keep their
    // positions and the failure shows which row is missing.
    for (const auto& row : results.Rows()) titles.push_back(row ? row->Title->text() : "(gone)");
    return titles;
  }
  // Each call builds new objects, so results handed over twice share no drops. Silver is in two
  // sweeps (800 + 500) and iron in two (2 + 1), which makes the totals 1300 and 3.
  static List<Ptr<VTQ_DungeonGeneralClearResultResponse>> ThreeSweeps() {
    return {Result({Drop("Silver", 1002, 800), Drop("Iron Ore", kIron, 2)}),
            Result({Drop("Silver", 1002, 500)}), Result({Drop("Iron Ore", kIron, 1)})};
  }
};

// Rows come one after the other, then the closing row with one total per item name; the rows
// keep their own counts.
TEST_F(SweepResultsTest, RowsComeOneByOneThenTheTotalsByItemName) {
  Ref<SuppressResultsTip> results = OpenResults(ThreeSweeps());
  ASSERT_TRUE(results);
  EXPECT_EQ(results->Rows().size(), 1u);
  EXPECT_FALSE(Shown(*results, SuppressResultsTip::TargetReached));
  EXPECT_TRUE(StepUntil([&] { return bool(results->ClosingRow()); }, 300));
  EXPECT_EQ(Titles(*results), (std::vector<std::string>{"Sweep 1", "Sweep 2", "Sweep 3"}));
  std::vector<std::pair<std::string, int32_t>> totals;
  for (const auto& total : SuppressResultsTip::Totals(results->shownResults))
    totals.emplace_back(total->Resource().Str(), total->Num());
  EXPECT_EQ(totals,
            (std::vector<std::pair<std::string, int32_t>>{{"Silver", 1300}, {"Iron Ore", 3}}));
  // Adding up must not write into the first drop of a name; if it did, this count would read 1300.
  EXPECT_EQ(results->shownResults[0]->OutputList()[0]->Num(), 800);
  // A row's cells show each drop's count alone: a drop is no cost, no held-against-needed pair.
  std::vector<Ref<ui::ItemCellView>> cells =
      results->Rows()[0]->Object().GetComponentsInChildren<ui::ItemCellView>();
  ASSERT_EQ(cells.size(), 2u);
  Ref<core::IVTRefData> cell = cells[0]->RefData();
  ASSERT_TRUE(cell);
  EXPECT_FALSE(
      core::VTRefDataBaseExtension::GetVisible(*cell, ui::ItemCellView::HaveNeedLabel, true));
  EXPECT_EQ(*ui::VTRefDataExtension::GetText(*cell, ui::ItemCellView::CountLabel), "800");
  EXPECT_EQ(*ui::VTRefDataExtension::GetText(*cell, ui::ItemCellView::NameLabel), "Silver");
  // The closing row can be there before its cells are, so frames are run before its two cells, one
  // per item name, are counted.
  StepFrames(10);
  EXPECT_EQ(results->ClosingRow()->GetComponentsInChildren<ui::ItemCellView>().size(), 2u);

  // Results handed to the open screen go on numbering.
  results->SetData(ThreeSweeps());
  // The three new rows join the three already shown, so the last becomes number 6 instead of
  // starting again at 1.
  EXPECT_TRUE(StepUntil([&] { return results->Rows().size() == 6; }, 300));
  EXPECT_EQ(Titles(*results).back(), "Sweep 6");
}

// A click during the rows shows the rest and the closing row at once; the next click closes.
TEST_F(SweepResultsTest, AClickCutsTheRowsShortAndTheNextOneCloses) {
  Ref<SuppressResultsTip> results = OpenResults(ThreeSweeps());
  ASSERT_TRUE(results);
  ASSERT_EQ(results->Rows().size(), 1u);
  Tap(SuppressResultsTip::ClickArea);
  // Read straight after the tap without stepping frames, because the remaining rows must appear at
  // once and not on their timer.
  EXPECT_EQ(Titles(*results), (std::vector<std::string>{"Sweep 1", "Sweep 2", "Sweep 3"}));
  EXPECT_TRUE(results->ClosingRow());
  StepFrames(20);
  EXPECT_EQ(results->Rows().size(), 3u) << "nothing more is added after the cut";
  Tap(SuppressResultsTip::ClickArea);
  StepFrames(5);
  EXPECT_FALSE(Top<SuppressResultsTip>());
}

// Once every row is in, a hunted item that is complete shows its mark; a click closes.
TEST_F(SweepResultsTest, AfterTheLastRowTheCompleteHuntedItemIsMarkedAndAClickCloses) {
  // Nothing is missing any more, so the item counts as complete and the mark is due once the rows
  // are done.
  Hunt(kIron, 0);
  Ref<SuppressResultsTip> results = OpenResults({Result({Drop("Iron Ore", kIron, 2)})});
  ASSERT_TRUE(results);
  EXPECT_TRUE(StepUntil([&] { return bool(results->ClosingRow()); }, 300));
  EXPECT_TRUE(Shown(*results, SuppressResultsTip::TargetReached));
  results->OnClickScreen();
  StepFrames(5);
  EXPECT_FALSE(Top<SuppressResultsTip>());
}

// The scripted server counts the food its sweeps draw: each answer names what the sweeps before
// it left, so a sweep after another never refills the granary.
class SweepFoodTest : public vt::testing::FeatureTest {};

TEST_F(SweepFoodTest, EachSweepDrawsOnTheFoodTheLastOneLeft) {
  UseScenario("suppress_tip_view.json");
  struct Step {
    int32_t sweeps;
    int32_t left;
  };
  for (const Step& step : {Step{2, 5988}, Step{1, 5982}, Step{3, 5964}}) {
    // The request type is 5, as in the dialog's own send, and the fifth argument is the number of
    // sweeps.
    net::RequestFactory::Send_VTQ_DungeonRequest(5, 1, 1, 0, step.sweeps, 0, 0, 0, 0);
    AnswerSent();
    // Each sweep costs 6, taken from what the previous answer left: 5988 - 6 = 5982, then 5982 -
    // 18 = 5964. An answer that started again from the full amount would break the second step.
    EXPECT_EQ(state::PlayerMgr::Instance()->GetAttributeI32(messages::PlayerAttribute::food),
              step.left)
        << step.sweeps;
  }
}

// The cost the player cannot pay is shown through a shipped format that keeps the cost.
TEST(SweepTextsTest, TheShippedUnaffordableFormatKeepsTheCost) {
  // Reads the shipped text, since the fixture of the other tests replaces this format with its own
  // "short {0}".
  const std::string format =
      vt::testing::ShippedTexts().Get(SuppressSendTip::kUnaffordableFormat, {}).Str();
  const std::string shown = Format(format, "24");
  EXPECT_NE(shown.find("24"), std::string::npos) << format;
  // The format has to add something around the number; a bare "24" would look the same as a cost
  // the player can pay.
  EXPECT_NE(shown, "24") << "it marks the cost";
}

}  // namespace
}  // namespace vt::pve
