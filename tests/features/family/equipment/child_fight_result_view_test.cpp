// The result window of a child's fight, played from the shipped template: which side it shows on
// a win and a loss, and the statistics page loaded once.
#include <gtest/gtest.h>

#include <string>

#include "core/components/vt_ref_data_base_extension.h"
#include "features/battle/battle_install.h"
#include "features/battle/vtf_fight_result_pages.h"
#include "features/family/equipment/child_fight_result_view.h"
#include "features/family/family_install.h"
#include "protocol/combat/battle_action.h"
#include "protocol/combat/battle_report.h"
#include "protocol/combat/fight_unit.h"
#include "protocol/general/general.h"
#include "protocol/item/resource.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/generals/legend_ladder_general_item.h"
#include "ui/framework/components/generals/vt_general_half_image_item.h"

namespace vt::family {
namespace {

using messages::FightPlayerData;
using messages::RpgFightResponse;
using View = ChildFightResultView;

// A userId of 0 leaves Player_userId unset rather than writing a zero, which is how Report makes a
// side that is no player. Other ids are narrowed to 32 bits, so a larger one would be cut.
Ptr<FightPlayerData> Side(const std::string& name, int64_t userId) {
  auto side = MakePtr<FightPlayerData>();
  side->SetPlayer_name(name);
  if (userId != 0) side->SetPlayer_userId(static_cast<int32_t>(userId));
  return side;
}

// The tests pass state 1 for a fight the attacker won and 0 for one it lost. The sides differ in
// name and in size, two generals against one, so the name and the card count both tell which side
// the window took.
Ptr<RpgFightResponse> Report(int8_t state, bool rewards) {
  auto report = MakePtr<RpgFightResponse>();
  report->SetFight_state(state);
  // This is the key of the text the fixture puts into kResultTexts. With another value the win
  // title would not find "A clear victory."
  report->SetResult_type(2);
  report->SetIsChildFight(true);
  report->SetAttackerData(Side("Lord Liu", 1001));
  report->SetTargetData(Side("Bandits", 0));
  auto general = [](int32_t id) {
    auto g = MakePtr<messages::VTQ_GeneralResponse>();
    g->SetGeneral_id(id);
    return g;
  };
  report->SetAttacker_generalList(List<Ptr<messages::VTQ_GeneralResponse>>{general(1), general(2)});
  report->SetTarget_generalList(List<Ptr<messages::VTQ_GeneralResponse>>{general(3)});
  // Without rewards the report still carries a list, only an empty one, so that case covers an
  // empty list and not a null one.
  auto awards = List<Ptr<messages::VTQ_ResourceResponse>>::Make();
  if (rewards) {
    auto coins = MakePtr<messages::VTQ_ResourceResponse>();
    coins->SetType(1);
    coins->SetNum(500);
    awards.Add(coins);
  }
  report->SetListAward(awards);
  return report;
}

class ChildFightResultViewTest : public vt::testing::FeatureTest {
 protected:
  ChildFightResultViewTest() {
    InstallChildren(Scene().Registry());
    battle::DescribeComponents(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    SetStringDict(View::kResultTexts, Map<int32_t, protocol::String>{{2, "A clear victory."}});
  }
  // The body runs before the members are destroyed, so the components are uninstalled while the
  // object that was installed still exists.
  ~ChildFightResultViewTest() override { vt::testing::PackedComponents::Uninstall(); }

  // The record can only be offered once the window is the top screen, hence the frames before it;
  // the frames after it let the window fill before a test reads it. A test may call this again:
  // the window returned is then the newly opened one.
  Ref<View> Open(const Ptr<RpgFightResponse>& report) {
    OpenTemplate(View::kSceneId, vt::testing::PackedTemplate(View::kSceneId), Row(View::kSceneId));
    StepFrames(2);
    auto view = RefCast<View>(TopScreen());
    view->OfferRecord(report);
    StepFrames(2);
    return view;
  }
  static bool Shows(const Ref<View>& view, int id) {
    return view->RefData()->GetEngineElementSceneObject(id)->ActiveSelf();
  }
  // Each card adds 0 or 1 by its own active flag, so cards that stay in the list but are hidden do
  // not count.
  static int Cards(const Ref<View>& view) {
    int shown = 0;
    for (const auto& card : view->gradingGeneralItems) shown += card->Object().ActiveSelf();
    return shown;
  }

  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
};

TEST_F(ChildFightResultViewTest, AWinShowsTheAttackerAndItsRewardsALossTheTargetWithout) {
  Ref<View> view = Open(Report(1, true));
  EXPECT_TRUE(Shows(view, View::WinTitle));
  EXPECT_FALSE(Shows(view, View::LossTitle));
  EXPECT_EQ(*ui::VTRefDataExtension::GetText(*view->RefData(), View::WinTitle), "A clear victory.");
  EXPECT_EQ(*ui::VTRefDataExtension::GetText(*view->RefData(), View::SideName), "Lord Liu");
  EXPECT_EQ(Cards(view), 2);
  EXPECT_TRUE(Shows(view, View::RewardBlock));
  // The target is no player: nothing to compare with.
  EXPECT_FALSE(Shows(view, View::CompareButton));

  // The lost report carries the coins too, so the hidden reward block comes from the loss and not
  // from an empty list. The won report without coins below covers the other reason to hide it.
  view = Open(Report(0, true));
  EXPECT_TRUE(Shows(view, View::LossTitle));
  EXPECT_EQ(*ui::VTRefDataExtension::GetText(*view->RefData(), View::SideName), "Bandits");
  EXPECT_EQ(Cards(view), 1);
  EXPECT_FALSE(Shows(view, View::RewardBlock));
  view = Open(Report(1, false));
  EXPECT_FALSE(Shows(view, View::RewardBlock));
}

TEST_F(ChildFightResultViewTest, APageKeyPressedAgainShowsTheSamePageOnceMore) {
  Ref<View> view = Open(Report(1, true));
  view->OnFunction(View::StatisticsKey);
  StepFrames(3);
  Ref<battle::VTFightResultCountPage> page = view->resultCountPage;
  ASSERT_TRUE(page);
  // Hiding the page by hand means that only the second key press can make it active again.
  page->Object().SetActive(false);
  view->OnFunction(View::StatisticsKey);
  StepFrames(2);
  // Comparing the references shows that the second press reused the loaded page; a page loaded
  // anew would be another object.
  EXPECT_EQ(view->resultCountPage, page);
  EXPECT_TRUE(page->Object().ActiveSelf());
  EXPECT_EQ(page->VTThriftData(), view->VTThriftData());
}

// A report without figures or log lines: each page says it has nothing to show; a report with a
// log line shows the line and not the text.
TEST_F(ChildFightResultViewTest, APageWithNothingToShowSaysSo) {
  auto emptyShown = [](const auto& page) {
    return core::VTRefDataBaseExtension::GetVisible(*page->RefData(), View::kPageEmptyText, true);
  };
  Ref<View> view = Open(Report(1, true));
  view->OnFunction(View::StatisticsKey);
  StepFrames(3);
  ASSERT_TRUE(view->resultCountPage);
  EXPECT_TRUE(emptyShown(view->resultCountPage));
  view->OnFunction(View::LogKey);
  StepFrames(3);
  ASSERT_TRUE(view->resultLogPage);
  EXPECT_TRUE(emptyShown(view->resultLogPage));

  auto logged = Report(1, true);
  auto action = MakePtr<messages::FightActionResponse>();
  action->SetRound(1);
  // One action with one text gives exactly one line, the count expected of the page below.
  action->SetFight_log_list(List<protocol::String>{"Liu Xin strikes the chief for 640"});
  logged->SetFightActionList(List<Ptr<messages::FightActionResponse>>{action});
  view = Open(logged);
  view->OnFunction(View::LogKey);
  StepFrames(3);
  ASSERT_TRUE(view->resultLogPage);
  EXPECT_EQ(view->resultLogPage->Lines(), 1);
  EXPECT_FALSE(emptyShown(view->resultLogPage));
}

TEST_F(ChildFightResultViewTest, AChildsCardCarriesTheChildrenFaceCard) {
  Ptr<RpgFightResponse> report = Report(1, true);
  // The type has to be set before Open, which hands the report to the window. Only the attackers
  // need it, as a won fight shows their cards.
  for (const auto& general : report->Attacker_generalList()) {
    general->SetGeneralType(ui::ResultGeneralCard::kChildGeneral);
  }
  Ref<View> view = Open(report);
  StepFrames(3);
  int faces = 0;
  for (const auto& card : view->gradingGeneralItems) {
    if (!card->Object().ActiveSelf()) continue;
    Ref<engine::SceneObject> mount =
        card->RefData()->GetEngineElementSceneObject(ui::ResultGeneralCard::CardMount);
    ASSERT_TRUE(mount);
    // The cast makes a found face count as 1 and a missing one as 0, so a card adds at most one.
    // The two attackers must therefore give 2.
    faces +=
        static_cast<bool>(mount->GetComponentInChildren<ui::VTGeneralChildNewHalfImageItem>(true));
  }
  EXPECT_EQ(faces, 2);
}

}  // namespace
}  // namespace vt::family
