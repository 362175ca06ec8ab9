/*
 * Drives the whole sponsorship screen: its tabs, the information panel and the donation panel. A
 * test opens the view for one forces object, pushes an event list to create the tabs, and waits
 * for the delayed choice of a tab before it looks at a panel. Later changes come in two ways, as
 * further pushed answers or as edits to the shared forces object followed by UpdateForcesData.
 * Simulated time moves in small steps, so delays, scrolling and bars can be checked midway.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/utils/utils.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "features/clan/forces_answers.h"
#include "features/clan/sponsor/clan_sponsor_view.h"
#include "features/clan/sponsor/sponsor_panels.h"
#include "features/clan_fight/controller/clan_fight_ctrl.h"
#include "protocol/clan/clan_fight_forces.h"
#include "protocol/clan/clan_fight_map.h"
#include "protocol/item/resource.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/widgets/countdown_ui_ctrl.h"

namespace vt::clan {
namespace {

using core::VTRefDataBaseExtension;
using messages::ClanFightForces;
using messages::ClanFightPointResponse;
using messages::ForcesEvent;
using messages::NewDonateForces;
using messages::RequestId;
using messages::ResponseId;
using messages::VTQ_ClanFightNewRequest;
using messages::VTQ_ClanFightNewResponse;
using ui::VTRefDataExtension;
using View = ClanSponsorView;

constexpr int32_t kForcesId = 4;
constexpr int32_t kDonationEvent = 31;
constexpr int32_t kQuietEvent = 32;

Map<int32_t, protocol::String> Texts(std::initializer_list<std::pair<int32_t, const char*>> pairs) {
  auto map = Map<int32_t, protocol::String>::Make();
  for (const auto& [key, text] : pairs) map.Set(key, protocol::String(text));
  return map;
}

// An element without text reads as an empty string, so a comparison fails with a message and no
// null pointer is followed.
std::string Text(core::IVTRefData& table, int id) {
  const std::string* text = VTRefDataExtension::GetText(table, id);
  return text ? *text : std::string();
}

// The sponsorship of one forces, opened from the packed template as the overview opens it.
class SponsorTest : public vt::testing::FeatureTest {
 protected:
  SponsorTest() {
    View::Describe(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    InstallForcesAnswers();
    SetText(View::kInfoTabText, "Info");
    SetText(View::kGainFormat, "+{0}");
    SetText(SponsorInfoPanel::kTroopsText, "Troops");
    // Each key is an upper bound for its text: 150 troops are past 100 and below 200, which gives
    // "some".
    SetStringDict(SponsorInfoPanel::kTroopsLevels,
                  Texts({{100, "few"}, {200, "some"}, {500, "many"}}));
    clan_fight::ClanFightCtrl::Instance()->OnEnter();
  }
  ~SponsorTest() override {
    UninstallForcesAnswers();
    vt::testing::PackedComponents::Uninstall();
  }

  // Times are in milliseconds. A time that is not given stays unset, which the countdown treats
  // differently from any value.
  static Ptr<ForcesEvent> Event(int32_t id, int32_t panel, std::optional<int64_t> start,
                                std::optional<int64_t> end) {
    auto event = MakePtr<ForcesEvent>();
    event->SetEventId(id);
    event->SetEventName("Event " + std::to_string(id));
    event->SetPrefab_id(panel);
    if (start) event->SetStartTime(*start);
    if (end) event->SetEndTime(*end);
    return event;
  }
  // The resource carries the same number as a single donation, so the amount on screen starts at
  // each.
  static Ptr<NewDonateForces> Donation(int32_t done, int32_t most, int32_t each = 500) {
    auto donation = MakePtr<NewDonateForces>();
    donation->SetDonate_num(done);
    donation->SetMax_donate_num(most);
    donation->SetEvery_time_num(each);
    donation->SetDonateType(2);
    auto given = MakePtr<messages::VTQ_ResourceResponse>();
    given->SetResource("grain");
    given->SetNum(each);
    donation->SetResourceResponse(given);
    return donation;
  }

  // Each call replaces view and forces, so a test may open the screen more than once. The view
  // works on the same forces object that the fixture keeps, which lets tests edit it and call
  // UpdateForcesData.
  Ref<View> Open(std::optional<int32_t> clickBtnId = std::nullopt) {
    view = RefCast<View>(OpenTemplate(View::kSceneId, vt::testing::PackedTemplate(View::kSceneId)));
    forces = MakePtr<ClanFightForces>();
    forces->SetId(kForcesId);
    forces->SetForcesName("Yellow Turbans");
    forces->SetState(3);
    forces->SetMap_x(120);
    forces->SetMap_y(-40);
    forces->SetStarLvl(2);
    forces->SetStrength(100);
    forces->SetMax_strength(400);
    forces->SetTroops_quantity(150);
    // The opener's choice goes in before the fill, which is what asks for the event tabs.
    view->SetClickBtnId(clickBtnId);
    view->FillForcesData(forces);
    Step();
    return view;
  }
  // One step binds the tabs but does not choose one; that takes a further Wait. An empty list is
  // allowed and leaves the information tab alone.
  void PushTabs(std::vector<Ptr<ForcesEvent>> events) {
    auto message = MakePtr<VTQ_ClanFightNewResponse>();
    message->SetRespType(View::EventTabs);
    message->SetForcesEventList(List<Ptr<ForcesEvent>>(std::move(events)));
    Push(ResponseId::ClanFightNew, message);
    Step();
  }
  // Runs whole steps of 0.05, so the time is rounded up: Wait(0.12) makes three steps, or 0.15.
  // Sums of 0.05 are not exact in binary, so one extra step can occur; leave a margin around any
  // delay.
  void Wait(double seconds) {
    for (double t = 0; t < seconds; t += 0.05) Step(0.05);
  }
  // Dereferences the element without a check, so the id must be one the opened template has.
  core::IVTRefData& Panel(int id) {
    return *view->RefData()->GetEngineElement<core::IVTRefData>(id);
  }

  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
  Ref<View> view;
  Ptr<ClanFightForces> forces;
};

TEST_F(SponsorTest, AFillAsksForTheEventTabsWhichFollowTheInformationTab) {
  Open();
  auto asked = Requests<VTQ_ClanFightNewRequest>(RequestId::ClanFightNew);
  // One fill sends exactly one request of this id.
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0]->ReqType(), 4);
  EXPECT_EQ(asked[0]->Forces_id(), kForcesId);
  EXPECT_EQ(Text(*view->RefData(), View::NameLabel), "Yellow Turbans");

  PushTabs({Event(kDonationEvent, SponsorDonationPanel::kElementId, 1000, 61000),
            Event(kQuietEvent, SponsorDonationPanel::kElementId, std::nullopt, 61000)});
  ASSERT_EQ(view->Tabs().size(), 3u);
  EXPECT_EQ(view->Tabs()[0]->Name, "Info");
  EXPECT_EQ(view->Tabs()[1]->Name, "Event 31");
  // The whole length of an event with both times; one with only its end counts nothing.
  EXPECT_EQ(view->Countdown(view->Tabs()[1]), 60);
  EXPECT_FALSE(view->Countdown(view->Tabs()[2]).has_value());

  // A second list rebinds the same tabs, adding none.
  PushTabs({Event(kDonationEvent, SponsorDonationPanel::kElementId, 1000, 61000)});
  EXPECT_EQ(view->Tabs().size(), 3u);
  EXPECT_EQ(view->Toggles().size(), 3u);
}

TEST_F(SponsorTest, TheOpenersChoiceOrElseTheFirstTabIsChosenAfterItsDelay) {
  struct Case {
    std::optional<int32_t> clickBtnId;
    double delay;
    size_t chosen;
  };
  for (const Case& c :
       {Case{std::nullopt, View::kFirstTabDelay, 0},
        Case{View::kGuideBase + 1, View::kChosenTabDelay, 1}, Case{999, View::kFirstTabDelay, 0}}) {
    SCOPED_TRACE(c.clickBtnId.value_or(0));
    Open(c.clickBtnId);
    PushTabs({Event(kDonationEvent, SponsorDonationPanel::kElementId, 1000, 61000)});
    // The check brackets the delay, stopping a tenth of a second before it and then going a tenth
    // past it. That is wider than one 0.05 step, so rounding in Wait does not upset it.
    Wait(c.delay - 0.1);
    EXPECT_FALSE(view->CurrentTab());
    Wait(0.2);
    ASSERT_TRUE(view->CurrentTab());
    EXPECT_EQ(view->CurrentTab(), view->Tabs()[c.chosen]);
    // Removes the screen so that the next case starts from a newly opened view with no tab chosen.
    Screens().Remove(View::kSceneId, true, false);
    Step();
  }
}

TEST_F(SponsorTest, TheInformationTabNamesTheTroopsStandingAndMarksARoamingForces) {
  Open();
  PushTabs({});
  Wait(0.4);
  ASSERT_EQ(view->CurrentTab(), view->Tabs()[0]);
  core::IVTRefData& info = Panel(SponsorInfoPanel::kElementId);
  EXPECT_TRUE(info.Object().ActiveInHierarchy());
  // 150 troops: the first standing above them.
  EXPECT_EQ(Text(info, SponsorInfoPanel::TroopsLevelLabel), "some");
  EXPECT_EQ(Text(info, SponsorInfoPanel::TroopsLabel), "Troops  150");
  // A roaming forces lights nothing and puts the marker where it roams.
  EXPECT_TRUE(info.GetComponent<SponsorInfoPanel>()->LitPoints().empty());
  // The marker takes the map position from Open, x 120 and y -40, unchanged as its local position.
  const glm::dvec3 marker =
      info.GetEngineElementTransform(SponsorInfoPanel::Marker)->LocalPosition();
  EXPECT_EQ(marker, glm::dvec3(120, -40, 0));

  // 500 troops and more: no standing lies above, the text stays.
  forces->SetTroops_quantity(600);
  view->UpdateForcesData();
  EXPECT_EQ(Text(info, SponsorInfoPanel::TroopsLevelLabel), "some");
}

TEST_F(SponsorTest, PointsHeldLightWhiteTargetsRedAndPointsGivenUpGoDark) {
  // The map is pushed before the view opens, so the panel has to find the points already held and
  // cannot rely on a later answer.
  auto map = MakePtr<messages::VTQ_ClanFightMapResponse>();
  map->SetRespType(0);
  auto points = List<Ptr<ClanFightPointResponse>>::Make();
  for (auto [id, clan] : {std::pair{3, kForcesId}, {7, kForcesId}, {8, 1}, {9, 2}}) {
    auto point = MakePtr<ClanFightPointResponse>();
    point->SetPoint_id(id);
    point->SetClan_id(clan);
    points.Add(point);
  }
  map->SetPointList(points);
  Push(ResponseId::ClanFightMap, map);
  Open();
  // Open leaves the state at 3, the roaming one that lights nothing. Both state and targets are
  // changed before the tab is chosen.
  forces->SetState(1);
  forces->SetAttank_point_id_list(List<int32_t>({7, 9}));
  PushTabs({});
  Wait(0.4);
  auto info = Panel(SponsorInfoPanel::kElementId).GetComponent<SponsorInfoPanel>();
  // A point without an item on the panel counts as dark.
  auto lit = [&info](int32_t id) {
    Ref<core::IVTRefData> item = info->GetPoint(id);
    return item && VTRefDataBaseExtension::GetVisible(*item, SponsorInfoPanel::PointRing, true);
  };
  // Held points are 3 and 7, targets 7 and 9. Point 7 is in both sets and counts once, which makes
  // three.
  EXPECT_EQ(info->LitPoints().size(), 3u);
  EXPECT_TRUE(lit(3) && lit(7) && lit(9));
  EXPECT_FALSE(lit(8));

  // Now it holds 3 and 8 and attacks nothing: 7 and 9 go dark.
  auto moved = MakePtr<messages::VTQ_ClanFightMapResponse>();
  // This answer names just the points that changed hands. Point 3 is not in it and must stay lit,
  // so the earlier map is updated and not replaced.
  moved->SetRespType(1);
  auto changed = MakePtr<ClanFightPointResponse>();
  changed->SetPoint_id(8);
  changed->SetClan_id(kForcesId);
  auto lost = MakePtr<ClanFightPointResponse>();
  lost->SetPoint_id(7);
  lost->SetClan_id(1);
  moved->SetPointList(List<Ptr<ClanFightPointResponse>>({changed, lost}));
  Push(ResponseId::ClanFightMap, moved);
  forces->SetAttank_point_id_list(List<int32_t>::Make());
  view->UpdateForcesData();
  EXPECT_TRUE(lit(3) && lit(8));
  EXPECT_FALSE(lit(7) || lit(9));
}

TEST_F(SponsorTest, ADonationShowsItsShareAsIconsAndSendsTenfoldWhenChosen) {
  Open(View::kGuideBase + 1);
  auto event = Event(kDonationEvent, SponsorDonationPanel::kElementId, 1000, 61000);
  event->SetNewDonateForcesList(List<Ptr<NewDonateForces>>({Donation(3, 10)}));
  PushTabs({event});
  Wait(0.5);
  core::IVTRefData& table = Panel(SponsorDonationPanel::kElementId);
  auto panel = table.GetComponent<SponsorDonationPanel>();
  EXPECT_TRUE(table.Object().ActiveInHierarchy());
  EXPECT_EQ(Text(table, SponsorDonationPanel::DonatedLabel), "[FFEFA3]3[-][83FF7F]/10[-]");
  // Three of ten is 1.5 fifths, rounded down to one copy of the icon.
  EXPECT_EQ(panel->IconCopies(), 1);
  EXPECT_EQ(Text(table, SponsorDonationPanel::AmountLabel), "500");

  TapObject(*table.GetEngineElementSceneObject(SponsorDonationPanel::TenfoldButton));
  Step();
  EXPECT_EQ(Text(table, SponsorDonationPanel::AmountLabel), "5000");
  panel->_OnFunction(SponsorDonationPanel::DonateKey);
  std::vector<Ptr<VTQ_ClanFightNewRequest>> sent;
  // Opening the screen sends requests under the same id, so the donations are picked out by their
  // request type.
  for (const auto& r : Requests<VTQ_ClanFightNewRequest>(RequestId::ClanFightNew)) {
    if (r->ReqType() == SponsorDonationPanel::kDonateReq) sent.push_back(r);
  }
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]->ReqType(), SponsorDonationPanel::kDonateReq);
  EXPECT_EQ(sent[0]->DonateType(), 2);
  EXPECT_EQ(sent[0]->EventId(), kDonationEvent);
  // The amount of one donation is not in doubt here; the checked flag is what tells the server
  // that tenfold was chosen.
  EXPECT_TRUE(sent[0]->Ischecked());

  // The pushed event fills the donation: full shows five copies; the bar follows the strength.
  auto push = MakePtr<VTQ_ClanFightNewResponse>();
  push->SetRespType(View::EventPush);
  auto update = MakePtr<ForcesEvent>();
  // The id matches the event already on the tab, so its donation is updated in place while the tab
  // stays open.
  update->SetEventId(kDonationEvent);
  update->SetNewDonateForcesList(List<Ptr<NewDonateForces>>({Donation(10, 10)}));
  push->SetForcesEventList(List<Ptr<ForcesEvent>>({update}));
  Push(ResponseId::ClanFightNew, push);
  // Strength belongs to the forces and not to the event, so it needs its own update: 200 of 400
  // puts the bar at one half.
  forces->SetStrength(200);
  view->UpdateForcesData();
  Wait(0.5);
  EXPECT_EQ(panel->IconCopies(), 5);
  // rfind with position 0 matches at the start of the string alone, so this tests the prefix. A
  // full donation opens with the colour that the maximum had before.
  EXPECT_EQ(Text(table, SponsorDonationPanel::DonatedLabel).rfind("[83FF7F]", 0), 0u);
  EXPECT_NEAR(VTRefDataExtension::GetSliderValue(table, SponsorDonationPanel::StrengthBar), 0.5f,
              1e-3);
  EXPECT_EQ(Text(table, SponsorDonationPanel::StrengthLabel), "200/400");
}

// Star-level descriptions taller than their clip scroll to the row of the current level.
TEST_F(SponsorTest, ALongDescriptionListScrollsToTheCurrentLevelsRow) {
  Open(View::kGuideBase + 1);
  core::IVTRefData& table = Panel(SponsorDonationPanel::kElementId);
  engine::Value current;
  current = std::string("s5");
  // Descriptions have the form "icon#text". Naming "s5" as the current icon, before the list is
  // pushed, makes the fifth and last row the target of the scroll.
  table.SetElement(SponsorDonationPanel::CurrentDescIcon, current);
  auto event = Event(kDonationEvent, SponsorDonationPanel::kElementId, 1000, 61000);
  event->SetStarLvlDescList(
      List<protocol::String>({"s1#One", "s2#Two", "s3#Three", "s4#Four", "s5#Five"}));
  PushTabs({event});
  ASSERT_TRUE(table.Exist(SponsorDonationPanel::DescScroll));
  engine::Transform* scroll = table.GetEngineElementTransform(SponsorDonationPanel::DescScroll);
  const glm::dvec3 before = scroll->LocalPosition();
  Wait(0.3);
  // After 0.3 seconds the list must not have moved; a further 1.5 seconds cover the rest of the
  // wait and the scroll itself.
  EXPECT_EQ(scroll->LocalPosition(), before) << "the list waits before it scrolls";
  Wait(1.5);
  EXPECT_GT(scroll->LocalPosition().y, before.y + 1) << "the last row is scrolled up into view";
}

TEST_F(SponsorTest, FilledFifthsCountOnlyAgainstAMaximum) {
  struct Case {
    int32_t donated, maximum;
    int fifths;
  };
  // The share is donated * 5 / maximum, rounded down: 5 of 10 gives 2.5 and so 2. More than the
  // maximum stops at 5, and a maximum of zero or below gives 0 with no division.
  for (const Case& c : {Case{3, 10, 1}, Case{5, 10, 2}, Case{10, 10, 5}, Case{12, 10, 5},
                        Case{0, 10, 0}, Case{5, 0, 0}, Case{5, -3, 0}}) {
    EXPECT_EQ(SponsorDonationPanel::FilledFifths(c.donated, c.maximum), c.fifths)
        << c.donated << "/" << c.maximum;
  }
}

TEST_F(SponsorTest, ACountdownBelowZeroShowsNoTimeLeft) {
  Open(View::kGuideBase + 1);
  // The end lies before the start, so the length is (3000 - 5000) / 1000 = -2 and is passed on as
  // a negative number, not cut to zero.
  PushTabs({Event(kDonationEvent, SponsorDonationPanel::kElementId, 5000, 3000)});
  Wait(0.5);
  EXPECT_EQ(view->Countdown(view->Tabs()[1]), -2);
  core::IVTRefData& table = Panel(SponsorDonationPanel::kElementId);
  // Called directly to put a known negative value into the label; the expected text is the one for
  // zero seconds, so no minus sign may appear.
  table.GetComponent<SponsorDonationPanel>()->OnIntTime(-3);
  EXPECT_EQ(Text(table, SponsorDonationPanel::TimeLabel), app::Utils::GetTimeResidue(0, false));
}

}  // namespace
}  // namespace vt::clan
