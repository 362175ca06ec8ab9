#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/render/packed_pixels.h"
#include "engine/render/render_fixture.h"
#include "engine/render/scene_renderer.h"

namespace vt::engine {
namespace {

using testing::Blue;
using testing::Green;
using testing::Red;

constexpr glm::vec4 kRed{1, 0, 0, 1};
constexpr glm::vec4 kBlue{0, 0, 1, 1};
// Larger than any view of the cameras here.
constexpr float kWholeView = 100;

// What lies beneath a full-screen window is not drawn: a camera under one that paints its whole
// viewport opaque, and the draws of a camera before one that paints its whole view.
class CoveredDrawsTest : public testing::RenderTest {
 protected:
  // A camera under everything, drawing two red quads, and one over it that clears only depth.
  void SetUp() override {
    RenderTest::SetUp();
    if (IsSkipped()) return;
    below_ = AddCamera("Below", {0, 0, -10});
    // Blended, as the interface draws: they write no depth.
    Ptr<Texture> white = Texture::FromPixels("white", 1, 1, std::vector<std::uint8_t>(4, 255));
    mountain_ = AddQuad("Mountain", {-1, 0, 0}, 2, kRed, shader_names::kUnlitTransparent);
    city_ = AddQuad("City", {2, 1, 0}, 1, kRed, shader_names::kUnlitTransparent);
    mountain_->SharedMaterial()->SetMainTexture(white);
    city_->SharedMaterial()->SetMainTexture(white);
    below_->SetCullingMask(1u << 0);
    above_ = AddCamera("Above", {0, 0, -10});
    above_->SetDepth(1);
    above_->SetClearFlags(CameraClearFlags::Depth);
    above_->SetCullingMask(1u << kAboveLayer);
  }

  // A window ground over the whole view of the upper camera: an opaque 2x2 green texture drawn
  // blended, as the interface draws its sprites.
  Ref<MeshRenderer> AddGround(float size = kWholeView) {
    Ref<MeshRenderer> ground =
        AddQuad("Ground", {0, 0, 0}, size, glm::vec4(1), shader_names::kUnlitTransparent);
    ground->Object().SetLayer(kAboveLayer);
    groundTexture_ = Texture::FromPixels("ground", 2, 2, std::vector<std::uint8_t>(16, 255));
    for (int texel = 0; texel < 4; ++texel) SetTexel(texel, 0, 255, 0, 255);
    ground->SharedMaterial()->SetMainTexture(groundTexture_);
    return ground;
  }
  void SetTexel(int texel, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    std::vector<std::uint8_t> pixel = {r, g, b, a};
    groundTexture_->SetRegion(texel % 2, texel / 2, 1, 1, pixel);
  }

  static constexpr int kAboveLayer = 5;
  Ref<Camera> below_;
  Ref<Camera> above_;
  Ref<MeshRenderer> mountain_;
  Ref<MeshRenderer> city_;
  Ptr<Texture> groundTexture_;
};

TEST_F(CoveredDrawsTest, ACameraUnderAnOpaqueWholeViewIsNotDrawnAndThePictureStaysTheSame) {
  Ref<MeshRenderer> ground = AddGround();
  // A label on the window, drawn after its ground.
  Ref<MeshRenderer> label = AddQuad("Label", {0, 0, -1}, 1, kBlue);
  label->Object().SetLayer(kAboveLayer);
  label->SharedMaterial()->SetRenderQueue(render_queue::kTransparent + 1);
  Image covered = DrawAndRead();
  EXPECT_EQ(renderer_->Statistics().camerasHidden, 1);
  EXPECT_EQ(renderer_->Statistics().drawsHidden, 2);
  EXPECT_EQ(Green(covered.PixelAt(kWidth / 2 - 10, kHeight / 2)), 255);
  EXPECT_EQ(Blue(covered.PixelAt(kWidth / 2, kHeight / 2)), 255);

  // The same frame with the camera beneath switched off is the same picture.
  below_->SetEnabled(false);
  Image alone = DrawAndRead();
  EXPECT_EQ(covered.rgba, alone.rgba);
  below_->SetEnabled(true);

  // While covered, a change beneath does not draw the frame again.
  Step();
  Step();
  ASSERT_FALSE(renderer_->Statistics().drawn);
  city_->Object().GetTransform().SetPosition({3, 1, 0});
  Step();
  EXPECT_FALSE(renderer_->Statistics().drawn);

  // Once the window goes, what lies beneath shows again.
  ground->SetEnabled(false);
  Image uncovered = DrawAndRead();
  EXPECT_EQ(renderer_->Statistics().camerasHidden, 0);
  EXPECT_EQ(Red(uncovered.PixelAt(kWidth / 2 - 10, kHeight / 2)), 255);
}

TEST_F(CoveredDrawsTest, AnOpaqueWholeViewHidesTheDrawsBeforeItInItsOwnCamera) {
  // The window drawn by the lower camera itself, after its quads.
  Ref<MeshRenderer> ground = AddGround();
  ground->Object().SetLayer(0);
  ground->SharedMaterial()->SetRenderQueue(render_queue::kTransparent + 1);
  above_->SetEnabled(false);
  Image covered = DrawAndRead();
  EXPECT_EQ(renderer_->Statistics().drawsHidden, 2);
  EXPECT_EQ(renderer_->Statistics().drawCalls, 1);

  // Without the quads beneath, the same picture.
  mountain_->Object().SetActive(false);
  city_->Object().SetActive(false);
  Image alone = DrawAndRead();
  EXPECT_EQ(covered.rgba, alone.rgba);

  // A draw beneath that writes depth, which the window tests, is drawn.
  city_->Object().SetActive(true);
  city_->SharedMaterial()->SetShader(module_->FindShader(shader_names::kUnlitColor));
  DrawAndRead();
  EXPECT_EQ(renderer_->Statistics().drawsHidden, 0);
}

// Each of these lets something beneath show through, so the camera beneath is drawn.
struct SeeThrough {
  std::string what;
  std::function<void(Ref<MeshRenderer>&)> make;
};

TEST_F(CoveredDrawsTest, WhatCanBeSeenThroughOrAroundHidesNothing) {
  const std::vector<SeeThrough> cases = {
      {"a window smaller than the view",
       [](Ref<MeshRenderer>& ground) {
         ground->GetComponent<MeshFilter>()->SetMesh(Mesh::Quad(6, 6));
       }},
      {"one clear texel", [this](Ref<MeshRenderer>&) { SetTexel(3, 0, 255, 0, 0); }},
      {"a half-clear texel", [this](Ref<MeshRenderer>&) { SetTexel(1, 0, 255, 0, 128); }},
      {"a fading material",
       [](Ref<MeshRenderer>& ground) { ground->SharedMaterial()->SetColor({1, 1, 1, 0.5f}); }},
      {"a fading corner",
       [](Ref<MeshRenderer>& ground) {
         ground->GetComponent<MeshFilter>()->GetMesh()->SetColors(
             {glm::vec4(1), glm::vec4(1), {1, 1, 1, 0.9f}, glm::vec4(1)});
       }},
      {"clipping on",
       [](Ref<MeshRenderer>& ground) {
         ground->SharedMaterial()->SetVector(shader_properties::kClipArgs[0], {1, 1, 0, 1});
       }},
      {"an added light",
       [this](Ref<MeshRenderer>& ground) {
         ground->SharedMaterial()->SetShader(module_->FindShader(shader_names::kParticlesAdditive));
       }},
      {"a shader that may do anything",
       [this](Ref<MeshRenderer>& ground) {
         ground->SharedMaterial()->SetShader(module_->FindShader(shader_names::kSprite));
       }},
      {"a turned window",
       [](Ref<MeshRenderer>& ground) {
         ground->Object().GetTransform().SetRotation(
             glm::angleAxis(glm::radians(10.0f), glm::vec3(0, 0, 1)));
       }},
      {"the texture's edge sampled beyond its opaque part",
       [this](Ref<MeshRenderer>& ground) {
         // Only the left column is opaque, and the quad samples its middle: the filter
         // reaches the clear right column.
         SetTexel(1, 0, 255, 0, 0);
         SetTexel(3, 0, 255, 0, 0);
         ground->GetComponent<MeshFilter>()->GetMesh()->SetUvs(
             {{0.2f, 0}, {0.2f, 1}, {0.3f, 1}, {0.3f, 0}});
       }},
      {"a camera beneath that reaches beyond the one above",
       [this](Ref<MeshRenderer>&) { above_->SetRect({0, 0, 0.5f, 1}); }},
  };
  for (const SeeThrough& see : cases) {
    SCOPED_TRACE(see.what);
    Ref<MeshRenderer> ground = AddGround();
    see.make(ground);
    DrawAndRead();
    EXPECT_EQ(renderer_->Statistics().camerasHidden, 0);
    EXPECT_EQ(renderer_->Statistics().drawsHidden, 0);
    Scene().DestroyImmediate(Ref<SceneObject>(&ground->Object()));
    above_->SetRect({0, 0, 1, 1});
  }
}

// An atlas's picture kept packed lets its pixels go once drawn; what it covers is then read from
// its mask, so an opaque one still hides what lies beneath and one with a clear texel does not.
TEST_F(CoveredDrawsTest, APictureThatLetItsPixelsGoCoversAsItsPixelsDid) {
  for (const bool clearTexel : {false, true}) {
    SCOPED_TRACE(clearTexel ? "one clear texel" : "opaque");
    Ref<MeshRenderer> ground = AddGround();
    if (clearTexel) SetTexel(3, 0, 255, 0, 0);
    const Image pixels{2, 2, groundTexture_->Pixels()};
    groundTexture_->KeepPackedOnceUploaded(
        std::make_shared<const PackedPixels>(PackedPixels::Pack(pixels)));
    Image drawn = DrawAndRead();
    EXPECT_FALSE(groundTexture_->HoldsPixels());
    if (!clearTexel) EXPECT_EQ(Green(drawn.PixelAt(kWidth / 2 - 10, kHeight / 2)), 255);
    // Moved, the cover is asked again, of the mask now.
    ground->Object().GetTransform().SetPosition({1, 0, 0});
    DrawAndRead();
    EXPECT_FALSE(groundTexture_->HoldsPixels());
    EXPECT_EQ(renderer_->Statistics().camerasHidden, clearTexel ? 0 : 1);
    EXPECT_EQ(renderer_->Statistics().drawsHidden, clearTexel ? 0 : 2);
    Scene().DestroyImmediate(Ref<SceneObject>(&ground->Object()));
  }
}

TEST_F(CoveredDrawsTest, ACameraThatClearsItsWholeViewportHidesTheCamerasInsideIt) {
  above_->SetClearFlags(CameraClearFlags::SolidColor);
  above_->SetBackgroundColor(kBlue);
  DrawAndRead();
  EXPECT_EQ(renderer_->Statistics().camerasHidden, 1);
  // One that clears half the screen hides none.
  above_->SetRect({0.5f, 0, 0.5f, 1});
  Image half = DrawAndRead();
  EXPECT_EQ(renderer_->Statistics().camerasHidden, 0);
  EXPECT_EQ(Red(half.PixelAt(kWidth / 2 - 10, kHeight / 2)), 255);
}

}  // namespace
}  // namespace vt::engine
