#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/components/vt_ref_data_base_extension.h"
#include "engine/scene/transform.h"
#include "features/army/formation/formation_editor_settings.h"
#include "features/pve/expedition/expedition_wu_huan_view.h"
#include "features/pve/grotto/grotto_challenge_items.h"
#include "features/pve/grotto/grotto_challenge_view.h"
#include "protocol/combat/expedition.h"
#include "protocol/item/resource.h"
#include "protocol/runtime/record_json.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/components/rewards/accumulated_award_step_item.h"

namespace vt::pve {
namespace {

using messages::RequestId;
using messages::ResponseId;
using messages::VTQ_ExpeditionAllReponse;
using messages::VTQ_ExpeditionRequset;
using View = ExpeditionWuHuanView;
using Item = ExpeditionWuHuanDungeonItem;

// Five stages, two won, the third to fight; three award steps, two of them under way.
Ptr<VTQ_ExpeditionAllReponse> State(int32_t current = 102) {
  auto state = MakePtr<VTQ_ExpeditionAllReponse>();
  protocol::RecordJson::Read(
      R"({"RespType": 0, "DungeonChapter": "Chapter 1", "FightTip": "Bring cavalry",
          "DungeonPassItems": [{"DungeonId": 100, "DungeonName": "Liu Yu", "State": 1},
            {"DungeonId": 101, "DungeonName": "Qiu Liju", "State": 1},
            {"DungeonId": 102, "DungeonName": "Tadun", "State": 0},
            {"DungeonId": 103, "DungeonName": "Louban", "State": 0},
            {"DungeonId": 104, "DungeonName": "Nanlou", "State": 0}],
          "AccumulativeAwards": [{"Num": 2, "MaxNum": 3}, {"Num": 2, "MaxNum": 5}],
          "WuHuanRankingList": [{"Ranking_id": 1, "User_id": 2002, "User_name": "Cao Ren", "Clan": 1, "Layer_num": "5"},
            {"Ranking_id": 2, "User_id": 1001, "User_name": "Liu Xuan", "Clan": 2, "Layer_num": "3"}]})",
      *state);
  state->SetCurrentDungeonId(current);
  return state;
}

class ExpeditionViewTest : public vt::testing::FeatureTest {
 protected:
  ExpeditionViewTest() {
    View::Describe(Scene().Registry());
    GrottoChallengeView::Describe(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    Openable(army::kFormationEditorScene, [] {});
    view = RefCast<View>(OpenTemplate(View::kSceneId, vt::testing::PackedTemplate(View::kSceneId),
                                      Row(View::kSceneId, {ResponseId::ExpeditionAll})));
    StepFrames(2);
  }
  ~ExpeditionViewTest() override { vt::testing::PackedComponents::Uninstall(); }

  bool Shown(core::IVTRefData& table, int id) {
    return core::VTRefDataBaseExtension::GetVisible(table, id, true);
  }
  Ref<Item> Stage(int32_t id) {
    for (const auto& item : view->passItems) {
      if (item && item->Response && item->Response->DungeonId() == id) return item;
    }
    return nullptr;
  }
  std::vector<int> ReqTypes() {
    std::vector<int> types;
    for (const auto& r : Requests<VTQ_ExpeditionRequset>(RequestId::Expedition))
      types.push_back(r->ReqType());
    return types;
  }

  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
  Ref<View> view;
};

// The whole state lays the stages on their slots: the won ones marked, the current one marked
// and the later ones locked; a tap on a locked or won stage only hints, the current one fights.
TEST_F(ExpeditionViewTest, TheMapMarksTheStagesAndOnlyTheCurrentOneFights) {
  ASSERT_TRUE(view);
  Push(ResponseId::ExpeditionAll, State());
  StepFrames(3);
  ASSERT_EQ(view->passItems.size(), 5u);
  struct Case {
    int32_t id;
    bool locked, passed, current;
  };
  for (const Case& c : {Case{100, false, true, false}, Case{102, false, false, true},
                        Case{104, true, false, false}}) {
    auto table = Stage(c.id)->RefData();
    EXPECT_EQ(Shown(*table, Item::LockMark), c.locked) << c.id;
    EXPECT_EQ(Shown(*table, Item::PassedMark), c.passed) << c.id;
    EXPECT_EQ(Shown(*table, Item::CurrentMark), c.current) << c.id;
  }
  Stage(104)->OnFunction(Item::FightKey);
  Stage(100)->OnFunction(Item::FightKey);
  EXPECT_EQ(hints.size(), 2u);
  const auto& loads = openableScreens->loads;
  EXPECT_EQ(std::count(loads.begin(), loads.end(), army::kFormationEditorScene), 0);
  Stage(102)->OnFunction(Item::FightKey);
  StepFrames(2);
  EXPECT_EQ(std::count(loads.begin(), loads.end(), army::kFormationEditorScene), 1);
  // The ranking's own row repeats the player's entry.
  auto own = view->RefData()->GetEngineElement<GrottoChallengeItem>(View::OwnRank);
  ASSERT_TRUE(own);
  EXPECT_EQ(view->rankingList.size(), 2u);
}

// A won stage after the battle: the mark comes 0.25 s after the return, the next stage becomes
// current 0.55 s later; a result marked 66 plays at once.
TEST_F(ExpeditionViewTest, AWonStageIsMarkedOnTheReturnThenTheNextOneBecomesCurrent) {
  Push(ResponseId::ExpeditionAll, State());
  StepFrames(3);
  for (int8_t kind : {static_cast<int8_t>(View::StageResult), static_cast<int8_t>(View::kAtOnce)}) {
    const int32_t stage = kind == View::StageResult ? 102 : 103;
    auto result = MakePtr<VTQ_ExpeditionAllReponse>();
    result->SetRespType(kind);
    auto won = MakePtr<messages::VTQ_ExpeditionDungeonPassItem>();
    won->SetDungeonId(stage);
    won->SetState(1);
    result->SetDungeonPassItems({won});
    result->SetCurrentDungeonId(stage + 1);
    result->SetAccumulativeAwards(State()->AccumulativeAwards());
    Push(ResponseId::ExpeditionAll, result);
    StepFrames(2);
    auto table = Stage(stage)->RefData();
    if (kind == View::StageResult) {
      StepFrames(60);
      EXPECT_FALSE(Shown(*table, Item::PassedMark)) << "not before the return";
      view->_OnCachePop();
    }
    StepFrames(20);
    EXPECT_TRUE(Shown(*table, Item::PassedMark)) << stage;
    EXPECT_TRUE(Shown(*table, Item::CurrentMark)) << "still current before the steps";
    StepFrames(40);
    EXPECT_FALSE(Shown(*table, Item::CurrentMark)) << stage;
    EXPECT_TRUE(Shown(*Stage(stage + 1)->RefData(), Item::CurrentMark)) << stage;
    EXPECT_FALSE(view->updateData);
    EXPECT_EQ(view->nextPassItemId, View::kNoStage);
  }
}

// The steps a won stage raised take a copy of their award's icon, flown from the stage into the
// row and gone once it has faded; a step that did not grow takes none.
TEST_F(ExpeditionViewTest, AwardIconsFlyFromTheWonStageIntoTheStepsItRaised) {
  auto award = [] {
    auto cell = MakePtr<messages::VTQ_ResourceResponse>();
    protocol::RecordJson::Read(
        R"({"Type": 3, "Resource": "Iron Ore", "Num": 4, "Icon": 1010, "Resource_id": 1010})",
        *cell);
    return cell;
  };
  Ptr<VTQ_ExpeditionAllReponse> state = State();
  for (const auto& step : state->AccumulativeAwards()) step->SetAward(award());
  Push(ResponseId::ExpeditionAll, state);
  StepFrames(3);
  auto result = MakePtr<VTQ_ExpeditionAllReponse>();
  result->SetRespType(View::kAtOnce);
  auto won = MakePtr<messages::VTQ_ExpeditionDungeonPassItem>();
  won->SetDungeonId(102);
  won->SetState(1);
  result->SetDungeonPassItems({won});
  result->SetCurrentDungeonId(103);
  auto raised = MakePtr<messages::HeapAward>(*state->AccumulativeAwards()[0]);
  raised->SetNum(3);
  result->SetAccumulativeAwards({raised, state->AccumulativeAwards()[1]});
  engine::Transform& stage = Stage(102)->GetTransform();
  const int before = stage.ChildCount();
  Push(ResponseId::ExpeditionAll, result);
  StepFrames(20);  // the mark
  EXPECT_EQ(stage.ChildCount(), before);
  StepFrames(36);  // the steps, 0.55 s later
  EXPECT_EQ(stage.ChildCount(), before + 1) << "one icon, for the one step that grew";
  StepFrames(60);  // 0.3 s of flight, 0.2 s of pause and 0.2 s of fading
  EXPECT_EQ(stage.ChildCount(), before);
}

// An award step's cell says how many of its award it gives, beside the step's own progress.
TEST_F(ExpeditionViewTest, AnAwardStepsCellShowsHowManyItGives) {
  Ptr<VTQ_ExpeditionAllReponse> state = State();
  auto award = MakePtr<messages::VTQ_ResourceResponse>();
  protocol::RecordJson::Read(
      R"({"Type": 3, "Resource": "Iron Ore", "Num": 10, "Icon": 1010, "Resource_id": 1010})",
      *award);
  state->AccumulativeAwards()[0]->SetAward(award);
  Push(ResponseId::ExpeditionAll, state);
  StepFrames(4);
  ASSERT_FALSE(view->accumulativeItems.empty());
  Ref<ui::ItemCellView> cell = view->accumulativeItems[0]->AwardItem;
  ASSERT_TRUE(cell);
  Ref<core::IVTRefData> parts = cell->RefData();
  ASSERT_TRUE(parts);
  EXPECT_TRUE(Shown(*parts, ui::ItemCellView::CountLabel));
  const std::string* count = ui::VTRefDataExtension::GetText(*parts, ui::ItemCellView::CountLabel);
  ASSERT_TRUE(count);
  EXPECT_EQ(*count, "10");
}

// A cleared chapter shows only its panel with its own steps; no step under way greys the claim;
// a current stage that is not on the map asks for the whole state again.
TEST_F(ExpeditionViewTest, AClearedChapterShowsItsPanelAndAStrayCurrentStageAsksAgain) {
  Ptr<VTQ_ExpeditionAllReponse> cleared = State(View::kCleared);
  for (const auto& step : cleared->AccumulativeAwards()) step->SetNum(0);
  Push(ResponseId::ExpeditionAll, cleared);
  StepFrames(3);
  auto table = view->RefData();
  EXPECT_TRUE(Shown(*table, View::ClearedPanel));
  EXPECT_FALSE(Shown(*table, View::StageMap));
  EXPECT_TRUE(view->passItems.empty());
  auto claim = table->GetEngineElement<ui::VTUIEventTrigger>(View::ClearedStepButton);
  ASSERT_TRUE(claim);
  EXPECT_EQ(claim->State(), ui::VTUITriggerState::ShowButDisable);

  Push(ResponseId::ExpeditionAll, State(999));
  StepFrames(3);
  EXPECT_EQ(ReqTypes(), std::vector<int>{View::StateReq});
}

}  // namespace
}  // namespace vt::pve
