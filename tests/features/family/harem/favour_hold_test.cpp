#include <gtest/gtest.h>

#include "engine/scene/scene_object.h"
#include "features/family/family_install.h"
#include "features/family/harem/concubine_up_lv_panel.h"
#include "protocol/family/family.h"
#include "protocol/message_ids.h"
#include "support/feature_test.h"
#include "ui/framework/binding/vt_ref_data.h"

namespace vt::family {
namespace {

using messages::RequestId;
using messages::VTQ_FamilyRequest;

// One favour item with holds of 3 s and uses every 0.5 s, driven frame by frame.
class FavourHoldTest : public vt::testing::FeatureTest {
 protected:
  FavourHoldTest() {
    Install(Scene().Registry());
    SetText(ConcubineUpLVItem::kHoldLengthText, "3");
    SetText(ConcubineUpLVItem::kHoldPaceText, "0.5");
    Ref<engine::SceneObject> object = Scene().CreateObject("favour item");
    object->AddComponent<ui::VTRefData>();
    item = object->AddComponent<ConcubineUpLVItem>();
    item->ConcubineId = 7;
    item->Index = 1;
  }
  std::vector<int8_t> Sent() {
    std::vector<int8_t> ops;
    for (const auto& request : Requests<VTQ_FamilyRequest>(RequestId::Family)) {
      EXPECT_EQ(request->Id(), 7);
      EXPECT_EQ(request->Index(), 1);
      ops.push_back(request->ReqType());
    }
    return ops;
  }
  // Runs the hold's frames of `seconds` after `from`, 0.05 s each; the server answers each use
  // at once when `answer` is set.
  float Hold(float from, float seconds, bool answer) {
    float now = from;
    for (; now < from + seconds - 1e-4f; now += kFrame) {
      item->Step(now, kFrame);
      if (answer) item->WaitServerCallBack = false;
    }
    return now;
  }
  static constexpr float kFrame = 0.05f;
  Ref<ConcubineUpLVItem> item;
};

TEST_F(FavourHoldTest, ATapUsesOneItem) {
  item->OnFunction(0);
  Hold(item->pressTime, 0.1f, true);
  item->OnFunctionRelease();
  EXPECT_EQ(Sent(), std::vector<int8_t>{UseFavourItem});
}

// The first use goes out once the press became a hold, the next ones every 0.5 s of unwaited
// hold, and the hold ends with its own request after 3 s.
TEST_F(FavourHoldTest, AHeldItemRepeatsAndEndsTheHold) {
  item->OnFunction(0);
  Hold(item->pressTime, 4.0f, true);
  const std::vector<int8_t> sent = Sent();
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.back(), EndFavourHold);
  // Uses at 0.05 s of hold and every 0.5 s after: 0.05 to 2.55.
  EXPECT_EQ(std::count(sent.begin(), sent.end(), UseFavourItem), 6);
  EXPECT_EQ(std::count(sent.begin(), sent.end(), EndFavourHold), 1);
}

TEST_F(FavourHoldTest, AHoldWaitsForTheServer) {
  item->OnFunction(0);
  Hold(item->pressTime, 2.0f, false);
  EXPECT_EQ(Sent(), std::vector<int8_t>{UseFavourItem});
}

// Two shorter holds do not add up: each press counts its hold from nothing.
TEST_F(FavourHoldTest, EachPressCountsItsHoldAfresh) {
  item->OnFunction(0);
  float now = Hold(item->pressTime, 2.2f, true);
  item->OnFunctionRelease();
  item->OnFunction(0);
  item->pressTime = now;
  Hold(now, 1.5f, true);
  const std::vector<int8_t> sent = Sent();
  EXPECT_EQ(std::count(sent.begin(), sent.end(), EndFavourHold), 0);
}

// Once an update shows the bar full, a running hold stops, and a press on a full bar sends
// nothing but runs the full action.
TEST_F(FavourHoldTest, AFullBarStopsTheHold) {
  item->OnFunction(0);
  float now = Hold(item->pressTime, 0.4f, true);
  const size_t before = Sent().size();
  item->IsFull = true;
  Hold(now, 2.0f, true);
  EXPECT_EQ(Sent().size(), before);
  int full = 0;
  item->OnFullTrigger = Unbound<void()>([&full] { ++full; });
  item->OnFunction(0);
  item->OnFunctionRelease();
  EXPECT_EQ(full, 1);
  EXPECT_EQ(Sent().size(), before);
}

}  // namespace
}  // namespace vt::family
