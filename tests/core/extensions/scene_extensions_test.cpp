/*
 * Exercises helpers for scene objects, transforms, containers and animators, mostly in a live test
 * scene. Tests build small hierarchies through the fixture, call a helper and read the outcome
 * from the objects, stepping frames where the effect comes later. Completion of an animator state
 * is checked with a fake whose time is set by hand and again with the engine's own animator
 * playing clips.
 */
#include <gtest/gtest.h>

#include "core/components/vt_base_mono.h"
#include "core/extensions/scene_extensions.h"
#include "core/support/core_test.h"
#include "engine/animation/animator.h"
#include "support/have.h"

namespace vt::core {
namespace {

using engine::SceneObject;
using engine::Transform;
using vt::testing::Have;

class Marker : public engine::Component {};
// Not derived from engine::Component, so the helpers have to answer null or an empty list for it,
// even when asked to add what is missing.
class NotAComponent {
 public:
  virtual ~NotAComponent() = default;
};

class ExtensionTest : public testing::CoreTest {
 protected:
  Ref<SceneObject> Make(const char* name, SceneObject* parent = nullptr) {
    return Scene().CreateObject(name, parent ? &parent->GetTransform() : nullptr);
  }
};

TEST_F(ExtensionTest, ShowUnderAnInactiveParentSetsOnlyItsOwnFlag) {
  auto parent = Make("parent");
  auto child = Make("child", parent.Get());
  parent->SetActive(false);
  child->SetActive(false);
  SceneObjectExtension::Show(*child);
  // The flag picks which state is read: true looks at the child's own setting, false at the
  // effective one, which the inactive parent still holds off.
  EXPECT_TRUE(SceneObjectExtension::IsShow(*child, true));
  EXPECT_FALSE(SceneObjectExtension::IsShow(*child, false));
  EXPECT_TRUE(SceneObjectExtension::IsHide(*child, false));
}

TEST_F(ExtensionTest, ComponentsOfComponentTypesOnlyAreFoundOrAdded) {
  auto object = Make("object");
  Ref<Marker> added = SceneObjectExtension::GetComponentSafe<Marker>(*object, true);
  EXPECT_TRUE(added);
  EXPECT_EQ(SceneObjectExtension::GetComponentSafe<Marker>(*object, true), added);
  // One component the object came with plus a single Marker. The second request found the first
  // Marker and added nothing.
  EXPECT_EQ(object->ComponentCount(), 2);
  EXPECT_FALSE(SceneObjectExtension::GetComponentSafe<NotAComponent>(*object, true));
  EXPECT_TRUE(
      SceneObjectExtension::GetComponentsInChildrenSafe<NotAComponent>(*object, true).empty());
  EXPECT_EQ(object->ComponentCount(), 2);
}

TEST_F(ExtensionTest, ListingChildrenAndParents) {
  auto root = Make("A");
  auto b = Make("B", root.Get());
  auto c = Make("C", b.Get());
  auto d = Make("D", root.Get());
  // The flag decides whether the starting transform itself is listed, so the leaf C gives none or
  // one.
  EXPECT_TRUE(TransformExtension::ListChildren(c->GetTransform(), false).empty());
  EXPECT_EQ(TransformExtension::ListChildren(c->GetTransform(), true).size(), 1u);
  std::vector<std::string> names;
  for (auto& at : TransformExtension::ListChildren(root->GetTransform(), true)) {
    names.push_back(at->Object().Name());
  }
  // The walk goes level by level: D, a child of A, comes before C, a grandchild. A depth-first
  // walk would give A, B, C, D.
  EXPECT_EQ(names, (std::vector<std::string>{"A", "B", "D", "C"}));
  EXPECT_FALSE(TransformExtension::GetParents(root->GetTransform()));
  const auto parents = Have(TransformExtension::GetParents(c->GetTransform()));
  EXPECT_EQ(parents.size(), 2u);
  // Parents run from the nearest outwards, here B then A, without C itself. The debug text runs
  // the other way and ends with C.
  EXPECT_EQ(parents[0]->Object().Name(), "B");
  EXPECT_EQ(TransformExtension::ToDebug(c->GetTransform()), "[A]=>[B]=>[C]");
}

TEST_F(ExtensionTest, ChildrenCloneOntoTheParentsLayerUnlessItIsTheDefault) {
  auto source = Make("source");
  auto inner = Make("inner", source.Get());
  source->SetLayer(3);
  // The inner object is given layer 3 as well, so finding 5 on the clone's child shows that the
  // whole subtree is moved to the parent's layer.
  inner->SetLayer(3);
  // An offset is set so that the zero position of the clone shows a reset and not a copied value.
  source->GetTransform().SetLocalPosition({5, 5, 5});

  auto layered = Make("layered");
  layered->SetLayer(5);
  Ref<SceneObject> clone = SceneObjectExtension::InstantiateChild(*layered, *source);
  EXPECT_EQ(clone->GetTransform().Parent(), &layered->GetTransform());
  EXPECT_EQ(clone->GetTransform().LocalPosition(), glm::dvec3(0.0));
  EXPECT_EQ(clone->Layer(), 5);
  EXPECT_EQ(clone->GetTransform().GetChild(0).Object().Layer(), 5);

  auto plain = Make("plain");  // the default layer
  Ref<SceneObject> kept = SceneObjectExtension::InstantiateChild(*plain, *source);
  EXPECT_EQ(kept->Layer(), 3);
}

TEST_F(ExtensionTest, ClearChildrenAndSafeDestruction) {
  auto root = Make("root");
  Make("a", root.Get());
  Make("b", root.Get());
  TransformExtension::ClearChildren(root->GetTransform());
  // Read without a frame step, so the children must be gone from the parent at once.
  // DestroySceneObject below differs: the object is hidden first and disappears with the next
  // step.
  EXPECT_EQ(root->GetTransform().ChildCount(), 0);
  auto doomed = Make("doomed");
  SceneObjectExtension::DestroySceneObject(doomed, true);
  EXPECT_FALSE(doomed->ActiveSelf());
  Step();
  // After the step the handle itself reads as empty, so the second call is given a missing object.
  EXPECT_FALSE(doomed);
  SceneObjectExtension::DestroySceneObject(doomed, true);  // missing: nothing
}

TEST(CommExtensionTest, NullSafeClearAndShallowClones) {
  // A default List is a null handle and stays null. A real one comes back with a count of 0.
  EXPECT_FALSE(CommExtension::ClearSafe(List<int>()));
  List<int> list{1, 2};
  EXPECT_EQ(CommExtension::ClearSafe(list).Count(), 0);
  Map<int, Ptr<int>> map{{1, MakePtr<int>(7)}};
  Map<int, Ptr<int>> copy = CommExtension::Clone(map);
  // Maps compare by identity here, since the copy holds the same key and pointer and still counts
  // as different.
  EXPECT_NE(copy, map);
  EXPECT_EQ(copy.Get(1), map.Get(1));  // values shared
}

// Time and transition are plain fields that tests set by hand. The int argument plays no part.
class Animator : public engine::Component, public IAnimatorState {
 public:
  float CurrentStateNormalizedTime(int) const override { return time; }
  bool IsInTransition(int) const override { return transition; }
  float time = 0;
  bool transition = false;
};

TEST_F(ExtensionTest, AnimatorCompletionReportsAfterOneFullPassOnly) {
  Ref<Animator> animator = Make("animated")->AddComponent<Animator>();
  int completed = 0;
  ReactiveAnimatorExtension::OnCurrentStateComplete(animator, [&] { ++completed; });
  animator->time = 0.5f;
  Step();
  EXPECT_EQ(completed, 0);
  // 0.5 was half a pass and reported nothing, while 1.2 is past the end. The second step finds the
  // time still at 1.2 and must not report again.
  animator->time = 1.2f;
  Step();
  Step();
  EXPECT_EQ(completed, 1);

  Ref<Animator> blending = Make("blending")->AddComponent<Animator>();
  // Time 2 alone would count as complete, so only the transition can hold the report back.
  blending->transition = true;
  blending->time = 2;
  ReactiveAnimatorExtension::OnCurrentStateComplete(blending, [&] { ++completed; });
  Step();
  EXPECT_EQ(completed, 1);
}

}  // namespace
}  // namespace vt::core

namespace vt::core {
namespace {

// The engine's own animator: a clip of half a second reports once it is past its end, and a
// cross-fade under way at that moment reports nothing.
TEST_F(ExtensionTest, EngineAnimatorsReportTheirStatesFirstPass) {
  auto controller = MakePtr<engine::AnimatorController>("hero");
  controller->AddState("wave", MakePtr<engine::AnimationClip>("wave", 0.5f, false));
  controller->AddState("idle", MakePtr<engine::AnimationClip>("idle", 0.5f, true));
  Ref<engine::Animator> animator = Make("hero")->AddComponent<engine::Animator>();
  animator->SetController(controller);
  animator->Play("wave");
  int completed = 0;
  ReactiveAnimatorExtension::OnCurrentStateComplete(animator, [&] { ++completed; });
  // Four steps of 0.1 s reach 0.4 s of the 0.5 s clip. The next four reach 0.8 s, past its end.
  StepFrames(4, 0.1);
  EXPECT_EQ(completed, 0);
  StepFrames(4, 0.1);
  EXPECT_EQ(completed, 1);

  Ref<engine::Animator> fading = Make("fading")->AddComponent<engine::Animator>();
  fading->SetController(controller);
  fading->Play("idle");
  fading->CrossFade("wave", 5.0f, 1.5f);
  // These two checks make sure the case is the intended one, past the first pass with the fade
  // still running. Without them the unchanged count below would prove nothing.
  ASSERT_TRUE(fading->IsInTransition());
  ASSERT_GT(fading->CurrentState().normalizedTime, 1.0f);
  ReactiveAnimatorExtension::OnCurrentStateComplete(fading, [&] { ++completed; });
  StepFrames(3, 0.1);
  EXPECT_EQ(completed, 1);
}

TEST_F(ExtensionTest, AnimatorCheckEndsWithItsObject) {
  Ref<Animator> animator = Make("animated")->AddComponent<Animator>();
  int completed = 0;
  ReactiveAnimatorExtension::OnCurrentStateComplete(animator, [&] { ++completed; });
  Step();
  // The object goes while its check is still pending. The two steps after it would give a leftover
  // check the chance to run against a missing animator.
  Scene().DestroyImmediate(Ref<SceneObject>(&animator->Object()));
  Step();
  Step();
  EXPECT_EQ(completed, 0);
}

}  // namespace
}  // namespace vt::core
