#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "app/events/game_event_manager.h"
#include "app/loader/load_under.h"
#include "engine/scene/scene_object.h"
#include "features/activities/dice/operational_activity_dice_tips.h"
#include "features/activities/dice/operational_activity_dice_view.h"
#include "features/activities/dice/throw_dice_view.h"
#include "net/request_factory.h"
#include "protocol/activity/march.h"
#include "protocol/item/resource.h"
#include "resources/dialogs/dialog_mgr.h"
#include "resources/tips/reward_ani_viewer.h"
#include "support/feature_test.h"
#include "support/log_expectations.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/toolkit/core/ui_widget.h"

namespace vt::activities {
namespace {

using messages::RequestId;
using messages::ResponseId;
using messages::VTQ_PlayerMarchRequest;
using messages::VTQ_PlayerMarchResponse;
using View = OperationalActivityDiceView;
// The fixture has no dialog host: the reward's dialog is queued, and its host's load fails.
constexpr const char* kNoDialogHost = "50002";

TEST(ThrowDiceResolveTest, EveryTotalOfTwoDiceComesOutAsTwoFaces) {
  for (int point = ThrowDiceView::kLowestTotal; point <= ThrowDiceView::kHighestTotal; ++point) {
    for (uint64_t seed = 0; seed < 200; ++seed) {
      Random random(seed);
      int a = random.Next(1, 6);
      int b = random.Next(1, 6);
      ThrowDiceView::ResolveNumber(point, a, b, random);
      ASSERT_TRUE(a >= 1 && a <= 6 && b >= 1 && b <= 6) << point << ": " << a << " " << b;
      ASSERT_EQ(a + b, point) << "seed " << seed;
    }
  }
  struct Case {
    int point, a, b, wantA, wantB;
  };
  for (const Case& c : {Case{7, 5, 4, 4, 3}, Case{9, 1, 3, 3, 6}, Case{12, 2, 5, 6, 6},
                        Case{2, 4, 4, 1, 1}, Case{3, 5, 1, 1, 2}}) {
    Random random(1);
    int a = c.a, b = c.b;
    ThrowDiceView::ResolveNumber(c.point, a, b, random);
    EXPECT_EQ(std::make_pair(a, b), std::make_pair(c.wantA, c.wantB)) << c.point;
  }
}

// The march as the HUD opens it, against its scenario, with the dice window openable.
class DiceMarchTest : public vt::testing::FeatureTest {
 protected:
  DiceMarchTest() {
    View::Describe(Scene().Registry());
    ThrowDiceView::Describe(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    SetText(View::kThrowsCaptionText, "Throws left");
    SetText(View::kAllClaimedText, "All claimed");
    SetText(View::kClaimText, "Claim");
    Openable(ThrowDiceView::kSceneId, [this] {
      dice = RefCast<ThrowDiceView>(OpenTemplate(
          ThrowDiceView::kSceneId, vt::testing::PackedTemplate(ThrowDiceView::kSceneId)));
      if (dice) dice->random.Seed(7);
    });
  }
  ~DiceMarchTest() override { vt::testing::PackedComponents::Uninstall(); }

  Ref<View> Open() {
    UseScenario("operational_activity_dice_view.json");
    march = RefCast<View>(OpenTemplate(View::kSceneId, vt::testing::PackedTemplate(View::kSceneId),
                                       Row(View::kSceneId, {ResponseId::PlayerMarch})));
    net::RequestFactory::SendVTQ_PlayerMarchRequest(0);
    AnswerSent();
    StepFrames(3);
    return march;
  }
  std::string Label(int id) {
    const std::string* text = ui::VTRefDataExtension::GetText(*march->RefData(), id);
    return text ? *text : std::string();
  }
  glm::dvec3 WorldOf(int id) { return march->RefData()->GetEngineElementTransform(id)->Position(); }
  void Play(double seconds) {
    for (double t = 0; t < seconds; t += 0.05) Step(0.05);
  }
  void Throw(int index) {
    auto answer = MakePtr<VTQ_PlayerMarchResponse>();
    answer->SetRespType(View::ThrowAnswer);
    answer->SetIndex(static_cast<int8_t>(index));
    answer->SetMarchNum(2);
    answer->SetStepCount(40);
    Push(ResponseId::PlayerMarch, answer);
    StepFrames(2);
  }
  void CloseReward() {
    app::GameEventManager::Instance()->Dispatch(resources::RewardAniViewer::kClosedEvent);
  }
  bool Grey() {
    auto button = march->RefData()->GetEngineElement<ui::VTUIEventTrigger>(View::ThrowButton);
    return button->State() == ui::VTUITriggerState::ShowButDisable;
  }

  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
  Ref<View> march;
  Ref<ThrowDiceView> dice;
};

TEST_F(DiceMarchTest, AThrowRollsTheTotalWalksToItsCellAndCountsAThrowFewer) {
  vt::testing::ExpectLoggedError noHost(kNoDialogHost);
  ASSERT_TRUE(Open());
  ASSERT_EQ(march->itemData6s.size(), 21u);
  ASSERT_EQ(march->diceRankingItems.size(), 6u);
  // Each ranking row shows its reward's cell.
  EXPECT_TRUE(march->diceRankingItems[5]->award);
  EXPECT_EQ(Label(View::ThrowsLeftLabel), "Throws left:5");
  EXPECT_EQ(Label(View::TotalStepsLabel), "24");
  EXPECT_EQ(Label(View::ClaimLabel), "Claim");
  Tap(View::ThrowButton);
  StepFrames(3);
  ASSERT_EQ(Requests<VTQ_PlayerMarchRequest>(RequestId::PlayerMarch).back()->ReqType(),
            View::ThrowOperation);
  ASSERT_TRUE(march->isPlayAnimation);
  EXPECT_TRUE(Grey());
  ASSERT_TRUE(dice);
  EXPECT_EQ(dice->faceA + dice->faceB, 5);
  // The labels wait for the walk; the dice roll 1.2 s and show their faces 0.5 s more.
  EXPECT_EQ(Label(View::ThrowsLeftLabel), "Throws left:5");
  Play(1.8);
  EXPECT_FALSE(dice);
  // Onto the start, then four cells, each a pause and a move; the landing cell's reward after.
  Play(0.25 + 4 * 0.32);
  const glm::dvec3 at = march->RefData()->GetEngineElementTransform(View::Portrait)->Position();
  EXPECT_NEAR(at.x, WorldOf(4).x, 1);
  EXPECT_NEAR(at.y, WorldOf(4).y, 1);
  // Each step's bump settles back: the portrait lands at its own size.
  const glm::vec3 size = march->RefData()->GetEngineElementTransform(View::Portrait)->LocalScale();
  EXPECT_NEAR(size.x, 1, 0.01);
  EXPECT_NEAR(size.y, 1, 0.01);
  Play(0.6);
  // The landing cell is lit, the others wait greyed.
  EXPECT_FALSE(march->itemData6s[3]->IsGray());
  EXPECT_TRUE(march->itemData6s[4]->IsGray());
  CloseReward();
  Play(0.8);  // a fade out and back of 0.3 s each
  EXPECT_FALSE(march->isPlayAnimation);
  EXPECT_FALSE(Grey());
  EXPECT_EQ(Label(View::ThrowsLeftLabel), "Throws left:4");
  EXPECT_EQ(Label(View::TotalStepsLabel), "29");
}

// The dice window closed by the back key while the dice roll still lets the portrait walk and the
// reward show, and closing the reward gives the buttons back: the board never stays grey.
TEST_F(DiceMarchTest, TheBackKeyOverTheRollingDiceStillEndsTheThrow) {
  vt::testing::ExpectLoggedError noHost(kNoDialogHost);
  ASSERT_TRUE(Open());
  Tap(View::ThrowButton);
  StepFrames(3);
  ASSERT_TRUE(dice);
  PressBack();
  Play(0.6);
  EXPECT_FALSE(dice);
  Play(0.25 + 4 * 0.32 + 0.6);
  const glm::dvec3 at = march->RefData()->GetEngineElementTransform(View::Portrait)->Position();
  EXPECT_NEAR(at.x, WorldOf(4).x, 1);
  EXPECT_FALSE(march->itemData6s[3]->IsGray());
  CloseReward();
  Play(0.8);
  EXPECT_FALSE(march->isPlayAnimation);
  EXPECT_FALSE(Grey());
  EXPECT_EQ(Label(View::ThrowsLeftLabel), "Throws left:4");
}

// A throw the server never answers gives the buttons back after a while, with a hint; until
// then a second tap sends nothing more.
TEST_F(DiceMarchTest, AnUnansweredThrowGivesTheButtonsBack) {
  SetText(View::kNoThrowAnswerText, "No answer came for the throw.");
  ASSERT_TRUE(Open());
  UseScenario(R"({"rules": []})");
  const size_t before = Requests<VTQ_PlayerMarchRequest>(RequestId::PlayerMarch).size();
  Tap(View::ThrowButton);
  StepFrames(2);
  EXPECT_TRUE(Grey());
  march->_OnFunction(View::SecondThrowKey);
  EXPECT_EQ(Requests<VTQ_PlayerMarchRequest>(RequestId::PlayerMarch).size(), before + 1);
  Play(View::kThrowAnswerSeconds - 1);
  EXPECT_TRUE(Grey());
  Play(1.5);
  EXPECT_FALSE(Grey());
  EXPECT_FALSE(march->isPlayAnimation);
  Tap(View::ThrowButton);
  StepFrames(2);
  EXPECT_EQ(Requests<VTQ_PlayerMarchRequest>(RequestId::PlayerMarch).size(), before + 2);
}

// A square of the board asks for nothing: its cell shows the reward's count, and no
// held-against-needed pair ("1/0") over it.
TEST_F(DiceMarchTest, TheBoardsCellsShowNoHeldAgainstNeededPair) {
  SetText(8004, "{0}/{1}");
  SetText(8005, "{0}/{1}");
  ASSERT_TRUE(Open());
  ASSERT_FALSE(march->itemData6s.empty());
  for (const Ref<ui::ItemCellView>& cell : march->itemData6s) {
    ASSERT_TRUE(cell);
    Ref<core::IVTRefData> parts = cell->RefData();
    ASSERT_TRUE(parts);
    if (!parts->Exist(ui::ItemCellView::HaveNeedLabel)) continue;
    Ref<engine::SceneObject> pair =
        parts->GetEngineElementSceneObject(ui::ItemCellView::HaveNeedLabel);
    const std::string* text =
        ui::VTRefDataExtension::GetText(*parts, ui::ItemCellView::HaveNeedLabel);
    EXPECT_TRUE(!pair || !pair->ActiveInHierarchy() || !text || text->empty())
        << "the pair reads " << (text ? *text : "");
  }
}

// The portrait waits on the road: the start is a square of the board's own size, beside cell 1
// as each cell is beside the next, and no cell lies on it; the portrait, its name too, keeps
// inside the square it stands on, so that it covers no neighbour.
TEST_F(DiceMarchTest, ThePortraitStandsOnTheRoadsFirstSquare) {
  ASSERT_TRUE(Open());
  auto box = [this](int id) {
    Ref<ui::UIWidget> widget = march->RefData()->GetEngineElement<ui::UIWidget>(id);
    EXPECT_TRUE(widget) << id;
    const std::array<glm::vec3, 4> c = widget->worldCorners();
    return glm::vec4(c[0].x, c[0].y, c[2].x, c[2].y);  // left, bottom, right, top
  };
  const glm::vec4 start = box(View::StartAnchor);
  const glm::vec4 first = box(1);
  const glm::vec4 second = box(2);
  const glm::vec2 pitch(second.x - first.x, second.y - first.y);
  const glm::vec2 step(first.x - start.x, first.y - start.y);
  // The interface's world units are small: a hundredth of a step is the tolerance.
  const float tol = glm::length(pitch) / 100;
  ASSERT_GT(tol, 0);
  EXPECT_NEAR(glm::length(step), glm::length(pitch), tol) << "cell 1 follows the start";
  EXPECT_NEAR(start.z - start.x, first.z - first.x, tol) << "a square of the road's size";
  for (int id = 1; id <= static_cast<int>(march->itemData6s.size()); ++id) {
    const glm::vec4 cell = box(id);
    const bool apart = cell.x >= start.z - tol || cell.z <= start.x + tol ||
                       cell.y >= start.w - tol || cell.w <= start.y + tol;
    EXPECT_TRUE(apart) << "cell " << id << " lies on the start";
  }
  Ref<engine::SceneObject> portrait = march->RefData()->GetEngineElementSceneObject(View::Portrait);
  for (const Ref<ui::UIWidget>& part : portrait->GetComponentsInChildren<ui::UIWidget>(false)) {
    for (const glm::vec3& corner : part->worldCorners()) {
      EXPECT_TRUE(corner.x >= start.x - tol && corner.x <= start.z + tol &&
                  corner.y >= start.y - tol && corner.y <= start.w + tol)
          << part->Object().Name() << " runs off the square it stands on";
    }
  }
}

// The portrait walks across the cells: every part of it draws above every part of a cell, or it
// passes under the board.
TEST_F(DiceMarchTest, ThePortraitDrawsAboveTheCellsItWalksOver) {
  ASSERT_TRUE(Open());
  ASSERT_FALSE(march->itemData6s.empty());
  int highestCell = std::numeric_limits<int>::min();
  for (const Ref<ui::ItemCellView>& cell : march->itemData6s) {
    for (const Ref<ui::UIWidget>& part :
         cell->Object().GetComponentsInChildren<ui::UIWidget>(true)) {
      highestCell = std::max(highestCell, part->depth());
    }
  }
  Ref<engine::SceneObject> portrait = march->RefData()->GetEngineElementSceneObject(View::Portrait);
  std::vector<Ref<ui::UIWidget>> parts = portrait->GetComponentsInChildren<ui::UIWidget>(true);
  ASSERT_FALSE(parts.empty());
  for (const Ref<ui::UIWidget>& part : parts) {
    EXPECT_GT(part->depth(), highestCell) << part->Object().Name();
  }
}

TEST_F(DiceMarchTest, AThrowThatCannotBePlayedLeavesTheScreenUsable) {
  ASSERT_TRUE(Open());
  for (int index : {1, 0, 30}) {
    march->GrayState(true);
    Throw(index);
    Play(0.5);
    EXPECT_FALSE(march->isPlayAnimation) << index;
    EXPECT_FALSE(Grey()) << index;
    EXPECT_EQ(Label(View::ThrowsLeftLabel), "Throws left:2") << index;
  }
}

TEST_F(DiceMarchTest, RepliesHeldDuringAThrowApplyAfterItAndAResetWins) {
  vt::testing::ExpectLoggedError noHost(kNoDialogHost);
  ASSERT_TRUE(Open());
  Throw(3);
  auto ranking = MakePtr<VTQ_PlayerMarchResponse>();
  ranking->SetRespType(View::RankingAnswer);
  auto row = MakePtr<messages::MarchRanking>();
  row->SetRanking(1);
  row->SetName("[ff0000]Cao Cao[-]");
  row->SetStepCount(999);
  ranking->SetMarchRankingList(List<Ptr<messages::MarchRanking>>{row});
  Push(ResponseId::PlayerMarch, ranking);
  EXPECT_TRUE(march->cacheRanking);
  auto reset = MakePtr<VTQ_PlayerMarchResponse>();
  reset->SetRespType(View::ResetAnswer);
  reset->SetMarchNum(9);
  reset->SetStepCount(0);
  Push(ResponseId::PlayerMarch, reset);
  EXPECT_FALSE(march->cacheRanking);
  EXPECT_EQ(Label(View::ThrowsLeftLabel), "Throws left:5");
  Play(1.8 + 0.25 + 2 * 0.32 + 0.6);
  CloseReward();
  Play(0.8);
  EXPECT_EQ(Label(View::ThrowsLeftLabel), "Throws left:2");
  Play(0.2);  // the held reset follows 0.15 s later
  EXPECT_EQ(Label(View::ThrowsLeftLabel), "Throws left:9");
  EXPECT_FALSE(march->resetData);
  // A reward dialog of another screen closing while no throw plays changes nothing.
  CloseReward();
  Play(0.7);
  EXPECT_EQ(Label(View::ThrowsLeftLabel), "Throws left:9");
}

TEST_F(DiceMarchTest, NoThrowsLeftHintsAndTheRewardButtonClaimsOrLists) {
  ASSERT_TRUE(Open());
  march->SetResidueNumber(0);
  const size_t sent = Requests<VTQ_PlayerMarchRequest>(RequestId::PlayerMarch).size();
  march->_OnFunction(View::ThrowKey);
  march->_OnFunction(View::SecondThrowKey);
  EXPECT_EQ(Requests<VTQ_PlayerMarchRequest>(RequestId::PlayerMarch).size(), sent);
  march->_OnFunction(View::AwardKey);
  AnswerSent();
  StepFrames(3);
  EXPECT_EQ(Requests<VTQ_PlayerMarchRequest>(RequestId::PlayerMarch).back()->ReqType(),
            View::ClaimOperation);
  // The scenario's answer marks the reward claimed; the next one is not yet reached.
  EXPECT_EQ(Label(View::ClaimLabel), "");
  EXPECT_EQ(Label(View::AwardDesc), "March 60 steps");
  auto done = MakePtr<messages::MarchNumAward>();
  done->SetState(View::Claimed);
  march->SetAccumAward(List<Ptr<messages::MarchNumAward>>{done});
  EXPECT_EQ(Label(View::AllClaimedLabel), "All claimed");
  EXPECT_EQ(Label(View::AwardDesc), "");
  EXPECT_FALSE(march->uAward);
}

}  // namespace
}  // namespace vt::activities

namespace vt::activities {
namespace {

// The dice march's two tips, loaded from the content as the sub-view container loads them.
class DiceTipsTest : public DiceMarchTest {
 protected:
  DiceTipsTest() { DescribeDiceTips(Scene().Registry()); }
  template <class T>
  Ref<T> Load(int component, const std::vector<std::any>& datas) {
    Ref<T> tip;
    app::LoadUnder<T>(component, march->Object().GetTransform(),
                      Unbound<void(Ref<T>)>([&tip](Ref<T> loaded) { tip = loaded; }));
    if (tip) tip->Init(datas);
    return tip;
  }
  static int Shown(engine::Transform& grid) {
    int shown = 0;
    for (int k = 0; k < grid.ChildCount(); ++k) shown += grid.GetChild(k).Object().ActiveSelf();
    return shown;
  }
};

TEST_F(DiceTipsTest, ResultsComeALineEveryThirdOfASecondAndTargetsMarkTheClaimed) {
  ASSERT_TRUE(Open());
  auto results = Load<DiceQuickThrowResultsTip>(
      DiceQuickThrowResultsTip::kComponentId,
      {List<protocol::String>{protocol::String("6 steps"), protocol::String("9 steps"),
                              protocol::String("4 steps")}});
  ASSERT_TRUE(results);
  engine::Transform& grid =
      *results->RefData()->GetEngineElementTransform(DiceQuickThrowResultsTip::LineGrid);
  Play(0.2);
  EXPECT_EQ(Shown(grid), 0);
  Play(0.15);
  EXPECT_EQ(Shown(grid), 1);
  Play(0.3);
  EXPECT_EQ(Shown(grid), 2);
  Play(0.3);
  EXPECT_EQ(Shown(grid), 3);
  // An empty list shows an empty window.
  auto none = Load<DiceQuickThrowResultsTip>(DiceQuickThrowResultsTip::kComponentId,
                                             {List<protocol::String>::Make()});
  Play(1);
  EXPECT_EQ(Shown(*none->RefData()->GetEngineElementTransform(DiceQuickThrowResultsTip::LineGrid)),
            0);

  auto award = [](const char* desc, int8_t state) {
    auto target = MakePtr<messages::MarchNumAward>();
    target->SetDesc(desc);
    target->SetState(state);
    return target;
  };
  auto targets = Load<DiceMarchRewardsTip>(
      DiceMarchRewardsTip::kComponentId,
      {List<Ptr<messages::MarchNumAward>>{award("March 20 steps", 2), award("March 60 steps", 1)}});
  ASSERT_TRUE(targets);
  ASSERT_EQ(targets->items.size(), 2u);
  auto claimed = [](const Ref<DiceTargetItem>& row) {
    return row->RefData()->GetEngineElementSceneObject(DiceTargetItem::ClaimedMark)->ActiveSelf();
  };
  EXPECT_TRUE(claimed(targets->items[0]));
  EXPECT_FALSE(claimed(targets->items[1]));
  // The claimed target's words take the claimed mark's deep green, which reads on the row.
  core::IVTRefData& row = *targets->items[0]->RefData();
  const glm::vec4 words = ui::VTRefDataExtension::GetColor(row, DiceTargetItem::DescLabel);
  const glm::vec4 mark = ui::VTRefDataExtension::GetColor(row, DiceTargetItem::ClaimedMark);
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(words[c], mark[c], 0.01f) << "channel " << c;
  const glm::vec4 plain =
      ui::VTRefDataExtension::GetColor(*targets->items[1]->RefData(), DiceTargetItem::DescLabel);

  // The window shown again: each row shows its new target with one reward cell, and the words of
  // a target not yet claimed lose the claimed green.
  auto withReward = [&award](const char* desc, int8_t state, int32_t count) {
    auto target = award(desc, state);
    auto reward = MakePtr<messages::VTQ_ResourceResponse>();
    reward->SetType(1);
    reward->SetNum(count);
    target->SetAward(List<Ptr<messages::VTQ_ResourceResponse>>{reward});
    return target;
  };
  for (int32_t count : {100, 200}) {
    targets->Init({List<Ptr<messages::MarchNumAward>>{withReward("March 90 steps", 0, count),
                                                      withReward("March 20 steps", 2, count)}});
    Play(0.5);
  }
  core::IVTRefData& again = *targets->items[0]->RefData();
  EXPECT_FALSE(claimed(targets->items[0]));
  const glm::vec4 now = ui::VTRefDataExtension::GetColor(again, DiceTargetItem::DescLabel);
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(now[c], plain[c], 0.01f) << "channel " << c;
  engine::Transform* mount = again.GetEngineElementTransform(DiceTargetItem::AwardMount);
  ASSERT_NE(mount, nullptr);
  EXPECT_EQ(mount->Object().GetComponentsInChildren<ui::ItemCellView>(false).size(), 1u);
  auto cell = mount->Object().GetComponentInChildren<ui::ItemCellView>(false);
  ASSERT_TRUE(cell);
  auto shown = cell->GetResponse<messages::VTQ_ResourceResponse>();
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->Num(), 200);
}

}  // namespace
}  // namespace vt::activities
