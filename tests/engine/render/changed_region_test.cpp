#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/render/outline.h"
#include "engine/render/render_fixture.h"
#include "engine/render/scene_renderer.h"

namespace vt::engine {
namespace {

using testing::Blue;
using testing::Green;
using testing::Red;

constexpr glm::vec4 kRed{1, 0, 0, 1};
constexpr glm::vec4 kGreen{0, 1, 0, 1};
constexpr glm::vec4 kBlue{0, 0, 1, 1};
constexpr glm::vec4 kHalfWhite{1, 1, 1, 0.5f};
// What a region may grow by to reach its grid on both sides.
constexpr int kSpare = 2 * (SceneRenderer::kRegionGrid - 1);

// A frame in which part of the picture changed draws only that part into the picture kept from
// the frame before; what it shows must be what drawing everything again shows. The picture is
// kept by the renderer (false) or by a window that keeps its picture over a swap (true).
class ChangedRegionTest : public testing::RenderTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    if (IsSkipped()) return;
    renderer_->DrawChangedRegions(true);
    renderer_->SetWindowKeepsPicture(GetParam());
    // An orthographic camera ten units high: a unit is kHeight / 10 pixels.
    camera_ = AddCamera("Camera", {0, 0, -10});
    camera_->SetOrthographicSize(5);
    left_ = AddQuad("Left", {-4, 0, 0}, 2, kRed);
    right_ = AddQuad("Right", {4, 0, 0}, 2, kGreen);
    // A blended quad over the middle and over part of the left one.
    veil_ = AddQuad("Veil", {-2, 0, 0}, 3, kHalfWhite, shader_names::kUnlitTransparent);
    DrawAndRead();
    DrawAndRead();
  }

  // The centre of a world point in pixels of the read picture (rows from the top).
  static glm::ivec2 Pixel(glm::vec2 world) {
    const float unit = kHeight / 10.0f;
    return {static_cast<int>(kWidth / 2.0f + world.x * unit),
            static_cast<int>(kHeight / 2.0f - world.y * unit)};
  }
  static std::uint32_t At(const Image& image, glm::vec2 world) {
    const glm::ivec2 pixel = Pixel(world);
    return image.PixelAt(pixel.x, pixel.y);
  }
  // The same picture drawn whole apart from the window, for comparing.
  Image WholeAgain() { return renderer_->RenderCamera(*camera_, kWidth, kHeight); }
  static int PixelsApart(const Image& a, const Image& b) {
    if (a.width != b.width || a.height != b.height) return a.width * a.height;
    int apart = 0;
    for (int y = 0; y < a.height; ++y) {
      for (int x = 0; x < a.width; ++x) apart += a.PixelAt(x, y) != b.PixelAt(x, y) ? 1 : 0;
    }
    return apart;
  }

  Ref<Camera> camera_;
  Ref<MeshRenderer> left_;
  Ref<MeshRenderer> right_;
  Ref<MeshRenderer> veil_;
};

TEST_P(ChangedRegionTest, OneChangedDrawRedrawsItsOwnBoxAndShowsWhatAWholeRedrawShows) {
  right_->SharedMaterial()->SetColor(kBlue);
  Image partial = DrawAndRead();
  const FrameStatistics& frame = renderer_->Statistics();
  ASSERT_TRUE(frame.drawn);
  ASSERT_TRUE(frame.partial) << frame.wholeBecause;
  EXPECT_EQ(frame.regions, 1);
  // The right quad spans 2 units (144 pixels at 720) around x = 4; a pixel or two to spare,
  // and the region grown out to its grid.
  const int unit = kHeight / 10;
  EXPECT_LE(frame.region.z, 2 * unit + 6 + kSpare);
  EXPECT_LE(frame.region.w, 2 * unit + 6 + kSpare);
  EXPECT_GE(frame.region.x, kWidth / 2 + 3 * unit - 3 - kSpare);
  EXPECT_EQ(Blue(At(partial, {4, 0})), 255);
  EXPECT_EQ(Red(At(partial, {-4, 0})), 255) << "the left quad is kept from the frame before";
  EXPECT_EQ(PixelsApart(partial, WholeAgain()), 0);
}

TEST_P(ChangedRegionTest, AMovedDrawClearsItsOldPlaceAndABlendedOneOverItIsDrawnOnce) {
  const Image before = DrawAndRead();
  // Under the veil's right half, and out of it.
  left_->Object().GetTransform().SetPosition({-4, 3, 0});
  Image partial = DrawAndRead();
  ASSERT_TRUE(renderer_->Statistics().partial);
  EXPECT_EQ(partial.PixelAt(Pixel({-4.5f, 0}).x, Pixel({-4.5f, 0}).y), 0x000000ffu)
      << "the old place shows the camera's clear";
  EXPECT_EQ(Red(At(partial, {-4, 3})), 255);
  // Where the veil lay over the quad it now lies over the clear: blended once, not twice.
  EXPECT_EQ(At(partial, {-3.2f, 0}), At(before, {-1, 0})) << "the veil over the clear";
  EXPECT_EQ(PixelsApart(partial, WholeAgain()), 0);

  // A draw that goes leaves its place to what is under it; one that comes is drawn.
  veil_->SetEnabled(false);
  partial = DrawAndRead();
  EXPECT_TRUE(renderer_->Statistics().partial);
  EXPECT_EQ(At(partial, {-1, 0}), 0x000000ffu);
  EXPECT_EQ(PixelsApart(partial, WholeAgain()), 0);
  AddQuad("New", {0, -3, 0}, 1, kGreen);
  partial = DrawAndRead();
  EXPECT_TRUE(renderer_->Statistics().partial);
  EXPECT_EQ(Green(At(partial, {0, -3})), 255);
  EXPECT_EQ(PixelsApart(partial, WholeAgain()), 0);
}

// Two quads of one mesh, one unit wide, centred on (x, y) and (-x, y).
void PlaceQuadPair(Mesh& mesh, float x, float y) {
  std::vector<glm::vec3>& v = mesh.EditVertices();
  v.clear();
  for (float cx : {-x, x}) {
    v.insert(v.end(), {{cx - 0.5f, y - 0.5f, 0},
                       {cx - 0.5f, y + 0.5f, 0},
                       {cx + 0.5f, y + 0.5f, 0},
                       {cx + 0.5f, y - 0.5f, 0}});
  }
  mesh.EditIndices() = {0, 1, 2, 2, 3, 0, 4, 5, 6, 6, 7, 4};
}

// A mesh refilled in two places far apart (two marching figures at either end of one batch)
// redraws two small regions, not the span between them.
TEST_P(ChangedRegionTest, TwoChangesFarApartInOneMeshRedrawTwoRegions) {
  Ref<SceneObject> object = Scene().CreateObject("Pair");
  auto mesh = MakePtr<Mesh>("Pair");
  PlaceQuadPair(*mesh, 3, -3);
  mesh->MarkChanged();
  object->AddComponent<MeshFilter>()->SetMesh(mesh);
  Ref<MeshRenderer> pair = object->AddComponent<MeshRenderer>();
  auto material = MakePtr<Material>(module_->FindShader(shader_names::kUnlitColor), "Pair");
  material->SetColor(kBlue);
  pair->SetSharedMaterial(material);
  DrawAndRead();

  // Each quad steps a quarter unit up: its old and new places make one box of its own.
  PlaceQuadPair(*mesh, 3, -2.75f);
  Mesh::ChangedBoxes changed;
  for (float cx : {-3.0f, 3.0f}) changed.Add({cx - 0.5f, -3.5f, 0}, {cx + 0.5f, -2.25f, 0});
  ASSERT_EQ(changed.size(), 2u);
  mesh->MarkChanged(changed);
  const Image partial = DrawAndRead();
  const FrameStatistics& frame = renderer_->Statistics();
  ASSERT_TRUE(frame.partial) << frame.wholeBecause;
  EXPECT_EQ(frame.regions, 2) << "one region for each quad";
  EXPECT_EQ(Blue(At(partial, {3, -2.5f})), 255);
  EXPECT_EQ(At(partial, {3, -3.4f}), 0x000000ffu) << "the old place shows the camera's clear";
  EXPECT_EQ(PixelsApart(partial, WholeAgain()), 0);
}

// What a draw's clipping hides is in no region: a strip sliding under a clipping panel (its
// range keeps x within a unit of the middle) redraws only the clip's window, and a model clipped
// to a world area that walks in from outside it redraws only inside the area.
TEST_P(ChangedRegionTest, ARegionKeepsToWhatTheClippingOfItsDrawLetsShow) {
  const int unit = kHeight / 10;
  Ref<SceneObject> object = Scene().CreateObject("Strip");
  object->GetTransform().SetPosition({0, 3, 0});
  auto mesh = MakePtr<Mesh>("Strip");
  PlaceQuadPair(*mesh, 1.5f, 0);
  mesh->MarkChanged();
  object->AddComponent<MeshFilter>()->SetMesh(mesh);
  Ref<MeshRenderer> strip = object->AddComponent<MeshRenderer>();
  auto clipped = MakePtr<Material>(module_->FindShader(shader_names::kSprite), "Strip");
  clipped->SetColor(kBlue);
  clipped->SetVector(shader_properties::kClipRanges[0], {0, 0, 1, 0.1f});
  clipped->SetVector(shader_properties::kClipArgs[0], {1000, 1000, 0, 1});
  strip->SetSharedMaterial(clipped);
  DrawAndRead();
  // Both quads slide two units right, from -2..-1 and 1..2 to 0..1 and 3..4: only 0..1 shows.
  PlaceQuadPair(*mesh, 1.5f, 0);
  for (glm::vec3& vertex : mesh->EditVertices()) vertex.x += 2;
  Mesh::ChangedBoxes changed;
  changed.Add({-2, -0.5f, 0}, {4, 0.5f, 0});
  mesh->MarkChanged(changed);
  Image partial = DrawAndRead();
  ASSERT_TRUE(renderer_->Statistics().partial) << renderer_->Statistics().wholeBecause;
  EXPECT_LE(renderer_->Statistics().region.z, 2 * unit + 6 + kSpare)
      << "the clip's window, two units";
  EXPECT_EQ(Blue(At(partial, {0.5f, 3})), 255);
  EXPECT_EQ(PixelsApart(partial, WholeAgain()), 0);

  left_->SetEnabled(false);
  right_->SetEnabled(false);
  veil_->SetEnabled(false);
  Ref<MeshRenderer> walker = AddQuad("Walker", {-4, -3, 0}, 1, kGreen);
  walker->GetMaterial()->SetVector(shader_properties::kClipArea, {-1, -5, 1, 5});
  DrawAndRead();
  walker->Object().GetTransform().SetPosition({0, -3, 0});
  partial = DrawAndRead();
  ASSERT_TRUE(renderer_->Statistics().partial) << renderer_->Statistics().wholeBecause;
  EXPECT_LE(renderer_->Statistics().region.z, unit + 6 + kSpare) << "the walker's new place alone";
  EXPECT_EQ(Green(At(partial, {0, -3})), 255);
  EXPECT_EQ(PixelsApart(partial, WholeAgain()), 0);
}

// A region that changes frame after frame over layers that stand (a strip sliding over the
// window's plates) draws those layers once into a picture of their own and then copies it in:
// two blended layers under a flag whose colour changes every frame. A change to a layer under
// it, or one that writes depth, is drawn in full again.
TEST_P(ChangedRegionTest, LayersThatStandUnderARegionThatKeepsChangingAreCopiedIn) {
  // Two such stacks apart, each its own region with a picture of its own.
  std::vector<Ref<MeshRenderer>> grounds;
  std::vector<Ref<MeshRenderer>> flags;
  for (double y : {-3.0, 3.0}) {
    grounds.push_back(
        AddQuad("Ground", {0, y, 0}, 2, {0, 0, 1, 0.75f}, shader_names::kUnlitTransparent));
    AddQuad("Film", {0, y, 0}, 1.5f, {1, 0, 0, 0.5f}, shader_names::kUnlitTransparent);
    flags.push_back(
        AddQuad("Flag", {0, y, 0}, 1, {0, 1, 0, 0.5f}, shader_names::kUnlitTransparent));
  }
  DrawAndRead();
  int frame = 0;
  auto wave = [&] {
    ++frame;
    for (const Ref<MeshRenderer>& flag : flags) {
      flag->SharedMaterial()->SetColor(frame % 2 == 0 ? glm::vec4(0, 1, 0, 0.5f)
                                                      : glm::vec4(1, 1, 0, 0.5f));
    }
    const Image drawn = DrawAndRead();
    EXPECT_TRUE(renderer_->Statistics().partial) << renderer_->Statistics().wholeBecause;
    EXPECT_EQ(renderer_->Statistics().regions, 2);
    EXPECT_EQ(PixelsApart(drawn, WholeAgain()), 0) << "frame " << frame;
    return renderer_->Statistics();
  };
  // Seen once, then taken as its flag is reached, then copied in with the flag drawn over it.
  EXPECT_EQ(wave().drawsKept, 0);
  EXPECT_EQ(wave().drawsKept, 0);
  for (int i = 0; i < 3; ++i) {
    const FrameStatistics& copied = wave();
    EXPECT_EQ(copied.drawsKept, 4) << "the grounds and the films";
    EXPECT_EQ(copied.drawCalls, 4) << "the copies and the flags";
  }

  // A ground changes under its flag: that stack is drawn in full until its new layers have
  // stood twice, while the other is copied in.
  grounds[0]->SharedMaterial()->SetColor({0, 0, 1, 0.5f});
  DrawAndRead();
  EXPECT_EQ(wave().drawsKept, 2);
  EXPECT_EQ(wave().drawsKept, 2);
  EXPECT_EQ(wave().drawsKept, 4);

  // Depth written under a flag is not in a picture of colours.
  grounds[0]->SetSharedMaterial(
      MakePtr<Material>(module_->FindShader(shader_names::kUnlitColor), "Opaque ground"));
  DrawAndRead();
  for (int i = 0; i < 4; ++i) EXPECT_EQ(wave().drawsKept, 2);
}

// A change that wanders a pixel a frame (a figure's idle motion) over layers that stand keeps
// its region from frame to frame, so the picture of what stands under it is taken once and
// copied in while it stays in the grid's cell, rather than drawn in full each frame.
TEST_P(ChangedRegionTest, AChangeThatWandersAPixelAFrameKeepsThePictureUnderIt) {
  AddQuad("Ground", {0, 3, 0}, 2, {0, 0, 1, 0.75f}, shader_names::kUnlitTransparent);
  AddQuad("Film", {0, 3, 0}, 1.5f, {1, 0, 0, 0.5f}, shader_names::kUnlitTransparent);
  Ref<MeshRenderer> figure =
      AddQuad("Figure", {0, 3, 0}, 0.5f, {0, 1, 0, 0.5f}, shader_names::kUnlitTransparent);
  DrawAndRead();
  const double pixel = 10.0 / kHeight;
  int copied = 0;
  for (int frame = 1; frame <= 16; ++frame) {
    figure->Object().GetTransform().SetPosition({frame * pixel, 3, 0});
    const Image drawn = DrawAndRead();
    ASSERT_TRUE(renderer_->Statistics().partial) << renderer_->Statistics().wholeBecause;
    EXPECT_EQ(PixelsApart(drawn, WholeAgain()), 0) << "frame " << frame;
    if (renderer_->Statistics().drawsKept == 2) ++copied;
  }
  EXPECT_GE(copied, 10) << "frames whose ground and film came from the picture kept";
}

// The boxes of a change: those that meet or come near join, and past the few kept the two whose
// union grows least.
TEST(ChangedBoxesTest, NearBoxesJoinAndFarOnesStayApartUpToTheFewKept) {
  Mesh::ChangedBoxes boxes(1.0f);
  boxes.Add({0, 0, 0}, {1, 1, 0});
  boxes.Add({1.5f, 0, 0}, {2, 1, 0});  // within 1 of the first
  boxes.Add({1, 1, 0}, {0, 0, 0});     // empty: min above max
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes.begin()->max, glm::vec3(2, 1, 0));
  for (float x : {10.0f, 20.0f, 30.0f}) boxes.Add({x, 0, 0}, {x + 1, 1, 0});
  EXPECT_EQ(boxes.size(), Mesh::ChangedBoxes::kMost);
  boxes.Add({100, 0, 0}, {101, 1, 0});
  ASSERT_EQ(boxes.size(), Mesh::ChangedBoxes::kMost);
  bool farKept = false;
  for (const Mesh::Box& box : boxes) farKept = farKept || box.max.x == 101;
  EXPECT_TRUE(farKept) << "the nearest two joined, not the far one";
}

// A mesh changed many times between two looks at it (a label refilled twenty times while the
// rasteriser finishes one frame) still tells what those changes touched, early ones included,
// without joining places far apart into the span between them.
TEST(ChangedPartsTest, ThirtyChangesReportTheUnionOfWhatTheyChanged) {
  Mesh mesh("Label");
  mesh.SetVertices({{0, 0, 0}, {200, 10, 0}});
  const std::uint64_t start = mesh.Version();
  const auto change = [&](float x) { mesh.MarkChanged({x, 0, 0}, {x + 1, 1, 0}); };
  change(50);  // once, before all the others
  for (int i = 0; i < 29; ++i) change(i % 2 == 0 ? 0.0f : 150.0f);
  const auto covered = [](const std::vector<Mesh::Box>& boxes, float x) {
    for (const Mesh::Box& box : boxes) {
      if (box.min.x <= x && x + 1 <= box.max.x && box.min.y <= 0 && 1 <= box.max.y) return true;
    }
    return false;
  };
  std::vector<Mesh::Box> boxes;
  ASSERT_TRUE(mesh.ChangedPartsSince(start, boxes));
  for (float x : {0.0f, 50.0f, 150.0f}) EXPECT_TRUE(covered(boxes, x)) << "the change at " << x;
  for (const Mesh::Box& box : boxes) {
    EXPECT_LE(box.max.x - box.min.x, 1.0f) << "a box of one place, not the span between two";
  }

  boxes.clear();
  ASSERT_TRUE(mesh.ChangedPartsSince(mesh.Version() - 1, boxes));
  EXPECT_TRUE(covered(boxes, 0) && !covered(boxes, 50) && !covered(boxes, 150))
      << "the last change alone";
  EXPECT_FALSE(mesh.ChangedPartsSince(start - 1, boxes)) << "before the vertices were set";
  EXPECT_FALSE(mesh.ChangedPartsSince(mesh.Version() + 1, boxes));
  mesh.MarkChanged();
  EXPECT_FALSE(mesh.ChangedPartsSince(start, boxes)) << "a whole change since";
  boxes.clear();
  EXPECT_TRUE(mesh.ChangedPartsSince(mesh.Version(), boxes));
  EXPECT_TRUE(boxes.empty());
}

// One quad of a pair that steps thirty times before the next frame is drawn redraws its own
// place, not both quads' boxes.
TEST_P(ChangedRegionTest, AMeshChangedThirtyTimesBetweenFramesRedrawsWhatTheChangesTouched) {
  Ref<SceneObject> object = Scene().CreateObject("Pair");
  auto mesh = MakePtr<Mesh>("Pair");
  PlaceQuadPair(*mesh, 3, -3);
  mesh->MarkChanged();
  object->AddComponent<MeshFilter>()->SetMesh(mesh);
  Ref<MeshRenderer> pair = object->AddComponent<MeshRenderer>();
  auto material = MakePtr<Material>(module_->FindShader(shader_names::kUnlitColor), "Pair");
  material->SetColor(kBlue);
  pair->SetSharedMaterial(material);
  DrawAndRead();

  // The right quad moves up a hundredth of a unit a step, its old and new places marked.
  for (int step = 1; step <= 30; ++step) {
    const float y = -3 + 0.01f * static_cast<float>(step);
    PlaceQuadPair(*mesh, 3, y);
    std::vector<glm::vec3>& v = mesh->EditVertices();
    for (std::size_t k = 0; k < 4; ++k) v[k].y -= 0.01f * static_cast<float>(step);  // left stays
    Mesh::ChangedBoxes changed;
    changed.Add({2.5f, y - 0.51f, 0}, {3.5f, y + 0.5f, 0});
    mesh->MarkChanged(changed);
  }
  const Image partial = DrawAndRead();
  const FrameStatistics& frame = renderer_->Statistics();
  ASSERT_TRUE(frame.partial) << frame.wholeBecause;
  const int unit = kHeight / 10;
  EXPECT_LE(frame.region.z, unit + 6 + kSpare) << "the right quad's place alone";
  EXPECT_GE(frame.region.x, kWidth / 2 + 2 * unit - kSpare);
  EXPECT_EQ(Blue(At(partial, {3, -2.5f})), 255);
  EXPECT_EQ(PixelsApart(partial, WholeAgain()), 0);
}

TEST_P(ChangedRegionTest, DrawsThatChangeTheirOrderRedrawWhereTheyOverlap) {
  // The left quad comes over the veil, and goes back under it.
  for (int order : {5, 0}) {
    left_->SetSortingOrder(order);
    const Image partial = DrawAndRead();
    ASSERT_TRUE(renderer_->Statistics().drawn);
    EXPECT_TRUE(renderer_->Statistics().partial) << renderer_->Statistics().wholeBecause;
    EXPECT_EQ(PixelsApart(partial, WholeAgain()), 0) << "order " << order;
  }
  EXPECT_EQ(Red(At(DrawAndRead(), {-4, 0})), 255);
}

// The panels number their draw calls' queues afresh whenever a screen comes or goes: every draw
// of the HUD and the world map under a new screen takes another queue while keeping its place.
// Only a queue that moves a draw in the order changes the picture.
TEST_P(ChangedRegionTest, NewQueuesThatKeepTheOrderLeaveThePictureStanding) {
  const Image before = DrawAndRead();
  int queue = render_queue::kTransparent + 10;
  for (const Ref<MeshRenderer>& quad : {left_, right_, veil_}) {
    quad->SharedMaterial()->SetRenderQueue(queue++);
  }
  Step();
  EXPECT_FALSE(renderer_->Statistics().drawn)
      << "drawn " << renderer_->Statistics().region.z << "x" << renderer_->Statistics().region.w;
  EXPECT_EQ(PixelsApart(DrawAndRead(), before), 0);

  // The left quad's queue now comes after the veil's: it is drawn over it, there alone.
  left_->SharedMaterial()->SetRenderQueue(queue);
  const Image reordered = DrawAndRead();
  ASSERT_TRUE(renderer_->Statistics().drawn);
  EXPECT_TRUE(renderer_->Statistics().partial) << renderer_->Statistics().wholeBecause;
  EXPECT_EQ(Red(At(reordered, {-4, 0})), 255);
  EXPECT_EQ(PixelsApart(reordered, WholeAgain()), 0);
}

TEST_P(ChangedRegionTest, AnOutlineStandsWhileChangesStayClearOfIt) {
  Ref<Outline> outline = left_->Object().AddComponent<Outline>();
  outline->ConstantOn(kBlue);
  outline->SetWidth(4);
  DrawAndRead();
  DrawAndRead();
  // The right quad lies far from the left one's ring.
  right_->SharedMaterial()->SetColor(kBlue);
  Image drawn = DrawAndRead();
  EXPECT_TRUE(renderer_->Statistics().partial) << renderer_->Statistics().wholeBecause;
  EXPECT_EQ(PixelsApart(drawn, WholeAgain()), 0);
  EXPECT_GT(Blue(drawn.PixelAt(Pixel({-5, 0}).x - 2, Pixel({-5, 0}).y)), 200) << "the ring stays";
  // The veil lies over part of the ring; the outline itself changes.
  const std::vector<std::function<void()>> near = {
      [&] { veil_->SharedMaterial()->SetColor({1, 1, 1, 0.25f}); },
      [&] { outline->SetWidth(6); },
  };
  for (const auto& change : near) {
    change();
    drawn = DrawAndRead();
    EXPECT_FALSE(renderer_->Statistics().partial);
    EXPECT_EQ(PixelsApart(drawn, WholeAgain()), 0);
  }
}

// Changes after which the picture kept is not trusted, or a region would be most of it.
TEST_P(ChangedRegionTest, WhatTheKeptPictureCannotShowIsDrawnWhole) {
  struct Case {
    std::string what;
    std::function<void()> change;
  };
  const std::vector<Case> cases = {
      {"the camera moves", [&] { camera_->Object().GetTransform().SetPosition({0.5, 0, -10}); }},
      {"the camera's clear", [&] { camera_->SetBackgroundColor({0.2f, 0.2f, 0.2f, 1}); }},
      {"a change over most of the window",
       [&] {
         AddQuad("Large", {0, 0, 0}, 1, kHalfWhite, shader_names::kUnlitTransparent)
             ->GetComponent<MeshFilter>()
             ->SetMesh(Mesh::Quad(16, 9));
       }},
      {"the picture was lost", [&] { renderer_->Invalidate(); }},
  };
  bool green = true;
  for (const Case& one : cases) {
    SCOPED_TRACE(one.what);
    one.change();
    Image drawn = DrawAndRead();
    EXPECT_TRUE(renderer_->Statistics().drawn);
    EXPECT_FALSE(renderer_->Statistics().partial);
    EXPECT_EQ(PixelsApart(drawn, WholeAgain()), 0);
    // A small change after it is drawn whole into the kept picture, and the next as a region;
    // a window that keeps its picture holds the whole frame already.
    for (bool partial : {GetParam(), true}) {
      green = !green;
      right_->SharedMaterial()->SetColor(green ? kGreen : kRed);
      drawn = DrawAndRead();
      EXPECT_EQ(renderer_->Statistics().partial, partial);
      EXPECT_EQ(PixelsApart(drawn, WholeAgain()), 0);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(KeptPicture, ChangedRegionTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? std::string("InTheWindow") : std::string("Canvas");
                         });

}  // namespace
}  // namespace vt::engine
