/*
 * Drives a city's page on the world map: appointing its satrap, garrisoning and upgrading it, and
 * showing who occupies or robs it. The hold-to-upgrade timer and the rolling count are tested
 * alone first. Page tests then call Open, press keys or push hand-built replies, step frames, and
 * compare visible parts, labels and sent requests. Requests stay unanswered until AnswerSent plays
 * the scenario's replies. The page writes cities into VTConquerCtrl and reads generals from
 * GeneralMgr, both singletons, so the fixture seeds the generals and resets the conquest store
 * afterwards.
 */
#include <gtest/gtest.h>

#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "app/screens/scene_ids.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/services/vt_services.h"
#include "features/army/formation/formation_install.h"
#include "features/army/formation/multi_embattle_item.h"
#include "features/army/formation/multi_embattle_view.h"
#include "features/world_map/satrap/defend_troops_item.h"
#include "features/world_map/satrap/invade_result_panel.h"
#include "features/world_map/satrap/satrap_cards.h"
#include "features/world_map/satrap/satrap_new_view.h"
#include "features/world_map/satrap/upgrade_hold.h"
#include "features/world_map/satrap/world_view.h"
#include "features/world_map/vt_conquer_ctrl.h"
#include "features/world_map/world_map_install.h"
#include "net/request_factory.h"
#include "protocol/dungeon/dungeon_city.h"
#include "protocol/dungeon/world_map.h"
#include "protocol/general/general.h"
#include "protocol/general/general_attribute.h"
#include "protocol/item/resource.h"
#include "protocol/session/hints.h"
#include "resources/dialogs/dialog_mgr.h"
#include "state/vt_general_item.h"
#include "support/feature_test.h"
#include "support/log_expectations.h"
#include "support/packed_content.h"
#include "support/strategy_slot_checks.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/duel/general_one_vs_strategy.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/toolkit/controls/ui_grid.h"
#include "ui/toolkit/core/ui_sprite.h"
#include "ui/toolkit/text/ui_label.h"
#include "ui/toolkit/tween/n_tween_group.h"

namespace vt::world_map {
namespace {

using core::VTRefDataBaseExtension;
using messages::PlayerAttribute;
using messages::RequestId;
using messages::ResponseId;
using messages::VTQ_DungeonRequest;
using messages::VTQ_GeneralResponse;
using messages::VTQ_WorldMapRequest;
using messages::VTQ_WorldMapResponse;
using View = SatrapNewView;

// The sixth of the twelve generals the fixture creates, which is why the page shows his name as
// "General 6".
constexpr int32_t kZhugeLiang = 190006;
constexpr int kGenerals = 12;

TEST(UpgradeHoldTest, ATapAsksOnceAHoldOncePerPassedCheckAndALongHoldForTheWhole) {
  std::vector<bool> sent;
  // The callback is bound to this local object and writes into the local vector, so both have to
  // live as long as the hold.
  struct Owner : Trackable {
  } owner;
  UpgradeHold hold(Bind(&owner, [&sent](bool isFull) { sent.push_back(isFull); }));
  hold.SetTimes(2.0f, 0.5f);

  // A tap is a press and a release only 0.1 s apart, far below the 0.5 s interval, and still
  // counts as one request for a single step.
  hold.Press(10.0f);
  hold.Update(0.1f, 10.1f);
  hold.Release();
  EXPECT_EQ(sent, (std::vector<bool>{false})) << "a tap";

  // Each request waits for its reply, whose cost check lets the hold ask again. Frames of an
  // eighth of a second: the interval is four frames.
  sent.clear();
  hold.Press(20.0f);
  hold.OnCostChecked(true);
  float now = 20.0f;
  size_t answered = 0;
  // Each call to Update gets the frame's length and the running clock, which must advance
  // together. An eighth of a second is exact in binary floating point, so the frame counts do not
  // drift. With reply set, a new request is answered once: answered remembers how many have been,
  // so no request passes its check twice.
  auto run = [&](int frames, bool reply) {
    for (int k = 0; k < frames; ++k) {
      hold.Update(0.125f, now += 0.125f);
      if (reply && sent.size() > answered) {
        answered = sent.size();
        hold.OnCostChecked(true);
      }
    }
  };
  // Ten frames are 1.25 s, more than two intervals, yet a second request may not go out while the
  // first has no answer.
  run(10, false);
  EXPECT_EQ(sent, (std::vector<bool>{false})) << "one request until the reply's check passes";
  run(9, true);
  EXPECT_EQ(sent, (std::vector<bool>{false, false, false})) << "one an interval";
  run(5, true);
  EXPECT_EQ(sent, (std::vector<bool>{false, false, false, false, true}))
      << "held past the longest hold: the whole upgrade at once";
  hold.Release();
  const size_t before = sent.size();
  hold.OnCostChecked(false);
  EXPECT_FALSE(hold.IsPress());
  EXPECT_EQ(sent.size(), before) << "a release after a long press sends nothing more";
}

TEST(UpgradeHoldTest, ACountRollsATenthOfTheGapAFrameAndSnapsAtTheEnd) {
  std::vector<int64_t> shown;
  double value = 10;
  // The loop compares for equality, so it ends only because the last step lands on the target
  // itself; a tenth of the remaining gap alone would come ever closer to 15 without a defined
  // arrival. From 10 the gap is 5, so the first step gives 10.5 and the next 10.95.
  while (value != 15) {
    value = NextRollValue(value, 15);
    shown.push_back(static_cast<int64_t>(value));
  }
  EXPECT_EQ(shown.front(), 10) << "10.5 is shown truncated";
  EXPECT_EQ(shown.back(), 15);
  EXPECT_LT(shown.size(), 30u);
  value = 15;
  // The frame bound turns a falling count that never arrives into a failed assertion instead of an
  // endless loop.
  int frames = 0;
  while (value != 10 && frames++ < 100) value = NextRollValue(value, 10);
  EXPECT_EQ(value, 10) << "a falling count ends too";
}

class SatrapNewViewTest : public vt::testing::FeatureTest {
 protected:
  SatrapNewViewTest() {
    InstallResponseCases();
    army::InstallFormation(Scene().Registry());
    View::Describe(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    SetAttribute(PlayerAttribute::playerLevel, 32);
    // Five seats is the starting value for the page; the seat test raises it to six and lowers it
    // again.
    SetAttribute(PlayerAttribute::max_embattle_count, 5);
    SetText(7017, "Lv. {0}");
    SetText(6020, "Dismiss him");
    SetText(6021, "Appoint him");
    SetText(7055, "Generals {0}/{1}");
    SetText(22793, "A city without a satrap cannot be garrisoned.");
    SetText(352, "2");
    SetText(353, "0.5");
    SetI32(22800, 20);
    SetStringDict(41004, {{0, "Guarded"}, {1, "No one guards"}});
    auto generals = List<Ptr<VTQ_GeneralResponse>>::Make();
    // Number k sets the id, icon, potential and power together, so 190012 leads by both potential
    // and power. The icon equals the id, which lets a test tell from a seat's icon who sits there.
    for (int k = 1; k <= kGenerals; ++k) {
      auto g = MakePtr<VTQ_GeneralResponse>();
      g->SetGeneral_id(190000 + k);
      g->SetName("General " + std::to_string(k));
      g->SetIcon(190000 + k);
      g->SetPotential(k);
      g->SetSoldiers_type(static_cast<int8_t>(k % 3 + 1));
      g->SetGeneral_fighting_capacity_long(int64_t{1000} * k);
      g->SetState(0);
      // The city a general governs travels in his attribute list.
      auto governs = MakePtr<messages::UpdateGeneralAttributeResponse>();
      governs->SetGeneral_id(190000 + k);
      governs->SetAttribute_id(
          static_cast<int16_t>(messages::GeneralAttribute::prefect_dungeon_id));
      // A value of 0 means he governs no city. Tests change it later by sending an update for the
      // same attribute id through GeneralMgr.
      governs->SetAttribute_value(0);
      auto attributes = List<Ptr<messages::UpdateGeneralAttributeResponse>>::Make();
      attributes.Add(governs);
      g->SetAttributeList(attributes);
      generals.Add(g);
    }
    state::GeneralMgr::Instance()->Init(generals);
    // Tapping an empty seat of a city that has a satrap opens this dialog, so its scene needs a
    // packed template as well.
    Openable(app::SceneIds::kGarrisonFormation, [this] {
      OpenTemplate(app::SceneIds::kGarrisonFormation,
                   vt::testing::PackedTemplate(app::SceneIds::kGarrisonFormation));
    });
  }
  ~SatrapNewViewTest() override {
    vt::testing::PackedComponents::Uninstall();
    UninstallResponseCases();
    // Pushed cities are kept in this singleton; without the reset they would still be counted in
    // the next test.
    VTConquerCtrl::Instance()->OnSingletonReset();
  }

  // Leaves the page showing city 1, Xuchang at level 3, still without a satrap. The scenario has
  // to be chosen before AnswerSent, which takes the replies from it, and the page has to exist
  // before the reply comes so that it can receive it.
  Ref<View> Open() {
    UseScenario("satrap_new_view.json");
    view = RefCast<View>(
        OpenTemplate(View::kSceneId, vt::testing::PackedTemplate(View::kSceneId),
                     Row(View::kSceneId, {ResponseId::WorldMap, ResponseId::DungeonAll})));
    net::RequestFactory::SendVTQ_WorldMapSingleRequest(2, 1);
    AnswerSent();
    StepFrames(4);
    return view;
  }
  bool Shown(int id) { return VTRefDataBaseExtension::GetVisible(*view->RefData(), id, false); }
  // Gives null when no card shows the general, so callers assert the result before using it.
  Ref<SatrapGeneralItem> CardOf(int32_t general) {
    for (const auto& card : view->Cards()) {
      if (card && card->GeneralId() == general) return card;
    }
    return nullptr;
  }
  // Lists the general named by each request of one kind, in sending order. A 0 is kept, because an
  // appointment without a general is a dismissal.
  std::vector<int32_t> Sent(int8_t op) {
    std::vector<int32_t> ids;
    for (const auto& r : Requests<VTQ_WorldMapRequest>(RequestId::WorldMap)) {
      if (r->ReqType() == op) ids.push_back(r->General_id());
    }
    return ids;
  }

  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
  Ref<View> view;
};

// The page's gate leads into its city only once the city's record has come.
TEST_F(SatrapNewViewTest, TheGateOpensTheCityOnlyOnceItsRecordHasCome) {
  // The page is opened by hand here, because Open would also fetch the city and the state before
  // its record could not be seen.
  UseScenario("satrap_new_view.json");
  view = RefCast<View>(
      OpenTemplate(View::kSceneId, vt::testing::PackedTemplate(View::kSceneId),
                   Row(View::kSceneId, {ResponseId::WorldMap, ResponseId::DungeonAll})));
  ASSERT_TRUE(view);
  auto cityLoads = [&] {
    return std::count(openableScreens->loads.begin(), openableScreens->loads.end(),
                      app::SceneIds::kDungeonCity);
  };
  view->_OnFunction(View::DungeonKey);
  EXPECT_EQ(cityLoads(), 0) << "no city known yet";
  EXPECT_TRUE(view) << "the page stays";
  // The same request Open sends; its reply gives the page city 1, after which the same key leads
  // on.
  net::RequestFactory::SendVTQ_WorldMapSingleRequest(2, 1);
  AnswerSent();
  StepFrames(4);
  ASSERT_EQ(view->DungeonId(), 1);
  view->_OnFunction(View::DungeonKey);
  EXPECT_EQ(cityLoads(), 1);
}

TEST_F(SatrapNewViewTest, AppointingASatrapSendsHimAndTheReplyShowsHimAndTellsTheMap) {
  Open();
  ASSERT_TRUE(view);
  EXPECT_TRUE(Shown(View::OwnPanel));
  EXPECT_TRUE(Shown(View::SatrapSide));
  EXPECT_FALSE(Shown(View::OccupiedPanel));
  EXPECT_TRUE(Shown(View::AppointButton)) << "no satrap yet";
  EXPECT_TRUE(Shown(View::EmptySatrap));
  EXPECT_EQ(TextOf(View::CityName), "Xuchang");
  EXPECT_EQ(TextOf(View::CityLevel), "Lv. 3");
  EXPECT_EQ(view->BtnFlag(), View::AppointMode);

  // Appoint while the cards are still being placed runs once the last one is there.
  view->_OnFunction(View::AppointKey);
  // The cards are placed over several frames, so the twelve can be counted only after stepping.
  StepFrames(4);
  ASSERT_EQ(static_cast<int>(view->Cards().size()), kGenerals);
  EXPECT_TRUE(Shown(View::ListHost));
  EXPECT_FALSE(Shown(View::AppointButton));
  EXPECT_EQ(view->Cards().front()->GeneralId(), 190012) << "the highest potential first";

  int changed = 0;
  struct Owner : Trackable {
  } owner;
  app::GameEventManager::Instance()->Register(
      app::GameEventConst::UPDATE_SATRAP_REFRESH,
      Bind(&owner, [&changed](const Ptr<app::InputEventParam>&) {
        ++changed;
        return Ptr<app::OutEventParam>();
      }));
  Ref<SatrapGeneralItem> card = CardOf(kZhugeLiang);
  ASSERT_TRUE(card);
  // Choosing a card only previews the general and offers the confirm key. Nothing is sent until
  // that key is pressed.
  card->OnAppoint();
  EXPECT_TRUE(Shown(View::ConfirmButton));
  EXPECT_EQ(TextOf(View::ConfirmLabel), "Appoint him");
  EXPECT_EQ(TextOf(View::SatrapName), "General 6");
  view->_OnFunction(View::ConfirmKey);
  EXPECT_EQ(Sent(View::AppointRequest), (std::vector<int32_t>{kZhugeLiang}));
  // The page changes over on the reply, not on the key: the event, the stored general and the
  // hidden list are all checked after the answer.
  AnswerSent();
  StepFrames(20);
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(view->Response()->General_id(), kZhugeLiang);
  EXPECT_FALSE(Shown(View::ListHost));
  EXPECT_TRUE(Shown(View::ChangeButton));
  EXPECT_TRUE(Shown(View::SatrapPicture));

  // The satrap's own card reports himself; confirming him dismisses him.
  view->_OnFunction(View::ChangeKey);
  StepFrames(2);
  // The appointment reply carries the city, not the general's own attribute. This update makes
  // general 6 the governor of city 1, by which his card can tell that he is the satrap in office.
  auto governs = MakePtr<messages::UpdateGeneralAttributeResponse>();
  governs->SetGeneral_id(kZhugeLiang);
  governs->SetAttribute_id(static_cast<int16_t>(messages::GeneralAttribute::prefect_dungeon_id));
  governs->SetAttribute_value(1);
  state::GeneralMgr::Instance()->UpdateAttribute(governs);
  // The card needs the page's current record to compare its city with the one he governs.
  card->SetCurrent(view->Response());
  card->OnAppoint();
  EXPECT_EQ(TextOf(View::ConfirmLabel), "Dismiss him");
  view->_OnFunction(View::ConfirmKey);
  EXPECT_EQ(Sent(View::AppointRequest).back(), 0) << "no general: the satrap is dismissed";
  // No AnswerSent follows this confirmation, so the page has to return to its empty state without
  // waiting for a reply.
  EXPECT_EQ(view->BtnFlag(), View::Dismissed);
  StepFrames(40);  // the list slides away
  EXPECT_FALSE(Shown(View::ListHost));
  EXPECT_TRUE(Shown(View::AppointButton));
  EXPECT_FALSE(Shown(View::ChangeButton));
  EXPECT_FALSE(Shown(View::SatrapNameArea));
  EXPECT_FALSE(Shown(View::GarrisonArea));
  EXPECT_TRUE(Shown(View::EmptySatrap));
  EXPECT_FALSE(Shown(View::SatrapPicture));
}

TEST_F(SatrapNewViewTest, SeatsFollowTheAttributeAndTheSavedGarrisonShowsItsPortraits) {
  // The test draws no portrait atlases, nor the dialog host the refusal queues for.
  vt::testing::ExpectLoggedError portraits("Not found cache generalIcon");
  vt::testing::ExpectLoggedError host("DialogManageView");
  vt::testing::ExpectLoggedError hostLoad("Scene Load Error [50002]");
  Open();
  ASSERT_EQ(view->Seats().size(), 5u);
  // The cell width and the seat scale change together: five cells of 76 take 380 units and six of
  // 63.5 take 381, so the row keeps nearly the same width.
  auto grid = view->RefData()->GetEngineElement<ui::UIGrid>(View::SeatGrid);
  EXPECT_FLOAT_EQ(grid->cellWidth, 76) << "five seats: the wide cells";
  EXPECT_FLOAT_EQ(view->Seats()[0]->GetTransform().LocalScale().x, 1);
  // Six seats draw narrower and smaller to fit the row.
  auto seats = [this](int32_t count) {
    SetAttribute(PlayerAttribute::max_embattle_count, count);
    auto again = MakePtr<VTQ_WorldMapResponse>();
    again->SetRespType(View::OneCity);
    again->SetWorldMapResponseList(List<Ptr<messages::WorldMapResponse>>({view->Response()}));
    Push(ResponseId::WorldMap, again);
    StepFrames(2);
  };
  seats(6);
  ASSERT_EQ(view->Seats().size(), 6u);
  EXPECT_FLOAT_EQ(grid->cellWidth, 63.5f);
  EXPECT_FLOAT_EQ(view->Seats()[5]->GetTransform().LocalScale().x, 0.8f);
  // Going back to five checks that the wide cells and the full scale are restored, not only
  // reduced once.
  seats(5);
  EXPECT_FLOAT_EQ(grid->cellWidth, 76);
  EXPECT_FLOAT_EQ(view->Seats()[0]->GetTransform().LocalScale().x, 1);
  EXPECT_FALSE(view->Seats()[0]->VTThriftData());

  // A city without a satrap refuses the garrison.
  view->Seats()[0]->_OnFunction(DefendTroopsItem::AddKey);
  bool refused = false;
  for (const auto& item : resources::DialogMgr::Instance()->Items()) {
    if (auto w = PtrCast<messages::WarningResponse>(item->data)) {
      refused =
          refused || w->WarningContent().Str() == "A city without a satrap cannot be garrisoned.";
    }
  }
  EXPECT_TRUE(refused);

  auto reply = MakePtr<VTQ_WorldMapResponse>();
  reply->SetRespType(View::GarrisonSaved);
  auto city = MakePtr<messages::WorldMapResponse>();
  city->SetDungeon_id(1);
  city->SetState(2);
  auto troops = MakePtr<messages::WorldMapTroops>();
  troops->SetTroopsId(1);
  auto site = Map<int32_t, int32_t>::Make();
  // Position 1 is empty on purpose: the list drops it and closes up, so 190003 moves from position
  // 2 to the second seat and the third seat stays bare.
  site.Set(0, 190012);
  site.Set(1, 0);
  site.Set(2, 190003);
  troops->SetGeneral_site(site);
  city->SetWorldMapTroops(troops);
  auto list = List<Ptr<messages::WorldMapResponse>>::Make();
  list.Add(city);
  reply->SetWorldMapResponseList(list);
  Push(ResponseId::WorldMap, reply);
  StepFrames(2);
  ASSERT_EQ(view->GeneralList().Count(), 2) << "empty seats of the map are not garrison";
  EXPECT_EQ(view->Seats()[0]->VTThriftData()->Icon(), 190012);
  EXPECT_EQ(view->Seats()[1]->VTThriftData()->Icon(), 190003);
  EXPECT_FALSE(view->Seats()[2]->VTThriftData());
  // The saved city also has to reach the store that the map and the garrison dialog read.
  EXPECT_EQ(VTConquerCtrl::Instance()->WorldMapResponseList().Count(), 1);
}

TEST_F(SatrapNewViewTest, AnOccupiedCityCountsDownAndARobbedCityAsksForItsRobbers) {
  Open();
  view->SetCountDownTime(3);
  EXPECT_EQ(TextOf(View::CountDownLabel), "00:00:03");
  // Sixty frames make a second; the extra one makes sure the tick has passed. The label goes from
  // 3 to 2 and then straight to zero, so a remaining second is never shown as 00:00:01.
  StepFrames(61);  // a second
  EXPECT_EQ(TextOf(View::CountDownLabel), "00:00:02");
  StepFrames(61);
  EXPECT_EQ(TextOf(View::CountDownLabel), "00:00:00") << "the last second shows the end text";

  auto reply = MakePtr<VTQ_WorldMapResponse>();
  reply->SetRespType(View::OneCity);
  auto city = MakePtr<messages::WorldMapResponse>();
  city->SetDungeon_id(4);
  // State 4 is a robbed city: the robbers' panel replaces the player's own.
  city->SetState(4);
  auto list = List<Ptr<messages::WorldMapResponse>>::Make();
  list.Add(city);
  reply->SetWorldMapResponseList(list);
  Push(ResponseId::WorldMap, reply);
  StepFrames(2);
  EXPECT_TRUE(Shown(View::RobberPanel));
  EXPECT_FALSE(Shown(View::OwnPanel));
  // The city's record does not describe the robbers, so the page must ask for them by itself; the
  // last dungeon request has to name city 4.
  auto asked = Requests<VTQ_DungeonRequest>(RequestId::Dungeon);
  ASSERT_FALSE(asked.empty());
  EXPECT_EQ(asked.back()->ReqType(), View::kRobbersRecord);
  EXPECT_EQ(asked.back()->Dungeon_id(), 4);

  // The robbers' record arrives, then a push that they are gone raises the drive-out event.
  int events = 0;
  struct Owner : Trackable {
  } owner;
  app::GameEventManager::Instance()->Register(
      app::GameEventConst::SATRAP_DRIVEOUT,
      Bind(&owner, [&events](const Ptr<app::InputEventParam>&) {
        ++events;
        return Ptr<app::OutEventParam>();
      }));
  auto robbers = MakePtr<messages::VTQ_DungeonAllResponse>();
  robbers->SetRespType(View::kRobbersRecord);
  auto dungeon = MakePtr<messages::VTQ_DungeonResponse>();
  dungeon->SetDungeon_id(4);
  dungeon->SetState(0);
  dungeon->SetGeneral_name("Robber chief");
  robbers->SetDungeonResponse(dungeon);
  Push(ResponseId::DungeonAll, robbers);
  EXPECT_EQ(events, 1);
}

// An occupied city's strategy slots say, before one is chosen, what each is for and that a tap
// chooses one: the kind's sign, its name and a hint, not an empty box; a chosen strategy's sign
// takes the slot's place.
TEST_F(SatrapNewViewTest, AnUnchosenStrategySlotShowsItsKindsSignNameAndHint) {
  Open();
  const std::pair<int, const char*> slots[] = {{0, "Fire"}, {1, "Guard"}, {2, "Ruse"}};
  for (const auto& [k, name] : slots) {
    SCOPED_TRACE(name);
    // The three slots have consecutive ids, so k picks the slot from the first one.
    Ref<ui::GeneralOneVsStrategyItem> slot =
        view->RefData()->GetEngineElement<ui::GeneralOneVsStrategyItem>(View::FirstStrategySlot +
                                                                        k);
    ASSERT_TRUE(slot && slot->RefData());
    Ref<engine::SceneObject> empty = vt::testing::ExpectAnUnchosenSlotSaysItsKind(*slot, name);
    ASSERT_TRUE(empty);

    // Only the icon is set, which must be enough for the slot to count as chosen. The object
    // returned for the unchosen state is passed on, to check that it gives way.
    auto strategy = MakePtr<messages::Strategy>();
    strategy->SetIcon(6905101);
    slot->Show(strategy);
    Step();
    vt::testing::ExpectAChosenStrategyTakesTheSlot(*slot, *empty);
  }
}

// The world view upgrades the city chosen in its list; while it has another city chosen, the
// upgrade answer is not this city's and leaves the screen as it was.
TEST_F(SatrapNewViewTest, AnUpgradeOfTheCityTheWorldViewChoseElsewhereLeavesTheScreen) {
  vt::testing::AllowLoggedErrors portraits;
  WorldView::Describe(Scene().Registry());
  Open();
  ASSERT_TRUE(view);
  ASSERT_EQ(TextOf(View::CityLevel), "Lv. 3");
  auto world = RefCast<WorldView>(OpenTemplate(WorldView::kSceneId,
                                               vt::testing::PackedTemplate(WorldView::kSceneId),
                                               Row(WorldView::kSceneId, {ResponseId::WorldMap})));
  ASSERT_TRUE(world);
  StepFrames(2);
  // The page must still be active beneath the list; otherwise an unchanged label could merely mean
  // that a hidden page had not redrawn.
  ASSERT_TRUE(view->Object().ActiveInHierarchy()) << "the list opens over the city";
  // Reads the label through the city page's own references, so the world view lying on top does
  // not matter.
  auto level = [this] {
    auto label = view->RefData()->GetEngineElement<ui::UILabel>(View::CityLevel);
    return label ? label->text() : std::string();
  };
  auto upgraded = [](int32_t id, int32_t level) {
    auto reply = MakePtr<VTQ_WorldMapResponse>();
    reply->SetRespType(View::Upgraded);
    auto city = MakePtr<messages::WorldMapResponse>();
    city->SetDungeon_id(id);
    city->SetLevel(level);
    city->SetIsCanUpgrade(true);
    reply->SetWorldMapResponseList(List<Ptr<messages::WorldMapResponse>>({city}));
    return reply;
  };
  // The choice is set before the push, because the reply is judged against the city chosen at that
  // moment. City 7 at level 5 must leave both the label and the page's record alone.
  world->currentselectDungeonId = 7;
  Push(ResponseId::WorldMap, upgraded(7, 5));
  StepFrames(2);
  EXPECT_EQ(level(), "Lv. 3") << "another city's upgrade";
  EXPECT_EQ(view->Response()->Dungeon_id(), 1);

  // The same kind of reply with the choice back on city 1 must get through, which shows that the
  // first was held back for its city and not for the open list.
  world->currentselectDungeonId = 1;
  Push(ResponseId::WorldMap, upgraded(1, 4));
  StepFrames(2);
  EXPECT_EQ(level(), "Lv. 4") << "the list chose this city";
}

// The guide as the screen reports its drive-outs to it.
class Conditions final : public ui::IGuideService {
 public:
  static constexpr int kDriveOutCondition = 30;
  void Register(ui::IGuide&) override {}
  void Unregister(ui::IGuide&) override {}
  Ref<ui::IGuide> FindFunction(int32_t) override { return nullptr; }
  bool IsHasNextGuide() override { return false; }
  void UpdateGuideCondition(int8_t type, int32_t value, int8_t advance, uint8_t, int32_t, bool,
                            bool) override {
    // Other conditions are dropped, so the list can be compared whole; an entry holds the type,
    // the value and the advance.
    if (type == kDriveOutCondition) reports.push_back({type, value, advance});
  }
  std::vector<std::vector<int>> reports;
};

// Robbers driven out: the effect plays under its mount, and only once it has played does the
// guide move on and the effect go.
TEST_F(SatrapNewViewTest, TheGuideMovesOnWhenTheDriveOutEffectHasPlayed) {
  Open();
  auto guide = MakePtr<Conditions>();
  // Replaces the guide service for the whole process, so it is registered as null again at the end
  // of the test.
  core::VTServices::Instance()->Register<ui::IGuideService>(guide);
  auto reply = MakePtr<VTQ_WorldMapResponse>();
  reply->SetRespType(View::OneCity);
  auto city = MakePtr<messages::WorldMapResponse>();
  city->SetDungeon_id(4);
  city->SetState(4);
  reply->SetWorldMapResponseList(List<Ptr<messages::WorldMapResponse>>({city}));
  Push(ResponseId::WorldMap, reply);
  StepFrames(2);
  // The record's state decides: with 0 the mount stays empty, with 1 the effect is placed under
  // it.
  auto robbers = [](int8_t state) {
    auto record = MakePtr<messages::VTQ_DungeonAllResponse>();
    record->SetRespType(View::kRobbersRecord);
    auto dungeon = MakePtr<messages::VTQ_DungeonResponse>();
    dungeon->SetDungeon_id(4);
    dungeon->SetState(state);
    record->SetDungeonResponse(dungeon);
    return record;
  };
  engine::Transform* mount = view->RefData()->GetEngineElementTransform(View::DriveEffectMount);
  ASSERT_TRUE(mount);
  Push(ResponseId::DungeonAll, robbers(0));
  StepFrames(1);
  EXPECT_EQ(mount->ChildCount(), 0) << "the robbers still hold the city";
  Push(ResponseId::DungeonAll, robbers(1));
  StepFrames(1);
  ASSERT_EQ(mount->ChildCount(), 1);
  // The reference is kept to see the effect go: it turns false once the object is destroyed.
  Ref<engine::SceneObject> effect(&mount->GetChild(0).Object());
  ASSERT_TRUE(effect->GetComponent<ui::nTweenGroup>()) << "the effect plays a timeline";
  EXPECT_TRUE(guide->reports.empty()) << "not before the effect has played";
  // The effect lasts 1.1 s, or 66 frames at sixty a second, so 75 leave a small margin.
  StepFrames(75);  // a little over its second and a tenth
  // One report is allowed: the drive-out condition 30 for city 4, with an advance of 5.
  EXPECT_EQ(guide->reports, (std::vector<std::vector<int>>{{30, 4, 5}}));
  EXPECT_FALSE(effect) << "the effect goes once played";
  core::VTServices::Instance()->Register<ui::IGuideService>(nullptr);
}

// A city another player holds: his power, slogan and name, his picture in the frame its number
// calls for, his generals, and the occupation time counted down to an empty label. The robbers'
// generals of a robbed city are drawn once per panel.
TEST_F(SatrapNewViewTest, TheOccupantPanelShowsTheOccupierAndTheRobbersGeneralsOnce) {
  vt::testing::AllowLoggedErrors portraits;
  SetText(SatrapAggressorItem::kPowerText, "Power {0}");
  // The occupier's icon is exactly 400, the edge of the split, and must take the large frame. The
  // robbers' icon 12 lies below it and takes the small one.
  SetI32(SatrapAggressorItem::kPictureSplit, 400);
  Open();
  auto occupied = MakePtr<messages::WorldMapResponse>();
  occupied->SetDungeon_id(2);
  occupied->SetDungeon_name("Luoyang");
  occupied->SetLevel(4);
  occupied->SetState(3);
  // The square brackets have to reach the label unchanged, not be taken as text markup.
  occupied->SetOccupyUserName("Cao [Ren]");
  auto troops = MakePtr<messages::WorldMapTroops>();
  troops->SetFighting(52000);
  troops->SetIcon(400);
  // The two times differ so that a mix-up would show: the label must count the 2 seconds of
  // occupation, not the 90 of the loss time.
  troops->SetOccupyTime(2);
  troops->SetLossTime(90);
  occupied->SetWorldMapTroops(troops);
  auto owner = MakePtr<messages::WorldMapOwner>();
  auto general = MakePtr<VTQ_GeneralResponse>();
  general->SetGeneral_id(190101);
  general->SetIcon(190101);
  owner->SetGeneral_list(Map<int32_t, Ptr<VTQ_GeneralResponse>>{{0, general}});
  occupied->SetOccupyWorldMapOwner(owner);
  auto reply = MakePtr<VTQ_WorldMapResponse>();
  reply->SetRespType(View::OneCity);
  reply->SetSlogan("Wei stands");
  reply->SetWorldMapResponseList(List<Ptr<messages::WorldMapResponse>>({occupied}));
  Push(ResponseId::WorldMap, reply);
  StepFrames(1);
  EXPECT_TRUE(Shown(View::OccupiedPanel));
  EXPECT_FALSE(Shown(View::SatrapSide)) << "no empty satrap's side beside another's hold";
  auto panel = view->RefData()->GetEngineElement<SatrapAggressorItem>(View::OccupantPanel);
  ASSERT_TRUE(panel);
  core::IVTRefData& parts = *panel->RefData();
  auto text = [&parts](int id) {
    const std::string* t = ui::VTRefDataExtension::GetText(parts, id);
    return t ? *t : std::string();
  };
  auto shown = [&parts](int id) { return VTRefDataBaseExtension::GetVisible(parts, id, false); };
  EXPECT_EQ(text(SatrapAggressorItem::PowerLabel), "Power 52000");
  EXPECT_TRUE(shown(SatrapAggressorItem::SloganLabel));
  EXPECT_EQ(text(SatrapAggressorItem::SloganLabel), "Wei stands");
  EXPECT_EQ(text(SatrapAggressorItem::NameLabel), "Cao [Ren]");
  EXPECT_EQ(text(SatrapAggressorItem::CityName), "Luoyang");
  EXPECT_EQ(text(SatrapAggressorItem::CityLevel), "Lv. 4");
  EXPECT_TRUE(shown(SatrapAggressorItem::HighPicture)) << "a picture id at the split is large";
  EXPECT_FALSE(shown(SatrapAggressorItem::LowPicture));
  ASSERT_EQ(panel->GeneralList().Count(), 1);
  EXPECT_EQ(text(SatrapAggressorItem::CountDownLabel), "00:00:02");
  StepFrames(61);
  // This panel ends its countdown with an empty label, whereas the page's own countdown ends with
  // 00:00:00.
  EXPECT_EQ(text(SatrapAggressorItem::CountDownLabel), "") << "the last second empties it";

  // The robbers: their generals are cloned on the first record only.
  auto robbed = MakePtr<messages::WorldMapResponse>();
  robbed->SetDungeon_id(4);
  auto site = MakePtr<messages::WorldMapTroops>();
  // Of three positions one is empty, so two generals are drawn. The second call passes a single
  // different general, and the panel must still hold the first two.
  site->SetGeneral_site(Map<int32_t, int32_t>{{0, 190201}, {1, 0}, {2, 190202}});
  robbed->SetWorldMapTroops(site);
  auto dungeon = MakePtr<messages::VTQ_DungeonResponse>();
  dungeon->SetGeneral_name("Robber chief");
  dungeon->SetGeneral_icon(12);
  auto robbers = view->RefData()->GetEngineElement<SatrapAggressorItem>(View::RobberOccupant);
  ASSERT_TRUE(robbers);
  robbers->InitSecond(robbed, dungeon);
  ASSERT_EQ(robbers->GeneralList().Count(), 2) << "empty seats bring no general";
  site->SetGeneral_site(Map<int32_t, int32_t>{{0, 190203}});
  robbers->InitSecond(robbed, dungeon);
  ASSERT_EQ(robbers->GeneralList().Count(), 2);
  EXPECT_EQ(robbers->GeneralList()[0]->Icon(), 190201) << "the first call's generals stay";
  core::IVTRefData& robberParts = *robbers->RefData();
  EXPECT_TRUE(
      VTRefDataBaseExtension::GetVisible(robberParts, SatrapAggressorItem::LowPicture, true));
}

// A card follows the city its general governs as it changes: the name of another city with its
// suffix, the mark and the report to the screen for this one, nothing for none.
TEST_F(SatrapNewViewTest, ACardFollowsTheCityItsGeneralGoverns) {
  vt::testing::AllowLoggedErrors portraits;
  SetStringDict(20401, {{1, "Xuchang"}, {7, "Wancheng"}});
  SetText(6017, " (governs)");
  Open();
  view->_OnFunction(View::AppointKey);
  StepFrames(4);
  Ref<SatrapGeneralItem> card = CardOf(190003);
  ASSERT_TRUE(card);
  core::IVTRefData& parts = *card->RefData();
  auto shown = [&parts](int id) { return VTRefDataBaseExtension::GetVisible(parts, id, true); };
  // Only the general's attribute changes. The card is not told anything directly, so it must be
  // listening to the general store.
  auto governs = [](int32_t city) {
    auto change = MakePtr<messages::UpdateGeneralAttributeResponse>();
    change->SetGeneral_id(190003);
    change->SetAttribute_id(static_cast<int16_t>(messages::GeneralAttribute::prefect_dungeon_id));
    change->SetAttribute_value(city);
    state::GeneralMgr::Instance()->UpdateAttribute(change);
  };
  EXPECT_FALSE(shown(SatrapGeneralItem::GoverningMark));
  EXPECT_FALSE(shown(SatrapGeneralItem::GovernedCity));
  // City 7 is not the one on the page, so the card shows the name and suffix but not the mark.
  governs(7);
  EXPECT_FALSE(shown(SatrapGeneralItem::GoverningMark)) << "another city";
  ASSERT_TRUE(shown(SatrapGeneralItem::GovernedCity));
  const std::string* city = ui::VTRefDataExtension::GetText(parts, SatrapGeneralItem::GovernedCity);
  ASSERT_TRUE(city);
  EXPECT_EQ(*city, "Wancheng (governs)");
  governs(1);
  EXPECT_TRUE(shown(SatrapGeneralItem::GoverningMark)) << "this city";
  EXPECT_FALSE(Shown(View::ConfirmButton)) << "reported as the satrap, not chosen";
  // Back to 0, both the mark and the name must go, not keep their last state.
  governs(0);
  EXPECT_FALSE(shown(SatrapGeneralItem::GoverningMark));
  EXPECT_FALSE(shown(SatrapGeneralItem::GovernedCity));
}

// An upgrade while the city is shown rolls its yields to their new counts; one that comes while
// the screen is hidden shows the new counts at once when it is back.
TEST_F(SatrapNewViewTest, AYieldRollsToItsNewCountUnlessTheScreenWasHidden) {
  vt::testing::AllowLoggedErrors portraits;
  Open();
  // Finds the yield cell whose resource has type 1 and reads the count now on screen. Blank labels
  // are skipped because std::stoll throws on an empty string, and -1 says that no cell matched.
  auto coins = [this]() -> int64_t {
    engine::Transform* grid = view->RefData()->GetEngineElementTransform(View::OutputGrid);
    for (const auto& cell : grid->Object().GetComponentsInChildren<ui::ItemCellView>(false)) {
      const std::string* text =
          ui::VTRefDataExtension::GetText(*cell->RefData(), ui::ItemCellView::CountLabel);
      auto record = cell->GetResponse<messages::VTQ_ResourceResponse>();
      if (record && record->Type() == 1 && text && !text->empty()) return std::stoll(*text);
    }
    return -1;
  };
  ASSERT_EQ(coins(), 1200);
  // A press released at once is a tap, which sends a single upgrade request.
  view->OnClickUpgrade();
  view->OnReleaseUpgrade();
  ASSERT_EQ(Sent(View::UpgradeRequest).size(), 1u);
  AnswerSent();
  bool rolled = false;
  // The gap from 1200 to 1500 shrinks by a tenth a frame and falls below 1 after 55 frames, so 90
  // are enough to finish. Looking at each frame is needed to catch a count strictly between the
  // two ends.
  for (int frame = 0; frame < 90; ++frame) {
    StepFrames(1);
    const int64_t shown = coins();
    rolled = rolled || (shown > 1200 && shown < 1500);
  }
  EXPECT_TRUE(rolled) << "the count passes through the counts between";
  EXPECT_EQ(coins(), 1500);

  view->Object().SetActive(false);
  auto reply = MakePtr<VTQ_WorldMapResponse>();
  reply->SetRespType(View::Upgraded);
  Ptr<messages::WorldMapResponse> city = view->Response();
  auto richer = MakePtr<messages::VTQ_ResourceResponse>();
  richer->SetType(1);
  richer->SetNum(1800);
  richer->SetExpandStr("1:1");
  // The record is copied before its yields are replaced; changing the page's own object would
  // alter the state the reply is compared with.
  auto upgraded = MakePtr<messages::WorldMapResponse>(*city);
  upgraded->SetOutputResourceList(List<Ptr<messages::VTQ_ResourceResponse>>({richer}));
  reply->SetWorldMapResponseList(List<Ptr<messages::WorldMapResponse>>({upgraded}));
  Push(ResponseId::WorldMap, reply);
  view->Object().SetActive(true);
  // Checked from the first frame on, because a roll from 1500 would end at 1800 as well and only
  // its early frames would give it away.
  for (int frame = 0; frame < 30; ++frame) {
    StepFrames(1);
    EXPECT_EQ(coins(), 1800) << "frame " << frame;
  }
}

}  // namespace
}  // namespace vt::world_map

namespace vt::world_map {
namespace {

// Without seats the city gets no troops record at all, which is not the same as a garrison of
// empty positions.
Ptr<messages::WorldMapResponse> OwnCity(int32_t id, int8_t state, std::vector<int32_t> seats) {
  auto city = MakePtr<messages::WorldMapResponse>();
  city->SetDungeon_id(id);
  city->SetDungeon_name("City " + std::to_string(id));
  city->SetState(state);
  if (!seats.empty()) {
    auto troops = MakePtr<messages::WorldMapTroops>();
    auto site = Map<int32_t, int32_t>::Make();
    for (size_t k = 0; k < seats.size(); ++k) site.Set(static_cast<int32_t>(k), seats[k]);
    troops->SetGeneral_site(site);
    city->SetWorldMapTroops(troops);
  }
  return city;
}

TEST_F(SatrapNewViewTest, TheGarrisonSortsTheCitiesFillsOnlyOwnOnesAndSavesWithoutLockedOnes) {
  vt::testing::ExpectLoggedError portraits("Not found cache generalIcon");
  Open();
  // The city's satrap was appointed; the map keeps three cities out of order.
  List<Ptr<messages::WorldMapResponse>>& kept = VTConquerCtrl::Instance()->WorldMapResponseList();
  kept.Clear();
  // The three cities cover the cases: 8 is occupied and locked with general 190011 inside, 5 is
  // not yet the player's, and 1 is the player's own. They are added in the order 8, 5, 1 so that
  // the sorting shows.
  kept.Add(OwnCity(8, 3, {190011}));
  kept.Add(OwnCity(5, 0, {}));
  kept.Add(OwnCity(1, 1, {}));
  auto reply = MakePtr<VTQ_WorldMapResponse>();
  reply->SetRespType(View::SatrapChanged);
  auto cities = List<Ptr<messages::WorldMapResponse>>::Make();
  Ptr<messages::WorldMapResponse> own = OwnCity(1, 1, {});
  // A garrison is refused to a city without a satrap, so one has to be appointed before the seat
  // is tapped.
  own->SetGeneral_id(kZhugeLiang);
  cities.Add(own);
  reply->SetWorldMapResponseList(cities);
  Push(ResponseId::WorldMap, reply);
  StepFrames(2);

  view->Seats()[0]->_OnFunction(DefendTroopsItem::AddKey);
  StepFrames(4);
  auto dialog = RefCast<army::MultiEmbattleView>(Screens().TopScene());
  ASSERT_TRUE(dialog);
  std::vector<int32_t> order;
  for (const auto& city : kept) order.push_back(city->Dungeon_id());
  EXPECT_EQ(order, (std::vector<int32_t>{1, 5, 8})) << "the map's list is sorted in place";
  ASSERT_TRUE(dialog->Current());
  EXPECT_EQ(dialog->Current()->id, 1);

  dialog->_OnFunction(army::MultiEmbattleView::OneKeyKey);
  StepFrames(2);
  dialog->_OnFunction(army::MultiEmbattleView::SaveKey);
  Ptr<VTQ_WorldMapRequest> saved;
  for (const auto& r : Requests<VTQ_WorldMapRequest>(RequestId::WorldMap)) {
    // Requests of type 17 carry the saved garrisons; the loop keeps the last one.
    if (r->ReqType() == 17) saved = r;
  }
  ASSERT_TRUE(saved);
  Map<int32_t, Map<int32_t, int32_t>> site = saved->General_site();
  EXPECT_FALSE(site.ContainsKey(5)) << "a city not the player's yet is not saved";
  ASSERT_TRUE(site.ContainsKey(1));
  ASSERT_TRUE(site.ContainsKey(8));
  EXPECT_EQ(site.Get(8).Get(0), 190011) << "an occupied city keeps its garrison";
  // insert reports false for a general already in the set, so one seated twice is caught. Empty
  // seats are skipped first, as several zeros would look like a repeat.
  std::set<int32_t> placed;
  for (const auto& [seat, general] : site.Get(1)) {
    if (general == 0) continue;
    EXPECT_TRUE(placed.insert(general).second) << "a general in two seats";
    // General 190011 serves in city 8, which the one-key fill may not touch, so he is not free for
    // city 1.
    EXPECT_NE(general, 190011) << "a general already in another garrison";
  }
  EXPECT_EQ(placed.size(), 6u) << "six seats, filled by one key";
}

// Yields opens the shown city as a satrap city: the goto names its id.
TEST_F(SatrapNewViewTest, YieldsGoesToTheCityWithItsYields) {
  // The placeholder sits inside JSON, whose own braces must survive the formatting: only {0} is
  // replaced, here by the shown city's id 1.
  SetText(View::kYieldsGotoText, R"({"items":[{"sid":6800704,"extraId":{0}}]})");
  Open();
  ASSERT_TRUE(view);
  view->_OnFunction(View::YieldsKey);
  ASSERT_EQ(Screens().GotoTexts().size(), 1u);
  EXPECT_EQ(Screens().GotoTexts()[0], R"({"items":[{"sid":6800704,"extraId":1}]})") << "Xuchang";
}

TEST_F(SatrapNewViewTest, AnExpulsionShowsItsResultAndClosingAWonOneAsksForTheMap) {
  SatrapExpulsionOrInvadeResultPanel::Describe(Scene().Registry());
  Open();
  auto fought = MakePtr<VTQ_WorldMapResponse>();
  fought->SetRespType(View::Expelled);
  // State 1 is a won fight, the case in which closing the panel asks for the map again.
  fought->SetState(1);
  fought->SetFight_id(77);
  Push(ResponseId::WorldMap, fought);
  StepFrames(4);
  Ref<SatrapExpulsionOrInvadeResultPanel> panel =
      Scene().FindComponent<SatrapExpulsionOrInvadeResultPanel>();
  ASSERT_TRUE(panel) << "the fight's outcome is shown in the result panel";
  EXPECT_EQ(panel->AttckType, SatrapExpulsionOrInvadeResultPanel::Expulsion);
  EXPECT_EQ(panel->State, 1);

  // Opening the page has already sent requests, so the count is taken just before closing and must
  // grow by exactly one.
  const size_t before = Requests<VTQ_WorldMapRequest>(RequestId::WorldMap).size();
  panel->OnFunction(SatrapExpulsionOrInvadeResultPanel::CloseCode);
  auto sent = Requests<VTQ_WorldMapRequest>(RequestId::WorldMap);
  ASSERT_EQ(sent.size(), before + 1);
  EXPECT_EQ(sent.back()->ReqType(), SatrapExpulsionOrInvadeResultPanel::kRefreshMapOp);
}

}  // namespace
}  // namespace vt::world_map
