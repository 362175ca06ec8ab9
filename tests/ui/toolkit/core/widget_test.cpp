/*
 * Runs single widgets, their sync and bounds helpers and the toolkit's small maths and list types
 * against a live test scene. A typical scene test adds widgets through the fixture, changes them
 * with setters and then checks either at once or after Step, because anchoring, inherited alpha,
 * dirty bounds and camera lookups are settled by the frame. The list and maths tests need no scene
 * and call the code directly. The last test joins panels, colliders and ray casts to check which
 * screen receives a tap.
 */
#include <cmath>
#include <cstdint>

#include <gtest/gtest.h>

#include "engine/input/collider.h"
#include "ui/toolkit/core/better_list.h"
#include "ui/toolkit/core/pral_math.h"
#include "ui/toolkit/core/pral_tools.h"
#include "ui/toolkit/core/ui_sync.h"
#include "ui/toolkit/core/ui_texture.h"
#include "ui/toolkit/core/vt_bounds.h"
#include "ui/toolkit/quad_widget.h"
#include "ui/toolkit/ui_test_fixture.h"

namespace vt::ui::testing {
namespace {

using WidgetTest = UITest;

TEST_F(WidgetTest, SetActiveHidesThroughAlphaAndRemembersIt) {
  Ref<UIWidget> w = AddWidget<UIWidget>("w", {0, 0}, {10, 10}, 0);
  w->SetAlpha(0);
  // Nothing worth restoring is remembered while the alpha is 0, so activating falls back to full
  // alpha.
  w->SetActive(true);
  EXPECT_EQ(w->alpha(), 1);
  w->SetAlpha(0.4f);
  w->SetActive(false);
  // The repeated call must not store the current alpha of 0 over the remembered 0.4, or the widget
  // could not come back as it was.
  w->SetActive(false);
  EXPECT_EQ(w->alpha(), 0);
  w->SetActive(true);
  EXPECT_FLOAT_EQ(w->alpha(), 0.4f);
  // Hiding works on alpha alone, so the scene object itself stays active throughout.
  EXPECT_TRUE(w->Object().ActiveSelf());
}

TEST_F(WidgetTest, SizeKeepsItsMinimumAndCallsBackOnlyOnChange) {
  Ref<UIWidget> w = AddWidget<UIWidget>("w", {0, 0}, {10, 10}, 0);
  int resized = 0;
  w->autoResizeBounds = true;
  // A width below 2 is raised to 2, which is why setting 2 afterwards counts as no change and must
  // not fire the callback.
  w->SetWidth(1);
  EXPECT_EQ(w->width(), 2);
  w->onResizeBounds = Unbound<void()>([&] { ++resized; });
  w->SetWidth(2);
  EXPECT_EQ(resized, 0);
  w->SetHeight(50);
  EXPECT_EQ(resized, 1);
  w->keepAspectRatio = AspectRatioSource::BasedOnWidth;
  w->aspectRatio = 2;
  w->SetDimensions(41, 10);
  // 41 / 2 rounds half to even: 20.
  EXPECT_EQ(w->height(), 20);
  // With the aspect ratio based on width, height is derived: the 70 is dropped and 41 / 2 gives 20
  // again.
  w->SetHeight(70);
  EXPECT_EQ(w->height(), 20);
}

TEST_F(WidgetTest, AnchoredWidgetFollowsItsTargetsSides) {
  Ref<QuadWidget> frame = AddWidget<QuadWidget>("frame", {100, 50}, {400, 200}, 0);
  Ref<QuadWidget> inner = AddWidget<QuadWidget>("inner", {0, 0}, {10, 10}, 1, &frame->Object());
  // The offsets are left, bottom, right and top, each added to the target's own side. The frame
  // spans -200 to 200 across, so the sides land at -190 and 170: width 360, centre -10. Vertically
  // -80 and 60 give height 140 and centre -10.
  inner->SetAnchor(Ref<engine::SceneObject>(&frame->Object()), 10, 20, -30, -40);
  Step();
  EXPECT_EQ(inner->width(), 400 - 10 - 30);
  EXPECT_EQ(inner->height(), 200 - 20 - 40);
  glm::dvec3 pos = inner->GetTransform().LocalPosition();
  EXPECT_DOUBLE_EQ(pos.x, (-200 + 10 + 200 - 30) / 2.0);
  EXPECT_DOUBLE_EQ(pos.y, (-100 + 20 + 100 - 40) / 2.0);
  // Following every frame, it keeps up when the target grows.
  inner->updateAnchors = AnchorUpdate::OnUpdate;
  frame->SetDimensions(600, 200);
  Step();
  EXPECT_EQ(inner->width(), 600 - 40);
}

TEST_F(WidgetTest, CachedRectIgnoresDisableAndEnable) {
  Ref<QuadWidget> w = AddWidget<QuadWidget>("w", {0, 0}, {10, 10}, 1);
  w->SetMaterial(MakeMaterial("m"));
  Step();
  ASSERT_TRUE(w->panel);
  w->SetIsCache(true);
  w->Object().SetActive(false);
  EXPECT_TRUE(w->panel);
  EXPECT_TRUE(w->parent());
  // Counted while the object is disabled, so a refill caused by enabling it again would show as a
  // higher number.
  int fills = w->FillCount();
  w->Object().SetActive(true);
  Step();
  EXPECT_EQ(w->FillCount(), fills);
}

TEST_F(WidgetTest, RemoveAllChildrenEmptiesTheParentsList) {
  Ref<QuadWidget> parent = AddWidget<QuadWidget>("p", {0, 0}, {10, 10}, 0);
  Ref<QuadWidget> a = AddWidget<QuadWidget>("a", {0, 0}, {10, 10}, 0, &parent->Object());
  Ref<QuadWidget> b = AddWidget<QuadWidget>("b", {0, 0}, {10, 10}, 0, &parent->Object());
  Step();
  ASSERT_EQ(a->parent(), Ref<UIRect>(parent.Get()));
  // Alpha flows down the rects: the children fade with the parent.
  parent->SetAlpha(0.5f);
  Step();
  EXPECT_FLOAT_EQ(b->finalAlpha, 0.5f);
  EXPECT_EQ(parent->ChildRectCount(), 2);
  // Called on a child, yet it is the parent's list that empties: b goes from it as well as a.
  a->RemoveAllChildren();
  EXPECT_EQ(parent->ChildRectCount(), 0);
}

TEST_F(WidgetTest, SettersOfAKindWithoutThemThrow) {
  Ref<UIWidget> w = AddWidget<UIWidget>("w", {0, 0}, {10, 10}, 0);
  try {
    w->SetMainTexture(nullptr);
    // Reached only if the setter returned normally; a kind without a texture has to refuse loudly,
    // not ignore the value.
    FAIL();
  } catch (const InvalidOperationError& e) {
    EXPECT_NE(std::string(e.what()).find(" has no mainTexture setter"), std::string::npos);
  }
  EXPECT_THROW(w->SetShader(nullptr), InvalidOperationError);
}

TEST_F(WidgetTest, CameraForALayerIsLookedUpOncePerFrame) {
  engine::Camera* first = PralTools::FindCameraForLayer(Scene(), kUILayer);
  EXPECT_EQ(first, &Camera());
  // The camera does not draw layer 0, so the lookup answers null and not some default camera.
  EXPECT_EQ(PralTools::FindCameraForLayer(Scene(), 0), nullptr);
  // Within the frame the memo answers even after the camera stops seeing the layer.
  Camera().SetCullingMask(0);
  EXPECT_EQ(PralTools::FindCameraForLayer(Scene(), kUILayer), &Camera());
  // A new frame drops the remembered answer, and the lookup then sees the mask of 0.
  Step();
  EXPECT_EQ(PralTools::FindCameraForLayer(Scene(), kUILayer), nullptr);
  Camera().SetCullingMask(1u << kUILayer);
}

TEST_F(WidgetTest, TextureSyncCopiesAndStopsWhenItGoes) {
  Ref<UITexture> host = AddWidget<UITexture>("host", {0, 0}, {10, 10}, 0);
  Ref<UITexture> client = AddWidget<UITexture>("client", {0, 0}, {10, 10}, 0);
  Ref<UITextureSync> sync = host->Object().AddComponent<UITextureSync>();
  sync->host = host;
  // The empty entry checks that a missing client is skipped without stopping the copy to the
  // others.
  sync->clients = {client, nullptr};
  Step();
  auto tex = MakePtr<engine::Texture>("t", 2, 2, engine::TextureFormat::Rgba8);
  host->SetMainTexture(tex);
  // The copy happens inside the setter; no frame has to pass.
  EXPECT_EQ(client->mainTexture(), tex);
  EXPECT_EQ(host->SyncCtrlCount(), 1);
  // Destroying the component must take it off the host's list, otherwise the next texture would
  // still reach the client.
  Scene().DestroyImmediate(Ref<engine::Component>(sync.Get()));
  EXPECT_EQ(host->SyncCtrlCount(), 0);
  host->SetMainTexture(MakePtr<engine::Texture>("u", 2, 2, engine::TextureFormat::Rgba8));
  EXPECT_EQ(client->mainTexture(), tex);
}

TEST_F(WidgetTest, BoundsFollowOnlyTheListedWidgets) {
  Ref<engine::SceneObject> group = AddObject("group");
  std::vector<Ref<UIWidget>> ws;
  ws.reserve(5);
  for (int i = 0; i < 5; ++i) {
    ws.push_back(
        AddWidget<UIWidget>("w" + std::to_string(i), {i * 10.0f, 0}, {10, 10}, 0, group.Get()));
  }
  Ref<VTBounds> bounds = group->AddComponent<VTBounds>();
  bounds->isDynamic = true;
  // Despite its name, this list holds the widgets whose resizing the bounds follow: after the step
  // ws[1] reports size changes and ws[0] does not.
  bounds->ignoreWidgets = {ws[1], ws[3]};
  Step();
  EXPECT_TRUE(ws[1]->autoResizeBounds);
  EXPECT_FALSE(ws[0]->autoResizeBounds);
  // An unlisted widget can grow without marking the bounds dirty; the same kind of change to ws[3]
  // below does mark them.
  ws[0]->SetDimensions(100, 10);
  EXPECT_FALSE(bounds->IsDirty());
  ws[3]->SetDimensions(100, 100);
  EXPECT_TRUE(bounds->IsDirty());
  Step();
  EXPECT_FALSE(bounds->IsDirty());
  EXPECT_FLOAT_EQ(bounds->bounds().size().y, 100);
}

TEST(BetterListTest, GrowsByDoublingWithAFloorAndKeepsStorageOnClear) {
  BetterList<int> list;
  list.Add(1);
  EXPECT_EQ(list.Capacity(), 32);
  // Together with the first element this makes 40, which passes the floor of 32 and doubles the
  // storage to 64.
  for (int i = 0; i < 39; ++i) list.Add(i);
  EXPECT_EQ(list.Capacity(), 64);
  list.Clear();
  EXPECT_EQ(list.Capacity(), 64);
  list.Add(5);
  list.Add(6);
  list.Add(5);
  // Only the first match goes: 5, 6, 5 becomes 6, 5.
  EXPECT_TRUE(list.Remove(5));
  EXPECT_EQ(list[0], 6);
  EXPECT_EQ(list[1], 5);
  // An index past the end is ignored here, while reading past the end throws, even though the
  // storage has room for 64.
  list.RemoveAt(7);
  EXPECT_EQ(list.size, 2);
  EXPECT_THROW(list[2], OutOfRangeError);
}

TEST(PralMathTest, Conversions) {
  // The second argument is the answer for a character that is no hex digit.
  EXPECT_EQ(PralMath::HexToDecimal('g', -1), -1);
  EXPECT_EQ(PralMath::HexToDecimal('F', -1), 15);
  // Only the low 24 bits are printed, so the leading 7F disappears; shorter values are padded with
  // zeros.
  EXPECT_EQ(PralMath::DecimalToHex24(0x7F123456), "123456");
  EXPECT_EQ(PralMath::DecimalToHex24(5), "000005");
  EXPECT_EQ(PralMath::DecimalToHex8(0x1AB), "AB");
  EXPECT_EQ(PralMath::DecimalToHex32(-1), "FFFFFFFF");
  // Red is the highest byte and alpha the lowest; 0.5 becomes 0x80.
  EXPECT_EQ(PralMath::ColorToInt({1, 0, 0.5f, 1}), 0xFF0080FFu);
  // Angles wrap to above -180 and up to 180, so both 540 and -180 come out as 180.
  EXPECT_FLOAT_EQ(PralMath::WrapAngle(540), 180);
  EXPECT_FLOAT_EQ(PralMath::WrapAngle(-180), 180);
  // The turn takes the short way across 180: the gap is 20 degrees, not 340, and one step of 5
  // gives 175.
  EXPECT_FLOAT_EQ(PralMath::RotateTowards(170, -170, 5), 175);
  EXPECT_EQ(PralMath::RoundToInt(2.5), 2);
  EXPECT_EQ(PralMath::RoundToInt(3.5), 4);
  EXPECT_EQ(PralMath::RoundToInt(-2.5), -2);
  // Values no int can hold get fixed results: NaN gives 0, and anything too large or too small
  // stops at the nearest limit.
  EXPECT_EQ(PralMath::RoundToInt(std::nan("")), 0);
  EXPECT_EQ(PralMath::RoundToInt(1e20), INT32_MAX);
  EXPECT_EQ(PralMath::RoundToInt(-1.0 / 0.0), INT32_MIN);
  EXPECT_FLOAT_EQ(PralMath::DistancePointToLineSegment({0, 1}, {-1, 0}, {1, 0}), 1);
  // The point lies beyond the segment's end at x = 1, so the distance is measured to that end, not
  // to the endless line.
  EXPECT_FLOAT_EQ(PralMath::DistancePointToLineSegment({3, 0}, {-1, 0}, {1, 0}), 2);
}

TEST(PralMathTest, SpringLerpStepsPerMillisecond) {
  // Two milliseconds at strength 500: 0.5, then 0.75.
  EXPECT_FLOAT_EQ(PralMath::SpringLerp(500, 0.002f), 0.75f);
  // Frame times are capped at a second.
  EXPECT_FLOAT_EQ(PralMath::SpringLerp(1, 5.0f), PralMath::SpringLerp(1, 1.0f));
  EXPECT_FLOAT_EQ(PralMath::SpringLerp(8, 0), 0);
}

}  // namespace
}  // namespace vt::ui::testing

namespace vt::ui::testing {
namespace {

// Two screens on the one interface camera: the one made later is drawn over the other and takes
// the tap, whatever the depths of the widgets inside them; colliders that a template adds after
// the widget's size (at their default size) take that size when the widget starts.
TEST_F(WidgetTest, ATapGoesToThePanelDrawnOnTopAndCollidersTakeTheirWidgetsSize) {
  Ref<engine::SceneObject> lower = AddObject("lower");
  lower->AddComponent<UIPanel>();
  // Depth 50 here against 1 in the upper panel: if widget depth decided across panels, the lower
  // widget would win the tap.
  Ref<UIWidget> below = AddWidget<UIWidget>("below", {0, 0}, {100, 80}, 50, lower.Get());
  below->Object().AddComponent<engine::BoxCollider>();
  Ref<engine::SceneObject> upper = AddObject("upper");
  upper->AddComponent<UIPanel>();
  Ref<UIWidget> above = AddWidget<UIWidget>("above", {0, 0}, {100, 80}, 1, upper.Get());
  above->Object().AddComponent<engine::BoxCollider>();
  Step();
  Step();
  // Width and height come from the widget, while the collider's depth stays 1.
  EXPECT_EQ(below->Object().GetComponent<engine::BoxCollider>()->size, glm::vec3(100, 80, 1));
  EXPECT_EQ(UICamera::RaycastAll(ScreenPointOf(*above)).Get(), &above->Object());
}

}  // namespace
}  // namespace vt::ui::testing
