/*
 * Checks how screens with two message slots, and screens that register themselves for broadcasts,
 * bind what reaches them. Recording lists its hooks in the order they run, and Offer hands a
 * message straight to the screen's processing. The broadcast test sends through VTSimpleSignals
 * instead and follows one screen from cache to destruction.
 */
#include <gtest/gtest.h>

#include "protocol/session/hints.h"
#include "screen_fixtures.h"

namespace vt::ui::testing {
namespace {

using Timer = messages::CDTimeResponse;
using Hint = messages::UIHintResponse;
using Other = messages::CDTimeRequest;

// T2 must be the message type of Base's second slot, or the _OnPreprocesseData2 override matches
// nothing and does not compile.
template <class Base, class T2>
class Recording : public Base {
 public:
  std::vector<std::string> calls;
  bool Offer(const Ptr<protocol::TBase>& data) { return this->_OnProcessTBase(data); }

 protected:
  void _OnInit() override { calls.push_back("init1"); }
  void _OnPreprocesseData2(const Ptr<T2>&) override { calls.push_back("pre2"); }
  void _OnInit2() override { calls.push_back("init2"); }
};

class TwoRecordView : public Recording<VTSceneViewerDoubleResponse<Timer, Hint>, Hint> {};
class SameTwiceView : public Recording<VTSceneViewerDoubleResponse<Timer, Timer>, Timer> {};
class SignalView : public VTSceneViewerAutoBind<Timer> {
 public:
  int inits = 0;

 protected:
  void _OnInit() override { ++inits; }
};

class ScreenFormsTest : public vt::testing::ScreenTest {};

TEST_F(ScreenFormsTest, EachMessageBindsToTheFirstSlotOfItsType) {
  Ref<TwoRecordView> view = OpenScreen<TwoRecordView>(kTimerScene, nullptr);
  EXPECT_TRUE(view->Offer(Cooldown("a", 1)));
  EXPECT_TRUE(view->Offer(MakePtr<Hint>()));
  EXPECT_FALSE(view->Offer(MakePtr<Other>()));
  EXPECT_EQ(view->calls, (std::vector<std::string>{"init1", "pre2", "init2"}));
  view->calls.clear();
  view->SetVTThriftData2(nullptr);
  EXPECT_EQ(view->calls, (std::vector<std::string>{"pre2", "init2"})) << "null runs the hooks too";

  Ref<SameTwiceView> same = OpenScreen<SameTwiceView>(kTimerScene + 1, nullptr);
  same->Offer(Cooldown("a", 1));
  // Both slots take a Timer, so the second message goes to the first slot again and the second
  // slot stays null.
  same->Offer(Cooldown("b", 2));
  EXPECT_FALSE(same->VTThriftData2());
}

TEST_F(ScreenFormsTest, SelfRegisteringScreensTakeBroadcastsUntilDestroyed) {
  auto row = TimerRow();
  // The cache level makes OnBack keep the screen in memory; the broadcast below needs it alive but
  // closed.
  row->SetCacheInMemory(1);
  Ref<SignalView> view = OpenScreen<SignalView>(kTimerScene, nullptr, row);
  view->OnBack();
  ASSERT_TRUE(view->IsInCache());
  VTSimpleSignals::Instance()->Send(Cooldown("cached", 3));
  EXPECT_EQ(view->inits, 1) << "a cached screen still binds a broadcast";
  EXPECT_EQ(view->VTThriftData()->Name(), "cached");
  view->PrepareDestroy();
  Step();
  EXPECT_EQ(VTSimpleSignals::Instance()->Count(typeid(Timer)), 0);
}

}  // namespace
}  // namespace vt::ui::testing
