/*
 * Drives the growth fund screen from its packed template, with a scenario answering its requests.
 * Open() sends the fund request and waits for the rows; Quests(), Claimable() and Shown() then
 * read the state of the screen's own objects, so the tests judge what a player would see. One test
 * walks through tabs, payment and claiming, the other pushes fund records by hand to check how
 * each kind changes an open screen. Payment goes through a service registered by the constructor
 * and withdrawn by the destructor, since the registry is reached through a global instance.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "core/services/vt_services.h"
#include "engine/scene/scene_object.h"
#include "features/bag/recharge/growth_fund_view.h"
#include "net/request_factory.h"
#include "protocol/activity/quest.h"
#include "protocol/item/growth_fund.h"
#include "protocol/runtime/record_json.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/screens/resources_services.h"

namespace vt::bag {
namespace {

using messages::RequestId;
using messages::ResponseId;
using messages::VTQ_FundRequest;
using messages::VTQ_FundResponse;
using View = GrowthFundView;

// Takes the place of real payment and keeps amount, goods id and shop id of each call, so a test
// can compare the whole triple.
class KeptPay final : public ui::IPayService {
 public:
  bool IsOpenPay() override { return true; }
  void Recharge(int32_t amount, int32_t goodsId, int32_t shopId) override {
    asked.push_back({amount, goodsId, shopId});
  }
  std::vector<std::array<int32_t, 3>> asked;
};

// The growth fund against its scenario: the rising fund (not bought, two hours left, quests 103,
// 101 and 102, none claimable before it is bought) and the grand fund (bought, quests 203, 201
// and 202, the last two reached and claimable).
class GrowthFundViewTest : public vt::testing::FeatureTest {
 protected:
  GrowthFundViewTest() {
    View::Describe(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    core::VTServices::Instance()->Register<ui::IPayService>(pay);
  }
  ~GrowthFundViewTest() override {
    core::VTServices::Instance()->Register<ui::IPayService>(nullptr);
    vt::testing::PackedComponents::Uninstall();
  }
  Ref<View> Open() {
    UseScenario("growth_fund_view.json");
    fund = RefCast<View>(
        OpenTemplate(View::kSceneId, vt::testing::PackedTemplate(View::kSceneId),
                     Row(View::kSceneId, {ResponseId::Fund, ResponseId::ActivityQuest})));
    net::RequestFactory::SendVTQ_FundRequest(0, 0, 0, 0);
    AnswerSent();
    StepFrames(3);
    return fund;
  }
  // Ids are gathered in the order of the rows, so comparing with a plain vector checks the sorting
  // as well as the set of quests shown.
  std::vector<int32_t> Quests() {
    std::vector<int32_t> ids;
    for (const auto& row : fund->Items()) {
      if (row && row->Object().ActiveSelf()) ids.push_back(row->Response()->QuestID());
    }
    return ids;
  }
  // The quests whose claim button is live.
  std::vector<int32_t> Claimable() {
    std::vector<int32_t> ids;
    for (const auto& row : fund->Items()) {
      if (!row || !row->Object().ActiveSelf()) continue;
      auto claim = row->RefData()->GetEngineElementSceneObject(GrowthFundItem::ClaimButton);
      // A missing button and an inactive one both count as not claimable.
      if (claim && claim->ActiveSelf()) ids.push_back(row->Response()->QuestID());
    }
    return ids;
  }
  // False both for a part the table does not hold and for one that is switched off.
  bool Shown(int id) {
    auto part = fund->RefData()->GetEngineElementSceneObject(id);
    return part && part->ActiveSelf();
  }

  Ref<View> fund;
  Ptr<KeptPay> pay = MakePtr<KeptPay>();
  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
};

TEST_F(GrowthFundViewTest, GroupsAreTabsWithQuestsInIdOrderAndAClaimedQuestGoes) {
  ASSERT_TRUE(Open());
  ASSERT_EQ(fund->Buttons().size(), 2u);
  EXPECT_EQ(fund->Buttons()[1]->GuideId(), 6023402);
  for (int k : {0, 1}) {
    auto trigger = fund->Buttons()[k]->Object().GetComponent<ui::VTUIEventTrigger>();
    ASSERT_TRUE(trigger) << "a group tab is a button";
    // Guide ids run on from the first tab: 6023401 for tab 0 and 6023402 for tab 1.
    EXPECT_EQ(trigger->Guid(), 6023401 + k) << "guide steps point at the tab";
  }
  EXPECT_EQ(fund->NodeId(), 24) << "the decoration for two groups";
  EXPECT_TRUE(Shown(24));
  EXPECT_EQ(Quests(), (std::vector<int32_t>{101, 102, 103}));
  EXPECT_TRUE(Shown(View::BuyButton));
  ASSERT_TRUE(fund->Items()[0]->Rewards().Cells());
  // Counts the active reward cells so that the check on hidden parts cannot pass merely because no
  // cell was there to look at.
  int rewards = 0;
  for (const auto& cell : fund->Items()[0]->Rewards().Cells()->Cells()) {
    if (!cell || !cell->Object().ActiveSelf()) continue;
    ++rewards;
    for (int part : GrowthFundItem::kRewardHiddenParts) {
      EXPECT_FALSE(cell->IsVisible(part))
          << "a reward shows its picture and count, not part " << part;
    }
  }
  EXPECT_GT(rewards, 0);

  fund->OnFunction();
  ASSERT_EQ(pay->asked.size(), 1u);
  EXPECT_EQ(pay->asked[0], (std::array<int32_t, 3>{98, 9301, 0}));

  // The rising fund has its three quests on show at this point, so the empty list comes from the
  // missing claim buttons and not from missing rows.
  EXPECT_TRUE(Claimable().empty()) << "nothing to claim from a fund not bought";

  fund->Buttons()[1]->OnFunction();  // the bought grand fund: quests only
  StepFrames(2);
  EXPECT_FALSE(Shown(View::BuyButton));
  EXPECT_FALSE(Shown(View::AwardLabel));
  EXPECT_EQ(Quests(), (std::vector<int32_t>{201, 202, 203}));
  EXPECT_EQ(Claimable(), (std::vector<int32_t>{201, 202})) << "the levels reached";
  fund->Items()[0]->OnFunction();
  auto claims = Requests<VTQ_FundRequest>(RequestId::Fund);
  // Open() already sent a request with this id, so the claim is the last one in the list and not
  // the first.
  ASSERT_EQ(claims.back()->ReqType(), GrowthFundItem::kClaimRequest);
  EXPECT_EQ(claims.back()->QuestId(), 201);
  EXPECT_EQ(claims.back()->QuestType(), 7);
  EXPECT_EQ(claims.back()->GroupId(), 2);
  AnswerSent();
  StepFrames(2);
  EXPECT_EQ(Quests(), (std::vector<int32_t>{202, 203}));

  // Going to the other tab and back makes the rows be filled anew; quest 201 must be gone from the
  // data behind the tab and not only from the rows on show.
  fund->Buttons()[0]->OnFunction();
  StepFrames(2);
  EXPECT_EQ(Quests(), (std::vector<int32_t>{101, 102, 103}));
  fund->Buttons()[1]->OnFunction();
  StepFrames(2);
  EXPECT_EQ(Quests(), (std::vector<int32_t>{202, 203})) << "the claimed quest stays gone";
}

// A purchase takes effect when the server's state record comes; a fund without groups shows no
// decoration and leaves the buy button alone.
TEST_F(GrowthFundViewTest, TheStateRecordMarksTheGroupBoughtAndNoGroupsShowNothing) {
  ASSERT_TRUE(Open());
  // RespType 2 brings states by group id and no quests. Group 9 matches neither of the two tabs,
  // so the record also checks that an unknown group does no harm to the one that is known.
  auto state = MakePtr<VTQ_FundResponse>();
  protocol::RecordJson::Read(R"({"RespType":2,"FundMap":{"1":{"State":1},"9":{"State":1}}})",
                             *state);
  Push(ResponseId::Fund, state);
  StepFrames(2);
  // No tab is tapped in between: the record alone has to redraw the group on show.
  EXPECT_FALSE(Shown(View::BuyButton)) << "the chosen group is drawn again, bought";

  auto none = MakePtr<VTQ_FundResponse>();
  // RespType 0 replaces the groups as a whole, so an empty map must clear the tabs left from the
  // opening answer.
  protocol::RecordJson::Read(R"({"RespType":0,"FundMap":{}})", *none);
  Push(ResponseId::Fund, none);
  StepFrames(2);
  EXPECT_TRUE(fund->Buttons().empty());
  // With no groups there is no decoration to choose, and the id goes back to zero; the decoration
  // for two groups, shown before, has to be switched off too.
  EXPECT_FALSE(fund->NodeId());
  EXPECT_FALSE(Shown(24));
}

}  // namespace
}  // namespace vt::bag
