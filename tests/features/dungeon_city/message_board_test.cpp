/*
 * These tests run the allied city's message board on its own, loaded under a bare screen. They
 * feed it through the game's event manager or by calling its methods, then read the record it
 * holds, its ally slots, the requests it sent and the components it asked to load. The fixture has
 * to install the packed components before it loads the board and remove them afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/events/event_param.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "app/loader/load_under.h"
#include "engine/describe/value.h"
#include "engine/scene/scene_object.h"
#include "features/dungeon_city/board/dungeon_city_message_board.h"
#include "features/dungeon_city/dungeon_city_install.h"
#include "protocol/dungeon/ally.h"
#include "protocol/dungeon/dungeon_ally.h"
#include "protocol/message_ids.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/toolkit/core/ui_panel.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::dungeon_city {
namespace {

using Board = DungeonCityMessageBoardView;
using Record = Ptr<LocalAllyLogAndMessage>;

// The chat list is present but empty, and neither allies nor log lines are set, so a test adds
// just what it needs.
Record City(int32_t dungeonId) {
  auto record = MakePtr<LocalAllyLogAndMessage>();
  record->SetDungeonId(dungeonId);
  record->SetAllyChatList(List<Ptr<messages::AllyChatResponse>>::Make());
  return record;
}

Ptr<messages::VTQ_DungeonAllyLogResponse> Log(const std::string& time, const std::string& text) {
  auto line = MakePtr<messages::VTQ_DungeonAllyLogResponse>();
  line->SetTime(protocol::String(time));
  line->SetMsg(protocol::String(text));
  return line;
}

// Holds one freshly loaded board per test, with helpers to announce a record and to read what the
// board did in return.
class MessageBoardTest : public vt::testing::FeatureTest {
 protected:
  // The constructor runs before SetUp, so the feature's components are registered by the time the
  // board is built.
  MessageBoardTest() { Install(Scene().Registry()); }
  void SetUp() override {
    vt::testing::PackedComponents::Install(packed);
    Ref<engine::SceneObject> root =
        OpenScreen<ui::VTSceneViewerNoneResponse>(68099, nullptr)->GetSceneObject();
    // The board arrives through the callback, and the step gives the load a frame to finish. If it
    // has not come by then, the fatal assertion in SetUp keeps the test body from running on a
    // null board.
    app::LoadUnder<Board>(Board::kComponentId, root->GetTransform(),
                          Unbound<void(Ref<Board>)>([this](Ref<Board> made) { board = made; }));
    Step();
    ASSERT_TRUE(board);
  }
  // Install and Uninstall are static, so what SetUp installed would otherwise outlast this
  // fixture.
  void TearDown() override { vt::testing::PackedComponents::Uninstall(); }

  void Announce(const Record& record) {
    app::GameEventManager::Instance()->Dispatch(app::GameEventConst::MULTIPLE_CITY_LOGS,
                                                app::MakeInput(record));
  }
  // Holds everything sent since the test began, so the tests compare growing totals: one after the
  // first thanks, two after the second.
  std::vector<Ptr<messages::VTQ_DungeonAllyRequest>> Sent() {
    return Requests<messages::VTQ_DungeonAllyRequest>(messages::RequestId::DungeonAlly);
  }
  Ref<DungeonCityAllyDromelItem> Slot(int id) {
    return board->RefData()
        ->GetEngineElementSceneObject(id)
        ->GetComponent<DungeonCityAllyDromelItem>();
  }
  // Only the thanks animation is counted, so loads of other components do not disturb the number.
  int ThankLoads() {
    return static_cast<int>(
        std::count(packed->loads.begin(), packed->loads.end(), Board::kThankAnimation));
  }

  // This initializer runs before the constructor's body and uses the scene of the base class,
  // which is already built at that point.
  Ptr<vt::testing::PackedComponents> packed = MakePtr<vt::testing::PackedComponents>(Scene());
  Ref<Board> board;
};

TEST_F(MessageBoardTest, WithoutTheAllyActivitiesTheBoardStaysEmpty) {
  board->ClickRequest();
  board->ComponentLoadFinish(engine::Value(3));
  EXPECT_FALSE(board->Current());
  EXPECT_TRUE(Sent().empty());
}

TEST_F(MessageBoardTest, AnAnnouncementForAnotherCityIsTakenOnlyWhenAskedFor) {
  Announce(City(3));
  ASSERT_TRUE(board->Current());
  EXPECT_EQ(board->Current()->DungeonId(), 3);
  // An empty board took city 3 unasked. Now that it holds a record, another city's is dropped
  // until ClickRequest lets one through.
  Announce(City(4));
  EXPECT_EQ(board->Current()->DungeonId(), 3);
  board->ClickRequest();
  Announce(City(4));
  EXPECT_EQ(board->Current()->DungeonId(), 4);
  // Taken once: the next one for another city is ignored again.
  Announce(City(5));
  EXPECT_EQ(board->Current()->DungeonId(), 4);
}

TEST_F(MessageBoardTest, TheLogShowsTheNewestFirstAndNoMarkupOfItsOwn) {
  auto logs = List<Ptr<messages::VTQ_DungeonAllyLogResponse>>{Log("08:00", "A"), Log("09:00", "B"),
                                                              Log("10:00", "[ff0000]C[-]")};
  // The colour code inside the third message is gone, while the [-] after each message closes the
  // colour that LogText opens before the time.
  EXPECT_EQ(Board::LogText(logs),
            "[DFBBB1FF]10:00\nC[-]\n[DFBBB1FF]09:00\nB[-]\n[DFBBB1FF]08:00\nA[-]\n");
  // Showing the newest first must not reorder the caller's list, so the oldest line is still at
  // index 0.
  EXPECT_EQ(logs[0]->Msg().Str(), "A");
  EXPECT_EQ(Board::LogText(nullptr), "");
}

// The log's window holds two events whole, each a line of time and a message of two lines.
TEST_F(MessageBoardTest, TheLogsWindowHoldsTwoEventsWhole) {
  Ref<engine::SceneObject> label = board->RefData()->GetEngineElementSceneObject(Board::LogLabel);
  ASSERT_TRUE(label);
  Ref<ui::UILabel> text = label->GetComponent<ui::UILabel>();
  Ref<ui::UIPanel> window = label->GetComponentInParent<ui::UIPanel>();
  ASSERT_TRUE(text && window);
  // That makes six lines. With a font size of 20 and a spacing of 4, for example, the window would
  // have to be at least 6 * 24 = 144 high; w is the height of the clip region.
  constexpr int kLines = 2 * (1 + 2);
  EXPECT_GE(window->baseClipRegion().w, kLines * (text->fontSize() + text->spacingY()))
      << "the second event is cut at the window's foot";
}

TEST_F(MessageBoardTest, ThanksAreSentEachTimeButPlayOnlyWhileTheAllyWaitsForThem) {
  auto record = City(3);
  auto ally = MakePtr<messages::VTQ_DungeonAllyUserResponse>();
  ally->SetDungeon_id(3);
  ally->SetUser_id(1002);
  ally->SetHelp_times(3);
  ally->SetThank(true);
  record->SetUserList({ally});
  Announce(record);
  Ref<DungeonCityAllyDromelItem> slot = Slot(Board::FirstSlot);
  ASSERT_TRUE(slot);
  // The slot holds the very record announced, not a copy, which is why the cleared thanks flag can
  // be read from ally further down.
  ASSERT_EQ(slot->Response(), ally);
  EXPECT_FALSE(Slot(Board::SecondSlot)->Response());

  slot->OnFunction();
  // Three hearts 0.15 s apart, each loaded as none has finished yet.
  StepFrames(5, 0.1);
  ASSERT_EQ(Sent().size(), 1u);
  EXPECT_EQ(Sent()[0]->ReqType(), Board::ThankReq);
  EXPECT_EQ(Sent()[0]->User_id(), 1002);
  EXPECT_EQ(ThankLoads(), 3);
  EXPECT_FALSE(ally->Thank());
  // The first tap cleared the flag, so this one still sends its request but loads no more hearts:
  // the count stays at three.
  slot->OnFunction();
  StepFrames(3, 0.1);
  EXPECT_EQ(Sent().size(), 2u);
  EXPECT_EQ(ThankLoads(), 3);
}

TEST_F(MessageBoardTest, NewMessagesOfTheCityShownAreMarkedReadEvenWhenNoneIsNew) {
  Announce(City(3));
  auto events = app::GameEventManager::Instance();
  events->Dispatch(app::GameEventConst::MULTIPLE_CITY_MESSAGE_ADD, app::MakeInput(int32_t{4}));
  EXPECT_TRUE(Sent().empty());
  // The record's chat list is empty, yet the read request goes out. It carries the player's own
  // id, whereas a thanks carries the ally's.
  events->Dispatch(app::GameEventConst::MULTIPLE_CITY_MESSAGE_ADD, app::MakeInput(int32_t{3}));
  ASSERT_EQ(Sent().size(), 1u);
  EXPECT_EQ(Sent()[0]->ReqType(), Board::ReadReq);
  EXPECT_EQ(Sent()[0]->Dungeon_id(), 3);
  EXPECT_EQ(Sent()[0]->User_id(), kPlayer);
}

}  // namespace
}  // namespace vt::dungeon_city
