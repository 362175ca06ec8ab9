/*
 * Tests how GuideManager starts, finishes and chains guide steps and how it keeps the function
 * states that show, disable or hide buttons. Table installs the rows of a test and returns the
 * manager; conditions are then reported through UpdateGuideCondition, and a recording controller
 * notes lines such as "active 10" or "save 10", whose order is checked. Progress, started flags
 * and states carry over between calls, so a test that needs a fresh start installs its table
 * again. Role name placeholders, level correction rows and the review build are covered too.
 */
#include <gtest/gtest.h>

#include "app/config/const_dict.h"
#include "app/config/vt_user_info.h"
#include "app/services/app_services.h"
#include "guide_support.h"
#include "protocol/config/const_dict.h"
#include "state/player_mgr.h"
#include "ui/toolkit/core/ui_camera.h"

namespace vt::state::testing {
namespace {

using State = ui::VTUITriggerState;
constexpr int8_t kMain = resources::GuideManager::kMainLine;
constexpr int8_t kSide = resources::GuideManager::kSideStep;
constexpr int32_t kScreen = 65008;

TEST_F(GuideTest, EachConditionTypeMatchesByItsOwnRule) {
  // One row with one condition is installed per case, so the return value and the started flag
  // must agree.
  struct Case {
    int8_t type;
    int8_t tableAdvance;
    int8_t reportedAdvance;
    bool starts;
  };
  const Case cases[] = {
      {3, 2, 3, false},     // other types compare the advance value exactly
      {3, 2, 2, true},      //
      {20, 2, 3, true},     // the advance value is a minimum
      {20, 2, 1, false},    //
      {20, -1, -2, false},  // compared signed
      {1, 5, 0, true},      // the level ignores the advance value
  };
  for (const Case& c : cases) {
    Table({Row(10, kScreen, kMain, {{c.type, 7, c.tableAdvance}})});
    // The last two arguments say whether the condition counts only at the moment and whether the
    // call is a dry run. The result tells whether a row starts, or would start in a dry run.
    EXPECT_EQ(resources::GuideManager::Instance()->UpdateGuideCondition(
                  c.type, 7, c.reportedAdvance, 0, 0, false, false),
              c.starts)
        << "type " << int(c.type) << " advance " << int(c.tableAdvance) << " reported "
        << int(c.reportedAdvance);
    EXPECT_EQ(Started(10), c.starts);
  }
}

TEST_F(GuideTest, ARowStartsWhenItsLastConditionIsReportedAndOnceConditionsDoNotStay) {
  auto guide = Table({Row(10, kScreen, kSide, {{1, 5}, {6, 300}})});
  guide->UpdateGuideCondition(1, 5, 0, 0, 0, false, false);
  EXPECT_FALSE(Started(10));
  guide->UpdateGuideCondition(6, 300, 0, 0, 0, false, false);
  EXPECT_TRUE(Started(10));
  EXPECT_EQ(controller.lines, std::vector<std::string>{"active 10"});

  // A screen shown counts only at the moment: reported before the level, it is forgotten.
  guide = Table({Row(10, kScreen, kSide, {{1, 5}, {6, 300}})});
  guide->UpdateGuideCondition(6, 300, 0, 0, 0, true, false);
  guide->UpdateGuideCondition(1, 5, 0, 0, 0, false, false);
  EXPECT_FALSE(Started(10));
  // The level reported in between was kept, so showing the screen again completes the row.
  guide->UpdateGuideCondition(6, 300, 0, 0, 0, true, false);
  EXPECT_TRUE(Started(10));
}

TEST_F(GuideTest, ADryRunAnswersWithoutStartingOrKeepingTheCondition) {
  auto guide = Table({Row(10, kScreen, kSide, {{1, 5}, {4, 900, 10}})});
  guide->UpdateGuideCondition(1, 5, 0, 0, 0, false, false);
  // The dry run counts the level kept from the call before, so this report would complete the row
  // and the answer is true.
  EXPECT_TRUE(guide->UpdateGuideCondition(4, 900, 10, 0, 0, false, true));
  EXPECT_FALSE(Started(10));
  // The flag must stay false, or a later report of something else could start the row on a
  // condition that was merely asked about.
  EXPECT_FALSE(Item(10)->ConditionDict().Get(4)->Attained());
  EXPECT_TRUE(guide->UpdateGuideCondition(4, 900, 10, 0, 0, false, false));
  EXPECT_TRUE(Started(10));
  EXPECT_FALSE(guide->UpdateGuideCondition(4, 900, 10, 0, 0, false, true)) << "already started";
}

TEST_F(GuideTest, MainLineStepsStartInTableOrderOnlyAboveTheProgress) {
  auto guide = Table({Row(10, kScreen, kMain, {{1, 5}}), Row(20, kScreen, kMain, {{1, 5}})});
  guide->SetLatestGuidId(5);
  guide->UpdateGuideCondition(1, 5, 0, 0, 0, false, false);
  // Starting 10 raises the progress from 5 to 10, and 20 is still above it, so one report starts
  // both rows.
  EXPECT_EQ(controller.lines, (std::vector<std::string>{"active 10", "active 20"}));
  EXPECT_EQ(guide->LatestGuidId(), 20);
  EXPECT_EQ(app::VTUserInfo::MaxGuideId(), 20);

  controller.lines.clear();
  // With the rows swapped, 20 starts first and lifts the progress to 20; row 10 is then no longer
  // above it and is passed over.
  guide = Table({Row(20, kScreen, kMain, {{1, 5}}), Row(10, kScreen, kMain, {{1, 5}})});
  guide->SetLatestGuidId(5);
  guide->UpdateGuideCondition(1, 5, 0, 0, 0, false, false);
  EXPECT_EQ(controller.lines, std::vector<std::string>{"active 20"});

  // Started by id at or below the progress: nothing, not even the finish callback.
  int finished = 0;
  guide->ActiveGuide(10, Unbound<void()>([&] { ++finished; }));
  EXPECT_EQ(controller.lines.size(), 1u);
  EXPECT_FALSE(Started(10));
}

TEST_F(GuideTest, ReportsDoNothingBeforeEntryOrWithoutATable) {
  auto guide = Table({Row(10, kScreen, kSide, {{1, 5}})});
  app::VTGameInfo::IsConnectedToGameServer = false;
  EXPECT_FALSE(guide->UpdateGuideCondition(1, 5, 0, 0, 0, false, false));
  // Connected again before the next check, so that its false answer comes from the empty table and
  // not from the missing entry.
  app::VTGameInfo::IsConnectedToGameServer = true;
  guide = Table({});
  EXPECT_FALSE(guide->UpdateGuideCondition(1, 5, 0, 0, 0, false, false));
  guide->ActiveGuide(99, nullptr);  // unknown ids: nothing
  guide->handleGuide(99);
  EXPECT_TRUE(controller.lines.empty());
}

TEST_F(GuideTest, AFinishedStepLocksInputForItsDurationAtLeastHalfASecond) {
  struct Case {
    bool set;
    int32_t milliseconds;
    double seconds;
  };
  // An unset duration, 0 and 200 ms are all raised to half a second, while 3000 ms is kept as it
  // is.
  const Case cases[] = {{false, 0, 0.5}, {true, 0, 0.5}, {true, 200, 0.5}, {true, 3000, 3.0}};
  for (const Case& c : cases) {
    auto row = Row(10, kScreen, kSide);
    if (c.set) row->SetLockDuration(c.milliseconds);
    auto guide = Table({row});
    guide->handleGuide(Item(10), false);
    EXPECT_TRUE(ui::UICamera::isLockByGuide());
    // Stops three frames before the end, at 27 of 30 for half a second; the six frames below go
    // three past it. This leaves room for rounding on both sides.
    StepFrames(static_cast<int>(c.seconds * 60) - 3);
    EXPECT_TRUE(ui::UICamera::isLockByGuide()) << c.milliseconds;
    StepFrames(6);
    EXPECT_FALSE(ui::UICamera::isLockByGuide()) << c.milliseconds;
  }
}

TEST_F(GuideTest, AnEarlierLockEndingDoesNotReleaseALaterOne) {
  auto longer = Row(10, kScreen, kSide);
  longer->SetLockDuration(3000);
  auto guide = Table({Row(9, kScreen, kSide), longer});
  guide->handleGuide(Item(9), false);
  // Step 9 locks for 30 frames and step 10 for 180, starting 12 frames later. At frame 72 the
  // first lock has run out and the second has not, so input must still be locked.
  StepFrames(12);
  guide->handleGuide(Item(10), false);
  StepFrames(60);
  EXPECT_TRUE(ui::UICamera::isLockByGuide());
}

TEST_F(GuideTest, AFinishedStepIsSavedAndLeadsToTheNext) {
  auto save = Row(10, kScreen, kSide);
  save->SetSaveState(resources::GuideManager::kSavePoint);
  save->SetNextGuidId(0);  // set, but 0: "step finished" is reported instead
  auto after = Row(11, kScreen, kSide, {{resources::GuideManager::kStepFinishedCondition, 10}});
  auto chained = Row(12, kScreen, 7);  // started by id only
  // Row 12 is not expected in the lines below: row 11 has started but not finished, and a next id
  // is followed at the finish.
  after->SetNextGuidId(12);
  auto guide = Table({save, after, chained});

  guide->ActiveGuide(10, nullptr);
  EXPECT_TRUE(guide->IsGuideScene(kScreen)) << "the step's screen is up";
  // Drops the "active 10" line, so that the list below shows just what finishing causes, in order:
  // handling, saving, then the next start.
  controller.lines.clear();
  guide->handleGuide(Item(10), true);
  EXPECT_EQ(controller.lines, (std::vector<std::string>{"handle 10", "save 10", "active 11"}));
  EXPECT_TRUE(Started(11));
  EXPECT_TRUE(guide->IsHasNextGuide()) << "looked ahead before row 11 started";
}

TEST_F(GuideTest, TheNextStepFlagLooksAheadWithoutStarting) {
  auto first = Row(10, kScreen, kSide);
  auto after = Row(11, kScreen, kSide, {{resources::GuideManager::kStepFinishedCondition, 10}});
  auto guide = Table({first, after});
  // Row 11 waits for step 10 to finish, which is enough to set the flag although row 10 gives no
  // next id.
  guide->CheckNextGuide(Item(10), false);
  EXPECT_TRUE(guide->IsHasNextGuide());
  EXPECT_FALSE(Started(11));
  // Row 11 gives no next id and no row waits for it, so the flag is cleared again.
  guide->CheckNextGuide(Item(11), false);
  EXPECT_FALSE(guide->IsHasNextGuide());
  Item(11)->SetNextGuidId(10);
  guide->CheckNextGuide(Item(11), false);
  EXPECT_TRUE(guide->IsHasNextGuide());
}

TEST_F(GuideTest, UnlockStepsChainReentrantlyAndReachTheirButtons) {
  // Level 5 unlocks function 300, whose unlock reports "step finished", which unlocks 301.
  auto unlock = Row(10, resources::GuideManager::kUnlockPrefab, kMain, {{1, 5}});
  unlock->SetFunctionId(300);
  // Condition {5, 10} is the finish of step 10, which the first unlock reports.
  auto second = Row(11, resources::GuideManager::kUnlockPrefab, kMain, {{5, 10}});
  second->SetFunctionId(301);
  auto guide = Table({unlock, second});
  FakeTarget button(300);
  guide->Register(button);

  // Row 11 starts while this report is still being handled. The progress must end at 11 and not
  // fall back to 10 when the outer call goes on.
  guide->UpdateGuideCondition(1, 5, 0, 0, 0, false, false);
  EXPECT_TRUE(Started(10));
  EXPECT_TRUE(Started(11));
  EXPECT_EQ(guide->LatestGuidId(), 11);
  EXPECT_EQ(button.state, State::Normal);
  // The appear effect must play once, even though a second unlock runs within the first.
  EXPECT_EQ(button.actives, 1);
  // Function 301 has no registered button; its state is kept all the same, for a button that
  // registers later.
  EXPECT_EQ(guide->GetFunctionState(301), State::Normal);
  EXPECT_EQ(controller.lines, (std::vector<std::string>{"handle 10", "handle 11"}))
      << "unlock steps do not reach the controllers' start";
  guide->Unregister(button);
}

TEST_F(GuideTest, UnlockStatesAtEntryFollowTheProgress) {
  auto row = [](int32_t id, int32_t function, int32_t type) {
    auto r = Row(id, resources::GuideManager::kUnlockPrefab, kMain);
    r->SetFunctionId(function);
    r->SetFunctionType(type);
    return r;
  };
  // Worked through with progress 9: for 300, row 10 is the first unpassed and its type -200
  // disables, so row 20 must not hide it. Row 30 hides 301, and row 5 is passed, which makes 303
  // normal. For 304, row 50 alone would hide it, but row 8 is passed.
  auto guide = Table({row(10, 300, -200), row(20, 300, 0), row(30, 301, 0), row(40, 302, 7),
                      row(5, 303, 0), row(50, 304, 0), row(8, 304, 0)});
  FakeTarget button(301);
  // Registered before the states are built, to show that building them also reaches buttons
  // already present.
  guide->Register(button);
  guide->initFunctionState(9);
  EXPECT_EQ(guide->GetFunctionState(300), State::ShowButDisable) << "the first unpassed row";
  EXPECT_EQ(guide->GetFunctionState(301), State::Hide);
  EXPECT_EQ(button.state, State::Hide);
  EXPECT_FALSE(guide->FunctionStates().ContainsKey(302)) << "other types leave it alone";
  EXPECT_EQ(guide->GetFunctionState(303), State::Normal);
  EXPECT_EQ(guide->GetFunctionState(304), State::Normal) << "a passed row later wins";

  // The server's push, as a signed byte.
  guide->updateFunctionState(301, static_cast<int8_t>(-100));
  EXPECT_EQ(button.state, State::Hide);
  // In a push 0 means normal, whereas type 0 in a table row hides the function until the row is
  // passed.
  guide->updateFunctionState(301, static_cast<int8_t>(0));
  EXPECT_EQ(button.state, State::Normal);
  guide->Unregister(button);
}

TEST_F(GuideTest, TheServersStatesSentBeforeTheEntryEndsSurviveItsRebuild) {
  auto locked = Row(20, resources::GuideManager::kUnlockPrefab, kMain);
  locked->SetFunctionId(300);
  locked->SetFunctionType(0);
  auto passed = Row(5, resources::GuideManager::kUnlockPrefab, kMain);
  passed->SetFunctionId(301);
  auto guide = Table({locked, passed});
  FakeTarget button(300);
  guide->Register(button);
  // The entry's pushes come before its end, which rebuilds the states from the table.
  guide->updateFunctionState(300, static_cast<int8_t>(0));
  guide->updateFunctionState(301, static_cast<int8_t>(-100));
  guide->initFunctionState(9);
  EXPECT_EQ(guide->GetFunctionState(300), State::Normal) << "the table alone would hide it";
  EXPECT_EQ(button.state, State::Normal);
  EXPECT_EQ(guide->GetFunctionState(301), State::Hide);
  // A later change on the client's side replaces the server's word at the next entry.
  guide->updateFunctionState(301, State::Normal);
  guide->initFunctionState(9);
  EXPECT_EQ(guide->GetFunctionState(301), State::Normal);
  // A new sign-in forgets the last one's pushes.
  guide = Table({locked});
  guide->initFunctionState(9);
  EXPECT_EQ(guide->GetFunctionState(300), State::Hide);
}

TEST_F(GuideTest, ALaterTargetReplacesTheFirstAndEitherLeavingEmptiesTheId) {
  auto guide = Table({});
  // Set before a target exists: the state waits in the manager and is applied on registration.
  guide->updateFunctionState(300, State::Normal);
  FakeTarget first(300);
  FakeTarget second(300);
  guide->Register(first);
  EXPECT_EQ(first.actives, 1) << "a normal state plays the appear effect on registration";
  guide->Register(second);
  EXPECT_EQ(guide->FindFunction(300).Get(), &second);
  // The first target was already replaced, yet its leaving clears the id, so the second is no
  // longer found either. Entries go by function id and not by the object that leaves.
  guide->Unregister(first);
  EXPECT_FALSE(guide->ContainFunctionId(300));
}

TEST_F(GuideTest, EncodePutsTheRoleNameInEveryPlaceholder) {
  app::VTUserInfo::GameRoleName = "Liu Bei";
  EXPECT_EQ(resources::GuideManager::Encode("%&^, follow %&^!"), "Liu Bei, follow Liu Bei!");
  EXPECT_EQ(resources::GuideManager::Encode("No name here"), "No name here");
  // The inserted name is not searched again; otherwise a name that contains the placeholder would
  // be replaced over and over.
  app::VTUserInfo::GameRoleName = "%&^x";
  EXPECT_EQ(resources::GuideManager::Encode("a %&^ b"), "a %&^x b")
      << "a name with the placeholder";
}

TEST_F(GuideTest, ACorrectionRangeCountsOnlyWithBothBounds) {
  data::GuideIdRectifyItemList list;
  auto onlyMin = MakePtr<data::GuideIdRectifyItem>(1);
  onlyMin->SetMinGuideId(1000);  // ignored
  onlyMin->SetMinPlayerLevel(10);
  onlyMin->SetMaxPlayerLevel(20);
  onlyMin->SetCorrectGuideId(500);
  // No range is set, so this row fits any player. It stands second, since the first fitting row is
  // taken.
  auto any = MakePtr<data::GuideIdRectifyItem>(2);
  list.SetItems(List<Ptr<data::GuideIdRectifyItem>>{onlyMin, any});
  tables->Put("GuideIdRectifyItemList", list);
  Table({});

  auto level = MakePtr<messages::UpdatePlayerAttributeResponse>(static_cast<int16_t>(3));
  level->SetAttribute_value(12);
  PlayerMgr::Instance()->Update(level);
  // Level 12 lies within 10 to 20, so row 1 fits although its minimum guide id has no maximum.
  // Level 25 below is outside, which leaves row 2.
  EXPECT_EQ(resources::GuideIdRectifyManager::Instance()->Find()->Id(), 1);
  level->SetAttribute_value(25);
  PlayerMgr::Instance()->Update(level);
  EXPECT_EQ(resources::GuideIdRectifyManager::Instance()->Find()->Id(), 2)
      << "a row without ranges";
}

TEST_F(GuideTest, AResetForgetsProgressTargetsAndStartedFlags) {
  auto guide = Table({Row(10, kScreen, kMain, {{1, 5}})});
  guide->UpdateGuideCondition(1, 5, 0, 0, 0, false, false);
  FakeTarget button(300);
  guide->Register(button);
  // Gives the reset a state to forget; without it the check for an empty map would prove nothing.
  guide->updateFunctionState(300, State::Hide);
  guide->OnSingletonReset();
  EXPECT_EQ(guide->LatestGuidId(), 0);
  EXPECT_FALSE(guide->ContainFunctionId(300));
  EXPECT_TRUE(guide->FunctionStates().Empty());
  EXPECT_FALSE(Started(10));
  // The same report starts the row again, because the progress is back at 0 and the started flag
  // is cleared.
  guide->UpdateGuideCondition(1, 5, 0, 0, 0, false, false);
  EXPECT_TRUE(Started(10)) << "the controllers stay registered";
  EXPECT_EQ(controller.lines.size(), 2u);
}

// The build under store review.
class UnderReview final : public app::ISdkInfo {
 public:
  // The one answer this test depends on; the other members are filled in because the interface
  // requires them.
  bool IsVerifyingSoftware() override { return true; }
  std::string ClientVersion() override { return {}; }
  int32_t PublisherId() override { return 0; }
  std::string PackageName() override { return {}; }
  void InitWithNet(std::string_view) override {}
  void SetDisableChannelSDK(bool) override {}
  std::optional<std::string> GetInstallPath() override { return std::nullopt; }
};

TEST_F(GuideTest, UnderReviewAListedFunctionStaysHiddenWhateverTheServerPushes) {
  data::ConstStringDict constants;
  constants.SetVersion("1");
  auto lists = Map<int32_t, List<int32_t>>::Make();
  lists.Set(resources::GuideManager::kReviewHiddenFunctions, List<int32_t>{300});
  constants.SetI32LDicts(lists);
  tables->Put("ConstStringDict", constants);
  // Constants read by an earlier test would hide the table just put in place. HasInstance is asked
  // first so that no instance is created merely to be reset.
  if (app::ConstDict::HasInstance()) app::ConstDict::Instance()->OnSingletonReset();
  core::VTServices::Instance()->Register<app::ISdkInfo>(MakePtr<UnderReview>());
  auto guide = Table({});
  guide->updateFunctionState(300, State::Normal);
  guide->updateFunctionState(301, State::Normal);
  // Both functions got the same push; 300 is on the review list and stays hidden, while 301 shows
  // that other pushes still work.
  EXPECT_EQ(guide->GetFunctionState(300), State::Hide);
  EXPECT_EQ(guide->GetFunctionState(301), State::Normal);
  // The registry outlives the test, so later tests would otherwise run as a build under review.
  core::VTServices::Instance()->Register<app::ISdkInfo>(nullptr);
}

}  // namespace
}  // namespace vt::state::testing
