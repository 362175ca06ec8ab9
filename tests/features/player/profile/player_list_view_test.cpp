/*
 * Opens the role list by pushing server list answers, as play does, and checks which role is
 * current, which is marked and what confirming sends. An answer of kind 1 opens the screen, and
 * one of kind 0 loads no screen. The first role is chosen at once, selecting another item moves
 * the choice, and confirming sends the current role's id with the signed-in server's id.
 */
#include <gtest/gtest.h>

#include "features/player/player_install.h"
#include "features/player/profile/player_list_view.h"
#include "protocol/session/login.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/toolkit/controls/ui_toggle.h"

namespace vt::player {
namespace {

using messages::RequestId;
using messages::ResponseId;
using messages::ServerListResponse;
using messages::ServerRequest;
using View = PlayerListView;

// The kind decides whether the screen opens. Ids count up from 3001, so three roles are 3001, 3002
// and 3003, and a count of 0 gives an empty list rather than none.
Ptr<ServerListResponse> Roles(int8_t kind, int count) {
  auto answer = MakePtr<ServerListResponse>();
  answer->SetRespType(kind);
  auto roles = List<Ptr<messages::ServerRole>>::Make();
  for (int k = 0; k < count; ++k) {
    auto role = MakePtr<messages::ServerRole>();
    role->SetUser_id(3001 + k);
    role->SetUserName("Ma Dai");
    role->SetLevel(20 + k);
    roles.Add(role);
  }
  answer->SetRoleList(roles);
  return answer;
}

class PlayerListViewTest : public vt::testing::FeatureTest {
 protected:
  PlayerListViewTest() {
    Install(Scene().Registry());
    // The tests never open the screen themselves: a pushed answer has to run through the installed
    // response cases to reach the opener below.
    runResponseCases = true;
    app::VTUserInfo::GameServerId = 17;
    Openable(View::kSceneId,
             [this] { OpenTemplate(View::kSceneId, vt::testing::PackedTemplate(View::kSceneId)); });
  }
  Ref<View> List() { return RefCast<View>(TopScreen()); }
};

TEST_F(PlayerListViewTest, AListOfRolesOpensTheRoleListAndConfirmingEntersTheFirst) {
  Push(ResponseId::ServerList, Roles(1, 3));
  Ref<View> view = List();
  ASSERT_TRUE(view);
  ASSERT_EQ(view->items.size(), 3u);
  EXPECT_EQ(view->current, view->items[0]);
  TakeRequests();
  Tap(20);  // Enter
  auto entered = Requests<ServerRequest>(RequestId::Server);
  ASSERT_EQ(entered.size(), 1u);
  EXPECT_EQ(entered[0]->ReqType(), View::kEnterRole);
  EXPECT_EQ(entered[0]->Server_id(), 17);
  EXPECT_EQ(entered[0]->User_id(), 3001);
}

// The chosen role shows its mark: the first at once, then the one chosen after it alone.
TEST_F(PlayerListViewTest, TheChosenRoleAloneIsMarked) {
  Push(ResponseId::ServerList, Roles(1, 3));
  Ref<View> view = List();
  ASSERT_TRUE(view);
  ASSERT_EQ(view->items.size(), 3u);
  // Reads the toggles afresh on each call, one flag per item in list order; an item without a
  // toggle counts as unmarked.
  auto marked = [&view] {
    std::vector<bool> on;
    for (const Ref<PlayerListItem>& item : view->items) {
      Ref<ui::UIToggle> toggle =
          item->RefData()->GetEngineElement<ui::UIToggle>(PlayerListItem::SelectButton);
      on.push_back(toggle && toggle->value());
    }
    return on;
  };
  EXPECT_EQ(marked(), (std::vector<bool>{true, false, false}));
  view->items[2]->OnSelect();
  EXPECT_EQ(view->current, view->items[2]);
  EXPECT_EQ(marked(), (std::vector<bool>{false, false, true}));
}

TEST_F(PlayerListViewTest, AServerListStaysWithTheLogin) {
  Push(ResponseId::ServerList, Roles(0, 2));
  EXPECT_TRUE(openableScreens->loads.empty());
}

TEST_F(PlayerListViewTest, FewRolesSitInTheMiddleAndNoRoleEntersNothing) {
  // Up to three roles sit centred, which means the grid stays at its local origin; from four on it
  // is moved away.
  for (auto [count, centred] :
       std::vector<std::pair<int, bool>>{{1, true}, {3, true}, {4, false}}) {
    SCOPED_TRACE(count);
    Push(ResponseId::ServerList, Roles(1, count));
    Ref<View> view = List();
    ASSERT_TRUE(view);
    engine::Transform* grid = view->RefData()->GetEngineElementTransform(View::RoleGrid);
    EXPECT_EQ(grid->LocalPosition() == glm::dvec3(0, 0, 0), centred);
    // The screen must be gone before the next count is pushed, or List could return the previous
    // one.
    view->OnBack();
    StepFrames(3);
  }
  // An empty list still opens the screen, but with no current role, so confirming has no id to
  // send.
  Push(ResponseId::ServerList, Roles(1, 0));
  Ref<View> empty = List();
  ASSERT_TRUE(empty);
  EXPECT_FALSE(empty->current);
  TakeRequests();
  empty->_OnFunction(View::ConfirmKey);
  EXPECT_TRUE(Requests<ServerRequest>(RequestId::Server).empty());
}

}  // namespace
}  // namespace vt::player
