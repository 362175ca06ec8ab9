/*
 * Tests two clan fight screens, the first-fight award view and the intro animation. The award
 * fixture describes the component types, installs the packed components and sets the texts before
 * it opens the view from its template. Its tests mostly build a record with Award, hand it to
 * SetRecord and read back the labels, the claim button or the requests sent. The intro tests drive
 * a tap and stepped frames, then watch the finish callback and the screen's reference.
 */
#include <gtest/gtest.h>

#include "app/events/second_updater.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/scene/scene_object.h"
#include "features/clan_fight/map/clan_fight_anim_view.h"
#include "features/clan_fight/map/clan_fight_ff_award_view.h"
#include "features/clan_fight/map/clan_fight_map_view.h"
#include "protocol/clan/clan_fight_event.h"
#include "protocol/clan/clan_fight_map.h"
#include "protocol/item/resource.h"
#include "resources/dialogs/dialog_mgr.h"
#include "resources/dialogs/vt_dialog_item.h"
#include "resources/tips/item_description_tip.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/items/item_cell_view.h"

namespace vt::clan_fight {
namespace {

using messages::ClanFightFirstFightAward;
using messages::ClanFightLog;
using messages::PlayerAttribute;
using messages::RequestId;
using messages::VTQ_ClanFightRequest;
using View = ClanFightFFAwardView;

class ClanFightFFAwardTest : public vt::testing::FeatureTest {
 protected:
  ClanFightFFAwardTest() {
    ClanFightMapView::Describe(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    SetText(22732, "Claim within {0}");
    SetText(22733, "{0} kills");
    SetText(6009, "Claim");
    SetText(6010, "Claimed");
    // Puts the player in clan 1, so an award with clan id 1 is the player's own and one with clan
    // id 2 is another clan's.
    SetAttribute(PlayerAttribute::clan, 1);
    view = RefCast<View>(OpenTemplate(View::kSceneId, vt::testing::PackedTemplate(View::kSceneId)));
    view->SetPointId(9);
  }
  ~ClanFightFFAwardTest() override { vt::testing::PackedComponents::Uninstall(); }

  // The logs keep the order of `fighters`, and that order decides who gets a row and who is named
  // as the last. No countdown is set here; a test that needs one sets it on the result.
  static Ptr<ClanFightFirstFightAward> Award(
      const std::vector<std::pair<const char*, int32_t>>& fighters, int32_t clan, int32_t state) {
    auto award = MakePtr<ClanFightFirstFightAward>();
    auto logs = List<Ptr<ClanFightLog>>::Make();
    for (auto [name, kills] : fighters) {
      auto log = MakePtr<ClanFightLog>();
      log->SetPlayerName(name);
      log->SetKillNum(kills);
      logs.Add(log);
    }
    award->SetFightLogs(logs);
    award->SetClanId(clan);
    award->SetState(state);
    return award;
  }
  // A label without text reads as an empty string, so the tests can't tell a missing text from an
  // empty one.
  std::string Text(int id) {
    const std::string* text = ui::VTRefDataExtension::GetText(*view->RefData(), id);
    return text ? *text : std::string();
  }
  Ref<ui::VTUIEventTrigger> Claim() {
    return view->RefData()->GetEngineElement<ui::VTUIEventTrigger>(View::ClaimButton);
  }

  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
  Ref<View> view;
};

TEST_F(ClanFightFFAwardTest, ShowsTheFirstThreeFightersAndTheLastApart) {
  struct Case {
    std::vector<std::pair<const char*, int32_t>> fighters;
    std::vector<std::string> rows;
    std::string last;
  };
  // The last fighter in the log is kept out of the rows. Of five, A, B and C get rows, E is named
  // last and D appears nowhere; a lone A is the last fighter and leaves the rows empty.
  const Case cases[] = {
      {{{"A", 5}, {"B", 0}, {"C", 2}, {"D", 1}, {"E", 9}}, {"A", "B", "C"}, "E"},
      {{{"A", 5}, {"B", 4}}, {"A", "", ""}, "B"},
      {{{"A", 5}}, {"", "", ""}, "A"},
      // An empty log names no one.
      {{}, {"", "", ""}, ""},
  };
  for (const Case& c : cases) {
    // One view takes the records in turn, so a shorter record must also clear what a longer one
    // left: after five fighters, the record of two has to blank rows 1 and 2.
    view->SetRecord(Award(c.fighters, 1, 0));
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(Text(View::FirstFighter + i), c.rows[static_cast<size_t>(i)])
          << c.fighters.size() << " fighters, row " << i;
    }
    EXPECT_EQ(Text(View::LastFighter), c.last) << c.fighters.size() << " fighters";
  }
  // C is the last of the three, so A and B have the rows. B's zero kills give an empty label, not
  // "0 kills".
  view->SetRecord(Award({{"A", 5}, {"B", 0}, {"C", 2}}, 1, 0));
  EXPECT_EQ(Text(View::FirstKills), "5 kills");
  EXPECT_EQ(Text(View::FirstKills + 1), "");
}

TEST_F(ClanFightFFAwardTest, AClaimableRewardIsClaimedOnceAndAnotherClansHasNoButton) {
  view->SetRecord(Award({{"A", 5}}, 1, View::Claimable));
  EXPECT_EQ(Claim()->State(), ui::VTUITriggerState::EnableAndHightLight);
  view->_OnFunction(View::ClaimKey);
  EXPECT_EQ(Claim()->State(), ui::VTUITriggerState::ShowButDisable);
  auto sent = Requests<VTQ_ClanFightRequest>(RequestId::ClanFight);
  // The claim goes out as type 30 with the point id set in the fixture, after a request of type
  // 28. The exact size makes a repeated claim request fail the test.
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0]->ReqType(), 28);
  EXPECT_EQ(sent[1]->ReqType(), 30);
  EXPECT_EQ(sent[1]->Point_id(), 9);

  view->SetRecord(Award({{"A", 5}}, 2, View::Claimable));
  EXPECT_FALSE(Claim()->Object().ActiveSelf());
}

// A reward cell opens the item tip dialog for its record, the one the battle's reward opens.
TEST_F(ClanFightFFAwardTest, ARewardCellOpensTheItemTipDialogOfItsRecord) {
  auto reward = MakePtr<messages::VTQ_ResourceResponse>();
  reward->SetType(1);
  reward->SetResource_id(1001);
  reward->SetNum(5);
  Ref<engine::SceneObject> object = Scene().CreateObject("reward cell");
  Ref<ui::ItemCellView> cell = object->AddComponent<ui::ItemCellView>();
  cell->SetData(reward);
  view->AwardClick(cell);
  // A null cell must be ignored; the count of one below shows that it opened no second dialog.
  view->AwardClick(nullptr);
  int opened = 0;
  for (const auto& item : resources::DialogMgr::Instance()->Items()) {
    if (!item || item->componentId != resources::ItemDescriptionTip::kComponent) continue;
    ++opened;
    EXPECT_EQ(item->data, reward);
  }
  EXPECT_EQ(opened, 1);
}

TEST_F(ClanFightFFAwardTest, TheClaimCountdownTicksEachSecondAndStopsAtZero) {
  auto award = Award({{"A", 5}}, 1, 0);
  // 3725 seconds are 3600 + 120 + 5, shown as 01:02:05. One update of a full second leaves 3724.
  award->SetCdTime(3725);
  view->SetRecord(award);
  EXPECT_EQ(Text(View::CountdownLabel), "Claim within 01:02:05");
  app::SecondUpdater::Instance()->OnSingletonUpdate(1.0f);
  EXPECT_EQ(Text(View::CountdownLabel), "Claim within 01:02:04");
  award->SetCdTime(0);
  view->SetRecord(award);
  // With no time left, a further update must leave the value at 0 and not take it to -1.
  view->OnUpdate();
  EXPECT_EQ(view->cdTime, 0);
}

}  // namespace
}  // namespace vt::clan_fight

namespace vt::clan_fight {
namespace {

class ClanFightAnimViewTest : public vt::testing::FeatureTest {
 protected:
  ClanFightAnimViewTest() { ClanFightMapView::Describe(Scene().Registry()); }
};

TEST_F(ClanFightAnimViewTest, ATapPlaysTheIntroWhichClosesASecondLaterAndHandsBack) {
  auto intro = RefCast<ClanFightAnimView>(OpenTemplate(
      ClanFightAnimView::kSceneId, vt::testing::PackedTemplate(ClanFightAnimView::kSceneId)));
  ASSERT_TRUE(intro);
  int finished = 0;
  intro->onFinish = Unbound<void()>([&finished] { ++finished; });
  // Ten frames of 0.1 make a full second, long enough for an intro that started without a tap to
  // show itself.
  StepFrames(10, 0.1);
  // Nothing happens until the tap.
  EXPECT_TRUE(intro);
  EXPECT_EQ(finished, 0);
  intro->_OnFunction(0);
  // The second tap comes while the intro plays and must not finish it twice, hence the count of
  // exactly one at the end.
  intro->_OnFunction(0);
  StepFrames(5, 0.1);
  EXPECT_EQ(finished, 0);
  StepFrames(20, 0.1);
  EXPECT_EQ(finished, 1);
  // The test never clears this reference; it turns false because the screen has closed.
  EXPECT_FALSE(intro);
}

}  // namespace
}  // namespace vt::clan_fight
