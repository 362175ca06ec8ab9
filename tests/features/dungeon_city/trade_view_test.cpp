/*
 * Feeds hand-built server answers to one city's trade screen and checks the rows, labels, keys and
 * requests that come out of it. The fixture loads the view from packed content and finishes its
 * load with city 3, which sends the first list request, so request counts in the tests start at
 * one. Answers go straight into the view, not through the network layer, and a few frames are
 * stepped before anything is read. Keys are worked by calling OnFunction on the view or a row, and
 * the row order set by the last answer decides which row an index means.
 */
#include <gtest/gtest.h>

#include "actors/actors_install.h"
#include "app/loader/load_under.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/value.h"
#include "engine/scene/scene_object.h"
#include "features/dungeon_city/dungeon_city_install.h"
#include "features/dungeon_city/dungeon_city_view.h"
#include "features/dungeon_city/trade/dungeon_city_trade_view.h"
#include "protocol/dungeon/dungeon_ally.h"
#include "protocol/dungeon/trade_caravan.h"
#include "protocol/message_ids.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"

namespace vt::dungeon_city {
namespace {

using messages::VTQ_TradeCaravanListResponse;
using messages::VTQ_TradeCaravanRequest;
using messages::VTQ_TradeCaravanResponse;
using Line = DungeonCityTradeItem;
using View = DungeonCityTradeView;

constexpr int32_t kDungeon = 3;
constexpr int32_t kAlly = 1002;
constexpr int32_t kOwnUser = 1001;  // the signed-in player of the fixture

// User 0 leaves the ally member unset, and that missing member is what makes the row an empty
// place. Any user but kAlly gets the own player's name.
Ptr<VTQ_TradeCaravanResponse> Place(int32_t user) {
  auto entry = MakePtr<VTQ_TradeCaravanResponse>();
  entry->SetDungeon_id(kDungeon);
  if (user != 0) {
    auto member = MakePtr<messages::VTQ_DungeonAllyUserResponse>();
    member->SetUser_id(user);
    member->SetUser_name(protocol::String(user == kAlly ? "Sun Ce" : "Liu Xuan"));
    entry->SetAllyPlayer(member);
  }
  return entry;
}

// Own and allied caravans keep their state in different fields: this one fills State, Ally fills
// AllyState, and the other field stays at its default.
Ptr<VTQ_TradeCaravanResponse> Own(int8_t state) {
  auto own = Place(kOwnUser);
  own->SetState(state);
  return own;
}

Ptr<VTQ_TradeCaravanResponse> Ally(int8_t allyState) {
  auto ally = Place(kAlly);
  ally->SetAllyState(allyState);
  return ally;
}

class TradeViewTest : public vt::testing::FeatureTest {
 protected:
  TradeViewTest() {
    actors::ActorsInstall::InstallComponents(Scene().Registry());
    Install(Scene().Registry());
  }
  // The packed components must be installed before the screen opens and the view is loaded. The
  // loaded view arrives through the callback, so a step is run before it is checked.
  void SetUp() override {
    vt::testing::PackedComponents::Install(packed);
    Ref<engine::SceneObject> root =
        OpenScreen<ui::VTSceneViewerNoneResponse>(68099, nullptr)->GetSceneObject();
    app::LoadUnder<View>(View::kComponentId, root->GetTransform(),
                         Unbound<void(Ref<View>)>([this](Ref<View> made) { view = made; }));
    Step();
    ASSERT_TRUE(view);
    // Finishing the load with the city's id is what sends the first list request; each test
    // therefore begins with one request already recorded.
    view->ComponentLoadFinish(engine::Value(kDungeon));
  }
  // The install is static and would outlive the fixture, so it is undone after every test.
  void TearDown() override { vt::testing::PackedComponents::Uninstall(); }

  // The list and the single entry are set only when given, so a null list with one entry makes the
  // kind of answer that follows an action on a row.
  void Answer(int8_t respType, List<Ptr<VTQ_TradeCaravanResponse>> list,
              Ptr<VTQ_TradeCaravanResponse> one = nullptr) {
    auto answer = MakePtr<VTQ_TradeCaravanListResponse>();
    answer->SetRespType(respType);
    answer->SetDungeon_id(kDungeon);
    answer->SetDungeon_name(protocol::String("Wancheng"));
    if (list) answer->SetTradeCaravanResponseList(list);
    if (one) answer->SetTradeCaravanResponse(one);
    view->SetVTThriftData(answer);
    StepFrames(3);
  }
  std::vector<Ptr<VTQ_TradeCaravanRequest>> Sent() {
    return Requests<VTQ_TradeCaravanRequest>(messages::RequestId::TradeCaravan);
  }
  template <class Part>
  bool Shown(Part& part, int id) {
    return core::VTRefDataBaseExtension::GetVisible(*part.RefData(), id, true);
  }
  template <class Part>
  std::string Text(Part& part, int id) {
    // A label without text reads as an empty string, so a blank label and an unset one look the
    // same to the tests.
    const std::string* text = ui::VTRefDataExtension::GetText(*part.RefData(), id);
    return text ? *text : "";
  }
  template <class Part>
  bool Enabled(Part& part, int id) {
    Ref<engine::SceneObject> button = part.RefData()->GetEngineElementSceneObject(id);
    Ref<ui::VTUIEventTrigger> trigger =
        button ? button->GetComponent<ui::VTUIEventTrigger>() : nullptr;
    // A missing object or trigger also counts as not enabled. That is why the first test answers a
    // second time and sees the same two keys turn enabled.
    return trigger && trigger->State() == ui::VTUITriggerState::Normal;
  }
  Line& RowAt(int index) { return *view->cityTradeItems.at(static_cast<std::size_t>(index)); }

  Ptr<vt::testing::PackedComponents> packed = MakePtr<vt::testing::PackedComponents>(Scene());
  Ref<View> view;
};

TEST_F(TradeViewTest, TheAlliesAndTheOwnCaravanComeFirstAndTheEmptyPlacesLast) {
  ASSERT_EQ(Sent().size(), 1u);
  EXPECT_EQ(Sent()[0]->ReqType(), View::ListReq);
  EXPECT_EQ(Sent()[0]->Dungeon_id(), kDungeon);
  // The answer lists empty, ally, own, and the rows must come out ally, own, empty, so a view that
  // kept the server's order would fail here.
  Answer(View::ListAnswer, {Place(0), Ally(2), Own(2)});
  ASSERT_EQ(view->cityTradeItems.size(), 3u);
  EXPECT_EQ(RowAt(0).caravanResponse()->AllyPlayer()->User_id(), kAlly);
  EXPECT_TRUE(RowAt(1).isMine);
  EXPECT_FALSE(RowAt(2).caravanResponse()->AllyPlayer());
  EXPECT_EQ(Text(*view, View::CityNameLabel), "Wancheng");
  // The parts of each kind of row.
  EXPECT_TRUE(Shown(RowAt(0), Line::AllyCollectButton));
  EXPECT_FALSE(Shown(RowAt(0), Line::OwnPart));
  EXPECT_TRUE(Shown(RowAt(1), Line::OwnPart));
  EXPECT_TRUE(Shown(RowAt(1), Line::StateTwoPart));
  EXPECT_TRUE(Shown(RowAt(2), Line::EmptyPart));
  EXPECT_FALSE(Shown(RowAt(2), Line::CaravanPart));
  // Nothing to collect: the one key and the ally's key are disabled.
  EXPECT_FALSE(Enabled(RowAt(0), Line::AllyCollectButton));
  EXPECT_FALSE(Enabled(*view, View::OneKeyButton));

  // Only the ally's state changes, from 2 to 1, while the own caravan stays at 2. The one key
  // therefore comes on because of the ally's goods alone.
  Answer(View::ListAnswer, {Ally(1), Own(2)});
  EXPECT_TRUE(Enabled(RowAt(0), Line::AllyCollectButton));
  EXPECT_TRUE(Enabled(*view, View::OneKeyButton));
}

TEST_F(TradeViewTest, TheOwnCountdownRunsDownAndThenOffersTheGoods) {
  auto own = Own(1);
  own->SetTimes(3);
  Answer(View::ListAnswer, {own});
  Line& row = RowAt(0);
  EXPECT_EQ(Text(row, Line::CountdownLabel), "00:03");
  EXPECT_FALSE(Shown(row, Line::CollectControl));
  // From 3 the ticks read 2, 1 and then blank: zero is not written as 00:00.
  for (const char* expected : {"00:02", "00:01", ""}) {
    row.SecondTick();
    EXPECT_EQ(Text(row, Line::CountdownLabel), expected);
  }
  // Reaching zero only blanks the label. The goods are offered by the tick after it, the fourth
  // one for a time of 3.
  EXPECT_FALSE(Shown(row, Line::CollectControl));
  row.SecondTick();
  EXPECT_TRUE(Shown(row, Line::CollectControl));
  EXPECT_FALSE(Shown(row, Line::CountdownLabel));

  // State 1 without a time reads 0: the goods at once. State 3 with a time left on it offers
  // them too.
  Answer(View::ListAnswer, {Own(1)});
  EXPECT_TRUE(Shown(RowAt(0), Line::CollectControl));
  auto waiting = Own(3);
  waiting->SetTimes(40);
  Answer(View::ListAnswer, {waiting});
  EXPECT_TRUE(Shown(RowAt(0), Line::CollectControl));
}

TEST_F(TradeViewTest, ActionsOnARowAreSentAndTheirAnswersRefreshTheMap) {
  Answer(View::ListAnswer, {Ally(1), Own(3)});
  // Row 0 is the ally and row 1 the own caravan, by the order the first test checks.
  RowAt(0).OnFunction(Line::AllyCollectKey);
  RowAt(1).OnFunction(Line::CollectKey);
  view->OnFunction(View::OneKeyKey);
  auto sent = Sent();
  // One list request from the set-up plus one for each of the three actions.
  ASSERT_EQ(sent.size(), 4u);
  EXPECT_EQ(sent[1]->ReqType(), View::AllyEntryReq);
  EXPECT_EQ(sent[1]->User_id(), kAlly);
  EXPECT_EQ(sent[2]->ReqType(), View::EntryReq);
  EXPECT_EQ(sent[3]->ReqType(), View::OneKeyReq);

  // The ally's entry after the action replaces its row. No city map is open: none is asked to
  // refresh.
  Answer(View::AllyEntryAnswer, nullptr, Ally(2));
  EXPECT_FALSE(Enabled(RowAt(0), Line::AllyCollectButton));
  EXPECT_EQ(Sent().size(), 4u);

  // With the allied cities' map open, each answer to an action asks the map's caravans again;
  // an entry without an ally member: 2 changes nothing and asks nothing, 5 still refreshes.
  auto map = RefCast<DungeonCityView>(OpenTemplate(
      DungeonCityView::kMultipleScene, vt::testing::PackedTemplate(DungeonCityView::kMultipleScene),
      Row(DungeonCityView::kMultipleScene, {})));
  ASSERT_TRUE(map);
  map->SetDungeonId(kDungeon);
  Answer(View::AllyEntryAnswer, nullptr, Ally(2));
  ASSERT_EQ(Sent().back()->ReqType(), View::MapReq);
  EXPECT_EQ(Sent().back()->Dungeon_id(), kDungeon);
  // Counted only now, since the map's opening and the answer before it have added requests of
  // their own. The checks below count up from this number.
  const std::size_t asked = Sent().size();
  Answer(View::EntryAnswer, nullptr, Place(0));
  EXPECT_EQ(Sent().size(), asked);
  Answer(View::AllyEntryAnswer, nullptr, Place(0));
  EXPECT_EQ(Sent().size(), asked + 1);
  Answer(View::UpdatesAnswer, {Ally(1)});
  EXPECT_TRUE(Enabled(*view, View::OneKeyButton));
  // The ally entry and the updates answer each added one request; the own entry without a member
  // added none.
  EXPECT_EQ(Sent().size(), asked + 2);
}

TEST_F(TradeViewTest, TheCityShownStaysUntilTheNeighbourButtonsMoveIt) {
  // The set-up has already shown city 3, so a second finished load with 12 keeps 3 and asks for 3
  // again.
  view->ComponentLoadFinish(engine::Value(12));
  EXPECT_EQ(view->CurrentShowDungeonId(), kDungeon);
  EXPECT_EQ(Sent().back()->Dungeon_id(), kDungeon);
  // No next city: nothing moves and nothing is sent.
  const std::size_t asked = Sent().size();
  view->OnFunction(View::NextCityKey);
  EXPECT_EQ(Sent().size(), asked);
  EXPECT_EQ(view->CurrentShowDungeonId(), kDungeon);
}

}  // namespace
}  // namespace vt::dungeon_city
