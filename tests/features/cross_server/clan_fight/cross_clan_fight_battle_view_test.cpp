/*
 * Exercises the screen of one contested point, from the arithmetic that advances both sides'
 * occupation to the percentages on display. The fixture stores a point in the controller
 * singleton, opens the packed template and hands the view only the point's id, so the data takes
 * the path from controller to view to labels. Calling OnUpdate by hand then moves the occupation.
 * The controller is reset before and after a test because its state outlives the fixture.
 */
#include <gtest/gtest.h>

#include "features/cross_server/clan_fight/cross_clan_fight_battle_view.h"
#include "features/cross_server/clan_fight/cross_clan_fight_ctrl.h"
#include "features/cross_server/clan_fight/cross_clan_fight_map_view.h"
#include "protocol/cross_server/cross_clan_fight.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"

namespace vt::cross_server {
namespace {

using messages::PointResponse;
using messages::TroopsResponse;
using View = CrossClanFightBattleView;

TEST(CrossClanFightBattleAdvance, GainsStayWithinTheFullValue) {
  struct Case {
    int32_t attack, defend, attackGain, defendGain, full;
    int32_t wantAttack, wantDefend;
  };
  // In the third row the sums are 0 and 104. Halving the excess of 4 would drive the attack to -2,
  // so the defence gives up all 4.
  const Case cases[] = {
      {40, 50, 8, 6, 100, 46, 54},  // 104: an excess of 4, two from each
      {40, 50, 9, 6, 100, 47, 54},  // 105: two from each, the odd one stays
      {0, 95, 0, 9, 100, 0, 100},   // the side at 0 gives nothing; the other gives it all
      {10, 20, 3, 3, 100, 13, 23},  // no excess
  };
  for (const Case& c : cases) {
    // Advance changes its first two arguments in place, so it works on copies and the row keeps
    // its starting values for the failure text.
    int32_t a = c.attack, d = c.defend;
    View::Advance(a, d, c.attackGain, c.defendGain, c.full);
    EXPECT_EQ(a, c.wantAttack) << c.attack << "+" << c.attackGain;
    EXPECT_EQ(d, c.wantDefend) << c.defend << "+" << c.defendGain;
  }
}

class CrossClanFightBattleViewTest : public vt::testing::FeatureTest {
 protected:
  CrossClanFightBattleViewTest() {
    CrossClanFightMapView::Describe(Scene().Registry());
    View::Describe(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    CrossClanFightCtrl::Instance()->OnSingletonReset();
  }
  ~CrossClanFightBattleViewTest() override {
    vt::testing::PackedComponents::Uninstall();
    CrossClanFightCtrl::Instance()->OnSingletonReset();
  }
  Ptr<TroopsResponse> Troop(int32_t instance, int32_t user, int32_t occupy) {
    auto troop = MakePtr<TroopsResponse>();
    troop->SetInstanceId(instance);
    troop->SetUser_id(user);
    troop->SetOccupyValue(occupy);
    troop->SetTroopsName("Troop");
    troop->SetHp(500);
    troop->SetMaxHp(1000);
    troop->SetGeneral_site(Map<int32_t, int32_t>{{1, 101}});
    return troop;
  }
  // The point must be in the controller before SetData, which receives nothing but the id. Text
  // reads through the stored view, so a test asserts the result of Open first.
  Ref<View> Open(const Ptr<PointResponse>& point) {
    CrossClanFightCtrl::Instance()->UpdatePointResponse(point);
    view = RefCast<View>(OpenTemplate(View::kSceneId, vt::testing::PackedTemplate(View::kSceneId)));
    if (view) view->SetData(point->Point_id());
    Step();
    return view;
  }
  std::string Text(int id) { return *ui::VTRefDataExtension::GetText(*view->RefData(), id); }

  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
  Ref<View> view;
};

TEST_F(CrossClanFightBattleViewTest, SplitsTheTroopsAndMovesTheOccupationOnEachSecond) {
  auto point = MakePtr<PointResponse>();
  point->SetPoint_id(4);
  point->SetPointName("Luoyang");
  point->SetPointType(2);
  point->SetMaxOccupyValue(100);
  point->SetAttackOccupyValue(40);
  point->SetDefendOccupyValue(50);
  // The occupy values add up to 40 for the attackers and 30 for the defender; a fifth of each is
  // the gain of 8 and 6 expected below.
  point->SetAttackTroopsList(
      {Troop(1, 3001, 20), Troop(2, 3002, 20), Troop(3, 3003, 0), Troop(4, 3004, 0)});
  point->SetDefendTroopsList({Troop(5, kPlayer, 30)});
  ASSERT_TRUE(Open(point));
  EXPECT_EQ(Text(View::AttackShare), "40.00%");
  // No attacker belongs to the player, so the group for his own troops and the separator beside it
  // are both hidden.
  EXPECT_FALSE(view->RefData()->GetEngineElementSceneObject(View::OwnAttackers)->ActiveSelf());
  EXPECT_FALSE(view->RefData()->GetEngineElementSceneObject(View::AttackSeparator)->ActiveSelf());
  EXPECT_EQ(view->attackerOtherItems.size(), 4u);
  EXPECT_EQ(view->defenderMyItems.size(), 1u);
  EXPECT_TRUE(view->isPlaying);
  // Gains of 8 and 6 a second.
  view->OnUpdate();
  EXPECT_EQ(view->attackOccupyValue, 46);
  EXPECT_EQ(view->defendOccupyValue, 54);

  // Another point's news leaves the view as it is.
  auto other = MakePtr<PointResponse>();
  // Had the view taken this point's full value of 0, the share would read 0.00% instead of 46.00%.
  other->SetPoint_id(5);
  other->SetMaxOccupyValue(0);
  CrossClanFightCtrl::Instance()->UpdatePointResponse(other);
  EXPECT_EQ(Text(View::AttackShare), "46.00%");
}

TEST_F(CrossClanFightBattleViewTest, APointWithoutAFullValueShowsNothingTakenAndStaysStill) {
  auto point = MakePtr<PointResponse>();
  point->SetPoint_id(4);
  point->SetPointType(2);
  point->SetMaxOccupyValue(0);
  point->SetAttackOccupyValue(30);
  // The troop brings an occupy value of 50, so the value staying at 30 after the update comes from
  // the missing full value, not from a lack of attackers.
  point->SetAttackTroopsList({Troop(1, 3001, 50)});
  ASSERT_TRUE(Open(point));
  EXPECT_EQ(Text(View::AttackShare), "0.00%");
  view->OnUpdate();
  EXPECT_EQ(view->attackOccupyValue, 30);
  EXPECT_EQ(Text(View::DefendShare), "0.00%");
}

}  // namespace
}  // namespace vt::cross_server
