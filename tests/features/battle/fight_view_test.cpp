/*
 * Drives the battle HUD through its log, round counter, skip and pause buttons, skill buttons,
 * floating numbers and role labels. A test opens a screen built from the keys the view looks up,
 * feeds it a report or calls it directly, and then steps frames, because much of the result
 * appears with time. View and loader work as a pair: the loader holds the skill queue and the log
 * switch, while the buttons keep their own state, and several tests check where the two may
 * differ.
 */
#include "engine/time/clock.h"
#include "features/battle/vtf_fight_view.h"

#include "actors/vtf_ai_data.h"
#include "actors/vtf_ai_role.h"
#include "battle_test.h"
#include "core/components/neighbour_services.h"
#include "engine/scene/scene_object.h"
#include "features/battle/vtf_battle_field_controller.h"
#include "features/battle/vtf_blood_ui.h"
#include "features/battle/vtf_role_ui.h"
#include "features/battle/vtf_skill_ui.h"
#include "protocol/combat/fight_unit.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::battle::testing {
namespace {

using Hud = VTFightView;

class FightViewTest : public BattleTest {
 protected:
  // Opens the HUD with the nodes it looks up by key and makes it the loader's current view.
  // Opening another replaces that link, which the test with several locked battles relies on.
  Ref<VTFightView> OpenHud(int skillButtons = 0) {
    auto hud = OpenScreen<VTFightView>(50106, [&](vt::testing::ScreenBuilder& b) {
      b.Label(Hud::RoundLabel);
      b.Node(Hud::SkipButton);
      b.Node(Hud::PauseOverlay);
      b.Node(Hud::AutoLockedMark);
      b.Node(Hud::LogPanel);
      b.Node(Hud::LogTable);
      b.Label(Hud::LogLabelChild, "template");
      b.Node(Hud::SkillList);
      b.Node(Hud::RoleLayer);
      // The number works as a switch: any value above 0 adds a single template button. How many
      // buttons the view ends up with follows from the skill list in the report.
      if (skillButtons > 0) b.Node(Hud::SkillButtonChild)->AddComponent<VTFSkillUI>();
      b.Button(100, Hud::PauseKey, {-400, 0});
      b.Button(101, Hud::ResumeKey, {-200, 0});
    });
    loader->ui = hud;
    return hud;
  }
  // The skill id is ten times the role id, so role 2 has skill 20 and a mix-up of the two ids
  // shows at once.
  static Ptr<messages::SkillData> Skill(int role) {
    auto skill = MakePtr<messages::SkillData>();
    skill->SetRole_instance_id(role);
    skill->SetSkill_id(role * 10);
    return skill;
  }
  static List<protocol::String> Lines(int from, int count) {
    auto lines = List<protocol::String>::Make();
    for (int i = from; i < from + count; ++i)
      lines.Add(protocol::String("line " + std::to_string(i)));
    return lines;
  }
};

TEST_F(FightViewTest, LogKeepsTwentyLabelsWithTextAndTheFirstOne) {
  auto hud = OpenHud();
  hud->AddLog(Lines(0, 22));
  // Sixteen frames for each of the 22 lines leave a little slack over the quarter second a line
  // takes.
  StepFrames(22 * 16);  // a line each quarter second
  const auto& labels = hud->FightLogs();
  // Old labels stay in the list and just lose their text, so indexes remain stable. Entry 0 and
  // entries 3 to 21 keep theirs, which makes twenty.
  ASSERT_EQ(labels.size(), 22u);
  EXPECT_EQ(labels[0]->text(), "line 0");
  EXPECT_EQ(labels[1]->text(), "") << "the 21st label empties the second";
  EXPECT_EQ(labels[2]->text(), "") << "the 22nd the third";
  EXPECT_EQ(labels[3]->text(), "line 3");
  EXPECT_EQ(labels[21]->Object().Name(), "Lbl-21");
}

TEST_F(FightViewTest, LogLinesAreDroppedWhileTheLogIsOff) {
  auto hud = OpenHud();
  loader->showLog = false;
  hud->AddLog(Lines(0, 3));
  // Switching the log on again before any frame runs shows that the lines were refused when added,
  // not held back for later.
  loader->showLog = true;
  StepFrames(60);
  EXPECT_TRUE(hud->FightLogs().empty());
  EXPECT_EQ(hud->PendingLogs(), 0);
}

TEST_F(FightViewTest, RoundCounterChangesOnlyForANewRound) {
  // The label fills the round into this text in place of {0}, so round 3 reads "Round 3".
  constants->SetText(10801, "Round {0}");
  auto hud = OpenHud();
  hud->SetRound(3);
  EXPECT_EQ(TextOf(Hud::RoundLabel), "Round 3");
  hud->SetRound(3);
  EXPECT_EQ(TextOf(Hud::RoundLabel), "Round 3");
  hud->SetRound(4);
  EXPECT_EQ(TextOf(Hud::RoundLabel), "Round 4");
}

TEST_F(FightViewTest, SkipAppearsAfterTheDelayOfANewBattleOnly) {
  constants->SetI32(10819, 1500);
  auto hud = OpenHud();
  auto skip = [&] {
    return hud->RefData()->GetEngineElementSceneObject(Hud::SkipButton)->ActiveSelf();
  };
  // Response type 0 starts a new battle and with it the delay. The button is still hidden after 60
  // frames and visible by 100.
  hud->SetVTThriftData(Report({}, false, /*respType=*/0));
  EXPECT_FALSE(skip());
  StepFrames(60);
  EXPECT_FALSE(skip());
  StepFrames(40);
  EXPECT_TRUE(skip());
  // Follow-up actions leave it as it is.
  hud->RefData()->GetEngineElementSceneObject(Hud::SkipButton)->SetActive(false);
  hud->SetVTThriftData(Report({}, false, /*respType=*/1));
  StepFrames(200);
  EXPECT_FALSE(skip());
}

TEST_F(FightViewTest, PauseFreezesTheBattleUntilResumed) {
  OpenHud();
  Tap(100);
  EXPECT_TRUE(actors::VelStudioTimeScale::Frozen());
  EXPECT_EQ(GetTime().TimeScale(), 0.0);
  // Frames go on while the time scale is 0, so the resume button has to work without any battle
  // time passing.
  StepFrames(20);
  Tap(101);
  EXPECT_FALSE(actors::VelStudioTimeScale::Frozen());
  EXPECT_EQ(GetTime().TimeScale(), 1.0);
}

TEST_F(FightViewTest, LockedBattlesLockEveryButton) {
  // Either value locks on its own: automatic skill mode 2 in an ordinary battle, or response type
  // 5 or 6 with mode 0.
  for (auto [autoSkill, respType] : {std::pair<int8_t, int8_t>{2, 0}, {0, 5}, {0, 6}}) {
    auto hud = OpenHud(3);
    auto report = Report({}, false, respType);
    report->SetAuto_use_skill(autoSkill);
    report->SetSkillDataList({Skill(1), Skill(2), Skill(3)});
    hud->SetVTThriftData(report);
    ASSERT_EQ(hud->skills.size(), 3u);
    for (const auto& button : hud->skills) EXPECT_TRUE(button->IsLocked());
    EXPECT_TRUE(hud->RefData()->GetEngineElementSceneObject(Hud::AutoLockedMark)->ActiveSelf());
    // The next pass opens a HUD of its own, so this one is sent back first and given two frames.
    hud->OnBack();
    StepFrames(2);
  }
}

TEST_F(FightViewTest, AutomaticSkillsPressTheFirstReadyButton) {
  auto hud = OpenHud(3);
  auto report = Report({}, false);
  report->SetSkillDataList({Skill(1), Skill(2), Skill(3)});
  hud->SetVTThriftData(report);
  ASSERT_EQ(hud->skills.size(), 3u);
  for (const auto& button : hud->skills) button->UpdateDander(1000);
  // The first button is ready but locked, so it is passed over. The second is merely held by its
  // press lock, so role 2 gets queued even though the third is ready as well.
  hud->skills[0]->SetIsLocked(true);
  hud->skills[1]->SetIsLockByCD(true);  // the press lock does not stop automatic skills
  hud->AutoUseSkill();
  ASSERT_EQ(loader->queue.size(), 1u);
  EXPECT_EQ(loader->QueuedRole(0), 2);
  hud->AutoUseSkill();
  EXPECT_EQ(loader->queue.size(), 1u) << "nothing more while a skill is queued";
  // Buttons are found by the role's instance id, not by position: id 3 is at index 2, and an
  // unknown id gives an empty reference.
  EXPECT_EQ(hud->GetSkillButton(3), hud->skills[2]);
  EXPECT_FALSE(hud->GetSkillButton(9));
}

TEST_F(FightViewTest, AQueuedSkillLeavesTheQueueOnlyWhenItsGeneralDies) {
  auto hud = OpenHud(2);
  auto report = Report({}, false);
  report->SetSkillDataList({Skill(1), Skill(2)});
  hud->SetVTThriftData(report);
  auto& first = hud->skills[0];
  auto& second = hud->skills[1];
  // The threshold is exactly 1000: 999 is not enough, and the second button's 2500 shows that more
  // than full works too.
  first->UpdateDander(999);
  EXPECT_FALSE(first->IsUsable());
  first->UpdateDander(1000);
  EXPECT_TRUE(first->IsUsable());
  second->UpdateDander(2500);
  first->OnFunction();
  second->OnFunction();
  ASSERT_EQ(loader->queue.size(), 2u);
  EXPECT_TRUE(first->IsLockByCD());
  StepFrames(70);
  EXPECT_FALSE(first->IsLockByCD()) << "a second of battle time later";

  // The button's own subscription and the loader's queue part ways here. Lost rage clears the
  // first and leaves the queued skill alone, so the queue still holds two entries until the second
  // general dies.
  first->UpdateDander(0);
  EXPECT_FALSE(first->IsSubscribe());
  EXPECT_EQ(loader->queue.size(), 2u) << "losing rage keeps the loader's queue";
  second->UpdateDeadState(true);
  EXPECT_FALSE(second->IsSubscribe());
  EXPECT_EQ(loader->queue.size(), 1u) << "a death takes the skill out of it";
}

TEST_F(FightViewTest, FloatingNumbersShowTheirValueAndGoBackWhenRisen) {
  constants->SetText(1006, "+{0}");
  struct Number {
    Ref<VTFBloodUI> number;
    Ref<ui::UILabel> label;
  };
  // The label and the moving part are created before the component is added, so they are in place
  // by the time it exists.
  auto make = [&] {
    auto object = Scene().CreateObject("number");
    vt::testing::ScreenBuilder parts(Scene(), *object, kUILayer);
    auto label = parts.Label(VTFBloodUI::ValueLabel);
    parts.Node(VTFBloodUI::MovingPart);
    return Number{object->AddComponent<VTFBloodUI>(), label};
  };
  struct Case {
    int64_t value;
    std::string text;
    std::string shown;
  };
  // Zero without text shows nothing, while a given text is shown as it is. A positive value goes
  // through the "+{0}" text and a negative one brings its own sign. The last value doesn't fit in
  // 32 bits, so it would come out wrong if narrowed on the way.
  for (const Case& c : {Case{0, "", ""}, Case{0, "Dodge", "Dodge"}, Case{-35, "", "-35"},
                        Case{35, "", "+35"}, Case{-5'000'000'000LL, "", "-5000000000"}}) {
    auto [number, label] = make();
    int finished = 0;
    number->SetData(c.value, c.text,
                    Unbound<void(const Ref<actors::IBloodLabel>&)>(
                        [&](const Ref<actors::IBloodLabel>&) { ++finished; }),
                    0);
    EXPECT_EQ(label->text(), c.shown) << c.value;
    // A template without a timeline of its own gets the built-in rise, and ends when it is over.
    Step(VTFBloodUI::kRiseSeconds / 2);
    EXPECT_EQ(finished, 0) << c.value;
    EXPECT_GT(label->GetTransform().LocalPosition().y, 0) << "the number rises";
    // Half plus a fifth puts the number at 0.7 of its rise, where it must still be fully opaque.
    Step(VTFBloodUI::kRiseSeconds / 5);
    EXPECT_FLOAT_EQ(label->alpha(), 1.0f) << "whole, not greyed, for most of its rise";
    // One more full rise makes 1.7 in all, well past the end, and the callback must have run
    // exactly once.
    Step(VTFBloodUI::kRiseSeconds);
    EXPECT_EQ(finished, 1) << c.value;
  }
  auto [number, label] = make();
  number->Upward();
  EXPECT_EQ(number->RefData()->GetEngineElementTransform(VTFBloodUI::MovingPart)->LocalPosition().y,
            35);
}

// Role labels that arrive when the test answers: a body and bars under a `VTFRoleUI`.
class HeldLabels final : public core::IResourceLoader {
 public:
  explicit HeldLabels(engine::Scene& scene) : scene_(scene) {}
  // Keeps the request and its callback without answering, so the test decides when a label
  // arrives.
  void Load(const Request& request, Callback<void(core::PoolUnitResult)> onLoaded) override {
    held_.push_back({request, std::move(onLoaded)});
  }
  // Answers the held loads; the labels made.
  std::vector<Ref<VTFRoleUI>> Answer() {
    std::vector<Ref<VTFRoleUI>> made;
    // The list is emptied before the callbacks run. If a callback asks for another load, that one
    // waits for the next Answer instead of changing the list being walked.
    for (auto& [request, onLoaded] : std::exchange(held_, {})) {
      Ref<engine::SceneObject> object = scene_.CreateObject("label", request.parent.Get());
      vt::testing::ScreenBuilder parts(scene_, *object, vt::testing::ScreenTest::kUILayer);
      parts.Node(VTFRoleUI::Body);
      parts.Node(VTFRoleUI::Bars);
      // The component has to be on the object before it is handed over, as the receiver gets a
      // finished label.
      made.push_back(object->AddComponent<VTFRoleUI>());
      onLoaded({object, false});
    }
    return made;
  }

 private:
  // Held by reference, so the scene must outlive this loader.
  engine::Scene& scene_;
  std::vector<std::pair<Request, Callback<void(core::PoolUnitResult)>>> held_;
};

// A general's label hides its bars while he walks onto the field and shows them once the fight
// has begun; one whose load ends only after the first action shows them too.
TEST_F(FightViewTest, ALabelThatArrivesAfterTheFightBeganShowsItsBars) {
  auto labels = MakePtr<HeldLabels>(Scene());
  // Registered before any role label is requested, so that those requests end up in the held list.
  core::VTServices::Instance()->Register<core::IResourceLoader>(labels);
  auto hud = OpenHud();
  auto general = [&] {
    auto role = Scene().CreateObject("general")->AddComponent<actors::VTFAIRole>();
    role->Data()->IsGeneral = true;
    hud->CreateRoleUI(role, nullptr);
    return role;
  };
  auto barsShown = [](const Ref<VTFRoleUI>& label) {
    return label->RefData()->GetEngineElementSceneObject(VTFRoleUI::Bars)->ActiveSelf();
  };
  general();
  std::vector<Ref<VTFRoleUI>> early = labels->Answer();
  ASSERT_EQ(early.size(), 1u);
  EXPECT_FALSE(barsShown(early[0])) << "walking in";

  loader->report = Report({Action(1, 0, 4), Action(2, 0, 4)}, false);
  auto field = Scene().CreateObject("battle")->AddComponent<VTFBattleFieldController>();
  field->loadedScene = true;
  // Each pass reports a free role and steps one frame, which lets the controller move on to the
  // first action. The limit of 600 frames keeps a fight that never begins from hanging the test;
  // the assertion after the loop then reports it.
  for (int frame = 0; frame < 600 && !field->LabelBarsShown(); ++frame) {
    field->OnRoleFree(nullptr, true);
    StepFrames(1);
  }
  ASSERT_TRUE(field->LabelBarsShown()) << "the fight begins";
  general();
  std::vector<Ref<VTFRoleUI>> late = labels->Answer();
  ASSERT_EQ(late.size(), 1u);
  // No frame is stepped between the answer and this check, so the label must take over the field's
  // current state on arrival.
  EXPECT_TRUE(barsShown(late[0]));
}

}  // namespace
}  // namespace vt::battle::testing
