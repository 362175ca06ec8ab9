/*
 * Tests two clan screens, the chronicle of major events and the list of coming fight events, by
 * pushing server answers and reading back labels and marks. Both tests open their screen from its
 * packed template first and push afterwards, so the cells they check come from an answer that
 * reaches an open screen. The countdown is driven by ticking SecondUpdater by hand, which keeps
 * the result independent of real time. The forces answers installed by the fixture are uninstalled
 * in its destructor, so one test's installation does not carry over into the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/events/second_updater.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "features/clan/forces_answers.h"
#include "features/clan/overview/clan_events_views.h"
#include "features/clan_fight/controller/clan_fight_ctrl.h"
#include "protocol/clan/clan_fight_event.h"
#include "protocol/clan/clan_fight_forces.h"
#include "protocol/clan/clan_fight_map.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"

namespace vt::clan {
namespace {

using messages::ClanFightEventResponse;
using messages::ResponseId;

class ClanEventsTest : public vt::testing::FeatureTest {
 protected:
  ClanEventsTest() {
    ClanMajorEventsView::Describe(Scene().Registry());
    ClanFightEventListView::Describe(Scene().Registry());
    InstallForcesAnswers();
    clan_fight::ClanFightCtrl::Instance()->OnEnter();
  }
  ~ClanEventsTest() override { UninstallForcesAnswers(); }
  // A point of 0 stands for an event without a map point: Event(5, 10) ends up with its point icon
  // hidden, Event(7, 10, 4) with it shown.
  static Ptr<ClanFightEventResponse> Event(int32_t id, int32_t seconds, int32_t point = 0) {
    auto event = MakePtr<ClanFightEventResponse>();
    event->SetEventId(id);
    event->SetEventTime(seconds);
    event->SetEventName("Event " + std::to_string(id));
    event->SetPoint_id(point);
    return event;
  }
  // Type 9 serves both for a whole event list, as here, and for one changed event, which the
  // countdown test sends in another field of the same message.
  void PushEvents(std::vector<Ptr<ClanFightEventResponse>> events) {
    auto message = MakePtr<messages::VTQ_ClanFightMapResponse>();
    message->SetRespType(9);
    message->SetEventList(List<Ptr<ClanFightEventResponse>>(std::move(events)));
    Push(ResponseId::ClanFightMap, message);
  }
  static std::string Text(core::IVTRefData& table, int id) {
    const std::string* text = ui::VTRefDataExtension::GetText(table, id);
    return text ? *text : std::string();
  }
  static bool Shown(core::IVTRefData& table, int id) {
    return core::VTRefDataBaseExtension::GetVisible(table, id, true);
  }
};

TEST_F(ClanEventsTest, TheChronicleHeadsWithTheLatestAndListsTheRestSplitAtTheHash) {
  auto view = RefCast<ClanMajorEventsView>(OpenTemplate(
      ClanMajorEventsView::kSceneId, vt::testing::PackedTemplate(ClanMajorEventsView::kSceneId)));
  ASSERT_TRUE(view);
  auto message = MakePtr<messages::VTQ_ClanFightNewResponse>();
  message->SetRespType(ClanMajorEventsView::kMajorEventsAnswer);
  message->SetBigEventContentList(List<protocol::String>::Make());
  // One separator, none and two. The first entry goes to the headline and the other two to the
  // contents list. An entry without '#' has its words in the text label, and "A#b#c" gives title
  // "A" and text "b", with "c" left out of both.
  for (const char* entry : {"Luoyang falls#Wei holds it", "no title here", "A#b#c"}) {
    message->BigEventContentList().Add(protocol::String(entry));
  }
  Push(ResponseId::ClanFightNew, message);
  core::IVTRefData& headline =
      *view->RefData()->GetEngineElement<core::IVTRefData>(ClanMajorEventsView::Headline);
  EXPECT_EQ(Text(headline, ClanMajorEventsView::TitleLabel), "Luoyang falls");
  EXPECT_EQ(Text(headline, ClanMajorEventsView::TextLabel), "Wei holds it");
  ASSERT_EQ(view->contents.size(), 2u);
  EXPECT_EQ(Text(*view->contents[0], ClanMajorEventsView::TextLabel), "no title here");
  EXPECT_EQ(Text(*view->contents[1], ClanMajorEventsView::TitleLabel), "A");
  EXPECT_EQ(Text(*view->contents[1], ClanMajorEventsView::TextLabel), "b");
}

TEST_F(ClanEventsTest, EventsListSoonestFirstCountDownAndKeepTheirOrderOnUpdates) {
  auto view = RefCast<ClanFightEventListView>(
      OpenTemplate(ClanFightEventListView::kSceneId,
                   vt::testing::PackedTemplate(ClanFightEventListView::kSceneId)));
  ASSERT_TRUE(view);
  // Pushed out of order on purpose: 30 seconds sorts last, and of the two events at 10 seconds 5
  // comes before 7 although 7 was pushed first.
  PushEvents({Event(9, 30), Event(7, 10, 4), Event(5, 10)});
  Step();
  std::vector<int32_t> order;
  for (const auto& cell : view->items) order.push_back(cell->VTThriftData()->EventId());
  EXPECT_EQ(order, (std::vector<int32_t>{5, 7, 9}));
  EXPECT_FALSE(Shown(*view->items[0]->RefData(), ClanFightEventItemView::PointIcon));
  EXPECT_TRUE(Shown(*view->items[1]->RefData(), ClanFightEventItemView::PointIcon));

  // An update rebinds its cell in place and restarts its countdown.
  auto update = MakePtr<messages::VTQ_ClanFightMapResponse>();
  update->SetRespType(9);
  // Event 5 drops from 10 seconds to 1, so a cell that kept its old countdown would fail the check
  // on cdTime.
  update->SetClanFightEventResponse(Event(5, 1));
  Push(ResponseId::ClanFightMap, update);
  EXPECT_EQ(view->items[0]->cdTime, 1);
  // One tick of a second takes the countdown from 1 to 0, which swaps the countdown label for the
  // ended mark.
  app::SecondUpdater::Instance()->OnSingletonUpdate(1.0f);
  core::IVTRefData& ended = *view->items[0]->RefData();
  EXPECT_TRUE(Shown(ended, ClanFightEventItemView::EndedMark));
  EXPECT_FALSE(Shown(ended, ClanFightEventItemView::CountdownLabel));

  // No events: the note shows, the cells stay.
  PushEvents({});
  EXPECT_TRUE(Shown(*view->RefData(), ClanFightEventListView::EmptyNote));
  EXPECT_TRUE(view->items[2]->Object().ActiveSelf());
}

}  // namespace
}  // namespace vt::clan
