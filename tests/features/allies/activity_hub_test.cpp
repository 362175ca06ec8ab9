/*
 * Opens the activity hub and checks which tabs it shows, what each tab requests and how the
 * replies fill its rows. Open creates the hub and then sends it a goto with an id, which picks
 * both the set of tabs and the current tab. Replies arrive either through AnswerSent, which uses
 * the scenario, or through Push for a response built in the test. The hub must already be open
 * when a reply is pushed, since earlier ones are not kept. Tests that open it several times close
 * it with OnBack and a few frames in between.
 */
#include <gtest/gtest.h>

#include "app/config/game_cache.h"
#include "engine/scene/scene_object.h"
#include "features/allies/allies_install.h"
#include "features/allies/hub/activity_hub_view.h"
#include "net/request_factory.h"
#include "protocol/item/resource.h"
#include "protocol/message_ids.h"
#include "protocol/session/hints.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/items/item_cell_view.h"

namespace vt::allies {
namespace {

using messages::PlayerAttribute;
using messages::RequestId;
using messages::ResponseId;
using ui::VTRefDataExtension;
using ui::VTUITriggerState;

// The parts an item cell hides in its plain mode (the constants' list of that mode).
constexpr int32_t kNormalCellHiddenParts = 100101;

// The older hub on its packed template, answered by its scenario.
class ActivityHubTest : public vt::testing::FeatureTest {
 protected:
  // Prepares what the hub reads on opening: tab titles, month names, the text for the tries and
  // the player's level. PutConstants follows the changes to the constants, and a test that changes
  // them later calls it again. The level of 30 decides which challenges are locked.
  ActivityHubTest() {
    Install(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    SetStringDict(ActivityHubView::kTabTitles, {{2, "Monthly sign-in"}, {4, "Limited events"}});
    constants->SetStrLDicts(Map<int32_t, List<protocol::String>>::Make());
    auto months = List<protocol::String>::Make();
    for (const char* name : {"January", "February", "March"}) months.Add(protocol::String(name));
    constants->StrLDicts().Set(ActivityHubView::kMonthNames, months);
    PutConstants();
    SetText(ActivityHubView::kChallengeCountText, "Tries left: {0}");
    SetAttribute(PlayerAttribute::playerLevel, 30);
  }
  ~ActivityHubTest() override { vt::testing::PackedComponents::Uninstall(); }

  // Returns void because a gtest ASSERT can be used only in a void function. The goto is a
  // separate step after opening, which lets one test leave it out and look at the tab the hub
  // starts on.
  void Open(int extraId) {
    hub = RefCast<ActivityHubView>(OpenTemplate(
        ActivityHubView::kSceneId, vt::testing::PackedTemplate(ActivityHubView::kSceneId),
        Row(ActivityHubView::kSceneId, {})));
    ASSERT_TRUE(hub);
    hub->HandleGotoExtraEvent(extraId);
  }
  bool Shows(int id) { return hub->RefData()->GetEngineElementSceneObject(id)->ActiveSelf(); }
  std::string Text(core::IVTRefData& table, int id) {
    const std::string* text = VTRefDataExtension::GetText(table, id);
    return text ? *text : "";
  }
  VTUITriggerState Button(core::IVTRefData& table, int id) {
    return table.GetEngineElement<ui::VTUIEventTrigger>(id)->State();
  }
  // Keeps the order of sending, so a test can check the last request and the one before it. Empty
  // wrappers and requests of type 1 are left out, as they would shift those positions.
  std::vector<int16_t> SentIds() {
    std::vector<int16_t> ids;
    for (const net::RequestWrapperPtr& rw : SentRequests()) {
      if (rw && rw->requestType != 1) ids.push_back(rw->requestType);
    }
    return ids;
  }

  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
  Ref<ActivityHubView> hub;
};

TEST_F(ActivityHubTest, TheExtraIdChoosesTheTabSetAndTheTab) {
  const struct {
    int extraId;
    bool firstSet;
    int16_t request;
  } cases[] = {{2, true, static_cast<int16_t>(RequestId::MonthQianDao)},
               {5, false, static_cast<int16_t>(RequestId::Challenge)}};
  for (const auto& c : cases) {
    Open(c.extraId);
    // The two sets exclude each other, so the same flag is expected for one and its opposite for
    // the other. 204 and 206 stay hidden in both cases.
    for (int tab : {201, 202, 203}) EXPECT_EQ(Shows(tab), c.firstSet) << c.extraId << " " << tab;
    for (int tab : {205, 207, 208}) EXPECT_EQ(Shows(tab), !c.firstSet) << c.extraId << " " << tab;
    EXPECT_FALSE(Shows(204));
    EXPECT_FALSE(Shows(206));
    ASSERT_FALSE(SentIds().empty());
    EXPECT_EQ(SentIds().back(), c.request) << c.extraId;
    hub->OnBack();
    StepFrames(3);
  }
}

// The hidden tab 4 still runs: the gift list goes before the activities, and the gifts' answer
// is kept for their own tab rather than shown.
TEST_F(ActivityHubTest, OpenedWithoutATabItShowsTheNoticeItsBarStartsOn) {
  auto notice = MakePtr<messages::SystemAnnouncesResponse>();
  notice->SetContent("The gates open");
  notice->SetNewServerContent("Double chests");
  // Stored before the hub opens, because the test sends no notice later and the text must come
  // from this cache.
  app::GameCache::AnnResp = notice;
  hub = RefCast<ActivityHubView>(OpenTemplate(
      ActivityHubView::kSceneId, vt::testing::PackedTemplate(ActivityHubView::kSceneId),
      Row(ActivityHubView::kSceneId, {})));
  ASSERT_TRUE(hub);
  // Waits for the text frame by frame and gives up after 100 frames, so the test does not depend
  // on the exact moment it appears.
  for (int frame = 0; frame < 100 && !Shows(ActivityHubView::AnnouncementText); ++frame)
    StepFrames(1);
  EXPECT_TRUE(Shows(ActivityHubView::AnnouncementText));
  // The two parts of the notice are joined in order, each followed by a line break.
  EXPECT_EQ(Text(*hub->RefData(), ActivityHubView::AnnouncementText),
            "The gates open\nDouble chests\n");
  EXPECT_EQ(hub->currentKeyCode, ActivityHubView::AnnouncementTab);
  // A goto naming a tab still chooses it.
  hub->HandleGotoExtraEvent(ActivityHubView::SignInTab);
  EXPECT_EQ(hub->currentKeyCode, ActivityHubView::SignInTab);
  EXPECT_FALSE(Shows(ActivityHubView::AnnouncementText));
  // The cache is static and outlives this test, so the notice is cleared before another test can
  // open a hub with it.
  app::GameCache::AnnResp = nullptr;
}

TEST_F(ActivityHubTest, TheLimitedEventsTabAsksForGiftsFirstAndShowsOnlyActivities) {
  UseScenario("activity_hub_view.json");
  Open(ActivityHubView::ActivitiesTab);
  // Taken before AnswerSent, so the list holds what opening the tab asked for. Counting from the
  // end ignores requests that opening the hub may have sent earlier.
  const std::vector<int16_t> sent = SentIds();
  ASSERT_GE(sent.size(), 2u);
  EXPECT_EQ(sent[sent.size() - 2], static_cast<int16_t>(RequestId::TimingStrength));
  EXPECT_EQ(sent.back(), static_cast<int16_t>(RequestId::Activity));
  AnswerSent();
  StepFrames(2);
  // The gifts' answer is stored but makes no rows, while the three activities do.
  EXPECT_TRUE(hub->tiliResponse);
  EXPECT_TRUE(hub->foodItems.empty());
  ASSERT_EQ(hub->challengeItems.size(), 3u);
  // Claim (3) opens, ended (2) does not; a level of 30 is below the third one's 80.
  const VTUITriggerState expected[] = {VTUITriggerState::Normal, VTUITriggerState::ShowButDisable,
                                       VTUITriggerState::ShowButDisable};
  for (size_t k = 0; k < 3; ++k) {
    EXPECT_EQ(Button(*hub->challengeItems[k]->RefData(), ChallengeItem::Button), expected[k]) << k;
  }
  // The third row is disabled because of the level, and unlike an ended one it must also say so
  // with its lock label.
  EXPECT_TRUE(hub->challengeItems[2]
                  ->RefData()
                  ->GetEngineElementSceneObject(ChallengeItem::LockLabel)
                  ->ActiveSelf());
}

TEST_F(ActivityHubTest, ALockedChallengeStaysLockedAndAnOpenOneShowsItsTries) {
  UseScenario("activity_hub_view.json");
  Open(ActivityHubView::ChallengesTab);
  AnswerSent();
  StepFrames(2);
  ASSERT_EQ(hub->challengeItems.size(), 2u);
  core::IVTRefData& open = *hub->challengeItems[0]->RefData();
  core::IVTRefData& locked = *hub->challengeItems[1]->RefData();
  EXPECT_EQ(Text(open, ChallengeItem::CountLabel), "Tries left: 3");
  // The player's level is 30, so a challenge that needs 40 shows the level to reach.
  EXPECT_EQ(Text(locked, ChallengeItem::LockLabel), "Reach level 40");
  // A refresh that would enable the button within the first 0.8 s is undone.
  VTRefDataExtension::SetButtonState(locked, ChallengeItem::Button, VTUITriggerState::Normal);
  StepFrames(60);
  EXPECT_EQ(Button(locked, ChallengeItem::Button), VTUITriggerState::ShowButDisable);
  EXPECT_EQ(Button(open, ChallengeItem::Button), VTUITriggerState::Normal);

  // Once the button has its red dot, the dot's count is the row's count of tries.
  auto button = open.GetEngineElement<ui::VTUIEventTrigger>(ChallengeItem::Button);
  // This first call brings the dot into being, which the ASSERT below confirms. The null is cast
  // to give it the NewTagInfo pointer type.
  button->OnTagNew(2, static_cast<const ui::NewTagInfo*>(nullptr));
  StepFrames(2);
  ASSERT_TRUE(button->GetVTNewTagView());
  // Binding the same data again, now that the dot exists, ties the label to it. The next tag count
  // of 5 then changes the text from 3 tries to 5 without a new reply.
  hub->challengeItems[0]->SetVTThriftData(hub->challengeItems[0]->thriftData);
  button->OnTagNew(5, static_cast<const ui::NewTagInfo*>(nullptr));
  EXPECT_EQ(Text(open, ChallengeItem::CountLabel), "Tries left: 5");
}

// A day that may be signed signs itself a second later, unless its VIP level is above the
// player's; the month's name is the entry before its number.
TEST_F(ActivityHubTest, TheCalendarSignsOnlyTheDaysThePlayerMaySign) {
  const struct {
    int32_t dayVip, playerVip;
    bool signs;
  } cases[] = {{0, 0, true}, {2, 3, true}, {2, 1, false}};
  for (const auto& c : cases) {
    // Set before opening, so the hub judges the day by this case's VIP level.
    SetAttribute(PlayerAttribute::vipLvl, c.playerVip);
    Open(ActivityHubView::SignInTab);
    auto day = MakePtr<messages::MonthQianDao>();
    day->SetDay(6);
    day->SetState(MonthQianDaoItem::Signable);
    day->SetVip_level(c.dayVip);
    auto month = MakePtr<messages::MonthQianDaoResponse>();
    month->SetRespType(0);
    month->SetMonth(2);
    month->SetTimes(5);
    month->SetMonthQianDaoList(List<Ptr<messages::MonthQianDao>>({day}));
    Push(ResponseId::MonthQianDao, month);
    EXPECT_EQ(Text(*hub->RefData(), ActivityHubView::TitleLabel), "February");
    // Entering this tab already sends a request of the same type. Counting here, after that one,
    // makes any growth during the wait below the work of the automatic signing.
    const size_t before = Requests<messages::MonthQianDaoRequest>(RequestId::MonthQianDao).size();
    StepFrames(70);
    const auto sent = Requests<messages::MonthQianDaoRequest>(RequestId::MonthQianDao);
    EXPECT_EQ(sent.size() > before, c.signs) << c.dayVip << " " << c.playerVip;
    if (c.signs && !sent.empty()) {
      // Type 1 together with the day is the signing itself, as opposed to a plain request for the
      // list.
      EXPECT_EQ(sent.back()->ReqType(), 1);
      EXPECT_EQ(sent.back()->Day(), 6);
    }
    hub->OnBack();
    StepFrames(3);
  }
}

// A day's reward reads as its count alone: the figures of a cost (held against needed, the
// count needed) stay hidden on the calendar.
TEST_F(ActivityHubTest, ADaysRewardShowsItsCountWithoutTheFiguresOfACost) {
  // Hidden parts are listed per cell mode, so this entry gives the plain mode the two labels that
  // belong to a cost.
  auto hidden = Map<int32_t, List<int32_t>>::Make();
  hidden.Set(kNormalCellHiddenParts,
             List<int32_t>{ui::ItemCellView::RequiredLabel, ui::ItemCellView::HaveNeedLabel});
  constants->SetI32LDicts(hidden);
  PutConstants();
  Open(ActivityHubView::SignInTab);
  auto reward = MakePtr<messages::VTQ_ResourceResponse>();
  reward->SetType(1);
  reward->SetResource("Ingots");
  reward->SetIcon(2002);
  reward->SetNum(100);
  auto day = MakePtr<messages::MonthQianDao>();
  day->SetDay(3);
  // A day already signed does not sign itself, so the test can look at the reward without a
  // further request.
  day->SetState(MonthQianDaoItem::Signed);
  day->SetAwardList(reward);
  auto month = MakePtr<messages::MonthQianDaoResponse>();
  month->SetRespType(0);
  month->SetMonthQianDaoList(List<Ptr<messages::MonthQianDao>>({day}));
  Push(ResponseId::MonthQianDao, month);
  ASSERT_EQ(hub->qiandaoItems.size(), 1u);
  Ref<ui::ItemCellView> cell = hub->qiandaoItems[0]->RefData()->GetEngineElement<ui::ItemCellView>(
      MonthQianDaoItem::RewardCell);
  ASSERT_TRUE(cell);
  core::IVTRefData& parts = *cell->RefData();
  // The count stays visible, which shows that the cell was filled and not simply left blank.
  EXPECT_EQ(Text(parts, ui::ItemCellView::CountLabel), "100");
  for (int part : {ui::ItemCellView::RequiredLabel, ui::ItemCellView::HaveNeedLabel}) {
    EXPECT_FALSE(parts.GetEngineElementSceneObject(part)->ActiveSelf()) << part;
  }
  hub->OnBack();
  StepFrames(3);
}

TEST_F(ActivityHubTest, RepliesReachTheHubOnlyWhileItIsOpen) {
  auto challenges = MakePtr<messages::ChallengeAllResponse>();
  auto one = MakePtr<messages::ChallengeResponse>();
  one->SetChallengeId(1);
  one->SetChallengeName("Tiger pass");
  challenges->SetChallengeList(List<Ptr<messages::ChallengeResponse>>({one}));
  Push(ResponseId::ChallengeAll, challenges);
  Open(ActivityHubView::ChallengesTab);
  EXPECT_FALSE(hub->challengeAllResponse);
  // The same object is pushed again, now with the hub open. The first push left nothing behind, so
  // what the hub holds now comes from this one.
  Push(ResponseId::ChallengeAll, challenges);
  EXPECT_EQ(hub->challengeAllResponse, challenges);
  ASSERT_EQ(hub->challengeItems.size(), 1u);
  EXPECT_EQ(Text(*hub->challengeItems[0]->RefData(), ChallengeItem::NameLabel), "Tiger pass");
}

// The older hub's other replies (the limited events, the stamina times and the month's sign-in)
// take the same road: pushed before it opens they are not kept; pushed while it is open they are.
TEST_F(ActivityHubTest, EveryReplyOfTheOlderHubCountsOnlyWhileItIsOpen) {
  // The comparisons below are by pointer, so these replies stay recognisable even if the hub
  // already holds another response of the same type.
  auto events = MakePtr<messages::ListActivityResponse>();
  auto stamina = MakePtr<messages::TimingStrengthListResponse>();
  auto month = MakePtr<messages::MonthQianDaoResponse>();
  Push(ResponseId::ListActivity, events);
  Push(ResponseId::TimingStrengthList, stamina);
  Push(ResponseId::MonthQianDao, month);
  Open(ActivityHubView::ChallengesTab);
  EXPECT_NE(hub->xianshiResponse, events);
  EXPECT_NE(hub->tiliResponse, stamina);
  EXPECT_NE(hub->monthResponse, month);
  // New objects, so that finding them in the hub proves the later push was taken and not the
  // earlier one.
  auto laterEvents = MakePtr<messages::ListActivityResponse>();
  auto laterStamina = MakePtr<messages::TimingStrengthListResponse>();
  auto laterMonth = MakePtr<messages::MonthQianDaoResponse>();
  Push(ResponseId::ListActivity, laterEvents);
  Push(ResponseId::TimingStrengthList, laterStamina);
  Push(ResponseId::MonthQianDao, laterMonth);
  EXPECT_EQ(hub->xianshiResponse, laterEvents);
  EXPECT_EQ(hub->tiliResponse, laterStamina);
  EXPECT_EQ(hub->monthResponse, laterMonth);
}

}  // namespace
}  // namespace vt::allies
