/*
 * Opens HardGrottoChallengePanel from its packed template and checks its selection, requests,
 * labels, reward dialogs and closing. A test starts with Open(), which loads the scenario, fills
 * the panel member the other helpers read, and lets the first list answer arrive. Later answers
 * are built with General() and FightAnswer() and delivered by Push(). An answer of kind
 * FightAnswer is held until ReturnFromBattle() pops the screen from the cache, while one of kind
 * FightAtOnceAnswer applies without that return.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/components/vt_ref_data_base_extension.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "features/army/formation/formation_editor_settings.h"
#include "features/army/formation/vtq_battle_array_panel.h"
#include "features/pve/grotto/grotto_challenge_view.h"
#include "features/pve/grotto/hard_grotto_challenge_panel.h"
#include "protocol/combat/grotto.h"
#include "protocol/item/award.h"
#include "protocol/item/resource.h"
#include "protocol/session/player_attribute.h"
#include "resources/dialogs/dialog_mgr.h"
#include "support/feature_test.h"
#include "support/log_expectations.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"

namespace vt::pve {
namespace {

using messages::MagicCaveGeneral;
using messages::MagicCaveRequest;
using messages::MagicCaveResponse;
using messages::RequestId;
using messages::ResponseId;
using Panel = HardGrottoChallengePanel;

// The general gets a one-entry first award whatever its state. The answer for a repeated fight
// therefore carries an award too, and a reward count that stays flat there comes from the
// unchanged state, not from a missing list.
Ptr<MagicCaveGeneral> General(int32_t id, int8_t state, int32_t stars = 0) {
  auto general = MakePtr<MagicCaveGeneral>();
  general->SetDungeon_general_id(id);
  general->SetDungeon_map_id(62);
  general->SetGeneral_name("General " + std::to_string(id));
  general->SetState(state);
  general->SetStar_nun(stars);
  auto first = List<Ptr<messages::VTQ_ResourceResponse>>::Make();
  first.Add(MakePtr<messages::VTQ_ResourceResponse>());
  general->SetFirstAwardResource(first);
  return general;
}

// The hard grotto from its packed template and scenario: five elite generals, two beaten (three
// and two stars), the third open; the formation editor is openable (built bare).
class HardGrottoChallengePanelTest : public vt::testing::FeatureTest {
 protected:
  HardGrottoChallengePanelTest() {
    GrottoChallengeView::Describe(Scene().Registry());
    army::VTQBattleArrayPanel::Describe(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    SetText(HardGrottoChallengeItem::kLevelText, "Opens at Lv.{0}");
    // Level 32 lies between the third general's 30 and the fourth's 35, so one row hides its level
    // label while the next still shows it.
    SetAttribute(messages::PlayerAttribute::playerLevel, 32);
    // Runs only when the editor scene is asked for, so editor stays empty until a test presses the
    // fight key.
    Openable(army::kFormationEditorScene, [this] {
      editor = OpenScreen<army::VTQBattleArrayPanel>(army::kFormationEditorScene, nullptr);
    });
  }
  // Install is a static call, so its effect would outlast this fixture if the destructor did not
  // undo it.
  ~HardGrottoChallengePanelTest() override { vt::testing::PackedComponents::Uninstall(); }

  Ref<Panel> Open() {
    UseScenario("hard_grotto_challenge_panel.json");
    // Holds reward dialogs in the manager's queue, where AwardsShown() can count them.
    resources::DialogMgr::Instance()->SetPriority(resources::DialogMgr::kPoppingPriority);
    Ptr<data::ScenePrefabItem> row = Row(Panel::kSceneId, {ResponseId::MagicCave});
    row->SetCacheInMemory(2);
    panel = RefCast<Panel>(
        OpenTemplate(Panel::kSceneId, vt::testing::PackedTemplate(Panel::kSceneId), row));
    // Must follow OpenTemplate, since opening the panel is what sends the list request answered
    // here; the frames after it let the rows fill.
    AnswerSent();
    StepFrames(30);
    return panel;
  }
  // Finds the chosen row by comparing references, not ids, and gives -1 when current matches none
  // of the rows.
  int Selected() {
    for (size_t i = 0; i < panel->hardGrottoChallengeItems.size(); ++i) {
      if (panel->hardGrottoChallengeItems[i] == panel->current) return static_cast<int>(i);
    }
    return -1;
  }
  // A missing label reads as "(none)", so a comparison fails with a readable value instead of
  // dereferencing null.
  std::string Text(int id) {
    const std::string* text = ui::VTRefDataExtension::GetText(*panel->RefData(), id);
    return text ? *text : std::string("(none)");
  }
  bool Shown(int id) {
    return core::VTRefDataBaseExtension::GetVisible(*panel->RefData(), id, true);
  }
  // Recognises a reward by the type of the dialog's data, so other dialogs are not counted. Shown
  // rewards stay in the queue, which is why tests compare with a count taken beforehand.
  int AwardsShown() {
    int count = 0;
    for (const auto& item : resources::DialogMgr::Instance()->Items()) {
      if (item && PtrCast<messages::VTQ_AwardResponse>(item->data)) ++count;
    }
    return count;
  }
  // The text says 2 fights left where the scenario says 3, so the label alone tells whether this
  // answer has been applied.
  Ptr<MagicCaveResponse> FightAnswer(const Ptr<MagicCaveGeneral>& general) {
    auto answer = MakePtr<MagicCaveResponse>();
    answer->SetRespType(Panel::FightAnswer);
    auto list = List<Ptr<MagicCaveGeneral>>::Make();
    list.Add(general);
    answer->SetMagicCaveGeneralList(list);
    answer->SetElite_fight_times("Elite fights left: 2");
    return answer;
  }
  // Stands in for the end of a battle: no battle runs, the panel is only told that it left the
  // cache. The 30 frames give the held answer time to take effect.
  void ReturnFromBattle() {
    Ref<ui::IVTSceneViewer> screen = panel;
    screen->_OnCachePop();
    StepFrames(30);
  }

  // Member initialisers run after the base class is built and before the constructor body, so
  // Scene() is usable here and components is ready for Install.
  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
  // The portrait atlases are not cached in these tests.
  vt::testing::ExpectLoggedError portraits{"Not found cache generalIcon"};
  // Reads as empty once the screen is destroyed, which the closing test relies on.
  Ref<Panel> panel;
  Ref<army::VTQBattleArrayPanel> editor;
};

TEST_F(HardGrottoChallengePanelTest, OpensOnTheOpenGeneralAfterTheLastBeaten) {
  ASSERT_TRUE(Open());
  auto sent = Requests<MagicCaveRequest>(RequestId::MagicCave);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]->ReqType(), Panel::ListRequest);
  EXPECT_EQ(panel->hardGrottoChallengeItems.size(), 5u);
  EXPECT_EQ(Selected(), 2);
  EXPECT_EQ(Text(Panel::FightsLeftLabel), "Elite fights left: 3");
  EXPECT_TRUE(Shown(Panel::OpenPart));
  EXPECT_FALSE(Shown(Panel::RequirementLabel));
  EXPECT_FALSE(Shown(Panel::BeatenStamp));
  // The open general asks for Lv.30, which the player's 32 has reached; the locked one after it
  // still names its Lv.35. The beaten ones show their stars.
  auto& open = *panel->hardGrottoChallengeItems[2];
  EXPECT_FALSE(core::VTRefDataBaseExtension::GetVisible(*open.RefData(),
                                                        HardGrottoChallengeItem::LevelLabel, true));
  auto& locked = *panel->hardGrottoChallengeItems[3];
  EXPECT_TRUE(core::VTRefDataBaseExtension::GetVisible(*locked.RefData(),
                                                       HardGrottoChallengeItem::LevelLabel, true));
  const std::string* level =
      ui::VTRefDataExtension::GetText(*locked.RefData(), HardGrottoChallengeItem::LevelLabel);
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(*level, "Opens at Lv.35");
  auto& first = *panel->hardGrottoChallengeItems[0];
  for (int star = 0; star < 3; ++star) {
    EXPECT_TRUE(core::VTRefDataBaseExtension::GetVisible(
        *first.RefData(), HardGrottoChallengeItem::FirstStar + star, true));
  }
  // The selection frame follows the chosen row.
  EXPECT_EQ(panel->RefData()->GetEngineElementTransform(Panel::SelectionFrame)->Parent(),
            &open.Object().GetTransform());
  // Below three stars no sweep: a locked general shows its requirement instead.
  panel->hardGrottoChallengeItems[0]->OnFunction();
  // The first general has three stars, so the key sends a sweep. Were nothing sent, back() would
  // still be the list request from opening.
  panel->_OnFunction(Panel::SweepKey);
  EXPECT_EQ(Requests<MagicCaveRequest>(RequestId::MagicCave).back()->Clear_up_time(), 1);
  panel->hardGrottoChallengeItems[4]->OnFunction();
  EXPECT_TRUE(Shown(Panel::RequirementLabel));
  EXPECT_FALSE(Shown(Panel::OpenPart));
}

// Init is called repeatedly on one open panel, so each list must replace the previous rows and
// selection. The rule is to find the last beaten row and step to the next only if that one is
// open. For {2, 2, 1, 0} the last beaten is index 1 and index 2 is open, giving 2; for {2, 2, 0,
// 0} index 2 is locked, giving 1.
TEST_F(HardGrottoChallengePanelTest, TheSelectionGoesToTheOpenGeneralAfterTheLastBeaten) {
  Open();
  struct Case {
    std::vector<int8_t> states;
    int selected;
  } cases[] = {
      {{2, 2, 1, 0}, 2},  // the open one after the beaten
      {{2, 2, 0, 0}, 1},  // the next still locked: the last beaten
      {{2, 2, 2, 2}, 3},  // all beaten: the last
      {{1, 0, 0, 0}, 0},  // none beaten: the first
  };
  for (const Case& c : cases) {
    auto list = List<Ptr<MagicCaveGeneral>>::Make();
    for (size_t i = 0; i < c.states.size(); ++i)
      list.Add(General(3001 + static_cast<int32_t>(i), c.states[i]));
    panel->Init(list);
    EXPECT_EQ(Selected(), c.selected);
  }
}

TEST_F(HardGrottoChallengePanelTest, AWonFightStampsTheGeneralOnReturnAndMovesOn) {
  Open();
  panel->_OnFunction(Panel::FightKey);
  Step();
  ASSERT_TRUE(editor);
  EXPECT_EQ(editor->EmbattleType(), static_cast<int32_t>(PveFightKind::Grotto));
  // Calls the callback the panel gave the editor, which sends the fight. AnswerSent() is not
  // called afterwards, so the answer that counts is the one pushed below.
  editor->onSend();
  auto fight = Requests<MagicCaveRequest>(RequestId::MagicCave).back();
  EXPECT_EQ(fight->ReqType(), Panel::FightRequest);
  EXPECT_EQ(fight->Dungeon_general_id(), 2003);
  EXPECT_EQ(fight->Dungeon_map_id(), 62);

  const int before = AwardsShown();
  Ptr<MagicCaveGeneral> beaten = General(2003, Panel::Beaten, 2);
  beaten->SetDungeon_map_id(62);
  Push(ResponseId::MagicCave, FightAnswer(beaten));
  // Under the battle nothing changes.
  EXPECT_EQ(panel->hardGrottoChallengeItems[2]->MagicCaveGeneral->State(), Panel::Open);
  EXPECT_EQ(Text(Panel::FightsLeftLabel), "Elite fights left: 3");
  ReturnFromBattle();
  EXPECT_EQ(panel->hardGrottoChallengeItems[2]->MagicCaveGeneral->State(), Panel::Beaten);
  EXPECT_TRUE(Shown(Panel::BeatenStamp));
  EXPECT_EQ(AwardsShown(), before + 1);
  // The next general is still locked: the beaten one stays chosen.
  EXPECT_EQ(Selected(), 2);
  EXPECT_EQ(Text(Panel::FightsLeftLabel), "Elite fights left: 2");

  // A fight again that keeps the state refreshes the row without the stamp's reward.
  Ptr<MagicCaveGeneral> again = General(2003, Panel::Beaten, 3);
  auto answer = FightAnswer(again);
  // This kind needs no return from battle, so two frames are enough. The state stays Beaten and
  // only the stars go from 2 to 3, so the row updates and the reward count stays at before + 1.
  answer->SetRespType(Panel::FightAtOnceAnswer);
  Push(ResponseId::MagicCave, answer);
  StepFrames(2);
  EXPECT_EQ(panel->hardGrottoChallengeItems[2]->MagicCaveGeneral->Star_nun(), 3);
  EXPECT_EQ(AwardsShown(), before + 1);
}

// The row opened by the fixture turns memory caching on, so an empty reference here shows that
// closing destroys the screen instead of keeping it cached.
TEST_F(HardGrottoChallengePanelTest, ClosingLeavesNoCachedScreen) {
  Open();
  Tap(Panel::CloseButton);
  StepFrames(30);
  EXPECT_FALSE(panel);
}

}  // namespace
}  // namespace vt::pve
