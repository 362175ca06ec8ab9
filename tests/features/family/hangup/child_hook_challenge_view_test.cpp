// The bandit leader's window: its fight opens the formation editor in its children's form, and the
// fight goes out for that leader though the editor closed the window as it opened.

#include <gtest/gtest.h>

#include "engine/scene/scene_object.h"
#include "features/army/formation/formation_editor_settings.h"
#include "features/army/formation/vtq_battle_array_panel.h"
#include "features/family/family_install.h"
#include "features/family/hangup/child_hook_challenge_view.h"
#include "features/family/hangup/child_hook_view.h"
#include "protocol/family/children_bandit.h"
#include "protocol/message_ids.h"
#include "support/feature_test.h"
#include "support/packed_content.h"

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
    Openable(army::kFormationEditorScene, [this] {
      editor = OpenScreen<army::VTQBattleArrayPanel>(army::kFormationEditorScene, nullptr);
    });
  }
  ~ChildHookChallengeViewTest() override { vt::testing::PackedComponents::Uninstall(); }

  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
  Ref<army::VTQBattleArrayPanel> editor;
};

TEST_F(ChildHookChallengeViewTest, TheFightGoesOutAfterTheEditorClosedTheWindow) {
  auto window = RefCast<ChildHookChallengeView>(
      OpenTemplate(ChildHookChallengeView::kSceneId,
                   vt::testing::PackedTemplate(ChildHookChallengeView::kSceneId),
                   Row(ChildHookChallengeView::kSceneId, {})));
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
  auto window = RefCast<ChildHookChallengeView>(
      OpenTemplate(ChildHookChallengeView::kSceneId,
                   vt::testing::PackedTemplate(ChildHookChallengeView::kSceneId),
                   Row(ChildHookChallengeView::kSceneId, {})));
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

}  // namespace
}  // namespace vt::family
