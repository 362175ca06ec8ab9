// The equipment-drop stages, played from the shipped template: the stage chosen on opening a map,
// and an update answer that leaves the player's choice alone and queues the star animation.
#include <gtest/gtest.h>

#include <vector>

#include "features/family/equipment/child_equips_drop_view.h"
#include "features/family/family_install.h"
#include "protocol/family/children_suit_battle.h"
#include "protocol/message_ids.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"

namespace vt::family {
namespace {

using messages::ChildrenSuitBattle;
using messages::ChildrenSuitMap;
using messages::RequestId;
using messages::ResponseId;
using messages::VTQ_ChildrenSuitBattleRequest;
using messages::VTQ_ChildrenSuitBattleResponse;
using View = ChildEquipsDropView;

// State 1 is an open stage and 0 a locked one, and zero stars means not yet won. The choice of
// stage depends on these two values and on the order in the map.
Ptr<ChildrenSuitBattle> Stage(int32_t id, int8_t state, int32_t stars) {
  auto stage = MakePtr<ChildrenSuitBattle>();
  stage->SetBattle_id(id);
  stage->SetBattle_name("Stage " + std::to_string(id));
  stage->SetState(state);
  stage->SetStar_nun(stars);
  return stage;
}

Ptr<ChildrenSuitMap> Map(int32_t id, List<Ptr<ChildrenSuitBattle>> stages) {
  auto map = MakePtr<ChildrenSuitMap>();
  map->SetMap_id(id);
  map->SetMap_name("Map " + std::to_string(id));
  map->SetChildrenSuitBattle(stages);
  return map;
}

// The tests use kind 0 for the full list that builds the view and kind 2 for an update to stages
// already shown.
Ptr<VTQ_ChildrenSuitBattleResponse> Answer(int8_t type, List<Ptr<ChildrenSuitMap>> maps) {
  auto answer = MakePtr<VTQ_ChildrenSuitBattleResponse>();
  answer->SetReqType(type);
  answer->SetChildrenSuitMapList(maps);
  return answer;
}

class ChildEquipsDropViewTest : public vt::testing::FeatureTest {
 protected:
  ChildEquipsDropViewTest() {
    InstallChildren(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    // The count label puts the number in front of this text. The leading blank separates them,
    // which gives "3 starred".
    SetText(ChildEquipsDropTypeItem::kStarredText, " starred");
  }
  ~ChildEquipsDropViewTest() override { vt::testing::PackedComponents::Uninstall(); }

  // The view is fetched before the answer is pushed, so the returned reference is the screen that
  // receives it. The frames in between let it open and send its own request.
  Ref<View> Open(const Ptr<VTQ_ChildrenSuitBattleResponse>& first) {
    OpenTemplate(View::kSceneId, vt::testing::PackedTemplate(View::kSceneId),
                 Row(View::kSceneId, {ResponseId::ChildrenSuitBattle}));
    StepFrames(2);
    auto view = RefCast<View>(TopScreen());
    Push(ResponseId::ChildrenSuitBattle, first);
    StepFrames(2);
    return view;
  }
  // Chooses the map card by setting the current one and opening the sub panel, then returns the
  // stage panel from the view's table. The card index follows the order of the maps in the answer.
  static Ref<ChildEquipsDropPanel> OpenMap(const Ref<View>& view, size_t card) {
    view->_current = view->childEquipsDropTypeItems[card];
    view->OpenSubPanel();
    return view->RefData()->GetEngineElement<ChildEquipsDropPanel>(View::StagePanel);
  }

  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
};

// In map 1 stage 11 has stars, so 12 is the first open one without any. In map 2 the only stage
// without stars is locked, and in map 3 all three have stars, so both fall back to the last: 22
// and 33.
TEST_F(ChildEquipsDropViewTest, OpeningAMapChoosesItsFirstOpenUnstarredStageElseItsLast) {
  Ref<View> view = Open(Answer(0, {Map(1, {Stage(11, 1, 3), Stage(12, 1, 0), Stage(13, 0, 0)}),
                                   Map(2, {Stage(21, 1, 2), Stage(22, 0, 0)}),
                                   Map(3, {Stage(31, 1, 1), Stage(32, 1, 3), Stage(33, 1, 2)})}));
  ASSERT_EQ(view->childEquipsDropTypeItems.size(), 3u);
  // Opening the view must have sent the request for the full list, which is kind 0.
  EXPECT_EQ(Requests<VTQ_ChildrenSuitBattleRequest>(RequestId::ChildrenSuitBattle)[0]->ReqType(),
            0);
  const std::vector<int32_t> chosen = {12, 22, 33};
  for (size_t k = 0; k < chosen.size(); ++k) {
    Ref<ChildEquipsDropPanel> panel = OpenMap(view, k);
    ASSERT_TRUE(panel && panel->_currentSelect) << k;
    EXPECT_EQ(panel->_currentSelect->Resp->Battle_id(), chosen[k]);
  }
  auto* text = ui::VTRefDataExtension::GetText(*view->childEquipsDropTypeItems[2]->RefData(),
                                               ChildEquipsDropTypeItem::CountLabel);
  // The label counts stages and not stars: map 3 has three starred stages, while their stars add
  // up to 6.
  EXPECT_EQ(*text, "3 starred");
}

TEST_F(ChildEquipsDropViewTest, AnUpdateKeepsTheChosenStageAndItsStarsAnimateOnTheNextShow) {
  Ref<View> view = Open(Answer(0, {Map(1, {Stage(11, 1, 1), Stage(12, 1, 0), Stage(13, 1, 0)})}));
  Ref<ChildEquipsDropPanel> panel = OpenMap(view, 0);
  // Stage 12 is chosen by the rule at first, so the player's pick of 11 below is a real change
  // away from it.
  ASSERT_EQ(panel->_currentSelect->Resp->Battle_id(), 12);
  panel->childEquipsDropItems[0]->OnFunction(1);  // the player picks stage 11
  // Stage 12 is won: choosing again by the rule would move to 13.
  Push(ResponseId::ChildrenSuitBattle, Answer(2, {Map(1, {Stage(12, 1, 2), Stage(11, 1, 2)})}));
  StepFrames(2);
  // The update must refresh the stage records without running the choice again, so 11 stays
  // selected.
  EXPECT_EQ(panel->_currentSelect->Resp->Battle_id(), 11);
  // The answer names stage 12 before 11, the reverse of the panel. The second item still gets the
  // data of stage 12, so stages are matched by id and not by position.
  EXPECT_EQ(panel->childEquipsDropItems[1]->Resp->Star_nun(), 2);
  // Stage 11 went from one star to two, and its item remembers an animation to play later.
  EXPECT_EQ(panel->childEquipsDropItems[0]->_animNode, std::optional<int>(102));
  // Stage 13 was not in the update, so nothing may be queued for it.
  EXPECT_EQ(panel->childEquipsDropItems[2]->_animNode, std::nullopt);
  panel->OnFunction(ChildEquipsDropPanel::OtherKey);
  auto sent = Requests<VTQ_ChildrenSuitBattleRequest>(RequestId::ChildrenSuitBattle);
  // The load on opening and this one make two. The update answer and the player's pick sent
  // nothing.
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1]->ReqType(), ChildEquipsDropPanel::OtherReq);
  EXPECT_EQ(sent[1]->Map_id(), 1);
  // The request carries the stage the player picked and not the 12 of the automatic choice.
  EXPECT_EQ(sent[1]->Battle_id(), 11);
}

}  // namespace
}  // namespace vt::family
