/*
 * Checks the callback lists of VTFActionEvent: entries are used up by the call that runs them, and
 * the Call functions return whether there was anything to run. Note produces callbacks that write
 * a text into ran, so the order of texts shows the order of execution. Events come from a shared
 * pool through Create or Clone and go back through Release, or through BindingEvent when one event
 * hands its entries to another.
 */
#include "actors/vtf_action_event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vt::actors {
namespace {

using Ext = VTFActionEventExtension;

class ActionEventTest : public ::testing::Test {
 protected:
  VTFActionEvent::OnActionEvent Note(const std::string& text) {
    return [this, text](const Ref<VTFAIRole>&, const VTFActionEvent::ObjectArray&) {
      ran.push_back(text);
    };
  }
  std::vector<std::string> ran;
};

TEST_F(ActionEventTest, EachKindRunsItsEntriesOnceInOrder) {
  auto event = VTFActionEvent::Create();
  // The stop list exists on a new event but is empty, so HasStop is true while CallStop reports
  // that nothing ran.
  EXPECT_TRUE(Ext::HasStop(event));
  EXPECT_FALSE(Ext::CallStop(event, nullptr));

  // Add functions return the event they were given, which allows nesting; the inner call runs
  // first, so a1 is queued before a2.
  Ext::AddActiveEvent(Ext::AddActiveEvent(event, Note("a1")), Note("a2"));
  Ext::AddStopEvent(event, Note("s"));
  Ext::AddUpdateEvent(event, nullptr);  // an entry without a callback is still taken
  EXPECT_TRUE(Ext::CallActive(event, nullptr));
  EXPECT_FALSE(Ext::CallActive(event, nullptr));
  EXPECT_TRUE(Ext::CallUpdate(event, nullptr));
  EXPECT_FALSE(Ext::CallUpdate(event, nullptr));
  EXPECT_EQ(ran, (std::vector<std::string>{"a1", "a2"}));
  EXPECT_TRUE(Ext::CallStop(event, nullptr));
  EXPECT_EQ(ran.back(), "s");
  VTFActionEvent::Release(event);
}

TEST_F(ActionEventTest, AddedDuringAFiringRunsNowButBoundWaitsForTheNextCall) {
  auto event = VTFActionEvent::Create();
  Ext::AddActiveEvent(event, [&](const Ref<VTFAIRole>&, const auto&) {
    ran.push_back("first");
    Ext::AddActiveEvent(event, Note("added"));
  });
  Ext::CallActive(event, nullptr);
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "added"}));

  // An end-of-clip callback that binds its successor loops once per clip, not forever.
  ran.clear();
  // Declared apart from its assignment because the lambda captures loop by reference and registers
  // it again from inside its own body.
  std::function<void(const Ref<VTFAIRole>&, const VTFActionEvent::ObjectArray&)> loop;
  loop = [&](const Ref<VTFAIRole>&, const auto&) {
    ran.push_back("idle");
    auto next = VTFActionEvent::Create();
    Ext::AddStopMotionEvent(next, loop);
    // Hands the entry of next over to event, which also returns next to the pool, so it needs no
    // Release here. The entry waits: the first call logs one idle, the second call one more.
    event->BindingEvent(next);
  };
  Ext::AddStopMotionEvent(event, loop);
  EXPECT_TRUE(Ext::CallStopMotion(event, nullptr));
  EXPECT_EQ(ran.size(), 1u);
  EXPECT_TRUE(Ext::CallStopMotion(event, nullptr));
  EXPECT_EQ(ran.size(), 2u);
  VTFActionEvent::Release(event);
}

TEST_F(ActionEventTest, BoundEntriesRunAfterTheLiveOnesAndTheSourceGoesBackToThePool) {
  auto target = VTFActionEvent::Create();
  Ext::AddStopEvent(target, Note("live"));
  auto source = VTFActionEvent::Create();
  Ext::AddStopEvent(Ext::AddStopEvent(source, Note("bound1")), Note("bound2"));
  // Counted after both events have been taken, so the rise by one can come only from the source
  // being returned.
  int freeBefore = VTFActionEvent::Pool().countInactive();
  target->BindingEvent(source);
  EXPECT_EQ(VTFActionEvent::Pool().countInactive(), freeBefore + 1);
  target->BindingEvent(nullptr);
  Ext::CallStop(target, nullptr);
  EXPECT_EQ(ran, (std::vector<std::string>{"live", "bound1", "bound2"}));

  auto original = VTFActionEvent::Create();
  Ext::AddActiveEvent(original, Note("cloned"));
  auto copy = VTFActionEvent::Clone(original);
  EXPECT_TRUE(Ext::CallActive(copy, nullptr));
  EXPECT_EQ(ran.back(), "cloned");
  VTFActionEvent::Release(copy);
  VTFActionEvent::Release(target);
}

TEST_F(ActionEventTest, AThrowingCallbackLeavesTheRestForTheNextCall) {
  auto event = VTFActionEvent::Create();
  Ext::AddStopEvent(event,
                    [](const Ref<VTFAIRole>&, const auto&) { throw std::runtime_error("x"); });
  Ext::AddStopEvent(event, Note("after"));
  // The throwing entry is used up as well: the second call goes straight on to the entry after it
  // and does not throw again.
  EXPECT_THROW(Ext::CallStop(event, nullptr), std::runtime_error);
  EXPECT_TRUE(ran.empty());
  EXPECT_TRUE(Ext::CallStop(event, nullptr));
  EXPECT_EQ(ran, (std::vector<std::string>{"after"}));
  VTFActionEvent::Release(event);
}

TEST_F(ActionEventTest, AnEventReleasedTwiceIsPooledOnce) {
  auto first = VTFActionEvent::Create();
  auto second = VTFActionEvent::Create();
  VTFActionEvent::Release(first);
  VTFActionEvent::Release(second);
  int free = VTFActionEvent::Pool().countInactive();
  // By now second lies above first in the pool, so comparing with the last returned event alone
  // would not notice this repeat.
  VTFActionEvent::Release(first);  // not on top of the free stack, refused all the same
  VTFActionEvent::Release(nullptr);
  EXPECT_EQ(VTFActionEvent::Pool().countInactive(), free);

  // Two events taken afterwards never share a list.
  auto a = VTFActionEvent::Create();
  auto b = VTFActionEvent::Create();
  EXPECT_NE(a.Get(), b.Get());
  // With a common list, an entry added to one event would also run from the other.
  EXPECT_NE(a->onStop.Get(), b->onStop.Get());
  VTFActionEvent::Release(a);
  VTFActionEvent::Release(b);
}

}  // namespace
}  // namespace vt::actors
