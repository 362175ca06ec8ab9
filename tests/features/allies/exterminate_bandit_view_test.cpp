#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/scene_object.h"
#include "features/allies/allies_install.h"
#include "features/allies/camps/exterminate_bandit_view.h"
#include "features/army/formation/formation_editor_settings.h"
#include "features/army/formation/vtq_battle_array_panel.h"
#include "protocol/dungeon/output_robber.h"
#include "protocol/dungeon/robber_barbarian.h"
#include "protocol/general/general.h"
#include "protocol/item/resource.h"
#include "protocol/message_ids.h"
#include "support/feature_test.h"
#include "support/log_expectations.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/generals/half_portrait.h"

// The bandit extermination: its rows built and refreshed from the server's replies, the keys of
// a row and the lair's award by its state.
namespace vt::allies {
namespace {

using messages::RequestId;
using messages::ResponseId;
using messages::RobberInfo;
using messages::VTQ_AnnihilateRobberRequest;
using messages::VTQ_AnnihilateRobberResponse;
using View = ExterminateBanditView;

Ptr<RobberInfo> Bandit(int32_t user, int generals = 0) {
  auto bandit = MakePtr<RobberInfo>();
  bandit->SetUserId(user);
  bandit->SetName("Bandit " + std::to_string(user));
  bandit->SetFight_id(500 + user);
  auto list = List<Ptr<messages::VTQ_GeneralResponse>>::Make();
  for (int i = 0; i < generals; ++i) {
    auto general = MakePtr<messages::VTQ_GeneralResponse>();
    general->SetGeneral_id(190001 + i);
    general->SetIcon(190001 + i);
    list.Add(general);
  }
  if (generals > 0) bandit->SetGeneralList(list);
  return bandit;
}

class ExterminateBanditTest : public vt::testing::FeatureTest {
 protected:
  ExterminateBanditTest() {
    Install(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    SetAttribute(messages::PlayerAttribute::max_embattle_count, 5);
  }
  ~ExterminateBanditTest() override { vt::testing::PackedComponents::Uninstall(); }

  Ref<View> Open() {
    auto view =
        RefCast<View>(OpenTemplate(View::kSceneId, vt::testing::PackedTemplate(View::kSceneId),
                                   Row(View::kSceneId, {ResponseId::AnnihilateRobber})));
    StepFrames(2);
    return view;
  }
  void Reply(int8_t kind, const std::vector<Ptr<RobberInfo>>& bandits,
             std::optional<int32_t> dungeon, std::optional<int8_t> awardState = std::nullopt) {
    auto reply = MakePtr<VTQ_AnnihilateRobberResponse>();
    reply->SetRespType(kind);
    auto list = List<Ptr<RobberInfo>>::Make();
    for (const auto& bandit : bandits) list.Add(bandit);
    reply->SetRobberInfoList(list);
    if (dungeon) reply->SetDungeonId(*dungeon);
    if (awardState) {
      reply->SetAllAwardState(*awardState);
      auto award = List<Ptr<messages::VTQ_ResourceResponse>>::Make();
      award.Add(MakePtr<messages::VTQ_ResourceResponse>());
      reply->SetAllAward(award);
    }
    Push(ResponseId::AnnihilateRobber, reply);
    StepFrames(2);
  }
  std::vector<Ptr<VTQ_AnnihilateRobberRequest>> Sent(int8_t op) {
    std::vector<Ptr<VTQ_AnnihilateRobberRequest>> found;
    for (const auto& request : Requests<VTQ_AnnihilateRobberRequest>(RequestId::AnnihilateRobber)) {
      if (request->ReqType() == op) found.push_back(request);
    }
    return found;
  }

  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
};

// A full build fills the slots in order; a shorter one hides the surplus rows; an update
// refreshes the row of the same bandit only.
TEST_F(ExterminateBanditTest, RowsFollowTheBuildAndTheUpdates) {
  Ref<View> view = Open();
  ASSERT_TRUE(view);
  Reply(View::BuildReply, {Bandit(1), Bandit(2), Bandit(3)}, 7);
  ASSERT_EQ(view->_items.size(), 3u);
  Ref<ExterminateBanditItem> third = view->_items[2];
  EXPECT_EQ(third->Resp->UserId(), 3);
  Reply(View::BuildReply, {Bandit(4)}, std::nullopt);
  ASSERT_EQ(view->_items.size(), 1u);
  EXPECT_EQ(view->_items[0]->Resp->UserId(), 4) << "the first slot's row is reused";
  EXPECT_FALSE(third->Object().ActiveSelf()) << "the surplus row is hidden";

  auto beaten = Bandit(4);
  beaten->SetFightState(ExterminateBanditItem::kBeaten);
  Reply(View::ClaimReply, {beaten, Bandit(99)}, std::nullopt);
  EXPECT_EQ(view->_items[0]->Resp, beaten);
  EXPECT_EQ(*view->_dungeonId, 7) << "kept from the reply that carried it";
}

// A row's keys replay its fight and take its award in the dungeon the replies named; without
// a dungeon nothing is sent.
TEST_F(ExterminateBanditTest, RowKeysNeedTheDungeon) {
  Ref<View> view = Open();
  Reply(View::BuildReply, {Bandit(1)}, std::nullopt);
  ASSERT_EQ(view->_items.size(), 1u);
  view->_items[0]->_OnFunction(ExterminateBanditItem::ClaimKey);
  EXPECT_TRUE(Sent(4).empty());
  Reply(0, {}, 7);
  view->_items[0]->_OnFunction(ExterminateBanditItem::ClaimKey);
  view->_items[0]->_OnFunction(ExterminateBanditItem::WatchKey);
  ASSERT_EQ(Sent(4).size(), 1u);
  EXPECT_EQ(Sent(4)[0]->UserId(), 1);
  EXPECT_EQ(Sent(4)[0]->DungeonId(), 7);
  ASSERT_EQ(Sent(3).size(), 1u);
  EXPECT_EQ(Sent(3)[0]->Fight_id(), 501);
}

// A row's fight opens the formation editor, which closes the lair as it opens: the editor's send
// still fights that bandit in that dungeon.
TEST_F(ExterminateBanditTest, TheFightGoesOutAfterTheEditorClosedTheLair) {
  Ref<army::VTQBattleArrayPanel> editor;
  army::VTQBattleArrayPanel::Describe(Scene().Registry());
  Openable(army::kFormationEditorScene, [this, &editor] {
    editor = OpenScreen<army::VTQBattleArrayPanel>(army::kFormationEditorScene, nullptr);
  });
  Ref<View> view = Open();
  Reply(View::BuildReply, {Bandit(1), Bandit(2)}, 7);
  ASSERT_EQ(view->_items.size(), 2u);
  view->_items[1]->_OnFunction(ExterminateBanditItem::FightKey);
  StepFrames(2);
  ASSERT_TRUE(editor);
  Scene().DestroyImmediate(Ref<engine::SceneObject>(&view->Object()));
  ASSERT_TRUE(editor->onSend);
  editor->onSend();
  ASSERT_EQ(Sent(2).size(), 1u);
  EXPECT_EQ(Sent(2)[0]->UserId(), 2);
  EXPECT_EQ(Sent(2)[0]->DungeonId(), 7);
}

// The lair's award: claimed only in state 1 with a dungeon; taken (2) does nothing.
TEST_F(ExterminateBanditTest, TheLairsAwardFollowsItsState) {
  Ref<View> view = Open();
  Reply(0, {}, std::nullopt, 1);
  view->_OnFunction(View::AwardKey);
  EXPECT_TRUE(Sent(5).empty()) << "no dungeon known";
  Reply(0, {}, 7, 2);
  view->_OnFunction(View::AwardKey);
  EXPECT_TRUE(Sent(5).empty());
  EXPECT_TRUE(view->RefData()->GetEngineElementSceneObject(View::ClaimedMark)->ActiveSelf());
  Reply(0, {}, std::nullopt, 1);
  view->_OnFunction(View::AwardKey);
  EXPECT_EQ(Sent(5).size(), 1u);
}

// A bandit's half-length portrait shows in the frame its number calls for, the other hidden.
TEST_F(ExterminateBanditTest, ThePortraitTakesTheFrameOfItsNumber) {
  SetI32(ui::components::kLargeHalfPortraitFrom, 400);
  Ref<View> view = Open();
  auto small = Bandit(1);
  small->SetIcon(399);
  auto large = Bandit(2);
  large->SetIcon(400);
  large->SetFightState(ExterminateBanditItem::kBeaten);
  Reply(View::BuildReply, {small, large}, 7);
  ASSERT_EQ(view->_items.size(), 2u);
  for (int row = 0; row < 2; ++row) {
    Ref<core::IVTRefData> cells = view->_items[row]->RefData();
    const bool isLarge = row == 1;
    EXPECT_EQ(
        cells->GetEngineElementSceneObject(ExterminateBanditItem::SmallPortrait)->ActiveSelf(),
        !isLarge)
        << "row " << row;
    EXPECT_EQ(
        cells->GetEngineElementSceneObject(ExterminateBanditItem::LargePortrait)->ActiveSelf(),
        isLarge)
        << "row " << row;
  }
  // The beaten bandit's face is dimmed in the larger frame too, the other's left as it is.
  const glm::vec4 beaten = ui::VTRefDataExtension::GetColor(*view->_items[1]->RefData(),
                                                            ExterminateBanditItem::LargePortrait);
  const glm::vec4 plain = ui::VTRefDataExtension::GetColor(*view->_items[0]->RefData(),
                                                           ExterminateBanditItem::SmallPortrait);
  EXPECT_LT(beaten.r, 0.75f);
  EXPECT_FLOAT_EQ(plain.r, 1.0f);
}

// Generals without an instance show as plain portrait cells, topped up with empty places to
// the formation's size, which show their frame without a face.
TEST_F(ExterminateBanditTest, PlainGeneralsAreToppedUpWithEmptyPlaces) {
  // The portrait atlases are not loaded here.
  vt::testing::ExpectLoggedError portraits("Not found cache generalIcon");
  Ref<View> view = Open();
  Reply(View::BuildReply, {Bandit(1, 3), Bandit(2, 5)}, 7);
  ASSERT_EQ(view->_items.size(), 2u);
  EXPECT_EQ(view->_items[0]->iconItems.size(), 3u);
  EXPECT_EQ(view->_items[0]->emptyItems.size(), 2u);
  EXPECT_EQ(view->_items[1]->emptyItems.size(), 0u) << "a full formation has no empty place";
  auto faceShown = [](const Ref<engine::SceneObject>& cell) {
    Ref<core::IVTRefData> parts = cell->GetComponent<core::IVTRefData>();
    return parts->GetEngineElementSceneObject(1)->ActiveSelf();
  };
  EXPECT_TRUE(faceShown(view->_items[0]->iconItems[0]));
  EXPECT_FALSE(faceShown(view->_items[0]->emptyItems[0]));

  // An update of the row (its award taken) lays its cells out again where they stood: the cells
  // it replaces take no place in the formation's grid while they wait to be destroyed.
  auto places = [](const ExterminateBanditItem& row) {
    std::vector<glm::dvec3> at;
    for (const auto* cells : {&row.iconItems, &row.emptyItems}) {
      for (const auto& cell : *cells) at.push_back(cell->GetTransform().LocalPosition());
    }
    return at;
  };
  const std::vector<glm::dvec3> before = places(*view->_items[0]);
  Reply(View::ClaimReply, {Bandit(1, 3)}, std::nullopt);
  EXPECT_EQ(places(*view->_items[0]), before);
}

}  // namespace
}  // namespace vt::allies
