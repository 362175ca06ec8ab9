// The prestige store, fed through the prestige push as the server sends it and asked through the
// event bus as the prestige bars ask: the bonus increases of a level-up, the state query and the
// level-up query that either asks the server or opens the tip.
#include <gtest/gtest.h>

#include "app/events/game_event_const.h"
#include "protocol/session/prestige.h"
#include "state/player_prestige_manager.h"
#include "support/state_test.h"

namespace vt::state {
namespace {

using messages::RequestId;
using messages::ResponseId;
using messages::VTQ_PlayerPrestigeRequest;
using Store = PlayerPrestigeManager;
using Entries = Store::Entries;

class PrestigeTest : public testing::StateTest {
 protected:
  PrestigeTest() {
    ListenEvent(events, Store::kStateEvent);
    Store::Instance()->Start();
  }
  ~PrestigeTest() override { Store::Instance()->Destroy(); }

  void Push(int32_t level, const Store::Levels& levels) {
    messages::VTQ_PlayerPrestigeResponse message;
    message.SetRespType(0);
    message.SetCurrentLv(level);
    if (levels) message.SetPlayerPrestigeMap(levels);
    Receive(ResponseId::PlayerPrestige, message);
  }
  void Ask(int id, Ptr<app::InputEventParam> param = nullptr) {
    app::GameEventManager::Instance()->Dispatch(id, param);
  }
  Entries LastGains() const { return events.params.back()->GetParam<Entries>(2); }
  int TipsQueued() const { return static_cast<int>(screens->prestigeTips.size()); }

  EventLog events;
};

TEST_F(PrestigeTest, LevelUpAnnouncesOnlyTheBonusesThatRose) {
  Push(3, {{3, Entries{{50, 3}, {60, 900}, {61, 800}, {62, 10}, {7, 100}, {9, 40}}}});
  ASSERT_EQ(events.params.size(), 1u);
  EXPECT_TRUE(LastGains().Count() == 0) << "the first state after start records nothing";

  Push(4, {{3, Entries{{7, 100}}},
           {4, Entries{{50, 4}, {60, 100}, {61, 1200}, {62, 12}, {7, 130}, {9, 40}, {11, 5}}}});
  ASSERT_EQ(events.params.size(), 2u);
  EXPECT_EQ(events.params.back()->GetParam<int32_t>(1), 4);
  EXPECT_EQ(events.params.back()->GetParam<Entries>(0).Get(60), 100);
  const Entries gains = LastGains();
  EXPECT_EQ(gains.Count(), 2);
  EXPECT_EQ(gains.Get(7), 30);
  EXPECT_EQ(gains.Get(11), 5);
  EXPECT_TRUE(Store::Instance()->UpDiffAttributeDict().Count() == 0) << "kept only for the event";

  // Another state of the same level brings no gains.
  Push(4, {{4, Entries{{60, 300}, {61, 1200}, {7, 130}, {11, 5}}}});
  EXPECT_TRUE(LastGains().Count() == 0);
}

TEST_F(PrestigeTest, StateQueryAsksTheServerOnlyUntilAStateIsHeld) {
  Ask(app::GameEventConst::PLAYER_PRESTIGE_INFO);
  ASSERT_EQ(requests->Count(RequestId::PlayerPrestige), 1);
  auto sent = requests->Last<VTQ_PlayerPrestigeRequest>(RequestId::PlayerPrestige);
  EXPECT_EQ(sent->ReqType(), 1);
  EXPECT_FALSE(sent->IsFull());
  EXPECT_TRUE(events.params.empty());

  Push(2, {{2, Entries{{60, 5}}}});
  Ask(app::GameEventConst::PLAYER_PRESTIGE_INFO);
  EXPECT_EQ(requests->Count(RequestId::PlayerPrestige), 1);
  EXPECT_EQ(events.params.size(), 2u);

  // A state whose map lacks its own level is held but not announced.
  Push(9, {{2, Entries{{60, 5}}}});
  EXPECT_EQ(events.params.size(), 2u);
}

TEST_F(PrestigeTest, LevelUpQueryAsksTheServerWhenThePointsSufficeElseOpensTheTip) {
  Ask(app::GameEventConst::PLAYER_PRESTIGE_REQUEST_UP, app::MakeInput(Store::kLevelUpKey));
  EXPECT_EQ(requests->Count(RequestId::PlayerPrestige), 0) << "nothing before a state";
  EXPECT_EQ(TipsQueued(), 0);

  struct Case {
    Entries entries;
    int32_t key;
    bool sends;
  };
  const Case cases[] = {
      {Entries{{60, 500}, {61, 800}}, Store::kLevelUpKey, false},
      {Entries{{60, 800}, {61, 800}}, Store::kLevelUpKey, true},
      {Entries{{60, 0}}, Store::kLevelUpKey, true},  // no needed count: the server decides
      {Entries{{60, 900}, {61, 800}}, Store::kOpenTipKey, false},
  };
  for (const Case& c : cases) {
    Push(5, {{5, c.entries}});
    const int sentBefore = requests->Count(RequestId::PlayerPrestige);
    const int tipsBefore = TipsQueued();
    Ask(app::GameEventConst::PLAYER_PRESTIGE_REQUEST_UP, app::MakeInput(c.key));
    EXPECT_EQ(requests->Count(RequestId::PlayerPrestige) - sentBefore, c.sends ? 1 : 0);
    EXPECT_EQ(TipsQueued() - tipsBefore, c.sends ? 0 : 1);
    if (c.sends) {
      auto sent = requests->Last<VTQ_PlayerPrestigeRequest>(RequestId::PlayerPrestige);
      EXPECT_EQ(sent->ReqType(), 0);
      EXPECT_FALSE(sent->IsFull());
    }
  }
  // The tip gets the levels in the form it reads.
  const Store::Levels& levels = screens->prestigeTips.back();
  ASSERT_TRUE(levels);
  EXPECT_TRUE(levels.ContainsKey(5));

  Push(6, {{5, Entries{{60, 900}}}});
  const int sentBefore = requests->Count(RequestId::PlayerPrestige);
  Ask(app::GameEventConst::PLAYER_PRESTIGE_REQUEST_UP, app::MakeInput(Store::kLevelUpKey));
  EXPECT_EQ(requests->Count(RequestId::PlayerPrestige), sentBefore) << "level 6 has no entries";
}

}  // namespace
}  // namespace vt::state
