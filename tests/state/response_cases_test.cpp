// The response cases that do more than hand a message to one store.
#include <gtest/gtest.h>

#include "app/config/game_cache.h"
#include "protocol/general/general.h"
#include "protocol/general/skill.h"
#include "protocol/general/star_record.h"
#include "protocol/general/star_up.h"
#include "protocol/session/function_notice.h"
#include "protocol/session/player_attribute.h"
#include "state/general_mgr.h"
#include "state/player_mgr.h"
#include "support/state_test.h"

namespace vt::state {
namespace {

using messages::ResponseId;

// State 0 is used for a newly gained general. The type and the potential are parameters because
// the dialogs depend on them.
Ptr<messages::VTQ_GeneralResponse> General(int32_t id, int32_t state, int32_t potential,
                                           int8_t type) {
  auto g = MakePtr<messages::VTQ_GeneralResponse>();
  g->SetGeneral_id(id);
  g->SetName("general");
  g->SetState(state);
  g->SetPotential(potential);
  g->SetGeneralType(type);
  return g;
}

class ResponseCasesTest : public testing::StateTest {};

TEST_F(ResponseCasesTest, NewGeneralsOpenTheirDialogs) {
  // Type 1 brings the child dialog, here even with a low potential of 5.
  Receive(ResponseId::General, *General(1, 0, 5, 1));
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"dialog child"}));
  // The flag silences one arrival and is then used up: general 2 opens nothing and finds it reset,
  // so general 3, with the same potential of 11, gets its dialog.
  app::GameCache::NoShowRecruitGeneralTip = true;
  Receive(ResponseId::General, *General(2, 0, 11, 0));
  EXPECT_FALSE(app::GameCache::NoShowRecruitGeneralTip);
  EXPECT_EQ(journal.lines.size(), 1u);
  Receive(ResponseId::General, *General(3, 0, 11, 0));
  EXPECT_EQ(journal.lines.back(), "dialog acquired");
  // Already recruited: the store changes silently.
  Receive(ResponseId::General, *General(3, 0, 12, 0));
  EXPECT_EQ(journal.lines.size(), 2u);
  // The second push for general 3 raised the potential from 11 to 12 in the store although no
  // dialog came.
  EXPECT_EQ(GeneralMgr::Instance()->GetGeneralResponse(3)->Potential(), 12);
}

TEST_F(ResponseCasesTest, SkillPushesRaiseTheirKind) {
  auto skill = [](int32_t skillId, bool active) {
    auto s = MakePtr<messages::VTQ_GeneralSkillResponse>();
    s->SetGeneral_id(1);
    s->SetSkill_id(skillId);
    s->SetIsActivation(active);
    return s;
  };
  // The general must hold both skills first, since the pushes below update them in place. Skill 41
  // is second, hence the index 1 further down.
  auto g = General(1, 0, 5, 0);
  g->SetListResponse({skill(40, false), skill(41, false)});
  Receive(ResponseId::General, *g);
  // Listening starts after the general has arrived, so the log holds only what the skill pushes
  // raise.
  EventLog events;
  ListenEvent(events, 16000201);
  messages::VTQ_GeneralSkillAllResponse all;
  all.SetGeneralSkill(skill(41, true));
  Receive(ResponseId::GeneralSkillAll, all);
  ASSERT_EQ(events.params.size(), 1u);
  // A single skill is announced as kind 3 with its id. A whole list is announced as kind 2 with
  // -1, as it stands for no one skill.
  EXPECT_EQ(events.params[0]->GetParam<int32_t>(0), 3);
  EXPECT_EQ(events.params[0]->GetParam<int32_t>(1), 41);
  EXPECT_TRUE(GeneralMgr::Instance()->GetGeneralResponse(1)->ListResponse()[1]->IsActivation());
  messages::VTQ_GeneralSkillAllResponse list;
  list.SetListResponse({skill(40, true)});
  Receive(ResponseId::GeneralSkillAll, list);
  EXPECT_EQ(events.params[1]->GetParam<int32_t>(0), 2);
  EXPECT_EQ(events.params[1]->GetParam<int32_t>(1), -1);
}

TEST_F(ResponseCasesTest, StarLevelUpTipComparesWithTheStoredAdvance) {
  auto advance = [](int32_t level) {
    auto a = MakePtr<messages::VTQ_GeneralAdvanceInfoResponse>();
    a->SetGeneral_id(1);
    a->SetAdvance_level(level);
    return a;
  };
  Receive(ResponseId::General, *General(1, 0, 5, 0));
  // Drops whatever the general's arrival wrote, so that only the advance pushes show.
  journal.lines.clear();
  messages::VTQ_GeneralAdvanceAllResponse up;
  // The general has no advance stored yet, so level 1 has nothing to be compared with and is
  // stored without a tip.
  up.SetGeneralAdvance(advance(1));
  Receive(ResponseId::GeneralAdvanceAll, up);
  EXPECT_TRUE(journal.lines.empty());
  // Level 2 is above the stored 1. The comparison must come before the new record is stored;
  // afterwards both sides would be 2 and no tip would open.
  up.SetGeneralAdvance(advance(2));
  Receive(ResponseId::GeneralAdvanceAll, up);
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"dialog star up"}));
  EXPECT_EQ(
      GeneralMgr::Instance()->GetGeneralResponse(1)->GeneralAdvanceInfoResponse()->Advance_level(),
      2);
}

TEST_F(ResponseCasesTest, LevelPushesAndIconStatesReachTheGuide) {
  auto level = MakePtr<messages::UpdatePlayerAttributeResponse>(
      static_cast<int16_t>(PlayerAttribute::playerLevel));
  level->SetAttribute_value(20);
  Receive(ResponseId::UpdatePlayerAttribute, *level);
  // The middle number is the new level.
  EXPECT_TRUE(journal.Has("guide 1 20 0"));
  messages::IconListResponse icons;
  auto icon = [](int32_t id, int8_t state) {
    auto i = MakePtr<messages::IconResponse>();
    i->SetOperation_id(id);
    i->SetState(state);
    return i;
  };
  // Each icon of a list is passed on in order with its state unchanged, negative values included.
  // A single icon push is passed on the same way.
  icons.SetIconList({icon(100, 0), icon(101, -100)});
  Receive(ResponseId::IconList, icons);
  Receive(ResponseId::Icon, *icon(102, 100));
  // The level push has already written to the journal, so only the last three lines are compared.
  EXPECT_EQ(std::vector<std::string>(journal.lines.end() - 3, journal.lines.end()),
            (std::vector<std::string>{"unlock 100 0", "unlock 101 -100", "unlock 102 100"}));
}

TEST_F(ResponseCasesTest, EntryReportHandsOverTheJobConfiguration) {
  sdk->job = "job text";
  sdk->jobLevel = 3;
  // The level report goes first because the journal keeps its lines: after the entry report the
  // absence of the job line could no longer be checked.
  PlayerMgr::Instance()->SendLogData(PlayerMgr::kLevelLog);
  EXPECT_FALSE(journal.Has("job job text"));
  PlayerMgr::Instance()->SendLogData(PlayerMgr::kEnterGameLog);
  EXPECT_TRUE(journal.Has("job job text"));
}

}  // namespace
}  // namespace vt::state
