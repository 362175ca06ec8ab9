/*
 * Exercises a scene tree: how a child's world placement follows from its parents, what reparenting
 * keeps, which parents are refused, and how objects and components are found. Each test builds a
 * few objects in the fixture's scene, passing a parent's Transform to make a child, then changes
 * one transform and reads the result back through another. Positions are compared as doubles with
 * an absolute tolerance, since at 40000 neighbouring floats lie about 0.004 apart.
 */
#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>

#include "engine/runtime/engine.h"
#include "support/engine_fixture.h"

namespace vt::engine {
namespace {

using testing::EngineTest;

// Scenes lie this far from the origin.
constexpr double kFar = 40000.0;

// The tolerance is absolute and applies to each axis by itself, so a failure names the axis that
// is off.
void ExpectNear(const glm::dvec3& actual, const glm::dvec3& expected, double tolerance = 1e-6) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class TransformTest : public EngineTest {};

TEST_F(TransformTest, WorldPlacementComposesParentsInDoubleFarFromTheOrigin) {
  Ref<SceneObject> base = Scene().CreateObject("base");
  base->GetTransform().SetLocalPosition({kFar, 0.0, kFar});
  base->GetTransform().SetLocalRotation(glm::angleAxis(glm::half_pi<float>(), glm::vec3(0, 1, 0)));
  base->GetTransform().SetLocalScale({2.0f, 2.0f, 2.0f});
  Ref<SceneObject> arm = Scene().CreateObject("arm", &base->GetTransform());
  // The 0.001 doubles to 0.002, which is less than the float step at 40000. If any part of the
  // composition went through float world coordinates, the check on z would miss by far more than
  // 1e-5.
  arm->GetTransform().SetLocalPosition({0.001, 0.0, 1.0});

  // Rotated a quarter turn about y and doubled: local +z becomes world +x, twice as long.
  ExpectNear(arm->GetTransform().Position(), {kFar + 2.0, 0.0, kFar - 0.002}, 1e-5);
  // Forward is a unit direction: the parent's scale of 2 must not lengthen it.
  ExpectNear(arm->GetTransform().Forward(), {1.0, 0.0, 0.0}, 1e-6);
  EXPECT_FLOAT_EQ(arm->GetTransform().LossyScale().x, 2.0f);

  // Read before the parent moves; the test relies on the number differing afterwards, not on how
  // much it grows.
  unsigned before = arm->GetTransform().Version();
  base->GetTransform().SetLocalPosition({kFar, 1.0, kFar});
  EXPECT_NE(arm->GetTransform().Version(), before) << "a parent's move changes the child";
  ExpectNear(arm->GetTransform().Position(), {kFar + 2.0, 1.0, kFar - 0.002}, 1e-5);

  // Setting a world position solves for the local one. The offset from the parent is (0, 5 - 1,
  // 0); the turn about y leaves it alone and the scale of 2 halves it, giving local (0, 2, 0).
  arm->GetTransform().SetPosition({kFar, 5.0, kFar});
  ExpectNear(arm->GetTransform().Position(), {kFar, 5.0, kFar});
  ExpectNear(arm->GetTransform().LocalPosition(), {0.0, 2.0, 0.0});
}

TEST_F(TransformTest, ReparentingKeepsWorldOrLocalPlacementAsAsked) {
  Ref<SceneObject> left = Scene().CreateObject("left");
  left->GetTransform().SetLocalPosition({10.0, 0.0, 0.0});
  Ref<SceneObject> right = Scene().CreateObject("right");
  right->GetTransform().SetLocalPosition({-10.0, 0.0, 0.0});
  right->GetTransform().SetLocalScale({0.5f, 0.5f, 0.5f});
  Ref<SceneObject> item = Scene().CreateObject("item", &left->GetTransform());
  item->GetTransform().SetLocalPosition({1.0, 0.0, 0.0});

  // Keeping the world placement rewrites the local one: world x is 10 + 1 = 11, so under the new
  // parent local x becomes (11 + 10) / 0.5 = 42, and the local scale has to make up for the
  // parent's 0.5.
  item->GetTransform().SetParent(&right->GetTransform(), true);
  ExpectNear(item->GetTransform().Position(), {11.0, 0.0, 0.0});
  EXPECT_FLOAT_EQ(item->GetTransform().LossyScale().x, 1.0f);
  // The old parent must let go of the child, or the item would be listed under two parents.
  EXPECT_EQ(left->GetTransform().ChildCount(), 0);

  // Keeping the local placement carries the 42 over unchanged, so the item jumps in the world
  // instead.
  item->GetTransform().SetParent(&left->GetTransform(), false);
  ExpectNear(item->GetTransform().LocalPosition(), {42.0, 0.0, 0.0});
  EXPECT_EQ(Scene().RootCount(), 2);
  // A null parent makes the item a root beside left and right, hence three.
  item->GetTransform().SetParent(nullptr);
  EXPECT_EQ(Scene().RootCount(), 3);
}

TEST_F(TransformTest, ACycleOrAParentInAnotherSceneIsRefused) {
  Ref<SceneObject> top = Scene().CreateObject("top");
  Ref<SceneObject> middle = Scene().CreateObject("middle", &top->GetTransform());
  EXPECT_THROW(top->GetTransform().SetParent(&middle->GetTransform()), ArgumentError);
  // An object is refused as its own parent too, the shortest possible cycle.
  EXPECT_THROW(top->GetTransform().SetParent(&top->GetTransform()), ArgumentError);

  // A second engine has a scene of its own, so its objects are valid but belong to another tree.
  vt::engine::Engine other(std::make_unique<ManualClock>());
  Ref<SceneObject> stranger = other.Scene().CreateObject("stranger");
  EXPECT_THROW(stranger->GetTransform().SetParent(&top->GetTransform()), ArgumentError);
  // The refused calls leave the child list as it was: middle is still the one child, and stranger
  // was not added.
  EXPECT_EQ(top->GetTransform().ChildCount(), 1);
}

TEST_F(TransformTest, ChildrenAreFoundByPathAndKeepTheirSiblingOrder) {
  Ref<SceneObject> root = Scene().CreateObject("root");
  Transform& at = root->GetTransform();
  Ref<SceneObject> a = Scene().CreateObject("a", &at);
  Ref<SceneObject> b = Scene().CreateObject("b", &at);
  Ref<SceneObject> c = Scene().CreateObject("c", &at);
  Ref<SceneObject> deep = Scene().CreateObject("deep", &b->GetTransform());
  // Inactive on purpose: a path from a transform still reaches this object, while the scene's
  // search by name passes it over.
  deep->SetActive(false);

  EXPECT_EQ(at.Find("b/deep"), &deep->GetTransform());
  EXPECT_EQ(at.Find("b/missing"), nullptr);
  EXPECT_EQ(at.Find("deep"), nullptr) << "each step looks at direct children only";
  EXPECT_EQ(Scene().FindObject("root/b"), b);
  // A bare name also finds an object below the root, unlike Find, which starts from the direct
  // children of its transform.
  EXPECT_EQ(Scene().FindObject("c"), c);
  EXPECT_FALSE(Scene().FindObject("deep")) << "inactive objects are not found by name";

  // The order goes from a, b, c to c, a, b, which puts a at index 1; moving a last then gives c,
  // b, a.
  c->GetTransform().SetAsFirstSibling();
  EXPECT_EQ(&at.GetChild(0), &c->GetTransform());
  EXPECT_EQ(a->GetTransform().SiblingIndex(), 1);
  a->GetTransform().SetAsLastSibling();
  EXPECT_EQ(&at.GetChild(2), &a->GetTransform());
  // Three children make 0 to 2 the valid indices; one past the end throws rather than returning a
  // null.
  EXPECT_THROW(at.GetChild(3), OutOfRangeError);
}

// Components found through the tree, active ones only unless asked; also by an interface.
class Tagged {
 public:
  virtual ~Tagged() = default;
};
// Tagged is unrelated to Component, so a look-up by Tagged can match a Marker only through what
// the object also is, not through the component base.
class Marker : public Component, public Tagged {};

TEST_F(TransformTest, ComponentLookUpsWalkTheTree) {
  Ref<SceneObject> root = Scene().CreateObject("root");
  // The inactive child is created before the active one, so a search that includes inactive
  // objects meets hidden first and one that skips them returns shown.
  Ref<SceneObject> off = Scene().CreateObject("off", &root->GetTransform());
  Ref<SceneObject> on = Scene().CreateObject("on", &root->GetTransform());
  off->SetActive(false);
  Ref<Marker> hidden = off->AddComponent<Marker>();
  Ref<Marker> shown = on->AddComponent<Marker>();

  // GetComponent looks at the object itself and does not descend to its children.
  EXPECT_EQ(root->GetComponent<Marker>(), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<Marker>(), shown);
  EXPECT_EQ(root->GetComponentInChildren<Marker>(true), hidden);
  EXPECT_EQ(root->GetComponentsInChildren<Marker>().size(), 1u);
  EXPECT_EQ(root->GetComponentsInChildren<Marker>(true).size(), 2u);
  // The search towards the parents begins with the object itself, so its own component counts.
  EXPECT_EQ(on->GetComponentInParent<Marker>(), shown);
  EXPECT_EQ(Scene().FindComponent<Marker>(), shown);
  EXPECT_EQ(Scene().FindComponents<Marker>(true).size(), 2u);
  Ref<Tagged> tagged = on->GetComponent<Tagged>();
  EXPECT_EQ(tagged, shown);
  EXPECT_EQ(root->GetComponentsInChildren<Tagged>(true).size(), 2u);
  EXPECT_THROW(root->SetLayer(32), ArgumentError);
  EXPECT_EQ(Scene().NameToLayer("Default"), 0);
  // A layer name the scene doesn't know gives -1 instead of an exception, so callers have to test
  // for it.
  EXPECT_EQ(Scene().NameToLayer("UI"), -1);
}

}  // namespace
}  // namespace vt::engine
