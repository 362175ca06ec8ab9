/*
 * Checks the clan's team dungeon screens by pushing hand-built or scenario answers into them and
 * then looking at what they show and which requests they sent. A pushed room answer goes through
 * the response handler to the screen manager, which calls the opener registered by the fixture;
 * that opener leaves the new view in `room`, where the helper functions look for it. The hall's
 * opener only counts, so tests that need a real hall open its template themselves. Closing and
 * removal take effect over the following frames, so a step comes between such an action and the
 * check that a view is gone. Some state outlives a screen or a test, such as the fight
 * controller's callbacks, the mini chat's anchors and a cached flag, and tests reset or restore it
 * by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/config/game_cache.h"
#include "app/config/vt_user_info.h"
#include "app/events/second_updater.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/scene/scene_object.h"
#include "features/chat/mini_chat_helper.h"
#include "features/clan/team_dungeon/duplicate_award_view.h"
#include "features/clan/team_dungeon/duplicate_main_view.h"
#include "features/clan/team_dungeon/duplicate_room_view.h"
#include "features/clan/team_dungeon/duplicate_team_view.h"
#include "features/clan/team_dungeon/team_dungeon_actions.h"
#include "features/clan_fight/battle/clan_fight_battle_view.h"
#include "features/clan_fight/controller/clan_fight_ctrl.h"
#include "protocol/clan/clan_fight_point.h"
#include "protocol/clan/team_dungeon.h"
#include "support/feature_test.h"
#include "support/log_expectations.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/generals/role_surfaces.h"

namespace vt::clan {
namespace {

using core::VTRefDataBaseExtension;
using messages::ClanFightCopyInstance;
using messages::ClanFightPointLeader;
using messages::RequestId;
using messages::ResponseId;
using messages::VTQ_ClanFightCopyRequest;
using messages::VTQ_ClanFightCopyResponse;

// Stands for the player: the constructor makes it the game user id, so a room whose leader is this
// id is the player's own and shows him the leader's controls.
constexpr int32_t kMe = 1001;

// The team dungeons against their scenario, the hall and the room openable.
class TeamDungeonTest : public vt::testing::FeatureTest {
 protected:
  // The view classes are described to the registry before a template is opened, since the
  // templates are built from registered components. `components` is already constructed here,
  // because member initializers run before this body.
  TeamDungeonTest() {
    DuplicateMainView::Describe(Scene().Registry());
    DuplicateRoomView::Describe(Scene().Registry());
    DuplicateAwardView::Describe(Scene().Registry());
    DuplicateTeamView::Describe(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    InstallCopyAnswers();
    app::VTUserInfo::GameUserId = kMe;
    SetText(DuplicateWaitPanel::kReadyText, "Call");
    SetText(DuplicateWaitPanel::kCoolingText, "wait {0}");
    // Counts the request to open the hall without building one. `hallsOpened` therefore tells
    // whether leaving a fight asked for the hall, while a hall made directly with OpenTemplate
    // does not add to it.
    Openable(HallScene, [this] { ++hallsOpened; });
    Openable(RoomScene, [this] {
      room = RefCast<DuplicateRoomView>(
          OpenTemplate(RoomScene, vt::testing::PackedTemplate(RoomScene)));
    });
    Openable(clan_fight::ClanFightBattleView::kSceneId, [this] { ++battlesOpened; });
  }
  // Undoes the installs of the constructor while `components` still exists, as members are
  // destroyed only after this body. The cached flag is static and would otherwise carry over into
  // the next test.
  ~TeamDungeonTest() override {
    UninstallCopyAnswers();
    vt::testing::PackedComponents::Uninstall();
    app::GameCache::CloseDuplicateMainViewOpen = false;
  }
  static Ptr<ClanFightPointLeader> Member(int32_t id, const char* name) {
    auto member = MakePtr<ClanFightPointLeader>();
    member->SetUserId(id);
    member->SetPlayerName(name);
    return member;
  }
  // Builds a room whose count follows the list passed in: two members give 2 of 5, and the default
  // empty list gives 0 of 5. The instance id is the room's identity and is repeated in the fight
  // point, while the copy id is the same for all rooms made here. A leader other than the player
  // gets a name with brackets, which label markup could swallow.
  static Ptr<ClanFightCopyInstance> Room(
      int32_t id, int8_t state, int32_t leader,
      const std::vector<Ptr<ClanFightPointLeader>>& members = {}) {
    auto room = MakePtr<ClanFightCopyInstance>();
    room->SetInstanceId(id);
    room->SetCopyId(7);
    room->SetCopyName("Camp");
    room->SetState(state);
    room->SetUser_id(leader);
    room->SetLeaderName(leader == kMe ? "Me" : "Boss [1]");
    room->SetNum(static_cast<int32_t>(members.size()));
    room->SetMax_num(5);
    room->SetAttackLeaderList(List<Ptr<ClanFightPointLeader>>(members));
    auto point = MakePtr<messages::ClanFightPointResponse>();
    point->SetPoint_id(11);
    point->SetInstanceId(id);
    room->SetClanFightPointResponse(point);
    return room;
  }
  // Delivers a room answer and runs one step so that the screens can react. By default it is
  // addressed to the player. With a null room the instance field stays unset.
  void PushRoom(const Ptr<ClanFightCopyInstance>& room, int32_t userId = kMe, int8_t kind = 11) {
    auto answer = MakePtr<VTQ_ClanFightCopyResponse>();
    answer->SetRespType(kind);
    answer->SetUser_id(userId);
    answer->SetTimes(2);
    if (room) answer->SetClanFightCopyInstance(room);
    Push(ResponseId::ClanFightCopy, answer);
    Step();
  }
  // Reduces the sent copy requests to their types, so a test can compare a whole exchange, order
  // included, and an unexpected extra request fails it.
  std::vector<int> CopyRequests() {
    std::vector<int> types;
    for (const auto& r : Requests<VTQ_ClanFightCopyRequest>(RequestId::ClanFightCopy)) {
      types.push_back(r->ReqType());
    }
    return types;
  }
  // Dereferences `room` and its panel unchecked, so a test asserts both before calling this.
  // Wait() reads the same element as its component and gives a handle that can be tested.
  core::IVTRefData& WaitTable() {
    return *room->RefData()->GetEngineElement<core::IVTRefData>(DuplicateRoomView::WaitPanel);
  }
  // Counts the places that are switched on, not the length of the list: places taken by members
  // stay in `freePlaces` but are hidden, and null entries are passed over.
  int FreePlaces() {
    int shown = 0;
    for (const auto& place : Wait()->freePlaces) shown += place && place->ActiveSelf() ? 1 : 0;
    return shown;
  }
  Ref<DuplicateWaitPanel> Wait() {
    return room->RefData()->GetEngineElement<DuplicateWaitPanel>(DuplicateRoomView::WaitPanel);
  }
  static bool Shown(core::IVTRefData& table, int id) {
    return VTRefDataBaseExtension::GetVisible(table, id, true);
  }
  // Gives an empty string for a label that has no text, so callers can compare without a null
  // check.
  static std::string Text(core::IVTRefData& table, int id) {
    const std::string* text = ui::VTRefDataExtension::GetText(table, id);
    return text ? *text : std::string();
  }

  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
  Ref<DuplicateMainView> hall;
  // Set anew by each opening of the room scene. The handle turns false once the view is destroyed,
  // which is how the tests see that a room has closed.
  Ref<DuplicateRoomView> room;
  int battlesOpened = 0;
  int hallsOpened = 0;
};

// The first row has its own height and each further row adds the cell height plus the rounded
// spacing: 4 rooms need two rows, 150 + 140 + 4 = 294, and 7 need three, 150 + 2 * 144 = 438. The
// spacing is rounded before it is multiplied, since two unrounded spacings would give 439.
TEST_F(TeamDungeonTest, TheJoinedRoomsBackgroundGrowsByARowOfThree) {
  struct Case {
    int joined;
    int32_t height;
  };
  // h 150, g 140, spacing 4.5 rounds to 4 (halves to even).
  for (const Case& c : {Case{1, 150}, Case{3, 150}, Case{4, 294}, Case{7, 438}}) {
    EXPECT_EQ(DuplicateMainView::BackgroundHeight(150, 140, 4.5f, c.joined), c.height) << c.joined;
  }
  // The other half of rounding to even: 5.5 goes up to 6, so 150 + 140 + 6 = 296. Truncation would
  // give 295 here, and rounding halves up would give 295 for 4.5 above.
  EXPECT_EQ(DuplicateMainView::BackgroundHeight(150, 140, 5.5f, 4), 296);
}

TEST_F(TeamDungeonTest, TheHallListsJoinedAndOtherRoomsAndPolls) {
  UseScenario("duplicate_main_view.json");
  // The fixture loads no portrait atlas: the rows' generals are not found there.
  vt::testing::ExpectLoggedError noPortraits("generalIcon");
  hall =
      RefCast<DuplicateMainView>(OpenTemplate(HallScene, vt::testing::PackedTemplate(HallScene)));
  ASSERT_TRUE(hall);
  // Before the hall's first answer its buttons do nothing.
  hall->OnFunction(DuplicateMainView::AwardsCode);
  // Only the request made on opening is there; the awards press before the answer added nothing.
  EXPECT_EQ(CopyRequests(), (std::vector<int>{RoomsReq}));
  AnswerSent();
  StepFrames(10);
  // Looks at the first entry rather than the whole list, because polling may have added requests
  // during the ten frames.
  EXPECT_EQ(CopyRequests().front(), RoomsReq);
  hall->OnFunction(DuplicateMainView::AwardsCode);
  EXPECT_EQ(CopyRequests().back(), AwardsReq);
  ASSERT_EQ(hall->list.size(), 1u);
  EXPECT_EQ(hall->otherList.size(), 2u);
  EXPECT_TRUE(Shown(*hall->RefData(), DuplicateMainView::JoinedSection));
  // A leader's name is shown as typed, brackets and all.
  EXPECT_EQ(Text(*hall->otherList[0]->RefData(), DuplicateMainItem::LeaderName), "Wang Ping");
  EXPECT_EQ(Text(*hall->otherList[0]->RefData(), DuplicateMainItem::Members), "[00FF00]5[-]/5");
  // The player's room counts the three members its room screen shows.
  EXPECT_EQ(Text(*hall->list[0]->RefData(), DuplicateMainItem::Members), "[FF6F6D]3[-]/5");
  // The ally mark follows the room's flag, not whether the flag was written.
  for (bool ally : {true, false}) {
    // Hides the fixture's `room` inside this loop; no room screen is open in this test.
    Ptr<ClanFightCopyInstance> room = Room(9, Waiting, 77);
    room->SetAlly(ally);
    // Initializes the same row twice, shown first and hidden second, so a mark left over from the
    // first pass would be caught.
    hall->otherList[0]->Init(room);
    EXPECT_EQ(Shown(*hall->otherList[0]->RefData(), DuplicateMainItem::AllyMark), ally) << ally;
  }
  // Without a room list both sections go and the rows with them.
  auto empty = MakePtr<VTQ_ClanFightCopyResponse>();
  // Type 0 with the room list left unset, which has to be handled as no rooms at all.
  empty->SetRespType(0);
  Push(ResponseId::ClanFightCopy, empty);
  EXPECT_FALSE(Shown(*hall->RefData(), DuplicateMainView::JoinedSection));
  // The row is switched off but stays in `list` for reuse, so index 0 is still valid after the
  // empty answer.
  EXPECT_FALSE(hall->list[0]->Object().ActiveSelf());
  // An empty answer must not end the polling, or rooms created later would not appear.
  EXPECT_TRUE(hall->IsInvoking(DuplicateMainView::kPollMethod));
}

TEST_F(TeamDungeonTest, ARoomFightReachedFromTheHallOrWithoutItCarriesTheThreeActions) {
  // Without the hall: the room answer for the player opens the room; a fighting one starts.
  PushRoom(Room(5, Waiting, kMe, {Member(kMe, "Me"), Member(8, "Ally [x]")}));
  ASSERT_TRUE(room);
  EXPECT_TRUE(Shown(*room->RefData(), DuplicateRoomView::WaitPanel));
  PushRoom(Room(5, Fighting, kMe));
  EXPECT_EQ(battlesOpened, 1);
  Ptr<clan_fight::ClanFightCtrl> ctrl = clan_fight::ClanFightCtrl::Instance();
  ASSERT_TRUE(ctrl->onJoinDungeon && ctrl->onRecallDungeon && ctrl->onExitDungeon);
  ctrl->onJoinDungeon(5, List<int32_t>::Make());
  ctrl->onRecallDungeon(5);
  ctrl->onExitDungeon(5);
  StepFrames(4);
  EXPECT_EQ(hallsOpened, 0);  // not begun from the hall: leaving does not open it
  EXPECT_EQ(CopyRequests(), (std::vector<int>{JoinReq, RecallReq, ExitReq}));

  // From the hall: the same three actions, and leaving opens the hall again.
  hall =
      RefCast<DuplicateMainView>(OpenTemplate(HallScene, vt::testing::PackedTemplate(HallScene)));
  Step();
  // Cleared so that the assertion after StartFight proves the hall installed its own callback, not
  // that the one from the first half was still there.
  ctrl->onExitDungeon = nullptr;
  // Only the fight point is handed over, so the room's instance id has to travel inside it.
  hall->StartFight(Room(6, Fighting, kMe)->ClanFightPointResponse());
  ASSERT_TRUE(ctrl->onExitDungeon && ctrl->onJoinDungeon);
  EXPECT_TRUE(app::GameCache::CloseDuplicateMainViewOpen);
  // The hall is taken away first, as it would be during a battle; the exit callback has to work
  // without the view that installed it.
  Screens().Remove(HallScene, true, false);
  Step();
  ctrl->onExitDungeon(6);
  StepFrames(4);
  // Exactly one opening: the exit in the first half asked for none, and this one consumes the flag
  // that StartFight set.
  EXPECT_EQ(hallsOpened, 1);
  EXPECT_FALSE(app::GameCache::CloseDuplicateMainViewOpen);
}

TEST_F(TeamDungeonTest, TheLeaderKicksMembersAndHisCallCoolsDownAcrossAReopen) {
  PushRoom(Room(5, Waiting, kMe, {Member(kMe, "Me"), Member(8, "Ally [x]")}));
  ASSERT_TRUE(room && Wait());
  // This handle and the two tables taken from its cells belong to the first room. After the close
  // below, the panel is fetched again through Wait().
  Ref<DuplicateWaitPanel> wait = Wait();
  ASSERT_EQ(wait->mapping.size(), 2u);
  core::IVTRefData& own = *wait->mapping[0].first->RefData();
  core::IVTRefData& other = *wait->mapping[1].first->RefData();
  EXPECT_TRUE(Shown(own, DuplicateWaitPanel::LeaderMark));
  EXPECT_FALSE(Shown(own, DuplicateWaitPanel::KickButton));
  EXPECT_TRUE(Shown(other, DuplicateWaitPanel::KickButton));
  EXPECT_EQ(Text(other, ui::PlayerPotoItem::NameLabel), "Ally [x]");
  // The leader has no leave button here, whereas an ordinary member gets that one and no call
  // button.
  EXPECT_FALSE(Shown(WaitTable(), DuplicateWaitPanel::LeaveButton));

  wait->OnFunction(DuplicateWaitPanel::CallCode);
  EXPECT_EQ(CopyRequests(), (std::vector<int>{OpenRoomReq}));
  app::SecondUpdater::Instance()->OnSingletonUpdate(1.0f);
  app::SecondUpdater::Instance()->OnSingletonUpdate(1.0f);
  // Closed and opened again: the call is still cooling from where the room left it.
  room->OnClose();
  Step();
  EXPECT_FALSE(room);
  PushRoom(Room(5, Waiting, kMe, {Member(kMe, "Me")}));
  ASSERT_TRUE(room && Wait());
  StepFrames(2);
  // `time` itself is 57 here. The count has to be kept outside the panel, since the panel that
  // began it was destroyed with the first room.
  EXPECT_EQ(Wait()->time + 1, 58);
  auto button = WaitTable().GetEngineElement<ui::VTUIEventTrigger>(DuplicateWaitPanel::CallButton);
  EXPECT_EQ(button->State(), ui::VTUITriggerState::ShowButDisable);

  // A member out: another is taken off the room; the player's own leaving closes it.
  PushRoom(Room(5, Waiting, kMe, {Member(kMe, "Me"), Member(8, "Ally")}));
  // The room of five shows its three free places after its two members.
  EXPECT_EQ(FreePlaces(), 3);
  // One message object is pushed several times, with only the fields that matter changed between
  // pushes.
  auto out = MakePtr<VTQ_ClanFightCopyResponse>();
  out->SetRespType(6);
  out->SetInstanceId(5);
  out->SetUser_id(8);
  Push(ResponseId::ClanFightCopy, out);
  EXPECT_FALSE(Wait()->mapping[1 - 1].second->UserId() == 8 && Wait()->mapping.size() == 2);
  EXPECT_EQ(Wait()->mapping.size(), 1u);
  EXPECT_EQ(FreePlaces(), 4) << "the member's place is free again";
  out->SetUser_id(kMe);
  out->SetInstanceId(4);
  Push(ResponseId::ClanFightCopy, out);
  Step();
  EXPECT_TRUE(room);  // another room's instance
  out->SetInstanceId(5);
  Push(ResponseId::ClanFightCopy, out);
  Step();
  EXPECT_FALSE(room);
}

// The two kinds treat the instance id differently. Kind 6 closes the player's room only when the
// id matches, so room 4 leaves room 5 open, while kind 7 closes it for the player whatever the id.
// Taking a member's cell off goes by user id alone: member 8 disappears even when the answer names
// room 4.
TEST_F(TeamDungeonTest, WithTheHallClosedThePlayersLeavingClosesHisRoomWhateverRoomItNames) {
  struct Case {
    // An int8_t is streamed as a character, which is why the failure messages convert it with
    // int{}.
    int8_t kind;
    int32_t instanceId;
    int32_t userId;
    bool stays;
    // Compared only when the room stays, so the zeros in the closing cases are never read.
    size_t members;
  };
  // Room 5 holds the player and member 8; each answer comes with the hall closed.
  for (const Case& c : std::vector<Case>{{6, 4, kMe, true, 1},
                                         {6, 5, kMe, false, 0},
                                         {7, 4, kMe, false, 0},
                                         {7, 4, 8, true, 1},
                                         {6, 4, 8, true, 1}}) {
    PushRoom(Room(5, Waiting, kMe, {Member(kMe, "Me"), Member(8, "Ally")}));
    ASSERT_TRUE(room && Wait());
    auto out = MakePtr<VTQ_ClanFightCopyResponse>();
    out->SetRespType(c.kind);
    out->SetInstanceId(c.instanceId);
    out->SetUser_id(c.userId);
    Push(ResponseId::ClanFightCopy, out);
    Step();
    EXPECT_EQ(static_cast<bool>(room), c.stays)
        << "kind " << int{c.kind} << ", room " << c.instanceId << ", user " << c.userId;
    if (room) {
      EXPECT_EQ(Wait()->mapping.size(), c.members) << "kind " << int{c.kind};
      // Closes a surviving room so that the next case starts from a newly opened one with both
      // members.
      room->OnClose();
      Step();
    }
  }
}

TEST_F(TeamDungeonTest, AMemberSeesOnlyTheLeaveButtonAndAnEmptyRoomAnEmptyBar) {
  auto empty = Room(9, Waiting, 77, {Member(77, "Boss [1]"), Member(kMe, "Me")});
  // Two members against a maximum of 0: the fill must come out as 0 instead of the result of
  // dividing by zero.
  empty->SetMax_num(0);
  PushRoom(empty);
  ASSERT_TRUE(room && Wait());
  EXPECT_TRUE(Shown(WaitTable(), DuplicateWaitPanel::LeaveButton));
  EXPECT_FALSE(Shown(WaitTable(), DuplicateWaitPanel::CallButton));
  for (const auto& [cell, member] : Wait()->mapping) {
    EXPECT_FALSE(Shown(*cell->RefData(), DuplicateWaitPanel::KickButton));
  }
  EXPECT_EQ(ui::VTRefDataExtension::GetSliderValue(*room->RefData(), DuplicateRoomView::FillSlider),
            0.0f);
  Wait()->OnFunction(DuplicateWaitPanel::LeaveCode);
  EXPECT_EQ(CopyRequests(), (std::vector<int>{LeaveReq}));
}

// The strip goes back exactly one anchor, whether the room acted first or the screens remove it.
TEST_F(TeamDungeonTest, TheRoomRemovedByTheScreenManagerSendsTheMiniChatBackAlive) {
  Ref<engine::SceneObject> home = Scene().CreateObject("home");
  Ref<engine::SceneObject> strip = Scene().CreateObject("strip", &home->GetTransform());
  Ref<engine::SceneObject> host = Scene().CreateObject("host");
  chat::MiniChatHelper::Create(Ref<engine::Transform>(&home->GetTransform()),
                               Ref<engine::Transform>(&strip->GetTransform()));
  for (bool acted : {false, true}) {
    SCOPED_TRACE(acted ? "acted first" : "removed while waiting");
    chat::MiniChatHelper::PushParentNode(Ref<engine::Transform>(&host->GetTransform()));
    PushRoom(Room(5, Waiting, kMe, {Member(kMe, "Me")}));
    ASSERT_TRUE(room);
    EXPECT_EQ(strip->GetTransform().Parent(),
              room->RefData()->GetEngineElementTransform(DuplicateRoomView::MiniChatParent));
    if (acted) {
      ASSERT_TRUE(Wait() && Wait()->OnAction);
      // Acting returns the strip at once, before the room is removed. The removal that follows
      // must not pop a second anchor.
      Wait()->OnAction(true);
      EXPECT_EQ(strip->GetTransform().Parent(), &host->GetTransform());
    }
    Screens().Remove(RoomScene, false, true);
    StepFrames(2);
    EXPECT_FALSE(room);
    ASSERT_TRUE(strip);
    // While the room is open the strip is a child of its objects, so it has to be moved out before
    // they are destroyed or it would go with them.
    EXPECT_FALSE(strip->IsDestroyed());
    EXPECT_EQ(strip->GetTransform().Parent(), &host->GetTransform());
    chat::MiniChatHelper::PopParentNode();
    EXPECT_EQ(strip->GetTransform().Parent(), &home->GetTransform());
  }
  // The helper is reached through static calls and holds transforms of this test's scene, so it is
  // emptied before the scene goes.
  chat::MiniChatHelper::Clear();
}

// A copy still to be bought shows its price on its gold button and no name.
TEST_F(TeamDungeonTest, ACopyToBuyShowsItsPriceAndNoName) {
  auto copies = RefCast<DuplicateTeamView>(
      OpenTemplate(CopyListScene, vt::testing::PackedTemplate(CopyListScene)));
  ASSERT_TRUE(copies);
  auto copy = MakePtr<messages::ClanFightCopy>();
  copy->SetCopyId(3);
  // A real name is given on purpose, so that the blank label below comes from the locked state and
  // not from missing data.
  copy->SetCopyName("Mount Dingjun");
  copy->SetState(DuplicateTeamItem::Locked);
  copy->SetNeedGold(200);
  copy->SetTrait(1);
  copies->Init(List<Ptr<messages::ClanFightCopy>>({copy}), 3);
  Step();
  ASSERT_EQ(copies->items.size(), 1u);
  auto& row = *copies->items[0]->RefData();
  EXPECT_EQ(Text(row, DuplicateTeamItem::NameLabel), "");
  EXPECT_TRUE(Shown(row, DuplicateTeamItem::GoldButton));
  EXPECT_FALSE(Shown(row, DuplicateTeamItem::EnterButton));
}

}  // namespace
}  // namespace vt::clan
