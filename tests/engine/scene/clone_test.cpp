/*
 * Checks what cloning an object tree does: described fields are copied, references within the tree
 * are turned to the matching copies, and references to outside objects stay as they are. The
 * fixture describes the test component to the engine's registry, and a field left out of that
 * description reaches the copy only through the OnCloned hook. Further tests cover a clone placed
 * under a parent, a clone of an inactive object, and a clone that fails and must leave the scene
 * as it was.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/runtime/engine.h"
#include "support/engine_fixture.h"
#include "support/log_expectations.h"

namespace vt::engine {
namespace {

using testing::EngineTest;

// A component whose described fields point at objects and components, inside and outside the
// tree that is cloned.
class Linker : public Component {
 public:
  int count = 0;
  std::string label;
  // One field for each kind of reference the clone must redirect: an object, a transform, a
  // component of a registered type, and a list.
  Ref<SceneObject> target;
  Ref<Transform> anchor;
  Ref<Linker> peer;
  std::vector<Ref<SceneObject>> items;
  // Not described: copied by OnCloned.
  int built = 0;
  // What the copy saw when it woke: its fields must already be in place.
  std::string labelAtAwake;

 protected:
  // The snapshot is not described, so on a copy it can come only from the copy's own Awake.
  void Awake() override { labelAtAwake = label; }
  void OnCloned(const Component& source, const CloneMap&) override {
    // Adds one instead of copying plainly, so a copy differs both from its source and from a
    // component whose hook never ran: 1 becomes 2, not 1 or 0.
    built = static_cast<const Linker&>(source).built + 1;
  }
};

class CloneTest : public EngineTest {
 protected:
  CloneTest() {
    GetEngine().Registry().Register<Linker>([](ComponentDescriber<Linker>& d) {
      d.Field("count", &Linker::count)
          .Field("label", &Linker::label)
          .Field("target", &Linker::target)
          .Field("anchor", &Linker::anchor)
          .Field("peer", &Linker::peer)
          .Field("items", &Linker::items);
    });
  }
};

TEST_F(CloneTest, ReferencesInsideTheTreePointAtTheCopiesAndOutsideStay) {
  Ref<SceneObject> outside = Scene().CreateObject("outside");
  Ref<SceneObject> root = Scene().CreateObject("root");
  root->SetLayer(5);
  root->GetTransform().SetLocalPosition({40000.0, 2.0, -3.0});
  Ref<SceneObject> child = Scene().CreateObject("child", &root->GetTransform());
  Ref<SceneObject> hidden = Scene().CreateObject("hidden", &child->GetTransform());
  hidden->SetActive(false);

  Ref<Linker> top = root->AddComponent<Linker>();
  Ref<Linker> below = child->AddComponent<Linker>();
  top->count = 7;
  top->label = "top";
  top->target = child;
  top->anchor = Ref<Transform>(&hidden->GetTransform());
  top->peer = below;
  // The three cases a list element can be: inside the tree, outside it, and null.
  top->items = {child, outside, nullptr};
  top->built = 1;
  below->target = outside;
  below->peer = top;
  below->SetEnabled(false);

  Ref<SceneObject> copy = Scene().Clone(*root);
  ASSERT_TRUE(copy);
  // Four originals, counting the outside object, and three copies: root, child and hidden.
  EXPECT_EQ(Scene().LiveObjectCount(), 7);
  Transform& copyRoot = copy->GetTransform();
  ASSERT_EQ(copyRoot.ChildCount(), 1);
  SceneObject& copyChild = copyRoot.GetChild(0).Object();
  // The path is relative to the copied root, and the lookup must reach an inactive object.
  Transform* copyHidden = copyRoot.Find("child/hidden");
  ASSERT_NE(copyHidden, nullptr);

  Ref<Linker> copyTop = copy->GetComponent<Linker>();
  Ref<Linker> copyBelow = copyChild.GetComponent<Linker>();
  ASSERT_TRUE(copyTop && copyBelow);
  EXPECT_NE(copyTop, top);
  EXPECT_EQ(copyTop->count, 7);
  // The original woke inside AddComponent, before its label was set, so its own snapshot is empty.
  // The copy sees "top" because its fields are filled in before it wakes.
  EXPECT_EQ(copyTop->labelAtAwake, "top");
  EXPECT_EQ(copyTop->target.Get(), &copyChild);
  EXPECT_EQ(copyTop->anchor.Get(), copyHidden);
  EXPECT_EQ(copyTop->peer, copyBelow);
  ASSERT_EQ(copyTop->items.size(), 3u);
  EXPECT_EQ(copyTop->items[0].Get(), &copyChild);
  EXPECT_EQ(copyTop->items[1], outside);
  EXPECT_FALSE(copyTop->items[2]);
  EXPECT_EQ(copyTop->built, 2);
  EXPECT_EQ(copyBelow->target, outside);
  EXPECT_EQ(copyBelow->peer, copyTop);
  EXPECT_FALSE(copyBelow->Enabled());

  EXPECT_EQ(copy->Layer(), 5);
  EXPECT_EQ(copy->Name(), "root");
  EXPECT_EQ(copyRoot.Position(), glm::dvec3(40000.0, 2.0, -3.0));
  EXPECT_FALSE(copyHidden->Object().ActiveSelf());
  EXPECT_EQ(copyTop->Object().Id() == root->Id(), false);

  // The original is untouched.
  EXPECT_EQ(top->target, child);
  // The hook ran on the copy and only read the source.
  EXPECT_EQ(top->built, 1);
}

TEST_F(CloneTest, ACloneUnderAParentKeepsItsLocalPlacementAndWakesOnlyIfActive) {
  Ref<SceneObject> source = Scene().CreateObject("template");
  source->GetTransform().SetLocalPosition({1.0, 2.0, 3.0});
  source->AddComponent<Linker>()->label = "made";
  // The source woke with an empty label while active; switching it off now makes the copy start
  // out inactive.
  source->SetActive(false);
  Ref<SceneObject> parent = Scene().CreateObject("parent");
  parent->GetTransform().SetLocalPosition({100.0, 0.0, 0.0});

  Ref<SceneObject> copy = Scene().Clone(*source, &parent->GetTransform());
  EXPECT_EQ(copy->GetTransform().Parent(), &parent->GetTransform());
  EXPECT_EQ(copy->GetTransform().LocalPosition(), glm::dvec3(1.0, 2.0, 3.0));
  // The local position is kept and the parent's is added to it: 100 + 1 = 101 on the first axis.
  EXPECT_EQ(copy->GetTransform().Position(), glm::dvec3(101.0, 2.0, 3.0));
  // Still empty because the copy has not woken, although its label is already in place, as the
  // first activation below shows.
  EXPECT_EQ(copy->GetComponent<Linker>()->labelAtAwake, "");
  copy->SetActive(true);
  EXPECT_EQ(copy->GetComponent<Linker>()->labelAtAwake, "made");
}

// A component type with no constructor without arguments cannot be copied.
class Unclonable : public Component {
 public:
  explicit Unclonable(int value) : value(value) {}
  int value;
};

TEST_F(CloneTest, AnUnclonableComponentFailsTheCloneAndLeavesNothing) {
  Ref<SceneObject> source = Scene().CreateObject("source");
  // The component that cannot be copied sits on the child, so a failure below the root must also
  // undo whatever was made for the root.
  Scene().CreateObject("child", &source->GetTransform())->AddComponent<Unclonable>(3);
  int before = Scene().LiveObjectCount();
  EXPECT_THROW(Scene().Clone(*source), InvalidOperationError);
  EXPECT_EQ(Scene().LiveObjectCount(), before);
  // The source is the one root left, so no partial copy stays at the top level.
  EXPECT_EQ(Scene().RootCount(), 1);
}

}  // namespace
}  // namespace vt::engine
