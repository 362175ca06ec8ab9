/*
 * Opens the daily recharge view from its packed template and checks its markers, progress bar,
 * labels and recharge button. Open hands the view one step per threshold, and the tests then run
 * the clock with Play, because the markers appear only after a delay. Label, Markers and Bar read
 * the outcome back from the view's reference data. Where the amount paid matters, it is set before
 * Open.
 */
#include <gtest/gtest.h>

#include "features/activities/dice/today_recharge_view.h"
#include "protocol/item/vip_recharge.h"
#include "protocol/session/player_attribute.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/toolkit/controls/ui_progress_bar.h"

namespace vt::activities {
namespace {

using View = TodayRechargeView;

class TodayRechargeTest : public vt::testing::FeatureTest {
 protected:
  TodayRechargeTest() {
    View::Describe(Scene().Registry());
    SetText(View::kPaidText, "Paid {0} {1}");
    SetText(View::kBonusText, "+{0}");
    SetText(View::kRechargeGotoText, R"({"Items":[{"Sid":60231}]})");
  }

  // With setList false the view gets no list at all, which is a different case from the empty list
  // that empty thresholds produce. A failed open returns null, so the caller's ASSERT_TRUE stops
  // the test.
  Ref<View> Open(const std::vector<int32_t>& thresholds, bool setList = true) {
    view = RefCast<View>(OpenTemplate(View::kSceneId, vt::testing::PackedTemplate(View::kSceneId)));
    if (!view) return view;
    if (setList) {
      auto list = List<Ptr<messages::PayGoldProgress>>::Make();
      for (int32_t need : thresholds) {
        auto step = MakePtr<messages::PayGoldProgress>();
        step->SetNeedPay(need);
        // The bonus is a tenth of the threshold in whole numbers, so the 300 step gives 30 and its
        // label reads "+30".
        step->SetGiveAwayNum(need / 10);
        list.Add(step);
      }
      view->SetPayGoldProgresses(list);
    }
    view->SetMoneyUnit("gold");
    return view;
  }
  void Play(double seconds) {
    for (double t = 0; t < seconds; t += 0.05) Step(0.05);
  }
  std::string Label(int id) {
    const std::string* text = ui::VTRefDataExtension::GetText(*view->RefData(), id);
    return text ? *text : std::string();
  }
  // Collects active children in child order, so the index of a marker is also the index of its
  // step in the ladder.
  std::vector<Ref<engine::SceneObject>> Markers() {
    std::vector<Ref<engine::SceneObject>> found;
    Ref<engine::SceneObject> bar = view->RefData()->GetEngineElementSceneObject(View::Progress);
    for (int i = 0; i < bar->GetTransform().ChildCount(); ++i) {
      Ref<engine::SceneObject> child(&bar->GetTransform().GetChild(i).Object());
      if (child->ActiveSelf() && child->Name().find("marker") != std::string::npos) {
        found.push_back(child);
      }
    }
    return found;
  }
  float Bar() {
    return view->RefData()->GetEngineElement<ui::UIProgressBar>(View::Progress)->value();
  }

  Ref<View> view;
};

TEST_F(TodayRechargeTest, MarkersSitAtEqualStepsAndTheBarRunsToTheLastReached) {
  SetAttribute(messages::PlayerAttribute::today_pay_money, 350);
  ASSERT_TRUE(Open({100, 300, 600}));
  Play(0.3);
  EXPECT_TRUE(Markers().empty()) << "the markers wait half a second";
  // Together with the first 0.3 s this makes about 0.9 s, past the half second wait.
  Play(0.6);
  EXPECT_EQ(Label(View::PaidLabel), "Paid 350 gold");
  std::vector<Ref<engine::SceneObject>> markers = Markers();
  ASSERT_EQ(markers.size(), 3u);
  // Along a bar of 700 from its left end: a third, two thirds and the end (less the thumb).
  for (int i = 0; i < 3; ++i) {
    // The expected positions are about -116.7, 116.7 and 350, whatever the thresholds are; the
    // tolerance of 6 leaves room for the thumb.
    EXPECT_NEAR(markers[i]->GetTransform().LocalPosition().x, -350 + 700.0 * (i + 1) / 3, 6) << i;
  }
  Ref<core::IVTRefData> second = markers[1]->GetComponent<core::IVTRefData>();
  EXPECT_EQ(*ui::VTRefDataExtension::GetText(*second, View::BonusLabel), "+30");
  EXPECT_EQ(*ui::VTRefDataExtension::GetText(*second, View::ThresholdLabel), "300gold");
  // 350 paid reaches 100 and 300 but not 600, so two of three equal steps are filled. A bar in
  // proportion to the money would stand at 350 / 600, about 0.58, and fail here.
  EXPECT_NEAR(Bar(), 2.0f / 3, 0.01f);
}

TEST_F(TodayRechargeTest, NothingPaidEmptyOrUnsetLadderLeaveTheBarEmpty) {
  struct Case {
    std::vector<int32_t> thresholds;
    bool set;
    size_t markers;
  };
  for (const Case& c : {Case{{100, 300}, true, 2}, Case{{}, true, 0}, Case{{100}, false, 0}}) {
    SetAttribute(messages::PlayerAttribute::today_pay_money, 0);
    ASSERT_TRUE(Open(c.thresholds, c.set));
    Play(0.9);
    EXPECT_EQ(Markers().size(), c.markers);
    EXPECT_EQ(Bar(), 0.0f);
    EXPECT_FALSE(Label(View::PaidLabel).empty());
    // Closes this view before the next case opens its own.
    view->OnClose();
    Play(0.1);
  }
}

TEST_F(TodayRechargeTest, TheRechargeButtonRunsItsGoto) {
  ASSERT_TRUE(Open({100}));
  Play(0.6);
  view->_OnFunction(View::RechargeKey);
  ASSERT_FALSE(Screens().GotoTexts().empty());
  EXPECT_EQ(Screens().GotoTexts().back(), R"({"Items":[{"Sid":60231}]})");
}

}  // namespace
}  // namespace vt::activities
