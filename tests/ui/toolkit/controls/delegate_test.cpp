/*
 * Checks callback lists on their own first, then as two controls raise them. The list tests let
 * callbacks count their runs in captured locals and read the counts and the list's size after
 * Execute. The control tests set a component's fields, call Step so that its first frame has run,
 * and then change its value directly, without simulated input.
 */
#include <gtest/gtest.h>

#include "base/log.h"
#include "ui/toolkit/controls/event_delegate.h"
#include "ui/toolkit/controls/ui_popup_list.h"
#include "ui/toolkit/controls/ui_progress_bar.h"
#include "ui/toolkit/ui_test_fixture.h"

namespace vt::ui::testing {
namespace {

TEST(EventDelegateTest, OneShotEntriesRunOnce) {
  EventDelegateList list = EventDelegateList::Make();
  int once = 0, always = 0;
  EventDelegate::Add(list, Unbound<void()>([&] { ++once; }), true);
  EventDelegate::Add(list, Unbound<void()>([&] { ++always; }));
  EventDelegate::Execute(list);
  EventDelegate::Execute(list);
  // The first Execute runs both entries and drops the one-shot one, so the second finds a single
  // entry: counts of 1 and 2.
  EXPECT_EQ(once, 1);
  EXPECT_EQ(always, 2);
  EXPECT_EQ(list.Count(), 1);
}

TEST(EventDelegateTest, AnEntryRemovingItselfDoesNotSkipTheNext) {
  EventDelegateList list = EventDelegateList::Make();
  int second = 0;
  EventDelegate::Callback self;
  // The lambda captures self by reference, so when it runs it hands Remove the same callback that
  // was added.
  self = Unbound<void()>([&] { EventDelegate::Remove(list, self); });
  EventDelegate::Add(list, self);
  EventDelegate::Add(list, Unbound<void()>([&] { ++second; }));
  EventDelegate::Execute(list);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(list.Count(), 1);
}

TEST(EventDelegateTest, AddingTheSameCallbackKeepsOneEntry) {
  EventDelegateList list = EventDelegateList::Make();
  auto call = Unbound<void()>([] {});
  Ptr<EventDelegate> a = EventDelegate::Add(list, call);
  Ptr<EventDelegate> b = EventDelegate::Add(list, call);
  EXPECT_EQ(a, b);
  EXPECT_EQ(list.Count(), 1);
  EXPECT_TRUE(EventDelegate::IsValid(list));
  EventDelegate::Set(list, EventDelegate::Callback());
  EXPECT_FALSE(EventDelegate::IsValid(list));
}

TEST(EventDelegateTest, NullListsWarnAndDoNothing) {
  EventDelegateList none;
  std::vector<std::string> warnings;
  int sink = AddLogSink([&](LogLevel level, std::string_view message) {
    if (level == LogLevel::Warning) warnings.emplace_back(message);
  });
  EXPECT_EQ(EventDelegate::Add(none, Unbound<void()>([] {})), nullptr);
  RemoveLogSink(sink);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0], EventDelegate::kNullListWarning);
  EventDelegate::Execute(none);
  EXPECT_FALSE(EventDelegate::IsValid(none));
}

using ControlTest = UITest;

TEST_F(ControlTest, PopupListNotifiesOnlyOnAChange) {
  Ref<engine::SceneObject> go = AddObject("popup");
  Ref<UIPopupList> popup = go->AddComponent<UIPopupList>();
  popup->items = {"one", "two"};
  int changes = 0;
  EventDelegate::Add(popup->onChange, Unbound<void()>([&] { ++changes; }));
  Step();
  EXPECT_EQ(popup->value(), "one");
  popup->SetValue("one");
  // The listener was there before Step, so neither taking the first item as the value nor setting
  // that item again counts as a change.
  EXPECT_EQ(changes, 0);
  popup->SetValue("two");
  EXPECT_EQ(changes, 1);
  popup->Show();
  EXPECT_EQ(popup->entries().size(), 2u);
  popup->Close();
  EXPECT_FALSE(popup->isOpen());
}

TEST_F(ControlTest, ProgressBarReportsSteps) {
  Ref<engine::SceneObject> go = AddObject("bar");
  Ref<UIProgressBar> bar = go->AddComponent<UIProgressBar>();
  bar->numberOfSteps = 5;
  Step();
  int changes = 0;
  EventDelegate::Add(bar->onChange, Unbound<void()>([&] { ++changes; }));
  // Five steps lie at 0, 0.25, 0.5, 0.75 and 1. 0.6 * 4 = 2.4 rounds to step 2, which is 0.5; 0.55
  // gives 2.2, the same step, so nothing is reported.
  bar->SetValue(0.6f);
  EXPECT_FLOAT_EQ(bar->value(), 0.5f);
  EXPECT_EQ(changes, 1);
  bar->SetValue(0.55f);
  EXPECT_EQ(changes, 1);
  // Halfway between two steps goes to the even one.
  bar->SetValue(0.625f);
  EXPECT_FLOAT_EQ(bar->value(), 0.5f);
  bar->SetValue(0.875f);
  EXPECT_FLOAT_EQ(bar->value(), 1.0f);
}

}  // namespace
}  // namespace vt::ui::testing
