/*
 * Tests two HUD parts, the day's activities panel and the visit card, on small screens put
 * together node by node, so no packed content is needed. Each fixture opens such a screen, finds
 * its view by element id, feeds it and reads back entries, labels and sizes. The activities panel
 * is fed through pushed server responses, which need the response cases installed first, and it
 * answers with a state event that the fixture records. The card is fed by dispatching game events,
 * so it must be registered for them before the first dispatch.
 */
#include <gtest/gtest.h>

#include "app/utils/utils.h"

#include "app/events/game_event_const.h"
#include "features/main/daily_trace_view.h"
#include "features/main/general_visit_card.h"
#include "features/main/main_install.h"
#include "features/support/hub_test.h"
#include "protocol/dungeon/dungeon_general.h"
#include "ui/framework/binding/vt_ref_data.h"
#include "ui/framework/screens/vt_scene_viewer.h"
#include "ui/toolkit/controls/ui_scroll_view.h"
#include "ui/toolkit/controls/ui_wrap_content.h"
#include "ui/toolkit/core/ui_panel.h"
#include "ui/toolkit/core/ui_widget.h"

// The side panel of the day's activities and the dungeon city's visit card, built in code.
namespace vt::main {
namespace {

using vt::testing::ScreenBuilder;

// The bare screen that both fixtures open as id 102; what a test looks at is built into it by the
// lambda given to OpenScreen.
class Overlay : public ui::VTSceneViewerNoneResponse {};

}  // namespace
}  // namespace vt::main

namespace vt::main {
namespace {

using messages::ActiveDegreeResponse;
using messages::ActiveMsgResponse;

// `state` decides the place in the sorted list: 2 is highlighted and goes first, 0 is still to do,
// 1 is done and goes last.
Ptr<ActiveMsgResponse> Activity(int32_t id, int32_t state) {
  auto activity = MakePtr<ActiveMsgResponse>();
  activity->SetActive_id(id);
  activity->SetActive_name("Activity " + std::to_string(id));
  activity->SetState(state);
  return activity;
}

class DailyTraceTest : public vt::testing::HubTest {
 protected:
  DailyTraceTest() {
    InstallResponseCases();
    // Each state event becomes one pair in `reports`. The first flag says that nothing is left to
    // do, the second that a whole new list caused the report. The handler has no answer to give,
    // so it returns an empty pointer.
    app::GameEventManager::Instance()->Register(
        DailyTraceView::StateEvent, Bind(&log, [this](const Ptr<app::InputEventParam>& p) {
          reports.emplace_back(p->GetParam<bool>(0), p->GetParam<bool>(1));
          return Ptr<app::OutEventParam>();
        }));
  }
  ~DailyTraceTest() override { UninstallResponseCases(); }
  // The panel; with `rows`, its scrolled list of six recycled cells and their row template.
  Ref<DailyTraceView> OpenPanel(bool rows = false) {
    // The reference data goes on first and DailyTraceView last, so the list and the row template
    // are already in place when the view is added.
    OpenScreen<Overlay>(102, [rows](ScreenBuilder& b) {
      Ref<engine::SceneObject> panel = b.Node(50);
      panel->AddComponent<ui::VTRefData>();
      if (rows) {
        ScreenBuilder parts(b.Root().Scene(), *panel, kUILayer);
        Ref<engine::SceneObject> view = parts.Node(77);
        view->AddComponent<ui::UIPanel>()->SetClipping(ui::UIPanel::Clipping::SoftClip);
        view->AddComponent<ui::UIScrollView>()->movement = ui::UIScrollView::Movement::Vertical;
        // The 34 is the distance between rows, on which the frame test's figures rest: rows at 0,
        // -34 and -68.
        parts.Node(DailyTraceView::TraceList, view.Get())
            ->AddComponent<ui::UIWrapContent>()
            ->itemSize = 34;
        Ref<engine::SceneObject> row = parts.Node(DailyTraceView::RowTemplate);
        row->AddComponent<ui::VTRefData>();
        ScreenBuilder cells(b.Root().Scene(), *row, kUILayer);
        for (int id : {2, 3, 4}) cells.Label(id);
        row->AddComponent<DailyTraceItem>();
        // The template only serves to be copied; left active, it would stand on the screen as a
        // row itself.
        row->SetActive(false);
      }
      panel->AddComponent<DailyTraceView>();
    });
    return TopScreen()->RefData()->GetEngineElement<DailyTraceView>(50);
  }
  // The whole day's list: activities 1 to `count`, none of them done.
  void PushDay(int count) {
    // Type 99 carries the whole list. No welfare line is set here, so the entries are exactly the
    // activities and entry 0 is activity 1.
    auto whole = MakePtr<ActiveDegreeResponse>();
    whole->SetRespType(99);
    auto activities = List<Ptr<ActiveMsgResponse>>::Make();
    for (int id = 1; id <= count; ++id) activities.Add(Activity(id, 0));
    whole->SetActiveMsgResponseList(activities);
    Push(messages::ResponseId::ActiveDegree, whole);
  }
  // Owner that the event handler is bound to; it holds no data of its own.
  struct Log : Trackable {
  } log;
  std::vector<std::pair<bool, bool>> reports;
};

TEST_F(DailyTraceTest, TheDaysActivitiesAreSortedAndTheHudToldWhetherAnythingIsLeft) {
  Ref<DailyTraceView> panel = OpenPanel();
  auto whole = MakePtr<ActiveDegreeResponse>();
  whole->SetRespType(99);
  whole->SetTodayWelfare("Free rations today");
  // Sent out of order on purpose. The welfare line becomes the entry with ID -1; then come 8
  // (state 2) and 3 (state 0), and the done ones, 2 and 5, by id although 5 was sent first.
  whole->SetActiveMsgResponseList(
      List<Ptr<ActiveMsgResponse>>{Activity(5, 1), Activity(3, 0), Activity(8, 2), Activity(2, 1)});
  Push(messages::ResponseId::ActiveDegree, whole);
  std::vector<int32_t> order;
  for (const auto& e : panel->Entries()) order.push_back(e.ID);
  EXPECT_EQ(order, (std::vector<int32_t>{-1, 8, 3, 2, 5})) << "highlighted first, done last";
  ASSERT_FALSE(reports.empty());
  EXPECT_EQ(reports.back(), std::make_pair(false, true));

  auto changed = MakePtr<ActiveDegreeResponse>();
  // Type 3 changes a single activity. With 2 and 5 done from the start, marking 3 and then 8
  // leaves no activity open, and the second flag is false because no whole list came.
  changed->SetRespType(3);
  changed->SetActiveMsgResponse(Activity(3, 1));
  Push(messages::ResponseId::ActiveDegree, changed);
  changed->SetActiveMsgResponse(Activity(8, 1));
  Push(messages::ResponseId::ActiveDegree, changed);
  EXPECT_EQ(reports.back(), std::make_pair(true, false)) << "only the welfare line is left";

  auto added = MakePtr<ActiveDegreeResponse>();
  // Type 98 adds one activity. Its state is 0, so sorting would have put it ahead of the done
  // ones.
  added->SetRespType(98);
  added->SetActiveMsgResponse(Activity(1, 0));
  Push(messages::ResponseId::ActiveDegree, added);
  EXPECT_EQ(panel->Entries().back().ID, 1) << "an added activity goes last, unsorted";
}

// The progress column is narrow: a server's largest figures are shortened as the counters
// shorten them, and a need of nothing ("2147483647/0") says nothing.
TEST_F(DailyTraceTest, TheProgressColumnShortensLargeFiguresAndLeavesOutANeedOfNothing) {
  const std::string large = app::Utils::GetValString(int64_t{2147483647}, 9999);
  // Without a real shortening here, the cases built from `large` would prove nothing.
  ASSERT_LT(large.size(), std::string("2147483647").size());
  // Only whole figures around the slash are touched: 9999 is at the limit and stays, while words,
  // or a slash with no figures, come back as sent.
  const std::pair<std::string, std::string> cases[] = {
      {"1/3", "1/3"},
      {"9999/9999", "9999/9999"},
      {"2147483647/0", large},
      {"7/0", "7"},
      {"3/2147483647", "3/" + large},
      {"Done", "Done"},
      {"1/3 fights", "1/3 fights"},
      {"/", "/"},
  };
  for (const auto& [sent, shown] : cases) {
    EXPECT_EQ(DailyTraceView::ShownProgress(sent), shown) << sent;
  }
}

TEST_F(DailyTraceTest, ADayOfManyActivitiesScrollsThroughSixRecycledRows) {
  Ref<DailyTraceView> panel = OpenPanel(true);
  StepFrames(2);
  PushDay(8);
  auto wrap = panel->RefData()->GetEngineElement<ui::UIWrapContent>(DailyTraceView::TraceList);
  ASSERT_EQ(wrap->GetTransform().ChildCount(), DailyTraceView::kRows);
  // Indexes run downwards from 0, so eight entries end at 1 - 8 = -7.
  EXPECT_EQ(wrap->minIndex, -7) << "the list reaches the eighth activity";
  auto cell = [&](int i) {
    return Ref<engine::SceneObject>(&wrap->GetTransform().GetChild(i).Object());
  };
  auto shows = [&](int i) { return cell(i)->GetComponent<DailyTraceItem>()->TraceDailyData().ID; };
  EXPECT_EQ(shows(0), 1);
  EXPECT_EQ(shows(5), 6);
  // Calls the list's callback directly instead of dragging: cell 0 is handed index -7, which is
  // the eighth entry.
  wrap->onInitializeItem(cell(0), 0, -7);  // scrolled to the end, the first cell comes round
  EXPECT_EQ(shows(0), 8);
}

// The frame is fitted as the rows are filled, before the list has laid them out: it still ends
// below the last row shown, not below the first.
TEST_F(DailyTraceTest, TheFrameEndsBelowTheLastRowShownAsSoonAsTheRowsAreFilled) {
  Ref<DailyTraceView> panel = OpenPanel(true);
  ScreenBuilder parts(panel->Object().Scene(), panel->Object(), kUILayer);
  Ref<ui::UIWidget> frame = parts.Node(90)->AddComponent<ui::UIWidget>();
  // The frame is centred on 0, so its top edge is at 100, and that edge must stay where it is.
  frame->SetDimensions(300, 200);  // from 100 above the list's origin to 100 below it
  PushDay(2);
  // Rows of 34 at 0 and -34, the first hidden one at -68: the frame ends halfway between the
  // last two, less its margin of 16.
  EXPECT_EQ(frame->height(), 100 + 51 + 16);
  // The height is 167, so keeping the top at 100 puts the centre at 100 - 83.5 = 16.5.
  EXPECT_DOUBLE_EQ(frame->GetTransform().LocalPosition().y, 100 - (100 + 51 + 16) / 2.0);
}

}  // namespace
}  // namespace vt::main

namespace vt::main {
namespace {

// The battle counts are fixed at 1 of 5, so a label reading "1/5" can't have come from `done` and
// `of`.
Ptr<messages::VTQ_GeneralVisitResponse> Visit(std::string name, int8_t state, int32_t done,
                                              int32_t of) {
  auto visit = MakePtr<messages::VTQ_GeneralVisitResponse>();
  visit->SetGeneral_id(12);
  visit->SetIcon(3012);
  visit->SetName(std::move(name));
  visit->SetState(state);
  visit->SetCurrentDegree(done);
  visit->SetMaxDegree(of);
  visit->SetAdam_war_num(1);
  visit->SetAdam_war_max_num(5);
  return visit;
}

class VisitCardTest : public vt::testing::HubTest {
 protected:
  Ref<GeneralVisitCard> OpenCard() {
    OpenScreen<Overlay>(102, [](ScreenBuilder& b) {
      Ref<engine::SceneObject> card = b.Node(20);
      card->AddComponent<ui::VTRefData>();
      ScreenBuilder parts(b.Root().Scene(), *card, kUILayer);
      for (int id : {GeneralVisitCard::NameLabel, GeneralVisitCard::PotentialLabel,
                     GeneralVisitCard::ProgressLabel, GeneralVisitCard::OfficeLabel}) {
        parts.Label(id);
      }
      card->AddComponent<GeneralVisitCard>();
    });
    Ref<GeneralVisitCard> card = TopScreen()->RefData()->GetEngineElement<GeneralVisitCard>(20);
    // The tests reach the card only through events, so it has to be registered before any is
    // dispatched.
    GeneralVisitCard::RegisterEvents(card);
    return card;
  }
  std::string Text(Ref<GeneralVisitCard>& card, int id) {
    // `id` has to be one of the four labels OpenCard builds, since the element found is used at
    // once.
    return card->RefData()->GetEngineElement<ui::UILabel>(id)->text();
  }
};

TEST_F(VisitCardTest, AGeneralsVisitReachesTheCardAMomentAfterItsIconFlies) {
  Ref<GeneralVisitCard> card = OpenCard();
  auto events = app::GameEventManager::Instance();
  // This event and REFRESH_SINGLE_GENERAL_DATA below differ by one letter pair but are separate:
  // this one carries the visit itself and is taken up after a delay, the other carries a general's
  // response wrapping the visit.
  events->Dispatch(app::GameEventConst::RRESH_SINGLE_GENERAL_DATA,
                   app::MakeInput(Visit("Zhang Liao", 1, 3, 10)));
  EXPECT_FALSE(card->Record()) << "the icon is still on its way";
  StepFrames(80);
  ASSERT_TRUE(card->Record());
  StepFrames(40);  // the animated refresh settles
  EXPECT_EQ(Text(card, GeneralVisitCard::NameLabel), "Zhang Liao");
  EXPECT_EQ(Text(card, GeneralVisitCard::ProgressLabel), "3/10");

  auto refresh = MakePtr<messages::VTQ_DungeonGeneralResponse>();
  // State 0 with a degree of 0 of 0: the label must turn to the battle counts, not show "0/0".
  refresh->SetVisitResponse(Visit("Zhang Liao", 0, 0, 0));
  events->Dispatch(app::GameEventConst::REFRESH_SINGLE_GENERAL_DATA, app::MakeInput(refresh));
  EXPECT_EQ(Text(card, GeneralVisitCard::ProgressLabel), "3/10")
      << "the animated refresh stands once";
  // The same input again: the first refresh after the animated one was passed over, and this one
  // is applied.
  events->Dispatch(app::GameEventConst::REFRESH_SINGLE_GENERAL_DATA, app::MakeInput(refresh));
  EXPECT_EQ(Text(card, GeneralVisitCard::ProgressLabel), "1/5")
      << "a visit not begun counts its battles";

  events->Dispatch(app::GameEventConst::RRESH_HIDE_GENERAL_DATA);
  // ActiveSelf checks the card's own switch, so a hidden parent could not make this pass.
  EXPECT_FALSE(card->Object().ActiveSelf());
}

}  // namespace
}  // namespace vt::main
