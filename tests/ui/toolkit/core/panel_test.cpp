/*
 * Checks how panels sort widgets into draw calls, keep those calls from frame to frame, clip them,
 * and how the root sizes its layout. The tests build a small scene through the fixture, run frames
 * with Step, and then read the panel's draw calls, their meshes and their materials. Changes to
 * widgets mostly show in the draw calls after a Step, so a baseline is read after one Step and
 * compared after the next. Rebuild counts, fill counts and version numbers tell a full rebuild
 * from a refill and from no work at all.
 */
#include <gtest/gtest.h>

#include "ui/toolkit/core/ui_draw_call.h"
#include "ui/toolkit/core/ui_panel.h"
#include "ui/toolkit/core/ui_panel_container.h"
#include "ui/toolkit/core/ui_root.h"
#include "ui/toolkit/core/ui_texture.h"
#include "ui/toolkit/quad_widget.h"
#include "ui/toolkit/render/ui_shaders.h"
#include "ui/toolkit/ui_test_fixture.h"

namespace vt::ui::testing {
namespace {

class PanelTest : public UITest {
 protected:
  // Places each quad at the origin with the same size, so depth and material alone decide how the
  // quads are batched.
  Ref<QuadWidget> Quad(const char* name, int depth, const Ptr<engine::Material>& mat,
                       engine::SceneObject* parent = nullptr) {
    Ref<QuadWidget> w = AddWidget<QuadWidget>(name, {0, 0}, {50, 50}, depth, parent);
    w->SetMaterial(mat);
    return w;
  }
  // Queues of the panel's draw calls, in order.
  static std::vector<int> Queues(UIPanel& p) {
    std::vector<int> queues;
    queues.reserve(p.drawCalls.size());
    for (const Ref<UIDrawCall>& dc : p.drawCalls) queues.push_back(dc->renderQueue());
    return queues;
  }
};

// Sorted by depth the materials run a, a, b, a. The last quad cannot join the first two although
// it shares their material, because b must be drawn between them, so three calls come out.
TEST_F(PanelTest, BatchesRunsOfOneMaterialAndSplitsOnAnother) {
  Ptr<engine::Material> a = MakeMaterial("a");
  Ptr<engine::Material> b = MakeMaterial("b");
  Quad("1", 1, a);
  Quad("2", 2, a);
  Quad("3", 3, b);
  Quad("4", 4, a);
  Step();
  ASSERT_EQ(RootPanel().drawCalls.size(), 3u);
  EXPECT_EQ(RootPanel().drawCalls[0]->widgetCount, 2);
  EXPECT_EQ(RootPanel().drawCalls[0]->depthStart, 1);
  EXPECT_EQ(RootPanel().drawCalls[0]->depthEnd, 2);
  // Two quads give 2 x 4 = 8 vertices, and two triangles for each give 2 x 6 = 12 indices.
  EXPECT_EQ(RootPanel().drawCalls[0]->DrawMesh()->VertexCount(), 8);
  EXPECT_EQ(RootPanel().drawCalls[0]->DrawMesh()->Indices().size(), 12u);
  // The calls of one panel take consecutive queues, so they are drawn in list order.
  EXPECT_EQ(Queues(RootPanel()), (std::vector<int>{3000, 3001, 3002}));
}

TEST_F(PanelTest, EqualDepthOrdersByMaterialId) {
  Ptr<engine::Material> x = MakeMaterial("x");
  Ptr<engine::Material> y = MakeMaterial("y");
  // The test does not assume which material got the lower id. It sorts the two itself and then
  // creates the widget expected last first, so creation order cannot give the right result by
  // chance.
  Ptr<engine::Material> first = x->InstanceId() < y->InstanceId() ? x : y;
  Ptr<engine::Material> second = first == x ? y : x;
  Quad("second", 1, second);
  Quad("first", 1, first);
  Step();
  ASSERT_EQ(RootPanel().drawCalls.size(), 2u);
  EXPECT_EQ(RootPanel().drawCalls[0]->baseMaterial(), first);
  EXPECT_EQ(RootPanel().drawCalls[1]->baseMaterial(), second);
}

TEST_F(PanelTest, AutomaticPanelsTakeQueuesInTurn) {
  // Three panels (deeper than the root panel, which has nothing) with 2, 0 and 3 draw calls.
  Ptr<engine::Material> mats[] = {MakeMaterial("m0"), MakeMaterial("m1"), MakeMaterial("m2")};
  std::vector<Ref<UIPanel>> panels;
  int calls[] = {2, 0, 3};
  for (int p = 0; p < 3; ++p) {
    Ref<engine::SceneObject> go = AddObject("panel" + std::to_string(p));
    Ref<UIPanel> panel = go->AddComponent<UIPanel>();
    panel->SetDepth(p + 1);
    panels.push_back(panel);
    // A plain widget has no material, so this panel holds a widget and yet makes no draw call.
    if (calls[p] == 0) {
      AddWidget<UIWidget>("plain", {0, 0}, {10, 10}, 0, go.Get());
    }
    // Each quad of a panel has a material of its own, so the number of quads is the number of draw
    // calls.
    for (int c = 0; c < calls[p]; ++c) Quad("q", c, mats[c], go.Get());
  }
  Step();
  EXPECT_EQ(panels[0]->startingRenderQueue, 3000);
  // The first panel uses 3000 and 3001, so the next starts at 3002. That one has no calls and uses
  // up no queue, which is why the third starts at 3002 as well.
  EXPECT_EQ(panels[1]->startingRenderQueue, 3002);
  EXPECT_EQ(panels[2]->startingRenderQueue, 3002);
  EXPECT_EQ(Queues(*panels[2]), (std::vector<int>{3002, 3003, 3004}));
}

TEST_F(PanelTest, RemovingTheDeepestWidgetOfACallRebuildsWhileOneInsideOnlyRefills) {
  Ptr<engine::Material> a = MakeMaterial("a");
  Ref<QuadWidget> low = Quad("low", 1, a);
  Ref<QuadWidget> mid = Quad("mid", 2, a);
  Ref<QuadWidget> high = Quad("high", 3, a);
  Step();
  // The count is static and carries over from earlier work, so the test compares differences and
  // not absolute values.
  int rebuilds = UIPanel::RebuildCount();
  // The call spans depths 1 to 3. Without the middle widget the span is still 1 to 3, so refilling
  // the same call is enough.
  mid->Object().SetActive(false);
  Step();
  EXPECT_EQ(UIPanel::RebuildCount(), rebuilds);
  EXPECT_EQ(RootPanel().drawCalls[0]->widgetCount, 2);
  // Now the widget at the end of the span goes, the depth range of the call no longer holds, and
  // the panel has to build its calls anew.
  high->Object().SetActive(false);
  Step();
  EXPECT_EQ(UIPanel::RebuildCount(), rebuilds + 1);
  EXPECT_EQ(RootPanel().drawCalls[0]->widgetCount, 1);
}

TEST_F(PanelTest, IdleFramesRefillNothing) {
  Ptr<engine::Material> a = MakeMaterial("a");
  std::vector<Ref<QuadWidget>> quads;
  quads.reserve(20);
  for (int i = 0; i < 20; ++i) quads.push_back(Quad("q", i, a));
  // The first frames do the building and filling; the baselines are read only once that has
  // settled.
  StepFrames(2);
  int rebuilds = UIPanel::RebuildCount();
  // An unchanged mesh version shows that nothing was written to the mesh, which the rebuild count
  // alone would not tell.
  std::uint64_t meshVersion = RootPanel().drawCalls[0]->DrawMesh()->Version();
  StepFrames(10);
  EXPECT_EQ(UIPanel::RebuildCount(), rebuilds);
  EXPECT_EQ(RootPanel().drawCalls[0]->DrawMesh()->Version(), meshVersion);
  EXPECT_EQ(quads[0]->FillCount(), 1);
  // A change of one widget refills its draw call, not the others' geometry.
  quads[3]->SetColor({1, 0, 0, 1});
  Step();
  // Only the changed quad generates its geometry again. Its neighbour in the same draw call stays
  // at one fill, and the call is refilled without a rebuild.
  EXPECT_EQ(quads[3]->FillCount(), 2);
  EXPECT_EQ(quads[4]->FillCount(), 1);
  EXPECT_EQ(UIPanel::RebuildCount(), rebuilds);
}

// Each draw call's own material, by instance and version, in the order of the panel's calls.
std::vector<std::pair<int, std::uint64_t>> DrawMaterials(UIPanel& p) {
  std::vector<std::pair<int, std::uint64_t>> materials;
  for (const Ref<UIDrawCall>& dc : p.drawCalls) {
    materials.emplace_back(dc->dynamicMaterial()->InstanceId(), dc->dynamicMaterial()->Version());
  }
  return materials;
}

TEST_F(PanelTest, ARebuildKeepsTheMaterialsOfTheBatchesThatStand) {
  // Four widgets with four different materials or textures make four batches, so index i of the
  // list belongs to depth i + 1.
  Quad("a", 1, MakeMaterial("a"));
  Ref<QuadWidget> b = Quad("b", 2, MakeMaterial("b"));
  Quad("c", 3, MakeMaterial("c"));
  Ref<UITexture> picture = AddWidget<UITexture>("picture", {0, 0}, {64, 64}, 4);
  picture->SetMainTexture(MakePtr<engine::Texture>("one", 8, 8, engine::TextureFormat::Rgba8));
  StepFrames(2);
  const auto before = DrawMaterials(RootPanel());
  ASSERT_EQ(before.size(), 4u);

  // The same batches again.
  int rebuilds = UIPanel::RebuildCount();
  RootPanel().RebuildAllDrawCalls();
  Step();
  EXPECT_EQ(UIPanel::RebuildCount(), rebuilds + 1);
  // Ids and versions both match, so the rebuild neither replaced a material nor wrote to one.
  EXPECT_EQ(DrawMaterials(RootPanel()), before);

  // A batch that goes and comes back leaves the others their materials (those after it take
  // other queues, no more).
  auto instances = [](const std::vector<std::pair<int, std::uint64_t>>& materials) {
    // Drops the versions, because a batch that moves to another queue keeps its material object
    // but counts up its version.
    std::vector<int> ids;
    for (const auto& material : materials) ids.push_back(material.first);
    return ids;
  };
  b->Object().SetActive(false);
  Step();
  EXPECT_EQ(UIPanel::RebuildCount(), rebuilds + 2);
  // Batch b was at index 1, so the old entries 0, 2 and 3 remain, in that order.
  EXPECT_EQ(instances(DrawMaterials(RootPanel())),
            (std::vector<int>{before[0].first, before[2].first, before[3].first}));
  // The first batch comes before b and keeps its queue, so its version must stand too.
  EXPECT_EQ(DrawMaterials(RootPanel())[0], before[0]);
  b->Object().SetActive(true);
  Step();
  const auto shown = instances(DrawMaterials(RootPanel()));
  // Entry 1 is b's own batch, which was gone in between; whether it gets its former material back
  // is left open, so it is not compared below.
  ASSERT_EQ(shown.size(), 4u);
  EXPECT_EQ(shown[0], before[0].first);
  EXPECT_EQ(shown[2], before[2].first);
  EXPECT_EQ(shown[3], before[3].first);

  // A new texture or shader draws with a material made for it.
  picture->SetMainTexture(MakePtr<engine::Texture>("two", 8, 8, engine::TextureFormat::Rgba8));
  Step();
  const auto retextured = DrawMaterials(RootPanel()).back();
  EXPECT_NE(retextured.first, before[3].first);
  EXPECT_EQ(RootPanel().drawCalls.back()->dynamicMaterial()->MainTexture(), picture->mainTexture());
  picture->SetShader(Module().FindShader(ui_shader_names::kTransparentColoredGray));
  // With no shader found, the last comparison could hold for two null shaders and prove nothing.
  ASSERT_TRUE(picture->shader());
  Step();
  // The whole pair is compared, so either another material or a new version of the same one counts
  // as a change.
  EXPECT_NE(DrawMaterials(RootPanel()).back(), retextured);
  EXPECT_EQ(RootPanel().drawCalls.back()->dynamicMaterial()->GetShader(), picture->shader());
}

TEST_F(PanelTest, MovingAWidgetMovesItsVerticesWithoutRefilling) {
  Ref<QuadWidget> q = Quad("q", 1, MakeMaterial("a"));
  Step();
  glm::vec3 before = RootPanel().drawCalls[0]->DrawMesh()->Vertices()[0];
  q->GetTransform().SetLocalPosition({100, 0, 0});
  Step();
  glm::vec3 after = RootPanel().drawCalls[0]->DrawMesh()->Vertices()[0];
  // The vertices lie in the panel's space, so a move of the widget by 100 shows up as 100 in its
  // first vertex while its own geometry is not generated again.
  EXPECT_FLOAT_EQ(after.x - before.x, 100);
  EXPECT_EQ(q->FillCount(), 1);
}

// A batch refilled for two of its widgets far apart marks each one's box as changed, so the
// picture between them, which stands, is not drawn again.
TEST_F(PanelTest, ARefillMarksTheBoxesOfTheQuadsThatChangedApart) {
  Ptr<engine::Material> a = MakeMaterial("a");
  std::vector<Ref<QuadWidget>> quads;
  for (int i = 0; i < 3; ++i) {
    // The centres lie at -400, 0 and 400, so wide gaps separate the quads, yet their shared
    // material puts them into one call.
    quads.push_back(AddWidget<QuadWidget>("q", {-400.0f + 400.0f * i, 0}, {50, 50}, i + 1));
    quads.back()->SetMaterial(a);
  }
  Step();
  ASSERT_EQ(RootPanel().drawCalls.size(), 1u);
  // The reference is used again after the next Step, which relies on a refill keeping both the
  // draw call and its mesh.
  const engine::Mesh& mesh = *RootPanel().drawCalls[0]->DrawMesh();
  const std::uint64_t version = mesh.Version();
  quads[0]->SetColor({1, 0, 0, 1});
  quads[2]->SetColor({0, 1, 0, 1});
  Step();
  std::vector<engine::Mesh::Box> boxes;
  // A true result means the changes since that version can be given as boxes; the number and size
  // of the boxes are checked next.
  ASSERT_TRUE(mesh.ChangedPartsSince(version, boxes));
  ASSERT_EQ(boxes.size(), 2u);
  for (const engine::Mesh::Box& box : boxes) {
    // One quad is 50 wide, so 60 leaves a little room. A single box over both changed quads would
    // run from -425 to 425, which is 850.
    EXPECT_LE(box.max.x - box.min.x, 60.0f) << "a box of one quad, not the span to the other";
  }
}

TEST_F(PanelTest, ClearingTheSceneUnderAKeptRootRebuildsItsDrawCalls) {
  Quad("q", 1, MakeMaterial("a"));
  Step();
  ASSERT_EQ(RootPanel().drawCalls.size(), 1u);
  // The root must be marked as kept before the scene is cleared, or it would go with the rest.
  Scene().KeepAcrossLoads(Ref<engine::SceneObject>(&Root().Object()));
  Scene().ClearScene();
  Step();
  ASSERT_EQ(RootPanel().drawCalls.size(), 1u);
  // A list of the right length could still hold an empty reference, so the entry itself is checked
  // too.
  EXPECT_TRUE(RootPanel().drawCalls[0]);
  EXPECT_EQ(RootPanel().drawCalls[0]->widgetCount, 1);
}

TEST_F(PanelTest, CachedContainerHidesDrawCallsAndKeepsWidgets) {
  Ref<UIPanelContainer> container = RootPanel().Object().AddComponent<UIPanelContainer>();
  Ref<engine::SceneObject> go = AddObject("screen");
  Ref<UIPanel> panel = go->AddComponent<UIPanel>();
  // The panel finds the container above it by itself, with nothing assigned by hand. The rest of
  // the test depends on that link.
  ASSERT_EQ(panel->Container(), container);
  Quad("q", 1, MakeMaterial("a"), go.Get());
  Step();
  ASSERT_EQ(panel->drawCalls.size(), 1u);
  // The container passes the state to its panel at once: the checks that follow run without a
  // Step.
  container->SetIsCache(true);
  EXPECT_TRUE(panel->IsCache());
  EXPECT_FALSE(panel->drawCalls[0]->visible());
  EXPECT_FALSE(panel->drawCalls[0]->Enabled());
  EXPECT_EQ(panel->widgets.size(), 1u);
  // While cached, hiding the screen's objects tears nothing down.
  go->SetActive(false);
  go->SetActive(true);
  EXPECT_EQ(panel->widgets.size(), 1u);
  // A widget that arrives while the panel is cached takes over the cached state, and loses it with
  // the others when the container is released.
  Ref<QuadWidget> late = Quad("late", 2, MakeMaterial("b"), go.Get());
  Step();
  EXPECT_TRUE(late->IsCache());
  container->SetIsCache(false);
  EXPECT_FALSE(late->IsCache());
  // The draw call that was hidden is shown again without a Step in between.
  EXPECT_TRUE(panel->drawCalls[0]->visible());
}

TEST_F(PanelTest, WidgetAddedToACachedPanelIsCached) {
  Ref<QuadWidget> q = Quad("q", 1, MakeMaterial("a"));
  Step();
  RootPanel().SetIsCache(true);
  Ref<QuadWidget> added = Quad("added", 2, MakeMaterial("a"));
  // Adds the widget directly and not by way of a Step, so the check covers what AddWidget itself
  // does with the cached state.
  RootPanel().AddWidget(*added);
  EXPECT_TRUE(added->IsCache());
}

TEST_F(PanelTest, ClipOffsetIgnoresTinyChanges) {
  RootPanel().SetClipping(UIPanel::Clipping::SoftClip);
  int moves = 0;
  RootPanel().onClipMove = Unbound<void(UIPanel&)>([&](UIPanel&) { ++moves; });
  // The step of 0.0005 is dropped altogether: the stored offset stays at zero and the callback is
  // not called. The later step of 2 is taken and reported once.
  RootPanel().SetClipOffset({0.0005f, 0});
  EXPECT_EQ(RootPanel().clipOffset(), glm::vec2(0));
  EXPECT_EQ(moves, 0);
  RootPanel().SetClipOffset({2, 0});
  EXPECT_EQ(moves, 1);
}

TEST_F(PanelTest, ClippedPanelHidesWidgetsOutsideAndSetsClipVectors) {
  Ref<engine::SceneObject> go = AddObject("clipped");
  Ref<UIPanel> panel = go->AddComponent<UIPanel>();
  panel->SetDepth(1);
  panel->SetClipping(UIPanel::Clipping::SoftClip);
  // The region is given as centre and size, so it covers x from -100 to 100 and y from -50 to 50.
  panel->SetBaseClipRegion({0, 0, 200, 100});
  panel->SetClipSoftness({0, 10});
  Ptr<engine::Material> a = MakeMaterial("a");
  Ref<QuadWidget> inside = AddWidget<QuadWidget>("in", {0, 0}, {50, 50}, 1, go.Get());
  // This quad covers x from 375 to 425, wholly outside. The next one covers 65 to 115 and crosses
  // the edge at 100, so it is still drawn.
  Ref<QuadWidget> outside = AddWidget<QuadWidget>("out", {400, 0}, {50, 50}, 2, go.Get());
  Ref<QuadWidget> straddling = AddWidget<QuadWidget>("edge", {90, 0}, {50, 50}, 3, go.Get());
  for (auto* w : {inside.Get(), outside.Get(), straddling.Get()}) w->SetMaterial(a);
  Step();
  ASSERT_EQ(panel->drawCalls.size(), 1u);
  EXPECT_EQ(panel->drawCalls[0]->widgetCount, 2);
  EXPECT_TRUE(panel->IsVisibleAll(*inside));
  EXPECT_FALSE(panel->IsVisibleAll(*straddling));
  // Only the centre point is tested here, and at x 90 it lies inside although the quad as a whole
  // does not.
  EXPECT_TRUE(panel->IsVisible(glm::vec3(straddling->GetTransform().Position())));
  const Ptr<engine::Material>& m = panel->drawCalls[0]->dynamicMaterial();
  // The scale is one over half the size: 1 / 100 = 0.01 and 1 / 50 = 0.02. The centre is at the
  // origin, so the offset is zero.
  EXPECT_EQ(m->GetVector("_ClipRange0"), glm::vec4(0, 0, 0.01f, 0.02f));
  // The second value is half the height over the softness, 50 / 10 = 5. Across the width the
  // softness is zero, where 1000 stands in place of a division by zero and gives a hard edge.
  EXPECT_EQ(m->GetVector("_ClipArgs0"), glm::vec4(1000, 5, 0, 1));
  // Scrolling the clip window over the far widget brings it in.
  panel->SetClipOffset({400, 0});
  Step();
  EXPECT_TRUE(panel->IsVisibleAll(*outside));
}

TEST_F(PanelTest, NestedClippingGivesEachLevelItsRectangle) {
  Ref<engine::SceneObject> outerGo = AddObject("outer");
  Ref<UIPanel> outer = outerGo->AddComponent<UIPanel>();
  outer->SetClipping(UIPanel::Clipping::SoftClip);
  outer->SetBaseClipRegion({0, 0, 400, 400});
  Ref<engine::SceneObject> innerGo = AddObject("inner", outerGo.Get());
  innerGo->GetTransform().SetLocalPosition({50, 0, 0});
  Ref<UIPanel> inner = innerGo->AddComponent<UIPanel>();
  inner->SetDepth(1);
  inner->SetClipping(UIPanel::Clipping::SoftClip);
  inner->SetBaseClipRegion({0, 0, 100, 100});
  AddWidget<QuadWidget>("q", {0, 0}, {20, 20}, 1, innerGo.Get())->SetMaterial(MakeMaterial("a"));
  Step();
  // The panel counts its own rectangle and that of the clipping panel above it.
  EXPECT_EQ(inner->clipCount(), 2);
  ASSERT_EQ(inner->drawCalls.size(), 1u);
  const Ptr<engine::Material>& m = inner->drawCalls[0]->dynamicMaterial();
  // Index 0 is the inner panel's own rectangle, with 1 / 50 = 0.02 on both axes; the parent's
  // follows at index 1.
  EXPECT_EQ(m->GetVector("_ClipRange0"), glm::vec4(0, 0, 0.02f, 0.02f));
  // The outer rectangle, seen from the inner panel, lies 50 to the left.
  EXPECT_EQ(m->GetVector("_ClipRange1"), glm::vec4(-(-50.0f) / 200, 0, 1.0f / 200, 1.0f / 200));
  EXPECT_NE(m->GetVector("_ClipArgs1").x, 0);
}

TEST_F(PanelTest, PixelSizeAdjustmentOfAFlexibleRoot) {
  Root().scalingStyle = UIRoot::Scaling::Flexible;
  SetScreen(1280, 720);
  EXPECT_FLOAT_EQ(Root().pixelSizeAdjustment(), 1);
  SetScreen(640, 200);
  // A height of 200 is too low for this root, so the layout is held at 320 units and each pixel
  // stands for 320 / 200 = 1.6 units. At 720 one unit is one pixel.
  EXPECT_FLOAT_EQ(Root().pixelSizeAdjustment(), 320.0f / 200);
}

// The layout is designed for 1280 x 720. A wider screen keeps the height of 720 and gains width,
// 720 x 2560 / 1080 = about 1707. A narrower one keeps the width of 1280 and gains height, 1280 x
// 768 / 1024 = 960.
TEST_F(PanelTest, ConstrainedRootKeepsTheWholeLayoutOnScreen) {
  struct Case {
    int width, height;
    glm::vec2 layout;
  } cases[] = {{1280, 720, {1280, 720}},
               {2560, 1080, {1280 * 2560.0f / 1920, 720}},
               {1024, 768, {1280, 960}}};
  for (const Case& c : cases) {
    SetScreen(c.width, c.height);
    EXPECT_NEAR(Root().activeSize().x, c.layout.x, 1) << c.width << "x" << c.height;
    EXPECT_NEAR(Root().activeSize().y, c.layout.y, 1) << c.width << "x" << c.height;
  }
}

}  // namespace
}  // namespace vt::ui::testing
