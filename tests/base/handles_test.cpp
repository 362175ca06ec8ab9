/*
 * Checks the handles that refer to objects which may end before them. A Ref or a bound Callback
 * notices the end of its target: following the Ref throws, while calling the Callback skips the
 * call and returns a zero value. Ptr shares ownership and compares by identity, not by content.
 */
#include <gtest/gtest.h>

#include <memory>

#include "base/callback.h"
#include "base/ptr.h"
#include "base/ref.h"

namespace vt {
namespace {

class Widget : public Trackable {
 public:
  // Ends the references while the storage of the object still exists, unlike leaving its scope.
  void Destroy() { ReleaseRefs(); }
  int Twice(int value) { return 2 * value + bonus; }
  int Thrice(int value) { return 3 * value; }
  int bonus = 0;
};

class Shape {
 public:
  virtual ~Shape() = default;
};
// Shape alone is not Trackable, so a Ref<Shape> has to find the Trackable part of the whole object
// at run time; a plain Shape has none and is refused.
class Square : public Trackable, public Shape {};

TEST(RefTest, NullsOnceTargetIsDestroyedAndThrowsWhenFollowed) {
  Widget widget;
  Ref<Widget> ref(&widget);
  Ref<Widget> copy = ref;
  EXPECT_TRUE(ref);
  EXPECT_EQ(ref.Get(), &widget);
  widget.Destroy();
  EXPECT_FALSE(ref);
  EXPECT_FALSE(copy);
  EXPECT_EQ(ref, copy);  // identity survives the target
  EXPECT_THROW(ref->Twice(1), NullReferenceError);
  EXPECT_THROW(*Ref<Widget>(), NullReferenceError);
}

TEST(RefTest, OutlivesStorageOfItsTarget) {
  Ref<Widget> ref;
  {
    Widget widget;
    ref = Ref<Widget>(&widget);
  }
  EXPECT_FALSE(ref);
}

TEST(RefTest, PointsAtInterfacesAndCasts) {
  Square square;
  Ref<Shape> shape(static_cast<Shape*>(&square));
  EXPECT_TRUE(shape);
  Ref<Square> back = RefCast<Square>(shape);
  EXPECT_EQ(back.Get(), &square);
  EXPECT_FALSE(RefCast<Widget>(Ref<Square>(&square)));
  Shape untracked;
  EXPECT_THROW(Ref<Shape>{&untracked}, ArgumentError);
}

TEST(PtrTest, ComparesByIdentityAndThrowsOnNull) {
  auto a = MakePtr<std::string>("x");
  auto b = MakePtr<std::string>("x");
  Ptr<std::string> none;
  EXPECT_NE(a, b);
  EXPECT_EQ(a, Ptr<std::string>(a));
  EXPECT_THROW(none->size(), NullReferenceError);
  EXPECT_EQ(none, nullptr);
}

TEST(CallbackTest, SkipsOnceOwnerIsGone) {
  auto widget = std::make_unique<Widget>();
  auto twice = Bind(widget.get(), &Widget::Twice);
  auto lambda = Bind(widget.get(), [](int value) { return value + 1; });
  EXPECT_EQ(twice(4), 8);
  EXPECT_EQ(lambda(4), 5);
  widget.reset();
  EXPECT_FALSE(twice.IsAlive());
  EXPECT_EQ(twice(4), 0);
  EXPECT_EQ(lambda(4), 0);
}

TEST(CallbackTest, SharedOwnerKeepsItAliveOnlyWhileHeld) {
  auto owner = MakePtr<Widget>();
  owner->bonus = 1;
  auto call = Bind(owner, &Widget::Twice);
  EXPECT_EQ(call(2), 5);
  // The callback does not keep its owner alive: this drops the last Ptr and the Widget with it.
  owner.Reset();
  EXPECT_EQ(call(2), 0);
}

TEST(CallbackTest, EqualWhenOwnerAndMethodAre) {
  Widget first;
  Widget second;
  EXPECT_EQ(Bind(&first, &Widget::Twice), Bind(&first, &Widget::Twice));
  EXPECT_NE(Bind(&first, &Widget::Twice), Bind(&first, &Widget::Thrice));
  EXPECT_NE(Bind(&first, &Widget::Twice), Bind(&second, &Widget::Twice));
  // Lambdas cannot be compared by what they do, so a callback made from one equals its own copies
  // but not a second callback written the same way.
  auto lambda = Bind(&first, [](int value) { return value; });
  auto copy = lambda;
  EXPECT_EQ(lambda, copy);
  EXPECT_NE(lambda, Bind(&first, [](int value) { return value; }));
  Callback<int(int)> empty;
  EXPECT_FALSE(empty);
  EXPECT_EQ(empty(3), 0);
}

int Negate(int value) {
  return -value;
}

TEST(CallbackTest, FreeFunctionsAreAlwaysAlive) {
  Callback<int(int)> call(&Negate);
  EXPECT_TRUE(call.IsAlive());
  EXPECT_EQ(call(3), -3);
  EXPECT_EQ(call, Callback<int(int)>(&Negate));
}

TEST(CallbackTest, OnlyOwnersAndFunctionObjectsAreTargets) {
  Widget widget;
  // A free function has neither owner nor object, so it counts as having no target although it can
  // be called.
  EXPECT_FALSE(Callback<int(int)>(&Negate).HasTarget());
  EXPECT_FALSE(Callback<int(int)>().HasTarget());
  EXPECT_TRUE(Bind(&widget, &Widget::Twice).HasTarget());
  EXPECT_TRUE((Unbound<int(int)>([](int value) { return value; }).HasTarget()));
}

}  // namespace
}  // namespace vt
