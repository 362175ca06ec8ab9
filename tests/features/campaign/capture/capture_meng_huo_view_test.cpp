/*
 * Plays the capture map against scripted server answers: laying out the full state, walking from
 * site to site, the dialogs on arrival, score boxes, buffs, the count-down and the token tasks.
 * Open loads the map, sends the full-state request and delivers its answer; a test then taps, lets
 * AnswerSent deliver the reply and passes time with Play. Screens the map asks for wait in the
 * deferred manager until a Flush, which Open and Play do after stepping. The fight and story
 * dialogs opened that way are kept in the fixture's fields.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/components/vt_ref_data_base_extension.h"
#include "core/services/vt_services.h"
#include "engine/scene/scene_object.h"
#include "features/campaign/board/deferred_screens.h"
#include "features/campaign/campaign_install.h"
#include "features/campaign/capture/capture_meng_huo_event_view.h"
#include "features/campaign/capture/capture_meng_huo_fight_view.h"
#include "features/campaign/capture/capture_meng_huo_prop_task_view.h"
#include "features/campaign/capture/capture_meng_huo_view.h"
#include "net/request_factory.h"
#include "protocol/family/capture_meng_huo.h"
#include "protocol/item/bag.h"
#include "state/player_bag_mgr.h"
#include "support/feature_test.h"
#include "support/log_expectations.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/generals/role_surfaces.h"
#include "ui/toolkit/controls/spring_panel.h"

namespace vt::campaign {
namespace {

using messages::CaptureMengHuoBufferInfo;
using messages::RequestId;
using messages::ResponseId;
using messages::VTQ_CaptureMengHuoRequest;
using messages::VTQ_CaptureMengHuoResponse;
using View = CaptureMengHuoView;

// The map as the HUD opens it, against its scenario, with its dialogs openable.
class CaptureMapTest : public vt::testing::FeatureTest {
 protected:
  CaptureMapTest() {
    InstallCaptureMap(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    SetText(View::kIntegralText, "Score {0}");
    SetText(View::kSurplusText, "Moves left: {0}");
    SetText(CaptureMengHuoFightView::kBossText, "{0}, power {1}, worth {2}");
    SetText(board::BoardMap::kNoMoveAnswerText, "No answer came.");
    // Runs when the fight scene is opened and keeps its view, so a null field tells a test that no
    // fight has opened yet.
    Openable(View::FightScene, [this] {
      fight = RefCast<CaptureMengHuoFightView>(
          OpenTemplate(View::FightScene, vt::testing::PackedTemplate(View::FightScene)));
    });
    Openable(View::DialogScene, [this] {
      dialog = RefCast<CaptureMengHuoEventView>(
          OpenTemplate(View::DialogScene, vt::testing::PackedTemplate(View::DialogScene)));
    });
  }
  ~CaptureMapTest() override { vt::testing::PackedComponents::Uninstall(); }

  // From here on the map finds the deferring manager as its screen service. It passes the loads on
  // to openableScreens, so the scenes named with Openable still open, only later.
  void SetUp() override { core::VTServices::Instance()->Register<ui::IScreenManager>(deferred); }

  // The scenario has to be in place before the request goes out, since AnswerSent answers from it.
  // The last Flush lets out any screen asked for while the state was laid out.
  Ref<View> Open() {
    UseScenario("capture_meng_huo_view.json");
    map = RefCast<View>(OpenTemplate(View::kSceneId, vt::testing::PackedTemplate(View::kSceneId),
                                     Row(View::kSceneId, {ResponseId::CaptureMengHuo})));
    net::RequestFactory::SendVTQ_CaptureMengHuoRequest(View::FullState, 0, 0, 0, 0, nullptr, 0);
    AnswerSent();
    StepFrames(3);
    deferred->Flush();
    return map;
  }
  // Passes time in steps of 0.05 s and opens the waiting screens after each, between frames. Only
  // whole steps are made, so slightly more time than asked may pass: 0.12 takes three steps, 0.15
  // s.
  void Play(double seconds) {
    for (double t = 0; t < seconds; t += 0.05) {
      Step(0.05);
      deferred->Flush();
    }
  }
  Ref<board::BoardSiteItem> Site(int32_t id) { return map->FindSite(id); }
  void TapSite(int32_t id) {
    Ref<board::BoardSiteItem> site = Site(id);
    // On a missing site this leaves only the helper; the calling test goes on.
    ASSERT_TRUE(site) << id;
    // The tap goes to the object that holds the event trigger, wherever in the item that sits.
    TapObject(site->Object().GetComponentInChildren<ui::VTUIEventTrigger>()->Object());
  }
  void TapBox(size_t index) {
    TapObject(map->ScoreBoxes()
                  .at(index)
                  ->Object()
                  .GetComponentInChildren<ui::VTUIEventTrigger>()
                  ->Object());
  }
  // The map's requests share one id and differ in ReqType, so they are filtered by operation; the
  // full-state request sent by Open would otherwise be counted among the walks.
  std::vector<Ptr<VTQ_CaptureMengHuoRequest>> Sent(int8_t operation) {
    std::vector<Ptr<VTQ_CaptureMengHuoRequest>> found;
    for (auto& request : Requests<VTQ_CaptureMengHuoRequest>(RequestId::CaptureMengHuo)) {
      if (request->ReqType() == operation) found.push_back(request);
    }
    return found;
  }
  std::string Label(int id) {
    const std::string* text = ui::VTRefDataExtension::GetText(*map->RefData(), id);
    return text ? *text : std::string();
  }
  float Bar() { return ui::VTRefDataExtension::GetSliderValue(*map->RefData(), View::IntegralBar); }
  // An empty cell becomes -1, so a gap in the strip shows up in the compared list instead of
  // ending in a null access.
  std::vector<int32_t> StripIcons() {
    std::vector<int32_t> icons;
    for (const auto& cell : map->BuffCells()) icons.push_back(cell ? cell->IconId : -1);
    return icons;
  }
  // Builds the kind of answer that brings buffs, here a single one keyed by its icon. It names no
  // site and no boss, so pushing it during a walk shows whether the map keeps what it already
  // holds.
  Ptr<VTQ_CaptureMengHuoResponse> BuffAnswer(int32_t icon) {
    auto answer = MakePtr<VTQ_CaptureMengHuoResponse>();
    answer->SetReqType(View::AvatarAndBuffs);
    auto buff = MakePtr<CaptureMengHuoBufferInfo>();
    buff->SetBuffer_icon(icon);
    buff->SetBuffer_desc("A buff");
    Map<int32_t, Ptr<CaptureMengHuoBufferInfo>> buffs =
        Map<int32_t, Ptr<CaptureMengHuoBufferInfo>>::Make();
    buffs.Set(icon, buff);
    answer->SetBufferList(buffs);
    return answer;
  }

  // Wraps the manager of the base fixture, which exists by now because base classes are
  // constructed before members.
  Ptr<testing::DeferredScreens> deferred = MakePtr<testing::DeferredScreens>(openableScreens);
  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
  Ref<View> map;
  Ref<CaptureMengHuoFightView> fight;
  Ref<CaptureMengHuoEventView> dialog;
};

TEST_F(CaptureMapTest, TheFullStateLaysOutTheMapAndTheMapServesTheEventsScreens) {
  ASSERT_TRUE(Open());
  ASSERT_EQ(map->Sites().size(), 6u);
  EXPECT_EQ(map->CurSiteId(), 1);
  // The other screens hear of the avatar's site as a node id.
  Ptr<ICaptureMengHuoParent> parent = core::VTServices::Find<ICaptureMengHuoParent>();
  ASSERT_TRUE(parent);
  EXPECT_EQ(parent->CurSite(), 100);
  EXPECT_EQ(parent->CanEditorMaxTroop(), 3);
  ASSERT_TRUE(parent->GetAttributesByGeneralId(190002));
  EXPECT_EQ(parent->GetAttributesByGeneralId(190002)->Hp(), 900);
  EXPECT_TRUE(parent->CheckCanUseGeneral(190002));
  EXPECT_FALSE(parent->CheckCanUseGeneral(190020));
  // The passed site shows its next icon; the site with an event carries its marker.
  EXPECT_EQ(*ui::VTRefDataExtension::GetSpriteName(*Site(1)->RefData(), 2), "629012");
  // Site 4 is not passed yet and still shows 629011, where the passed site has moved on to 629012.
  EXPECT_EQ(*ui::VTRefDataExtension::GetSpriteName(*Site(4)->RefData(), 2), "629011");
  EXPECT_EQ(map->EventMarkers().count(2), 1u);
  EXPECT_EQ(map->Chests().size(), 2u);
  EXPECT_EQ(map->ScoreBoxes().size(), 4u);
  EXPECT_EQ(StripIcons(), std::vector<int32_t>{629111});
  EXPECT_EQ(Label(View::IntegralLabel), "Score 150");
  EXPECT_EQ(Label(View::SurplusLabel), "Moves left: 12");
  Play(0.3);
  // 150 points bring the bar to 0.15; it is given 0.3 s to get there before it is read.
  EXPECT_NEAR(Bar(), 0.15, 0.01);
  // The count-down's first tick comes at once.
  EXPECT_EQ(Label(View::CountDownLabel), "01:30:00");
  // Closed, the map leaves the other screens without a parent.
  map->OnBack();
  StepFrames(30);
  EXPECT_FALSE(core::VTServices::Find<ICaptureMengHuoParent>());
}

// The road of a boss: the tap, one move at a time, the walk, the boss and its score.
TEST_F(CaptureMapTest, ATappedSiteIsWalkedToAndItsBossOpensOnArrival) {
  ASSERT_TRUE(Open());
  TapSite(2);
  TapSite(4);  // while the move waits for its answer
  // The second tap falls between the request and its answer. It must be dropped and not kept for
  // later, so there is one request, for site 2.
  ASSERT_EQ(Sent(View::WalkSite).size(), 1u);
  EXPECT_EQ(Sent(View::WalkSite)[0]->Capture_id(), 2);
  AnswerSent();
  StepFrames(2);
  EXPECT_TRUE(map->IsMoving());
  TapSite(4);  // while the figure walks
  EXPECT_EQ(Sent(View::WalkSite).size(), 1u);
  EXPECT_FALSE(fight);
  // Halfway, the map springs after the figure where it stands, not to the site ahead.
  Play(0.4);
  ASSERT_TRUE(map->IsMoving());
  auto panel = map->RefData()->GetEngineElement<ui::SpringPanel>(View::MapPanel);
  ASSERT_TRUE(panel);
  const glm::dvec3 figure =
      map->RefData()->GetEngineElementTransform(View::AvatarPart)->LocalPosition();
  // To bring the figure to the middle, the map moves the opposite way: a figure at x = 200 needs a
  // panel target of x = -200.
  EXPECT_NEAR(panel->target.x, -figure.x, 20);
  EXPECT_NEAR(panel->target.y, -figure.y, 20);
  // Together with the time already played this carries the walk to its end. The fight was still
  // null while the figure walked, so it is the arrival that opens it.
  Play(1.2);
  EXPECT_FALSE(map->IsMoving());
  ASSERT_TRUE(fight);
  ASSERT_TRUE(fight->Boss());
  EXPECT_EQ(fight->Boss()->TarName().Str(), "Dailai");
  // The site takes the icon of a passed one on arrival, before the fight is fought, while the
  // score stays as it was.
  EXPECT_EQ(*ui::VTRefDataExtension::GetSpriteName(*Site(2)->RefData(), 2), "629012");
  EXPECT_EQ(Label(View::IntegralLabel), "Score 150") << "no points before the fight";
  EXPECT_NEAR(Bar(), 0.15, 0.01);
  // Site 2 has node id 101, as site 1 has 100.
  EXPECT_EQ(map->CurSite(), 101);
}

TEST_F(CaptureMapTest, ABuffAnswerDuringTheWalkChangesNeitherTheBossNorTheStripsOrder) {
  ASSERT_TRUE(Open());
  TapSite(2);
  AnswerSent();
  StepFrames(2);
  ASSERT_TRUE(map->IsMoving());
  // Buff answers come under the same response id as the answer to the move. Neither may replace
  // what the arrival needs, so the fight must still show Dailai.
  Push(ResponseId::CaptureMengHuo, BuffAnswer(629113));
  Play(0.4);
  Push(ResponseId::CaptureMengHuo, BuffAnswer(629114));
  Play(1.4);
  ASSERT_TRUE(fight);
  EXPECT_EQ(fight->Boss()->TarName().Str(), "Dailai");
  Play(1.0);
  // 629111 came with the full state; the two later buffs follow it in the order they arrived.
  EXPECT_EQ(StripIcons(), (std::vector<int32_t>{629111, 629113, 629114}));
}

// The detail dialog filled again while open (the next buff of a chain) shows the new buff's words
// and keeps the icons it shows, the new one beside them.
TEST_F(CaptureMapTest, ABuffDetailFilledAgainAddsItsIconBesideTheOthers) {
  // Opened straight from its template: filling the dialog needs neither the map nor an answer.
  auto detail = RefCast<CaptureMengHuoEventView>(
      OpenTemplate(View::DetailScene, vt::testing::PackedTemplate(View::DetailScene)));
  ASSERT_TRUE(detail);
  auto icons = [&] {
    int shown = 0;
    engine::Transform* grid =
        detail->RefData()->GetEngineElementTransform(board::BoardEventView::RewardGrid);
    // Adds 1 for a child that is switched on and 0 for one that is off, so a hidden template in
    // the grid does not count.
    for (int k = 0; k < grid->ChildCount(); ++k) shown += grid->GetChild(k).Object().ActiveSelf();
    return shown;
  };
  detail->FillBuffData(
      {.key = 629113, .title = "Drums", .bufferIcon = 629113, .bufferDesc = "Attack +5%"});
  EXPECT_EQ(icons(), 1);
  detail->FillBuffData(
      {.key = 629114, .title = "Banners", .bufferIcon = 629114, .bufferDesc = "Defence +5%"});
  EXPECT_EQ(icons(), 2);
  const std::string* words =
      ui::VTRefDataExtension::GetText(*detail->RefData(), board::BoardEventView::DescLabel);
  ASSERT_TRUE(words);
  EXPECT_EQ(*words, "Defence +5%");
}

TEST_F(CaptureMapTest, TwoFullStatesLeaveOneSetOfSitesAndAClaimedBoxSendsOnce) {
  ASSERT_TRUE(Open());
  // Asks again for a state that is already laid out. A layout that only added would end with
  // twelve sites.
  net::RequestFactory::SendVTQ_CaptureMengHuoRequest(View::FullState, 0, 0, 0, 0, nullptr, 0);
  AnswerSent();
  StepFrames(3);
  EXPECT_EQ(map->Sites().size(), 6u);
  // This search includes inactive objects, so the template counts even when hidden: 6 + 1 = 7
  // sites, and 4 + 1 = 5 boxes below. Items left over from the first layout would show here even
  // if Sites() no longer listed them.
  EXPECT_EQ(map->Object().GetComponentsInChildren<CaptureMengHuoPositionItem>(true).size(), 7u)
      << "six sites and the template";
  EXPECT_EQ(map->EventMarkers().size(), 1u);
  EXPECT_EQ(map->Chests().size(), 2u);
  ASSERT_EQ(map->ScoreBoxes().size(), 4u);
  EXPECT_EQ(map->Object().GetComponentsInChildren<CaptureMengHuoScoreBoxItem>(true).size(), 5u);
  // Score 150 reaches the first box only.
  EXPECT_TRUE(map->ScoreBoxes()[0]->CanGet());
  EXPECT_FALSE(map->ScoreBoxes()[1]->CanGet());
  // The second tap comes before the claim is answered and must not send again. The request carries
  // 100, the box's own score, and not the 150 the player has.
  TapBox(0);
  TapBox(0);
  ASSERT_EQ(Sent(View::ClaimScoreBox).size(), 1u);
  EXPECT_EQ(Sent(View::ClaimScoreBox)[0]->Integral(), 100);
  AnswerSent();
  StepFrames(2);
  EXPECT_TRUE(core::VTRefDataBaseExtension::GetVisible(*map->ScoreBoxes()[0]->RefData(), 3, true));
  TapBox(0);  // claimed: its rewards are previewed, nothing is sent
  EXPECT_EQ(Sent(View::ClaimScoreBox).size(), 1u);
}

TEST_F(CaptureMapTest, AMoveTheServerNeverAnswersGivesTheTapsBackWithAHint) {
  ASSERT_TRUE(Open());
  // A scenario without rules answers nothing, so the move stays open until the map gives up after
  // kMoveAnswerSeconds; the extra 0.2 s carry the test past that moment.
  UseScenario(R"({"rules": []})");
  TapSite(2);
  Play(board::BoardMap::kMoveAnswerSeconds + 0.2);
  EXPECT_FALSE(map->IsWaitingForMove());
  ASSERT_FALSE(hints.empty());
  EXPECT_EQ(hints.back(), "No answer came.");
  // Tapping the same site again sends a second request, which shows that the abandoned move no
  // longer blocks the taps.
  TapSite(2);
  EXPECT_EQ(Sent(View::WalkSite).size(), 2u);
}

// A story's dialog: its button closes it and confirms the event once; the answer updates the map.
TEST_F(CaptureMapTest, AStoryDialogConfirmsOnceAndItsAnswerUpdatesTheMap) {
  ASSERT_TRUE(Open());
  TapSite(4);
  AnswerSent();
  Play(1.6);
  ASSERT_TRUE(dialog);
  EXPECT_EQ(*ui::VTRefDataExtension::GetText(*dialog->RefData(), board::BoardEventView::NameLabel),
            "The old herbalist");
  EXPECT_TRUE(core::VTRefDataBaseExtension::GetVisible(*dialog->RefData(), 7, true));
  EXPECT_FALSE(core::VTRefDataBaseExtension::GetVisible(*dialog->RefData(), 8, true));
  // Both presses come before any answer, so the dialog itself has to remember that it has already
  // confirmed.
  dialog->_OnFunction(1);
  dialog->_OnFunction(1);
  ASSERT_EQ(Sent(View::ConfirmEvent).size(), 1u);
  AnswerSent();
  StepFrames(3);
  // The answer to the confirmation raises the score from 150 to 210.
  EXPECT_EQ(Label(View::IntegralLabel), "Score 210");
  // The chest of the site is gone with the update.
  ASSERT_TRUE(map->Chests().count(4));
  // The chest keeps its entry in Chests(); what is switched off is its parent, so that is the
  // object to look at.
  engine::Transform* box = map->Chests().at(4)->GetTransform().Parent();
  EXPECT_FALSE(box->Object().ActiveSelf());
}

TEST_F(CaptureMapTest, TheCountDownShowsEverySecondToZeroAndThenStops) {
  // The fixture has no dialog host: the time-out dialog is queued, and its host's load fails.
  vt::testing::ExpectLoggedError noHost("50002");
  ASSERT_TRUE(Open());
  auto state = MakePtr<VTQ_CaptureMengHuoResponse>();
  state->SetReqType(View::FullState);
  state->SetCountDown(3);
  // A second full state while the count-down runs only resets its seconds.
  Push(ResponseId::CaptureMengHuo, state);
  // One reading is taken after each second. The first still shows 3, the fourth reaches zero, and
  // the last two prove that the label neither goes below zero nor starts again.
  std::vector<std::string> shown;
  for (int i = 0; i < 6; ++i) {
    Play(1.0);
    shown.push_back(Label(View::CountDownLabel));
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"00:00:03", "00:00:02", "00:00:01", "00:00:00",
                                             "00:00:00", "00:00:00"}));
}

// The tasks of the event's tokens: opened from the map, they ask for the event's own quests and
// count the token the map names.
TEST_F(CaptureMapTest, ThePropTasksListTheEventsQuestsAndCountItsToken) {
  Ref<CaptureMengHuoPropTaskView> tasks;
  // The callback writes to a local variable of this test, so it must not run once the test's body
  // has ended.
  Openable(CaptureMengHuoPropTaskView::kSceneId, [this, &tasks] {
    tasks = RefCast<CaptureMengHuoPropTaskView>(
        OpenTemplate(CaptureMengHuoPropTaskView::kSceneId,
                     vt::testing::PackedTemplate(CaptureMengHuoPropTaskView::kSceneId),
                     Row(CaptureMengHuoPropTaskView::kSceneId, {ResponseId::ActivityQuest})));
  });
  ASSERT_TRUE(Open());
  map->_OnFunction(View::PropTaskKey);
  // The key only puts the screen in the deferred manager's queue; it opens here, and the frames
  // after it let the view send its request.
  deferred->Flush();
  StepFrames(3);
  ASSERT_TRUE(tasks);
  auto asked = Requests<messages::ActivityQuestRequest>(RequestId::ActivityQuest);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0]->ReqType(), 0);
  EXPECT_EQ(asked[0]->QuestType(), 12);
  // The token's id is read from the map's own data, so the test holds for whichever token the
  // template names.
  const int32_t token = map->RefData()->GetElement<int32_t>(View::PropItemValue);
  EXPECT_EQ(tasks->ListenItemId(), token);
  AnswerSent();
  StepFrames(3);
  ASSERT_EQ(tasks->Tasks().size(), 3u);
  // The claimed task comes last.
  EXPECT_EQ(tasks->Tasks().back()->Resp->QuestID(), 62903);
  // The bag changes only after the view has opened, so the count can read "x7" only if the view
  // follows the bag while it is open.
  auto bag = MakePtr<messages::VTQ_PlayerBagResponse>();
  auto entry = MakePtr<messages::VTQ_BagResponse>();
  entry->SetInstanceID(1);
  entry->SetItemId(token);
  entry->SetNums(7);
  bag->SetPlayerBag(List<Ptr<messages::VTQ_BagResponse>>{entry});
  state::PlayerBagMgr::Instance()->Update(bag);
  StepFrames(1);
  const std::string* count = ui::VTRefDataExtension::GetText(*tasks->RefData(), 1);
  ASSERT_TRUE(count);
  EXPECT_EQ(*count, "x7");
}

// A figure drawn by a role display faces the way it walks (right, toward the next camp) and
// stands facing front once it has arrived.
TEST_F(CaptureMapTest, AFigureWithARoleFacesTheWayItWalks) {
  ASSERT_TRUE(Open());
  Ref<CaptureMengHuoAvatar> avatar =
      map->Object().GetComponentInChildren<CaptureMengHuoAvatar>(true);
  ASSERT_TRUE(avatar);
  Ref<engine::SceneObject> part = avatar->RefData()->GetEngineElementSceneObject(1);
  ASSERT_TRUE(part);
  // Added before the tap, so the figure is already there when the walk begins and has to turn it.
  Ref<ui::PlayerSurface> figure = part->AddComponent<ui::PlayerSurface>();
  ASSERT_TRUE(figure);
  TapSite(2);
  AnswerSent();
  StepFrames(2);
  ASSERT_TRUE(map->IsMoving());
  // Facing right is a turn of 120 degrees about the y axis. The absolute dot product below is 1
  // when the two turns agree, whichever sign the quaternion has.
  const glm::quat right(glm::radians(glm::vec3(0, 120, 0)));
  EXPECT_NEAR(std::abs(glm::dot(figure->GetTransform().LocalRotation(), right)), 1.0f, 1e-4f);
  Play(1.6);
  EXPECT_FALSE(map->IsMoving());
  const glm::quat rest = figure->GetTransform().LocalRotation();
  // A quaternion without any turn has w = 1 or -1, so this says that the figure faces front again.
  EXPECT_NEAR(std::abs(rest.w), 1.0f, 1e-4f);
}

}  // namespace
}  // namespace vt::campaign
