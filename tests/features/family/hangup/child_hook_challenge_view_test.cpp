// The bandit leader's window: its name settles into place as it opens; its fight opens the
// formation editor in its children's form and goes out for that leader whether or not the window
// is still there; its opener hears once that it has closed, when its close animation has ended.

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "core/components/i_vt_ref_data.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "features/army/formation/formation_editor_settings.h"
#include "features/army/formation/vtq_battle_array_panel.h"
#include "features/family/family_install.h"
#include "features/family/hangup/child_hook_challenge_view.h"
#include "features/family/hangup/child_hook_view.h"
#include "protocol/family/children_bandit.h"
#include "protocol/message_ids.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/toolkit/tween/n_tween_group.h"

namespace vt::family {
namespace {

using messages::RequestId;
using messages::VTQ_ChildrenBanditRequest;

class ChildHookChallengeViewTest : public vt::testing::FeatureTest {
 protected:
  ChildHookChallengeViewTest() {
    Install(Scene().Registry());
    army::VTQBattleArrayPanel::Describe(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    Openable(army::kChildFormationEditorScene, [this] {
      editor = OpenScreen<army::VTQBattleArrayPanel>(army::kChildFormationEditorScene, nullptr);
    });
  }

  Ref<ChildHookChallengeView> OpenWindow() {
    return RefCast<ChildHookChallengeView>(
        OpenTemplate(ChildHookChallengeView::kSceneId,
                     vt::testing::PackedTemplate(ChildHookChallengeView::kSceneId),
                     Row(ChildHookChallengeView::kSceneId, {})));
  }

  static engine::Transform* Element(ChildHookChallengeView& window, int id) {
    Ref<core::IVTRefData> table = window.RefData();
    return table ? table->GetEngineElementTransform(id) : nullptr;
  }
  ~ChildHookChallengeViewTest() override { vt::testing::PackedComponents::Uninstall(); }

  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
  Ref<army::VTQBattleArrayPanel> editor;
};

TEST_F(ChildHookChallengeViewTest, TheFightGoesOutAfterTheWindowWasRemoved) {
  auto window = OpenWindow();
  ASSERT_TRUE(window);
  auto bandit = MakePtr<messages::ChildrenKillBandit>();
  bandit->SetDungeon_general_id(55);
  bandit->SetLeader_name("Zhou Cang");
  window->Init(bandit);
  window->_OnFunction(ChildHookChallengeView::FightKey);
  StepFrames(2);
  ASSERT_TRUE(editor) << "the editor that the content has opens";
  EXPECT_EQ(editor->EmbattleType(), kChildFightEmbattle);
  Scene().DestroyImmediate(Ref<engine::SceneObject>(&window->Object()));
  ASSERT_TRUE(editor->onSend);
  editor->onSend();
  auto sent = Requests<VTQ_ChildrenBanditRequest>(RequestId::ChildrenBandit);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]->ReqType(), FightLeader);
  EXPECT_EQ(sent[0]->Id(), 55);
}

// Where the editor leaves the window open, the window closes once the fight is sent.
TEST_F(ChildHookChallengeViewTest, AWindowStillOpenClosesAfterTheFight) {
  auto window = OpenWindow();
  ASSERT_TRUE(window);
  auto bandit = MakePtr<messages::ChildrenKillBandit>();
  bandit->SetDungeon_general_id(56);
  window->Init(bandit);
  window->_OnFunction(ChildHookChallengeView::FightKey);
  StepFrames(2);
  ASSERT_TRUE(editor);
  editor->onSend();
  StepFrames(30);
  EXPECT_FALSE(window) << "closed";
  EXPECT_EQ(Requests<VTQ_ChildrenBanditRequest>(RequestId::ChildrenBandit).size(), 1u);
}

// The stage's name starts small away from its place and, a moment after the start, moves and
// grows into the place the window keeps for it.
TEST_F(ChildHookChallengeViewTest, TheNameSettlesIntoItsPlaceAsTheWindowOpens) {
  auto window = OpenWindow();
  ASSERT_TRUE(window);
  engine::Transform* name = Element(*window, ChildHookChallengeView::TitleLabel);
  engine::Transform* place = Element(*window, ChildHookChallengeView::BodyTarget);
  ASSERT_TRUE(name && place);
  ASSERT_EQ(&name->Parent()->Object(), &place->Object());
  StepFrames(2);
  EXPECT_LT(name->LocalScale().x, 0.9) << "small before its entry";
  EXPECT_GT(glm::length(name->LocalPosition()), 30.0) << "away from its place";
  StepFrames(30);
  EXPECT_NEAR(name->LocalScale().x, 1.0, 1e-3);
  EXPECT_LT(glm::length(name->LocalPosition()), 0.5);
}

// The opener hears of the close when the close animation has ended, once, and also when the
// window goes without one.
TEST_F(ChildHookChallengeViewTest, TheOpenerHearsOfTheCloseOnceItsAnimationHasEnded) {
  auto window = OpenWindow();
  ASSERT_TRUE(window);
  Ref<ui::nTweenGroup> close = window->Object().AddComponent<ui::nTweenGroup>();
  ui::nTweener fade;
  fade.target = Ref<engine::SceneObject>(&window->Object());
  fade.nStyle = ui::nTweenStyle::Alpha;
  fade.tweener.duration = 0.5f;
  close->tweens.push_back(fade);
  window->closeAnim = close;
  StepFrames(30);
  int closed = 0;
  window->OnCloseProcess = Unbound<void()>([&closed] { ++closed; });
  window->_OnFunction(ChildHookChallengeView::CloseKey);
  EXPECT_EQ(closed, 0) << "not as the close starts";
  StepFrames(60);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(window);

  auto removed = OpenWindow();
  ASSERT_TRUE(removed);
  int heard = 0;
  removed->OnCloseProcess = Unbound<void()>([&heard] { ++heard; });
  Scene().DestroyImmediate(Ref<engine::SceneObject>(&removed->Object()));
  EXPECT_EQ(heard, 1);
}

// A leader record merged while the reward cells are still loading fills the one list that
// arrives, rather than mounting a second list under the first.
TEST_F(ChildHookChallengeViewTest, ARefillWhileTheRewardsLoadMountsOneList) {
  auto window = OpenWindow();
  ASSERT_TRUE(window);
  StepFrames(2);
  auto bandit = MakePtr<messages::ChildrenKillBandit>();
  bandit->SetDungeon_general_name("Zhou Cang");
  components->hold = true;
  window->Init(bandit);
  window->Init(bandit);
  components->Release();
  StepFrames(2);
  engine::Transform* mount = Element(*window, ChildHookChallengeView::RewardMount);
  ASSERT_TRUE(mount);
  EXPECT_EQ(mount->ChildCount(), 1);
}

// The quick kill's count lines read "{0}:{1}{2}": the free kills while they last, else the kills
// left, red at none.
TEST_F(ChildHookChallengeViewTest, TheQuickKillsCountLinesReadLabelColonCount) {
  SetText(ChildHookQuikChallengeView::kFreeBeforeText, "Free");
  SetText(ChildHookQuikChallengeView::kFreeAfterText, " today");
  SetText(ChildHookQuikChallengeView::kLeftText, "Left");
  auto window = RefCast<ChildHookQuikChallengeView>(
      OpenTemplate(ChildHookQuikChallengeView::kSceneId,
                   vt::testing::PackedTemplate(ChildHookQuikChallengeView::kSceneId),
                   Row(ChildHookQuikChallengeView::kSceneId, {})));
  ASSERT_TRUE(window);
  StepFrames(2);
  auto text = [&](int id) {
    const std::string* shown = ui::VTRefDataExtension::GetText(*window->RefData(), id);
    return shown ? *shown : std::string("(none)");
  };
  struct Case {
    int8_t state;
    int32_t num;
    std::string free;
    std::string left;
  };
  for (const Case& c : {Case{1, 3, "Free:3 today", ""}, Case{0, 2, "Free:2 today", "Left:2"},
                        Case{0, 0, "Free:0 today", "Left:[FF0000]0"}}) {
    SCOPED_TRACE(::testing::Message() << "state " << int(c.state) << ", " << c.num);
    auto bandit = MakePtr<messages::ChildrenKillBandit>();
    bandit->SetFastKillState(c.state);
    bandit->SetFastKillNum(c.num);
    window->Init(bandit);
    EXPECT_EQ(text(ChildHookQuikChallengeView::FreeLabel), c.free);
    EXPECT_EQ(text(ChildHookQuikChallengeView::LeftLabel), c.left);
  }
}

}  // namespace
}  // namespace vt::family
