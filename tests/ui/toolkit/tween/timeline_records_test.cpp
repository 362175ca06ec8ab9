/*
 * Timeline records are plain values that carry a timeline's settings and steps without references
 * to scene objects. Serialize stores a step's target as a chain of names from the object up to its
 * root, and Deserialize looks the target up again in the scene by that chain. GetCompareVal scores
 * how well two chains agree, a score that can tell same-named objects apart.
 */
#include "ui/toolkit/tween/n_tween_group_data_editor.h"

#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "support/engine_fixture.h"

namespace vt::ui {
namespace {

using Names = std::vector<std::string>;

class TimelineRecordsTest : public vt::testing::EngineTest {};

// The score counts equal names from the front and stops at the first difference; no match at the
// front gives -1, not 0. Icon, Panel, Root against Icon, Frame, Root scores 1, because the shared
// Root comes after the mismatch.
TEST_F(TimelineRecordsTest, NameChainsCompareByTheirLeadingNames) {
  struct Case {
    Names a, b;
    int value;
  };
  for (const Case& c : std::vector<Case>{
           {{"Icon", "Panel", "Root"}, {"Icon", "Frame", "Root"}, 1},
           {{"Icon"}, {"Frame"}, -1},
           {{"Icon", "Panel"}, {"Icon", "Panel", "Root"}, 2},
           {{}, {"Icon"}, -1},
       }) {
    EXPECT_EQ(SceneObjectEditor::GetCompareVal(c.a, c.b), c.value) << c.a.size() << c.b.size();
  }
}

TEST_F(TimelineRecordsTest, ATimelineCopiedByValueFindsItsTargetsByName) {
  Ref<engine::SceneObject> root = Scene().CreateObject("Root");
  Ref<engine::SceneObject> frame = Scene().CreateObject("Frame", &root->GetTransform());
  Scene().CreateObject("Icon", &frame->GetTransform());
  Ref<engine::SceneObject> panel = Scene().CreateObject("Panel", &root->GetTransform());
  Ref<engine::SceneObject> icon = Scene().CreateObject("Icon", &panel->GetTransform());

  Ref<nTweenGroup> group = Scene().CreateObject("timeline")->AddComponent<nTweenGroup>();
  group->sequenceId = 7;
  group->mMode = nTweenGroup::PlayMode::PingPong;
  group->fromNow = true;
  nTweener step;
  step.groupId = 2;
  step.target = icon;
  step.nStyle = nTweenStyle::Alpha;
  step.callback = false;
  step.tweener.duration = 0.4f;
  step.tweener.from = {0, 0, 0, 1};
  step.tweener.to = {1, 0, 0, 0};
  step.tweener.text = "fade";
  // The list gets one entry so that the count of 0 on the copy shows a loss and not an empty
  // start.
  step.tweener.onFinished.Add(MakePtr<EventDelegate>());
  group->tweens.push_back(step);

  nTweenGroupDataEditor record = nTweenGroupDataEditor::Serialize(*group);
  EXPECT_EQ(record.tweens.at(0).target.objNames, (Names{"Icon", "Panel", "Root"}));
  Ref<engine::SceneObject> host = Scene().CreateObject("copy");
  Ref<nTweenGroup> copy = nTweenGroupDataEditor::Deserialize(record, *host);
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->sequenceId, 7);
  EXPECT_EQ(copy->mMode, nTweenGroup::PlayMode::PingPong);
  EXPECT_TRUE(copy->fromNow);
  ASSERT_EQ(copy->tweens.size(), 1u);
  const nTweener& copied = copy->tweens[0];
  // The icon under the panel, not the one under the frame that is found first.
  EXPECT_EQ(copied.target, icon);
  EXPECT_EQ(copied.groupId, 2);
  EXPECT_EQ(copied.nStyle, nTweenStyle::Alpha);
  EXPECT_FALSE(copied.callback);
  EXPECT_FLOAT_EQ(copied.tweener.duration, 0.4f);
  EXPECT_EQ(copied.tweener.from, glm::vec4(0, 0, 0, 1));
  EXPECT_EQ(copied.tweener.text, "fade");
  EXPECT_EQ(copied.tweener.onFinished.Count(), 0) << "finish lists are not carried";

  // A target no longer there, or none at all, comes back as none.
  nTweenerEditor lost = record.tweens[0];
  // Root still exists, but the chain's first name matches no object, so sharing an ancestor is not
  // enough.
  lost.target.objNames = {"Gone", "Root"};
  EXPECT_FALSE(nTweenerEditor::Deserialize(lost, Scene()).target);
  lost.target = SceneObjectEditor::Serialize(nullptr);
  EXPECT_FALSE(nTweenerEditor::Deserialize(lost, Scene()).target);
}

}  // namespace
}  // namespace vt::ui
