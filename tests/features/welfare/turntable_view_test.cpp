/*
 * Feeds hand-built server answers to the turntable view and checks where the pointer rests, when
 * the spin button is usable and which requests go out. A full state lays out the slots and the
 * last result; a spin answer then turns the pointer to its slot over a number of frames. Tests
 * that open the view push a full state first, and step frames before they read a resting angle.
 * What the player would see is read back through the view's table of numbered scene elements.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "core/components/vt_ref_data_base_extension.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "features/welfare/gifts/turntable_view.h"
#include "features/welfare/welfare_install.h"
#include "protocol/activity/turntable.h"
#include "protocol/message_ids.h"
#include "protocol/session/confirmation.h"
#include "resources/dialogs/dialog_mgr.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/toolkit/core/ui_widget.h"
#include "ui/toolkit/tween/tween_kinds.h"

namespace vt::welfare {
namespace {

using messages::RequestId;
using messages::ResponseId;
using messages::TurntableRequest;
using messages::TurntableResponse;

// Without rates the wheel gets eight slots whose rate is their own number, save that every third
// gets 0: 1, 2, 0, 4, 5, 0, 7, 8. A result of 0 stands for no slot; otherwise it is a slot number
// counted from 1.
Ptr<TurntableResponse> Full(int result, int times, const std::map<int, int>& rates = {}) {
  auto reply = MakePtr<TurntableResponse>();
  reply->SetRespType(TurntableView::FullState);
  auto map = Map<int32_t, int32_t>::Make();
  if (rates.empty()) {
    for (int i = 1; i <= 8; ++i) map.Set(i, i % 3 == 0 ? 0 : i);
  } else {
    for (auto [index, rate] : rates) map.Set(index, rate);
  }
  reply->SetAwardList(map);
  reply->SetResualt(result);
  reply->SetTimes(times);
  reply->SetMaxTimes(5);
  reply->SetDesc("Spin for a recharge rate.");
  return reply;
}

// Carries no award list, so the slots must already have come from a Full answer.
Ptr<TurntableResponse> Spun(int result, int times) {
  auto reply = MakePtr<TurntableResponse>();
  reply->SetRespType(TurntableView::SpinResult);
  reply->SetResualt(result);
  reply->SetTimes(times);
  reply->SetMaxTimes(5);
  return reply;
}

class TurntableViewTest : public vt::testing::FeatureTest {
 protected:
  TurntableViewTest() {
    Install(Scene().Registry());
    SetRow(Row(TurntableView::kSceneId, {ResponseId::Turntable}));
    SetText(TurntableView::kConfirmFormat, "Give up rate {0}?");
    SetText(TurntableView::kSpinsFormat, "{0}/{1}");
    vt::testing::PackedComponents::Install(components);
  }
  // The destructor body runs before the members are destroyed, so components is still alive while
  // it is being uninstalled.
  ~TurntableViewTest() override { vt::testing::PackedComponents::Uninstall(); }
  Ref<TurntableView> Open() {
    auto view = RefCast<TurntableView>(OpenTemplate(
        TurntableView::kSceneId, vt::testing::PackedTemplate(TurntableView::kSceneId)));
    StepFrames(1);
    return view;
  }
  // Gives the raw local angle, and the same direction may read as negative or positive. Tests for
  // slots other than the first therefore fold it with fmod(z + 360, 360), which turns both -90 and
  // 270 into 270.
  float PointerZ() {
    return TopScreen()
        ->RefData()
        ->GetEngineElementTransform(TurntableView::Pointer)
        ->LocalEulerAngles()
        .z;
  }
  // Looks at the top screen, so the turntable must be the uppermost one when this is called.
  ui::VTUITriggerState SpinState() {
    return TopScreen()
        ->RefData()
        ->GetEngineElement<ui::VTUIEventTrigger>(TurntableView::SpinButton)
        ->State();
  }
  // Lets both stages of a turn run out.
  void Turn() { StepFrames(60); }
  std::vector<Ptr<TurntableRequest>> Spins() {
    return Requests<TurntableRequest>(RequestId::Turntable);
  }
  // A default member initialiser runs before the constructor body, so this is ready when the body
  // installs it.
  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
};

// Slot n lies at (n - 1) * -45 degrees, so slot 8 gives 7 * -45 = -315 and not the equal direction
// of 45.
TEST_F(TurntableViewTest, SlotAnglesGoRoundByFortyFiveDegrees) {
  EXPECT_FLOAT_EQ(TurntableView::SlotAngle(1), 0);
  EXPECT_FLOAT_EQ(TurntableView::SlotAngle(2), -45);
  EXPECT_FLOAT_EQ(TurntableView::SlotAngle(8), -315);
}

// The pointer turns about its middle; its needle stops short of every slot's figure, so that the
// figure it points at stays readable.
TEST_F(TurntableViewTest, ThePointersNeedleStopsShortOfTheSlotsFigures) {
  Ref<TurntableView> view = Open();
  Push(ResponseId::Turntable, Full(0, 3));
  StepFrames(2);
  Ref<core::IVTRefData> table = view->RefData();
  engine::Transform* pointer = table->GetEngineElementTransform(TurntableView::Pointer);
  ASSERT_TRUE(pointer);
  const glm::vec3 middle = pointer->Position();
  float reach = 0;
  for (const Ref<ui::UIWidget>& part : pointer->Object().GetComponentsInChildren<ui::UIWidget>()) {
    for (const glm::vec3& corner : part->worldCorners()) {
      // Only x and y count; with depth left in, a widget's z offset would lengthen the needle.
      reach = std::max(reach, glm::length(glm::vec2(corner - middle)));
    }
  }
  // A pointer without widgets would leave the reach at 0 and let the distance checks below pass
  // for nothing.
  ASSERT_GT(reach, 0.0f);
  for (int place = TurntableView::FirstSlotPlace; place < TurntableView::FirstSlotPlace + 8;
       ++place) {
    engine::Transform* at = table->GetEngineElementTransform(place);
    ASSERT_TRUE(at) << place;
    int figures = 0;
    for (const Ref<ui::UIWidget>& figure : at->Object().GetComponentsInChildren<ui::UIWidget>()) {
      // Corner 0 gives the low end and corner 2 the high end on both axes, the order std::clamp
      // needs. With the middle at (0, 0) and a box from (3, -1) to (5, 1) the nearest point is (3,
      // 0), so the reach must stay below 3.
      const std::array<glm::vec3, 4> box = figure->worldCorners();
      // The nearest point of the figure's box to the pointer's middle.
      const glm::vec2 near(std::clamp(middle.x, box[0].x, box[2].x),
                           std::clamp(middle.y, box[0].y, box[2].y));
      EXPECT_GT(glm::length(near - glm::vec2(middle)), reach) << "slot place " << place;
      ++figures;
    }
    EXPECT_GT(figures, 0) << place;
  }
}

TEST_F(TurntableViewTest, ASpinTurnsToItsSlotAndASlotOneResultRestsAtZero) {
  Ref<TurntableView> view = Open();
  Push(ResponseId::Turntable, Full(0, 3));
  ASSERT_EQ(view->Items().size(), 8u);
  EXPECT_EQ(SpinState(), ui::VTUITriggerState::Normal);
  Tap(TurntableView::SpinButton);
  // With no earlier result there is no rate to give up, so the tap sends its request without a
  // question.
  ASSERT_EQ(Spins().size(), 1u);
  EXPECT_EQ(Spins()[0]->ReqType(), TurntableView::kSpin);
  EXPECT_EQ(SpinState(), ui::VTUITriggerState::ShowButDisable);
  Push(ResponseId::Turntable, Spun(3, 2));
  Turn();
  // Slot 3 rests at 2 * -45 = -90, which folds to 270.
  EXPECT_NEAR(std::fmod(PointerZ() + 360.0f, 360.0f), 270.0f, 0.01f);
  EXPECT_EQ(SpinState(), ui::VTUITriggerState::Normal);
  Push(ResponseId::Turntable, Spun(1, 1));
  Turn();
  EXPECT_NEAR(PointerZ(), 0.0f, 0.01f);
}

TEST_F(TurntableViewTest, TheFirstStageTurnsFromTheRestingAngleReadFromZeroToAFullTurn) {
  Open();
  // The last result, slot 3, leaves the pointer resting there: 270 degrees as the wheel reads it.
  Push(ResponseId::Turntable, Full(3, 3));
  Push(ResponseId::Turntable, Spun(5, 2));
  Ref<engine::SceneObject> pointer =
      TopScreen()->RefData()->GetEngineElementSceneObject(TurntableView::Pointer);
  // Read before any frame runs, while the tween still holds the end points of the first stage.
  Ref<ui::TweenRotation> tween = pointer->GetComponent<ui::TweenRotation>();
  ASSERT_TRUE(tween);
  // From 270 down to -270 is 540 degrees, one and a half rounds; starting from -90 would leave
  // only 180.
  EXPECT_NEAR(tween->from.z, 270.0f, 0.01f) << "a turn of one and a half rounds, not of a half";
  EXPECT_NEAR(tween->to.z, -270.0f, 0.01f);
  Turn();
  EXPECT_NEAR(std::fmod(PointerZ() + 360.0f, 360.0f), 180.0f, 0.01f) << "slot 5";
}

TEST_F(TurntableViewTest, SpinningAwayARateAsksFirstAndARefusalGivesTheButtonBack) {
  Ref<TurntableView> view = Open();
  resources::DialogMgr::Instance()->SetPriority(resources::DialogMgr::kPoppingPriority);
  Push(ResponseId::Turntable, Full(2, 3));
  Tap(TurntableView::SpinButton);
  EXPECT_TRUE(Spins().empty());
  const auto& items = resources::DialogMgr::Instance()->Items();
  ASSERT_EQ(items.size(), 1u);
  // Full gives slot 2 the rate 2, and the confirm format set in the constructor turns that into
  // this question.
  EXPECT_EQ(PtrCast<messages::ConfirmmationResponse>(items.back()->data)->Content().Str(),
            "Give up rate 2?");
  EXPECT_EQ(SpinState(), ui::VTUITriggerState::ShowButDisable);
  items.back()->callback(false);
  EXPECT_TRUE(Spins().empty());
  EXPECT_EQ(SpinState(), ui::VTUITriggerState::Normal);
}

TEST_F(TurntableViewTest, NoSpinsLeftKeepsTheButtonGreyAndAResultWithoutSlotEndsTheTurn) {
  Ref<TurntableView> view = Open();
  Push(ResponseId::Turntable, Full(0, 2));
  Tap(TurntableView::SpinButton);
  // The server names a slot the wheel does not have: the turn ends and the button comes back.
  Push(ResponseId::Turntable, Spun(12, 1));
  Turn();
  EXPECT_EQ(SpinState(), ui::VTUITriggerState::Normal);
  Push(ResponseId::Turntable, Spun(4, 0));
  Turn();
  // This turn ends like the one before, but with 0 spins left the button stays disabled.
  EXPECT_EQ(SpinState(), ui::VTUITriggerState::ShowButDisable);
  // No result: the pointer goes and the highlight returns to its resting place.
  Push(ResponseId::Turntable, Spun(0, 0));
  auto table = view->RefData();
  EXPECT_FALSE(core::VTRefDataBaseExtension::GetVisible(*table, TurntableView::Pointer, true));
  EXPECT_EQ(table->GetEngineElementTransform(TurntableView::Highlight)->Parent(),
            table->GetEngineElementTransform(TurntableView::HighlightRest));
}

TEST_F(TurntableViewTest, ASecondFullStateReplacesTheSlots) {
  Ref<TurntableView> view = Open();
  Push(ResponseId::Turntable, Full(0, 2));
  // A rate of 0 still makes a slot, so these three entries give three items.
  Push(ResponseId::Turntable, Full(0, 2, {{1, 5}, {2, 0}, {3, 7}}));
  StepFrames(1);
  ASSERT_EQ(view->Items().size(), 3u);
  int live = 0;
  // Counts the children under all eight places, so a slot left over from the first state would
  // push the sum above 3.
  for (int n = 0; n < 8; ++n) {
    live +=
        view->RefData()->GetEngineElementTransform(TurntableView::FirstSlotPlace + n)->ChildCount();
  }
  EXPECT_EQ(live, 3);
}

}  // namespace
}  // namespace vt::welfare
