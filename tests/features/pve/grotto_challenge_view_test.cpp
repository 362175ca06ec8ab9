#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/components/vt_ref_data_base_extension.h"
#include "engine/scene/scene_object.h"
#include "features/army/formation/formation_editor_settings.h"
#include "features/army/formation/vtq_battle_array_panel.h"
#include "features/pve/grotto/grotto_challenge_controller.h"
#include "features/pve/grotto/grotto_challenge_view.h"
#include "protocol/combat/grotto.h"
#include "protocol/item/award.h"
#include "protocol/item/resource.h"
#include "resources/dialogs/dialog_mgr.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/generals/role_surfaces.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::pve {
namespace {

using messages::MagicCaveLayer;
using messages::MagicCaveQuest;
using messages::MagicCaveRequest;
using messages::MagicCaveResponse;
using messages::RequestId;
using messages::ResponseId;
using View = GrottoChallengeView;

Ptr<MagicCaveLayer> Layer(int32_t id, int8_t state, const char* name = "Layer") {
  auto layer = MakePtr<MagicCaveLayer>();
  layer->SetDungeon_general_id(id);
  layer->SetDungeon_map_id(61);
  layer->SetDungeon_general_name(name);
  layer->SetState(state);
  layer->SetSoldiers_num(6);
  return layer;
}

// The grotto from its packed template and scenario: five layers, the third to fight, with the
// formation editor openable (built bare: the grotto only hands it its settings).
class GrottoChallengeViewTest : public vt::testing::FeatureTest {
 protected:
  GrottoChallengeViewTest() {
    View::Describe(Scene().Registry());
    army::VTQBattleArrayPanel::Describe(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    Openable(army::kFormationEditorScene, [this] {
      editor = OpenScreen<army::VTQBattleArrayPanel>(army::kFormationEditorScene, nullptr);
    });
  }
  ~GrottoChallengeViewTest() override { vt::testing::PackedComponents::Uninstall(); }

  Ref<View> Open() {
    UseScenario("grotto_challenge_view.json");
    // The reward dialogs stay queued, where the test counts them (no dialog host shows them).
    resources::DialogMgr::Instance()->SetPriority(resources::DialogMgr::kPoppingPriority);
    Ptr<data::ScenePrefabItem> row = Row(View::kSceneId, {ResponseId::MagicCave});
    row->SetCacheInMemory(1);
    grotto = RefCast<View>(
        OpenTemplate(View::kSceneId, vt::testing::PackedTemplate(View::kSceneId), row));
    AnswerSent();
    StepFrames(3);
    return grotto;
  }
  std::vector<int> ReqTypes() {
    std::vector<int> types;
    for (const auto& request : Requests<MagicCaveRequest>(RequestId::MagicCave)) {
      types.push_back(request->ReqType());
    }
    return types;
  }
  std::string Text(int id) {
    const std::string* text = ui::VTRefDataExtension::GetText(*grotto->RefData(), id);
    return text ? *text : std::string("(none)");
  }
  bool Shown(int id) {
    return core::VTRefDataBaseExtension::GetVisible(*grotto->RefData(), id, true);
  }
  // The layer of each shown pass item's state, in page order.
  std::vector<int> States() {
    std::vector<int> states;
    for (const auto& item : grotto->challengePassItems) {
      states.push_back(item && item->MagicCaveLayer ? item->MagicCaveLayer->State() : -1);
    }
    return states;
  }
  // The battle playback uncovers the grotto: it comes back from the screen cache.
  void ReturnFromBattle() {
    Ref<ui::IVTSceneViewer> screen = grotto;
    screen->_OnCachePop();
    StepFrames(2);
  }
  Ptr<MagicCaveResponse> FightAnswer(int8_t respType, const Ptr<MagicCaveLayer>& layer) {
    auto answer = MakePtr<MagicCaveResponse>();
    answer->SetRespType(respType);
    auto layers = List<Ptr<MagicCaveLayer>>::Make();
    layers.Add(layer);
    answer->SetMagicCaveLayerList(layers);
    answer->SetFight_times("Fights left: 2");
    return answer;
  }
  int AwardsShown() {
    int count = 0;
    for (const auto& item : resources::DialogMgr::Instance()->Items()) {
      if (item && PtrCast<messages::VTQ_AwardResponse>(item->data)) ++count;
    }
    return count;
  }

  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
  Ref<View> grotto;
  Ref<army::VTQBattleArrayPanel> editor;
};

TEST_F(GrottoChallengeViewTest, OpensOnThePageOfTheLayerToFight) {
  ASSERT_TRUE(Open());
  EXPECT_EQ(ReqTypes(), (std::vector<int>{View::LoadRequest}));
  EXPECT_EQ(States(), (std::vector<int>{2, 2, 1, 0, 0}));
  ASSERT_TRUE(grotto->currentPass);
  EXPECT_EQ(grotto->currentPass->Index, 2);
  EXPECT_EQ(TextOf(View::LayerPowerLabel), "35000");
  EXPECT_EQ(TextOf(View::OwnPowerLabel), "32000");
  EXPECT_EQ(TextOf(View::FightTimesLabel), "Fights left: 3");
  EXPECT_TRUE(Shown(View::FightButton));
  EXPECT_FALSE(Shown(View::SweepButton));
  // The last beaten layer, 1012, opens the reset entry (12 is above 10).
  EXPECT_TRUE(Shown(View::ResetEntry));
  EXPECT_FALSE(grotto->isInit);
  // The ranking, with the player's own row filled from it.
  EXPECT_EQ(grotto->rankItems.size(), 5u);
  ASSERT_TRUE(grotto->mineRank);
  EXPECT_EQ(*ui::VTRefDataExtension::GetText(*grotto->mineRank->RefData(),
                                             GrottoChallengeItem::NameLabel),
            "Liu Xuan");
  // Players' names are shown as typed: no markup of theirs is read.
  for (const auto& row : grotto->rankItems) {
    EXPECT_FALSE(row->RefData()
                     ->GetEngineElement<ui::UILabel>(GrottoChallengeItem::NameLabel)
                     ->supportEncoding());
  }
}

// Each boss of the page names the layer he guards, counted as the rankings count the layers
// reached: the page of the player who stands at layer 12 runs from Zhang Jiao's layer 11 to Deng
// Mao's 15, and Zhang Liang's 13, the one to fight, is the current one.
TEST_F(GrottoChallengeViewTest, EachBossOfThePageNamesTheLayerHeGuards) {
  SetText(GrottoChallengePassItem::kLayerText, "Layer {0}");
  ASSERT_TRUE(Open());
  std::vector<std::string> layers;
  for (const auto& item : grotto->challengePassItems) {
    ASSERT_TRUE(item);
    core::IVTRefData& table = *item->RefData();
    EXPECT_TRUE(
        core::VTRefDataBaseExtension::GetVisible(table, GrottoChallengePassItem::LayerLabel, true));
    layers.push_back(*ui::VTRefDataExtension::GetText(table, GrottoChallengePassItem::NameLabel) +
                     " " +
                     *ui::VTRefDataExtension::GetText(table, GrottoChallengePassItem::LayerLabel));
  }
  EXPECT_EQ(layers, (std::vector<std::string>{"Zhang Jiao Layer 11", "Zhang Bao Layer 12",
                                              "Zhang Liang Layer 13", "Gao Sheng Layer 14",
                                              "Deng Mao Layer 15"}));
  ASSERT_TRUE(grotto->currentPass);
  EXPECT_EQ(grotto->currentPass->Index, 2);
  struct Case {
    int32_t id;
    int32_t layer;
  } cases[] = {{7, 0}, {1013, 13}, {211, 11}, {20005, 5}, {1100, 100}};
  for (const Case& c : cases) EXPECT_EQ(GrottoLayerNumber(c.id), c.layer) << c.id;
}

TEST(GrottoSweepUnlock, TheIdWithoutItsLeadingDigitMustBeAboveTen) {
  struct Case {
    int32_t id;
    bool opens;
  } cases[] = {{7, false}, {11, false}, {1010, false}, {1011, true}, {211, true}, {20005, false}};
  for (const Case& c : cases) EXPECT_EQ(View::UnlocksSweep(c.id), c.opens) << c.id;
}

TEST_F(GrottoChallengeViewTest, AFightGoesThroughTheEditorAndItsAnswerWaitsForTheReturn) {
  Open();
  // The button's press, from outside a frame, since the fixture opens the editor at once.
  grotto->_OnFunction(View::FightKey);
  Step();
  ASSERT_TRUE(editor);
  EXPECT_EQ(editor->EmbattleType(), static_cast<int32_t>(PveFightKind::Grotto));
  ASSERT_TRUE(editor->onSend);
  editor->onSend();
  AnswerSent();
  ASSERT_EQ(ReqTypes(), (std::vector<int>{View::LoadRequest, View::FightRequest}));
  auto fight = Requests<MagicCaveRequest>(RequestId::MagicCave).back();
  EXPECT_EQ(fight->Dungeon_general_id(), 1013);
  EXPECT_EQ(fight->Dungeon_map_id(), 61);
  // The answer came under the battle: nothing moves until the grotto is back.
  StepFrames(3);
  EXPECT_EQ(States(), (std::vector<int>{2, 2, 1, 0, 0}));
  EXPECT_EQ(Text(View::FightTimesLabel), "Fights left: 2");
  ReturnFromBattle();
  EXPECT_EQ(States(), (std::vector<int>{2, 2, 2, 1, 0}));
  ASSERT_TRUE(grotto->currentPass);
  EXPECT_EQ(grotto->currentPass->Index, 3);
  // Applied once: a second return changes nothing.
  ReturnFromBattle();
  EXPECT_EQ(States(), (std::vector<int>{2, 2, 2, 1, 0}));
  // The editor's power shows once it leaves.
  editor->embattleFightOp = 31000;
  editor->OnBackCallBack(true, false);
  EXPECT_EQ(Text(View::OwnPowerLabel), "31000");
}

TEST_F(GrottoChallengeViewTest, ALostFightBringsNoLayersAndPlaysNoVictoryOnReturn) {
  Open();
  auto lost = MakePtr<MagicCaveResponse>();
  lost->SetRespType(View::FightAnswer);
  auto ranking = MakePtr<messages::MagicCaveRanking>();
  ranking->SetRanking_id(1);
  ranking->SetUser_id(9);
  ranking->SetUser_name("Someone");
  ranking->SetLayer_num("9");
  lost->SetMagicCaveRankingList({ranking});
  Push(ResponseId::MagicCave, lost);
  StepFrames(2);
  ReturnFromBattle();
  StepFrames(60);
  EXPECT_EQ(States(), (std::vector<int>{2, 2, 1, 0, 0}));
  ASSERT_FALSE(grotto->rankItems.empty());
  EXPECT_NE(*ui::VTRefDataExtension::GetText(*grotto->rankItems[0]->RefData(),
                                             GrottoChallengeItem::NameLabel),
            "Someone")
      << "the victory sequence, which shows the held ranking, ran";
}

TEST_F(GrottoChallengeViewTest, AnAnswerOfKind66AppliesAtOnceWithTheLayersChest) {
  Open();
  const int before = AwardsShown();
  Ptr<MagicCaveLayer> beaten = Layer(1013, 2, "Zhang Liang");
  auto chest = List<Ptr<messages::VTQ_ResourceResponse>>::Make();
  chest.Add(MakePtr<messages::VTQ_ResourceResponse>());
  beaten->SetAwardBoxResource(chest);
  Push(ResponseId::MagicCave, FightAnswer(View::FightAtOnceAnswer, beaten));
  StepFrames(2);
  EXPECT_EQ(States(), (std::vector<int>{2, 2, 2, 1, 0}));
  EXPECT_EQ(AwardsShown(), before + 1);
}

TEST_F(GrottoChallengeViewTest, AVictoryOnTheLastShownLayerLoadsTheNextPage) {
  Open();
  grotto->challengePassItems[4]->UpdateState(1);
  grotto->ButtonState(true);
  Push(ResponseId::MagicCave, FightAnswer(View::FightAtOnceAnswer, Layer(1015, 2, "Deng Mao")));
  StepFrames(2);
  EXPECT_EQ(ReqTypes().back(), View::LoadRequest);
  EXPECT_EQ(ReqTypes().size(), 2u);
}

TEST_F(GrottoChallengeViewTest, QuestsShowClaimableFirstAndAClaimedOneMovesToTheEnd) {
  Open();
  grotto->_OnFunction(View::QuestsKey);
  AnswerSent();
  StepFrames(2);
  ASSERT_TRUE(Shown(View::AwardPanel));
  auto panel = grotto->RefData()->GetEngineElement<GrottoChallengeAwardPanel>(View::AwardPanel);
  ASSERT_TRUE(panel);
  auto ids = [&panel] {
    std::vector<int> shown;
    for (const auto& row : panel->challengeAwardItems) {
      if (row && row->Object().ActiveSelf()) shown.push_back(row->MagicCaveQuest->QuestID());
    }
    return shown;
  };
  EXPECT_EQ(ids(), (std::vector<int>{3001, 3003, 3002, 3000}));
  panel->challengeAwardItems[0]->_OnFunction(0);
  AnswerSent();
  StepFrames(2);
  auto claim = Requests<MagicCaveRequest>(RequestId::MagicCave).back();
  EXPECT_EQ(claim->ReqType(), GrottoChallengeAwardItem::kClaimRequest);
  EXPECT_EQ(claim->Quest_id(), 3001);
  EXPECT_EQ(ids(), (std::vector<int>{3003, 3002, 3000, 3001}));
}

// A reset over twelve layers: pages of five, five and two, the run ending at the first layer left
// to fight; the reward dialog shows once, at the end.
TEST_F(GrottoChallengeViewTest, ASweepRunPagesThroughTheBeatenLayersAndEndsAtTheFirstToFight) {
  Open();
  auto reset = MakePtr<MagicCaveResponse>();
  reset->SetRespType(View::ResetAnswer);
  reset->SetFight_state(false);
  auto layers = List<Ptr<MagicCaveLayer>>::Make();
  for (int i = 0; i < 12; ++i) layers.Add(Layer(1011 + i, i < 11 ? 3 : 1));
  reset->SetMagicCaveLayerList(layers);
  Push(ResponseId::MagicCave, reset);
  EXPECT_EQ(grotto->sweepSegment, 3);
  EXPECT_EQ(grotto->challengePassItems.size(), 5u);
  // The reset walk-in ends with the sweep request.
  StepFrames(120);
  EXPECT_EQ(ReqTypes().back(), View::SweepRequest);
  const int before = AwardsShown();
  auto sweep = MakePtr<MagicCaveResponse>();
  sweep->SetRespType(View::SweepAnswer);
  sweep->SetFight_state(true);
  auto won = List<Ptr<messages::VTQ_ResourceResponse>>::Make();
  won.Add(MakePtr<messages::VTQ_ResourceResponse>());
  sweep->SetAwardResourceList(won);
  Push(ResponseId::MagicCave, sweep);
  for (int i = 0; i < 60 && grotto->isClickSweep; ++i) StepFrames(30);
  EXPECT_FALSE(grotto->isClickSweep);
  EXPECT_EQ(grotto->sweepSegment, 1);
  EXPECT_EQ(grotto->challengePassItems.size(), 2u);
  EXPECT_EQ(grotto->currentSweepLayer, 1);
  EXPECT_EQ(AwardsShown(), before + 1);
  EXPECT_EQ(grotto->currentGrottoState, GrottoState::Nomal);
}

// The scripted grotto answers Reset as a server does: the beaten layers are swept, their rewards
// shown, the resets left fall to none and the run stops at the layer still to fight.
TEST_F(GrottoChallengeViewTest, ResetIsAnsweredWithASweepOfTheBeatenLayers) {
  Open();
  const int before = AwardsShown();
  grotto->_OnFunction(View::ResetKey);
  AnswerSent();
  EXPECT_EQ(Text(View::ResetTimesLabel), "Resets left: 0");
  for (int i = 0; i < 10 && ReqTypes().back() != View::SweepRequest; ++i) StepFrames(30);
  ASSERT_EQ(ReqTypes().back(), View::SweepRequest);
  AnswerSent();
  for (int i = 0; i < 60 && grotto->isClickSweep; ++i) StepFrames(30);
  EXPECT_FALSE(grotto->isClickSweep);
  EXPECT_EQ(AwardsShown(), before + 1);
  EXPECT_EQ(grotto->currentSweepLayer, 2) << "the run stops at the third layer, still to fight";
}

// The battle scene: after every scroll the tile in view is at 0 and the other at +1400, and an
// enemy troop made again starts at the same place of the scene whichever tile it came with.
TEST_F(GrottoChallengeViewTest, TheSceneScrollsItsTilesAndPlacesEachEnemyAlike) {
  Open();
  StepFrames(240);
  auto scene = grotto->RefData()->GetEngineElement<GrottoChallengeController>(View::BattleScene);
  ASSERT_TRUE(scene);
  using Controller = GrottoChallengeController;
  auto enemyX = [&] {
    return scene->CampOf(Controller::EnemyCamp)->Object().GetTransform().Position().x;
  };
  scene->InitEnemyCamp(0, 6, Controller::EnemyInitType::Nomal);
  const double start = enemyX();
  for (int scroll = 0; scroll < 3; ++scroll) {
    scene->ScrollBackground();
    StepFrames(120);
    EXPECT_EQ(scene->currentBackground->GetTransform().LocalPosition().x, 0);
    EXPECT_EQ(scene->nextBackground->GetTransform().LocalPosition().x, Controller::kTileWidth);
    scene->InitEnemyCamp(0, 6, Controller::EnemyInitType::Nomal);
    EXPECT_NEAR(enemyX(), start, 0.01) << "after scroll " << scroll;
  }
  // A troop made for the reset walk-in stays outside the tiles.
  scene->InitEnemyCamp(0, 6, Controller::EnemyInitType::Sweep);
  EXPECT_EQ(scene->CampOf(Controller::EnemyCamp)->Object().GetTransform().Parent(),
            &scene->Object().GetTransform());
}

TEST_F(GrottoChallengeViewTest, ClosingLeavesNoCachedScreen) {
  Open();
  Tap(View::CloseButton);
  StepFrames(30);
  EXPECT_FALSE(grotto);
}

// A troop whose first soldier has no role (still loading, or never given) ends its attack and
// its fall at once: the role would never report the motion's end, and the fight and every sweep
// step after it waited for it.
TEST_F(GrottoChallengeViewTest, ATroopWithoutASoldiersRoleEndsItsAttackAndFallAtOnce) {
  Ref<GrottoChallengeCamp> camp =
      Scene().CreateObject("troop")->AddComponent<GrottoChallengeCamp>();
  camp->RoleSurface.push_back(Scene().CreateObject("soldier")->AddComponent<ui::RoleSurface>());
  int ended = 0;
  camp->Attack([&] { ++ended; });
  EXPECT_EQ(ended, 1);
  camp->Deadth([&] { ++ended; });
  EXPECT_EQ(ended, 2);
}

}  // namespace
}  // namespace vt::pve
