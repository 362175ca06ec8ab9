/*
 * Checks how CacheMgr turns a battle or a formation into a count for each resource id. The small
 * tables registered by the fixture answer its lookups with fixed ids, so the expected counts can
 * be worked out by hand. The two sources combine differently: in a battle the first role that
 * names a resource settles its count, while a formation adds up its generals. The last test covers
 * mount ids and the manager's registered state.
 */
#include <gtest/gtest.h>

#include "app/paths/vt_l_const.h"
#include "protocol/combat/battle_report.h"
#include "protocol/combat/fight_unit.h"
#include "protocol/general/general.h"
#include "protocol/general/general_attribute.h"
#include "resources/tips/cache_mgr.h"
#include "support/log_expectations.h"
#include "ui/framework/components/component_fixture.h"

namespace vt::resources::testing {
namespace {

using app::VTLConst;
using app::VTLResType;

constexpr int64_t kSpark = VTLConst::GetResId(7001, VTLResType::PrefabParticle);
constexpr int64_t kSmoke = VTLConst::GetResId(7002, VTLResType::PrefabParticle);

// Every action and buff shows a spark; action 2 also smoke; general 11 rushes with sound 900.
class Tables final : public IBattleCacheTables {
 public:
  // Action 2 lists the spark twice, so that a single action can ask for more than one of the same
  // resource.
  std::vector<int64_t> ActionCacheIds(int32_t actionId) override {
    if (actionId == 2) return {kSpark, kSpark, kSmoke};
    return {kSpark};
  }
  std::vector<int64_t> BufferCacheIds(int32_t) override { return {kSpark}; }
  // Zero stands for no rush sound; the battle test checks that it does not become an audio entry
  // of its own.
  int32_t AttackerRushAudioId(int32_t generalId) override { return generalId == 11 ? 900 : 0; }
};

class CacheMgrTest : public ui::testing::ComponentTest {
 protected:
  // The tables are registered under their interface in the constructor, so they are in place
  // before a test asks the manager for a demand.
  CacheMgrTest() { core::VTServices::Instance()->Register<IBattleCacheTables>(MakePtr<Tables>()); }
  static Ptr<messages::FightRoleData> Role(int32_t image, int32_t general, List<int32_t> motions) {
    auto role = MakePtr<messages::FightRoleData>();
    role->SetImageId(image);
    role->SetGeneralId(general);
    role->SetMotionIds(std::move(motions));
    return role;
  }
  // The skills are not a field of the general here; they travel as the list of its attribute 39.
  static Ptr<messages::VTQ_GeneralResponse> General(int32_t id, List<int32_t> skills) {
    auto general = MakePtr<messages::VTQ_GeneralResponse>();
    general->SetGeneral_id(id);
    auto skillList = MakePtr<messages::UpdateGeneralAttributeResponse>();
    skillList->SetGeneral_id(id);
    skillList->SetAttribute_id(39);
    skillList->SetAttribute_list(std::move(skills));
    general->SetAttributeList(List<Ptr<messages::UpdateGeneralAttributeResponse>>{skillList});
    return general;
  }
};

// The first role's action 2 gives 2 sparks and 1 smoke. The second role's actions 2, 2 and 3 would
// give 2 + 2 + 1 = 5 sparks and 2 smokes, but both are already named, so the counts stay at 2 and
// 1, not 7 and 3.
TEST_F(CacheMgrTest, ABattleCountsEachResourceByTheFirstRoleThatNamesIt) {
  auto battle = MakePtr<messages::RpgFightResponse>();
  battle->SetFightRoleDataList(List<Ptr<messages::FightRoleData>>{
      Role(101, 11, List<int32_t>{2}), Role(102, 12, List<int32_t>{2, 2, 3})});
  CacheMgr::Demand demand = CacheMgr::Instance()->BattleDemand(*battle);
  EXPECT_EQ(demand[kSpark], 2) << "the first role's count, not the sum";
  EXPECT_EQ(demand[kSmoke], 1);
  EXPECT_EQ(demand[VTLConst::GetResId(101, VTLResType::PrefabRole)], 1);
  EXPECT_EQ(demand[VTLConst::GetResId(900, VTLResType::Audio)], 1) << "the rush sound";
  EXPECT_FALSE(demand.contains(VTLConst::GetResId(0, VTLResType::Audio)));
}

// General 11 gives 2 sparks and 1 smoke for skill 2; general 12 gives 1 + 2 sparks and 1 smoke for
// skills 1 and 2. Together that is 5 and 2.
TEST_F(CacheMgrTest, AFormationAddsTheCountsOfItsGenerals) {
  PushGeneral(General(11, List<int32_t>{2}));
  PushGeneral(General(12, List<int32_t>{1, 2}));
  auto formation = MakePtr<messages::NewPlayerEmbattleSequenceResponse>();
  // General 99 was not pushed, so it is listed among the formation's ids but adds nothing to the
  // demand.
  formation->SetGeneral_site({{1, 11}, {2, 12}, {3, 99}});
  auto cache = CacheMgr::Instance();
  cache->UpdateEmbattle(formation, messages::EmbattleType::PVE);
  EXPECT_EQ(cache->EmbattleGeneralIds(), (std::vector<int32_t>{11, 12, 99}));
  CacheMgr::Demand demand = cache->FormationDemand();
  EXPECT_EQ(demand[kSpark], 5) << "2 + 1 + 2";
  EXPECT_EQ(demand[kSmoke], 2);
  EXPECT_FALSE(demand.contains(VTLConst::GetResId(101, VTLResType::PrefabRole)))
      << "a formation does not ask for the generals' models";
}

TEST_F(CacheMgrTest, MountImagesMapToRolesAndRegisteringTwiceRegistersOnce) {
  // In both examples the zero before the last digit drops out: 12 and 3 make 123, 13 and 5 make
  // 135.
  EXPECT_EQ(CacheMgr::MountRoleId(1203), 123);
  EXPECT_EQ(CacheMgr::MountRoleId(1305), 135);
  auto cache = CacheMgr::Instance();
  cache->Register();
  cache->Register();
  EXPECT_TRUE(cache->Registered());
  // A single reset must undo both calls to Register.
  cache->OnSingletonReset();
  EXPECT_FALSE(cache->Registered());
  EXPECT_TRUE(cache->LinkPoolIds().empty());
  // The expectation is set up before the call because Debug also logs its text as an error. With
  // no link pools to list, only the ruled line is left.
  vt::testing::ExpectLoggedError debug("-----------------------------");
  EXPECT_EQ(cache->Debug(), "-----------------------------\n");
}

}  // namespace
}  // namespace vt::resources::testing
