/*
 * Opens a sponsorship screen straight on its quest tab and feeds it quest lists as pushed server
 * answers. The fixture does the slow part once per test: it fills the view, pushes one event whose
 * panel is the quest panel, and steps until the tab is open. Tests then push quests and read back
 * the order of the rows, their buttons and bars, and the requests sent. The last test needs no
 * panel; it runs a quest's goal text against a recording screen manager.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "core/components/vt_ref_data_base_extension.h"
#include "core/services/vt_services.h"
#include "features/clan/forces_answers.h"
#include "features/clan/sponsor/clan_sponsor_view.h"
#include "features/clan/sponsor/sponsor_quest_panels.h"
#include "features/clan_fight/controller/clan_fight_ctrl.h"
#include "protocol/activity/quest.h"
#include "protocol/clan/clan_fight_forces.h"
#include "protocol/config/screen_config.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/screens/framework_services.h"

namespace vt::clan {
namespace {

using core::VTRefDataBaseExtension;
using messages::ActivityQuestMsgResponse;
using messages::ClanFightForces;
using messages::ForcesEvent;
using messages::RequestId;
using messages::ResponseId;
using messages::VTQ_ClanFightNewRequest;
using messages::VTQ_ClanFightNewResponse;
using ui::VTRefDataExtension;
using View = ClanSponsorView;
using QuestRow = SponsorProgressQuestItem;

constexpr int32_t kForcesId = 4;
constexpr int8_t kQuestsAnswer = 13;

// The goto commands that reach the screens.
class GotoLog final : public ui::IScreenManager {
 public:
  void Remove(int32_t, bool, bool) override {}
  // Keeps the pointer it is given, so a test can inspect the command list itself. The callback is
  // not called, so nothing that waits for it would go on.
  void HandleGoto(const Ptr<data::VTGotoCmdList>& data, int32_t, Callback<void()>) override {
    gotos.push_back(data);
  }
  void Goto(std::string_view, Callback<void()>) override {}
  void LoadAsync(int32_t, Callback<void(Ref<ui::IVTSceneViewer>)>) override {}
  Ref<ui::IVTSceneViewer> TopScene() override { return nullptr; }
  std::vector<Ptr<data::VTGotoCmdList>> gotos;
};

// The quest tab of a sponsorship, opened on its own event.
class SponsorQuestTest : public vt::testing::FeatureTest {
 protected:
  SponsorQuestTest() {
    View::Describe(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    InstallForcesAnswers();
    // The answer handlers and the controller are in place before the first push, which the panel
    // depends on to receive its event and quests.
    clan_fight::ClanFightCtrl::Instance()->OnEnter();
    view = RefCast<View>(OpenTemplate(View::kSceneId, vt::testing::PackedTemplate(View::kSceneId)));
    auto forces = MakePtr<ClanFightForces>();
    forces->SetId(kForcesId);
    // The choice has to be set before the fill. Tab 0 is the information tab, so kGuideBase + 1
    // picks the first event, here the quest panel.
    view->SetClickBtnId(View::kGuideBase + 1);
    view->FillForcesData(forces);
    Step();
    auto event = MakePtr<ForcesEvent>();
    event->SetEventId(33);
    event->SetPrefab_id(SponsorProgressQuestPanel::kElementId);
    auto tabs = MakePtr<VTQ_ClanFightNewResponse>();
    tabs->SetRespType(View::EventTabs);
    tabs->SetForcesEventList(List<Ptr<ForcesEvent>>({event}));
    Push(ResponseId::ClanFightNew, tabs);
    // Twenty steps of 0.05 make one second, enough for the delayed choice of the tab to happen
    // before the panel is looked up.
    for (int i = 0; i < 20; ++i) Step(0.05);
    panel = view->RefData()->GetEngineElement<SponsorProgressQuestPanel>(
        SponsorProgressQuestPanel::kElementId);
  }
  ~SponsorQuestTest() override {
    UninstallForcesAnswers();
    vt::testing::PackedComponents::Uninstall();
  }
  // In these tests state 1 shows the claim button, state 2 the go button and state 3 the done
  // button. The progress text also drives the bar: "3/10" gives 0.3.
  static Ptr<ActivityQuestMsgResponse> Quest(int32_t id, int8_t state,
                                             const char* progress = "3/10") {
    auto quest = MakePtr<ActivityQuestMsgResponse>();
    quest->SetQuestID(id);
    quest->SetQuestName("Quest");
    quest->SetQuestState(state);
    quest->SetQuestTargetProgressDesc(progress);
    return quest;
  }
  void PushQuests(int8_t kind, std::vector<Ptr<ActivityQuestMsgResponse>> quests) {
    auto answer = MakePtr<VTQ_ClanFightNewResponse>();
    answer->SetRespType(kind);
    answer->SetActivityQuestMsgList(List<Ptr<ActivityQuestMsgResponse>>(std::move(quests)));
    Push(ResponseId::ClanFightNew, answer);
    Step();
  }
  // Lists the rows as (state, id) in panel order, which is also the order they are sorted by. Null
  // rows, inactive rows and rows without data are left out, so spare rows do not disturb a
  // comparison.
  std::vector<std::pair<int, int>> Shown() {
    std::vector<std::pair<int, int>> rows;
    for (const auto& row : panel->progressQuestItems) {
      if (row && row->Object().ActiveSelf() && row->VTThriftData())
        rows.emplace_back(row->VTThriftData()->QuestState(), row->VTThriftData()->QuestID());
    }
    return rows;
  }
  static bool Visible(QuestRow& row, int id) {
    return VTRefDataBaseExtension::GetVisible(*row.RefData(), id, true);
  }

  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
  Ref<View> view;
  Ref<SponsorProgressQuestPanel> panel;
};

TEST_F(SponsorQuestTest, QuestsAreAskedForSortedAndShowTheirProgress) {
  ASSERT_TRUE(panel);
  auto asked = Requests<VTQ_ClanFightNewRequest>(RequestId::ClanFightNew);
  // back() on an empty vector is undefined, so the test stops here if nothing was asked.
  ASSERT_FALSE(asked.empty());
  EXPECT_EQ(asked.back()->ReqType(), panel->_requestNetId);
  EXPECT_EQ(asked.back()->Forces_id(), kForcesId);
  // The quests arrive out of order on purpose. Sorted by state and then by id, 5, 9, 4, 2 becomes
  // 2, 9 (state 1), 4 (state 2), 5 (state 3).
  PushQuests(kQuestsAnswer, {Quest(5, 3), Quest(9, 1), Quest(4, 2, "0/0"), Quest(2, 1)});
  EXPECT_EQ(Shown(), (std::vector<std::pair<int, int>>{{1, 2}, {1, 9}, {2, 4}, {3, 5}}));
  QuestRow& running = *panel->progressQuestItems[1];
  EXPECT_FLOAT_EQ(VTRefDataExtension::GetSliderValue(*running.RefData(), QuestRow::ProgressSlider),
                  0.3f);
  EXPECT_EQ(*VTRefDataExtension::GetText(*running.RefData(), QuestRow::ProgressLabel), "3/10");
  // A quest without a target shows an empty bar.
  QuestRow& targetless = *panel->progressQuestItems[2];
  EXPECT_FLOAT_EQ(
      VTRefDataExtension::GetSliderValue(*targetless.RefData(), QuestRow::ProgressSlider), 0.0f);
  EXPECT_TRUE(Visible(targetless, QuestRow::GoButton));
  EXPECT_TRUE(Visible(*panel->progressQuestItems[0], QuestRow::ClaimButton));
}

// A row's background kind and value are the first two parts of "kind#value"; a kind of its
// own changes nothing.
TEST_F(SponsorQuestTest, ARowsBackgroundTakesTheFirstTwoPartsOfItsBackIcon) {
  ASSERT_TRUE(panel);
  auto sprite = Quest(1, 1);
  sprite->SetBackIcon("2#305#old");
  auto plain = Quest(2, 1);
  plain->SetBackIcon("5#306");
  // Both quests have state 1, so they sort by id and rows 0 and 1 match sprite and plain.
  PushQuests(kQuestsAnswer, {sprite, plain});
  QuestRow& first = *panel->progressQuestItems[0];
  EXPECT_TRUE(Visible(first, QuestRow::BackSprite));
  const std::string* name =
      VTRefDataExtension::GetSpriteName(*first.RefData(), QuestRow::BackSprite);
  ASSERT_TRUE(name);
  EXPECT_EQ(*name, "305");
  EXPECT_FALSE(Visible(*panel->progressQuestItems[1], QuestRow::BackSprite));
}

TEST_F(SponsorQuestTest, AClaimWaitsForItsQuestThenFliesLastAndTheNewQuestsFollow) {
  PushQuests(kQuestsAnswer, {Quest(1, 1), Quest(2, 2)});
  // Holds the row itself and not its index, because the rows are in another order once the claim
  // is done.
  Ref<QuestRow> claimed = panel->progressQuestItems[0];
  claimed->_OnFunction(QuestRow::ClaimKey);
  auto asked = Requests<VTQ_ClanFightNewRequest>(RequestId::ClanFightNew);
  EXPECT_EQ(asked.back()->ReqType(), SponsorProgressQuestPanel::kClaimReq);
  // For a claim the request's EventId field carries the quest's id, 1, not the id of the event
  // that owns the tab, 33.
  EXPECT_EQ(asked.back()->EventId(), 1);
  // An answer without the claimed quest leaves the claim waiting.
  PushQuests(View::QuestSpeech, {Quest(2, 2)});
  EXPECT_EQ(panel->_currentGet, claimed);
  PushQuests(View::QuestSpeech, {Quest(1, 3), Quest(7, 2)});
  // One and a half seconds let the claimed row finish its flight; _currentGet is cleared by then.
  for (int i = 0; i < 30; ++i) Step(0.05);
  EXPECT_FALSE(panel->_currentGet);
  // Quest 2 is absent from the last answer and still has its row, so this kind of answer adds to
  // the list and updates it without replacing it.
  EXPECT_EQ(Shown(), (std::vector<std::pair<int, int>>{{2, 2}, {2, 7}, {3, 1}}));
  EXPECT_TRUE(Visible(*panel->progressQuestItems.back(), QuestRow::DoneButton));
}

TEST_F(SponsorQuestTest, AQuestsGoalRunsOnlyItsSceneAndExtraIdSteps) {
  auto log = MakePtr<GotoLog>();
  // The log has to be registered before the goals run, as that is where their goto commands end
  // up.
  core::VTServices::Instance()->Register<ui::IScreenManager>(log);
  // The two raw literals join into one JSON text with three steps. The first has a usable Sid plus
  // extra fields, the second a Sid of -1, the third no Sid at all; one step is left.
  RunQuestGoal(R"({"Items":[{"Sid":68070,"ExtraId":5,"Request":"{\"ReqType\":1}",)"
               R"("Script":"x","Guid":3},{"Sid":-1},{"Request":"{}"}]})");
  RunQuestGoal("not a command");
  ASSERT_EQ(log->gotos.size(), 1u);
  const List<Ptr<data::VTGotoCmd>>& steps = log->gotos[0]->Items();
  ASSERT_EQ(steps.Count(), 1);
  EXPECT_EQ(steps[0]->Sid(), 68070);
  EXPECT_EQ(steps[0]->ExtraId(), 5);
  // The __isset flags tell a field that was left out from one that was set to its default value,
  // which reading the value could not.
  EXPECT_FALSE(steps[0]->__isset.request);
  EXPECT_FALSE(steps[0]->__isset.script);
  EXPECT_FALSE(steps[0]->__isset.guid);
}

}  // namespace
}  // namespace vt::clan
