#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/render/image_effect.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_fixture.h"
#include "engine/render/scene_renderer.h"

namespace vt::engine {
namespace {

using testing::Green;
using testing::Red;

constexpr glm::vec4 kRed{1, 0, 0, 1};
constexpr glm::vec4 kGreen{0, 1, 0, 1};

// A frame whose picture would be the last one drawn is not drawn again; any change that shows
// is drawn at the next frame.
class StillFrameTest : public testing::RenderTest {
 protected:
  bool Drawn() {
    Step();
    return renderer_->Statistics().drawn;
  }
  // Draws until the scene stands still, so that a case starts from a frame already shown.
  void Settle() {
    Step();
    Step();
    ASSERT_FALSE(Drawn()) << "the scene never stood still";
  }
};

// A camera over a textured quad beside a plain one; every change a case makes must redraw.
struct Change {
  std::string what;
  std::function<void(Ref<Camera>&, Ref<MeshRenderer>&, Ptr<Texture>&)> make;
};

TEST_F(StillFrameTest, AStillFrameIsNotDrawnAndEveryChangeThatShowsIs) {
  const std::vector<Change> changes = {
      {"the object moves",
       [](Ref<Camera>&, Ref<MeshRenderer>& quad, Ptr<Texture>&) {
         quad->Object().GetTransform().SetPosition({1, 0, 0});
       }},
      {"the material's colour", [](Ref<Camera>&, Ref<MeshRenderer>& quad,
                                   Ptr<Texture>&) { quad->SharedMaterial()->SetColor(kGreen); }},
      {"the texture's pixels",
       [](Ref<Camera>&, Ref<MeshRenderer>&, Ptr<Texture>& texture) { texture->Fill(0x00ff00ffu); }},
      {"the mesh",
       [](Ref<Camera>&, Ref<MeshRenderer>& quad, Ptr<Texture>&) {
         quad->GetComponent<MeshFilter>()->SetMesh(Mesh::Quad(2, 2));
       }},
      {"the mesh's vertices in place",
       [](Ref<Camera>&, Ref<MeshRenderer>& quad, Ptr<Texture>&) {
         quad->GetComponent<MeshFilter>()->GetMesh()->SetVertices(
             {{-2, -2, 0}, {-2, 2, 0}, {2, 2, 0}, {2, -2, 0}});
       }},
      {"the camera moves",
       [](Ref<Camera>& camera, Ref<MeshRenderer>&, Ptr<Texture>&) {
         camera->Object().GetTransform().SetPosition({0, 1, -10});
       }},
      {"the camera's background", [](Ref<Camera>& camera, Ref<MeshRenderer>&,
                                     Ptr<Texture>&) { camera->SetBackgroundColor({0, 0, 1, 1}); }},
      {"the renderer is switched off",
       [](Ref<Camera>&, Ref<MeshRenderer>& quad, Ptr<Texture>&) { quad->SetEnabled(false); }},
      {"a renderer comes", [this](Ref<Camera>&, Ref<MeshRenderer>&,
                                  Ptr<Texture>&) { AddQuad("New", {3, 3, 0}, 1, kGreen); }},
      {"the display's size",
       [this](Ref<Camera>&, Ref<MeshRenderer>&, Ptr<Texture>&) {
         module_->Display().Set(kWidth / 2, kHeight / 2, 1.0f);
       }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    for (const Ref<SceneObject>& root : Scene().RootObjects()) Scene().DestroyImmediate(root);
    module_->Display().Set(kWidth, kHeight, 1.0f);
    Ref<Camera> camera = AddCamera("Camera", {0, 0, -10});
    Ref<MeshRenderer> quad =
        AddQuad("Quad", {0, 0, 0}, 3, glm::vec4(1), shader_names::kUnlitTexture);
    Ptr<Texture> texture =
        Texture::FromPixels("red", 1, 1, std::vector<std::uint8_t>{255, 0, 0, 255});
    quad->SharedMaterial()->SetMainTexture(texture);
    AddQuad("Beside", {-4, 0, 0}, 1, kRed);
    Settle();
    // Setting what a material or an object holds already changes nothing.
    quad->SharedMaterial()->SetColor(glm::vec4(1));
    quad->SharedMaterial()->SetMainTexture(texture);
    quad->Object().GetTransform().SetPosition({0, 0, 0});
    EXPECT_FALSE(Drawn());
    change.make(camera, quad, texture);
    EXPECT_TRUE(Drawn());
    EXPECT_FALSE(Drawn());
  }
}

TEST_F(StillFrameTest, TheFrameAfterAStillOneShowsTheChange) {
  AddCamera("Camera", {0, 0, -10});
  Ref<MeshRenderer> quad = AddQuad("Quad", {0, 0, 0}, 3, kRed);
  Settle();
  quad->SharedMaterial()->SetColor(kGreen);
  Image image = DrawAndRead();
  EXPECT_EQ(Green(image.PixelAt(kWidth / 2, kHeight / 2)), 255);
  EXPECT_EQ(renderer_->Statistics().drawCalls, 1);
}

TEST_F(StillFrameTest, APictureAskedForOrLostIsDrawnThoughNothingChanged) {
  AddCamera("Camera", {0, 0, -10});
  AddQuad("Quad", {0, 0, 0}, 3, kRed);
  Settle();
  Image image = DrawAndRead();
  EXPECT_TRUE(renderer_->Statistics().drawn);
  EXPECT_EQ(Red(image.PixelAt(kWidth / 2, kHeight / 2)), 255);
  EXPECT_FALSE(Drawn());
  renderer_->Invalidate();
  EXPECT_TRUE(Drawn());
  EXPECT_FALSE(Drawn());
}

// An effect that hands a pass every time the camera draws, as a moving blur does.
class Grain final : public Component, public ImageEffectSource {
 public:
  Ptr<Material> material;
  bool OnRenderImage(glm::ivec2 size, float deltaTime, Pass& pass) override {
    (void)size;
    (void)deltaTime;
    pass.material = material;
    return true;
  }
};

TEST_F(StillFrameTest, WhatMovesOnItsOwnIsDrawnEveryFrame) {
  Ref<Camera> camera = AddCamera("Camera", {0, 0, -10});
  Ref<MeshRenderer> quad =
      AddQuad("Shine", {0, 0, 0}, 3, glm::vec4(1), shader_names::kTransparentColored);
  Settle();
  // A shine sweeps with the time alone.
  quad->SharedMaterial()->SetFloat(shader_properties::kEnableShiny, 1);
  for (int frame = 0; frame < 3; ++frame) EXPECT_TRUE(Drawn()) << "shine, frame " << frame;
  quad->SharedMaterial()->SetFloat(shader_properties::kEnableShiny, 0);
  Settle();

  Ref<Grain> grain = camera->Object().AddComponent<Grain>();
  grain->material = MakePtr<Material>(module_->FindShader(shader_names::kCopy));
  for (int frame = 0; frame < 3; ++frame) EXPECT_TRUE(Drawn()) << "image effect, frame " << frame;
  grain->SetEnabled(false);
  Settle();

  // Particles while they live; none left, the frame stands still again.
  Ref<SceneObject> effect = Scene().CreateObject("Effect");
  Ref<ParticleSystem> particles = effect->AddComponent<ParticleSystem>();
  particles->Main().startSpeed = 1;
  particles->Main().startLifetime = 0.2f;
  particles->Main().loop = false;
  particles->Main().duration = 0.1f;
  particles->Emission().rateOverTime = 0;
  particles->Emission().bursts = {{0, 5}};
  particles->Stop(true);
  particles->Play();
  effect->AddComponent<ParticleSystemRenderer>()->SetSharedMaterial(
      MakePtr<Material>(module_->FindShader(shader_names::kParticlesAdditive)));
  for (int frame = 0; frame < 3; ++frame) EXPECT_TRUE(Drawn()) << "particles, frame " << frame;
  Step(0.5);
  Step();
  EXPECT_EQ(particles->ParticleCount(), 0);
  EXPECT_FALSE(Drawn());
}

TEST_F(StillFrameTest, ALineThatStandsStillKeepsItsMesh) {
  AddCamera("Camera", {0, 0, -10});
  Ref<LineRenderer> line = Scene().CreateObject("Line")->AddComponent<LineRenderer>();
  line->SetPositions({{-4, 3, 0}, {4, 3, 0}});
  line->SetSharedMaterial(MakePtr<Material>(module_->FindShader(shader_names::kUnlitColor)));
  Settle();
  const std::uint64_t version = line->DrawMesh()->Version();
  EXPECT_FALSE(Drawn());
  EXPECT_EQ(line->DrawMesh()->Version(), version);
  line->SetPosition(1, {4, 2, 0});
  EXPECT_TRUE(Drawn());
  line->SetWidth(0.5f, 0.5f);
  EXPECT_TRUE(Drawn());
  EXPECT_FALSE(Drawn());
}

// With the frames in flight limited, a change that comes while the GPU is still on the frame
// before waits, and the first frame after that one is done draws the picture current by then.
TEST_F(StillFrameTest, AChangeWaitsForTheFrameBeforeAndIsThenDrawnAsItStands) {
  renderer_->LimitFramesInFlight(true);
  bool finished = true;
  renderer_->SetFrameFinishedCheck([&finished] { return finished; });
  AddCamera("Camera", {0, 0, -10});
  Ref<MeshRenderer> quad = AddQuad("Quad", {0, 0, 0}, 3, kRed);
  Settle();
  finished = false;
  EXPECT_FALSE(Drawn());
  EXPECT_FALSE(renderer_->Statistics().waiting) << "a still frame waits for nothing";
  quad->SharedMaterial()->SetColor(glm::vec4(0, 0, 1, 1));
  for (int frame = 0; frame < 3; ++frame) {
    EXPECT_FALSE(Drawn()) << "frame " << frame;
    EXPECT_TRUE(renderer_->Statistics().waiting) << "frame " << frame;
  }
  quad->SharedMaterial()->SetColor(kGreen);
  finished = true;
  Image image = DrawAndRead();
  EXPECT_TRUE(renderer_->Statistics().drawn);
  EXPECT_FALSE(renderer_->Statistics().waiting);
  EXPECT_EQ(Green(image.PixelAt(kWidth / 2, kHeight / 2)), 255);
  EXPECT_EQ(renderer_->Statistics().framesWaited, 3);
  EXPECT_FALSE(Drawn());
}

// A frame whose picture is asked for does not wait for the one before: the last frame of a run
// with a picture to write is drawn and read, however far behind the rasteriser is.
TEST_F(StillFrameTest, AFrameWhosePictureIsAskedForIsDrawnWithoutWaiting) {
  renderer_->LimitFramesInFlight(true);
  bool finished = true;
  renderer_->SetFrameFinishedCheck([&finished] { return finished; });
  AddCamera("Camera", {0, 0, -10});
  Ref<MeshRenderer> quad = AddQuad("Quad", {0, 0, 0}, 3, kRed);
  Settle();
  finished = false;
  quad->SharedMaterial()->SetColor(kGreen);
  EXPECT_FALSE(Drawn());
  renderer_->CaptureNextFrame();
  EXPECT_TRUE(Drawn());
  ASSERT_TRUE(renderer_->HasCapture());
  Image image = renderer_->TakeCapture();
  EXPECT_EQ(Green(image.PixelAt(kWidth / 2, kHeight / 2)), 255);
}

// A run that only takes pictures draws no other frame, and a picture taken after changes the
// frames in between did not draw shows them all, the parts that did not change too.
TEST_F(StillFrameTest, OnlyCapturedFramesAreDrawnAndEachShowsEveryChangeBeforeIt) {
  AddCamera("Camera", {0, 0, -10});
  Ref<MeshRenderer> quad = AddQuad("Quad", {0, 0, 0}, 3, kRed);
  Ref<MeshRenderer> aside = AddQuad("Aside", {4, 0, 0}, 1, kRed);
  Settle();
  renderer_->DrawOnlyCapturedFrames(true);
  quad->SharedMaterial()->SetColor(kGreen);
  EXPECT_FALSE(Drawn());
  quad->Object().GetTransform().SetPosition({-4, 0, 0});
  EXPECT_FALSE(Drawn());
  Image image = DrawAndRead();
  EXPECT_TRUE(renderer_->Statistics().drawn);
  const Image whole = [&] {
    renderer_->DrawOnlyCapturedFrames(false);
    renderer_->Invalidate();
    return DrawAndRead();
  }();
  ASSERT_EQ(image.width, whole.width);
  for (int x = 0; x < kWidth; x += 4) {
    SCOPED_TRACE(x);
    EXPECT_EQ(image.PixelAt(x, kHeight / 2), whole.PixelAt(x, kHeight / 2));
  }
  int green = 0;
  for (int x = 0; x < kWidth; ++x) green += Green(image.PixelAt(x, kHeight / 2)) == 255;
  EXPECT_GT(green, 0) << "the quad's new colour does not show";
  renderer_->DrawOnlyCapturedFrames(true);
  aside->SharedMaterial()->SetColor(kGreen);
  EXPECT_FALSE(Drawn());
}

// The GPU's own fence: a frame the GPU has finished holds back no change after it.
TEST_F(StillFrameTest, AFinishedFrameHoldsBackNoChange) {
  renderer_->LimitFramesInFlight(true);
  AddCamera("Camera", {0, 0, -10});
  Ref<MeshRenderer> quad = AddQuad("Quad", {0, 0, 0}, 3, kRed);
  Settle();
  for (int change = 0; change < 5; ++change) {
    renderer_->Finish();
    quad->SharedMaterial()->SetColor(change % 2 == 0 ? kGreen : kRed);
    EXPECT_TRUE(Drawn()) << "change " << change;
  }
  renderer_->Finish();
  Image image = DrawAndRead();
  EXPECT_EQ(Green(image.PixelAt(kWidth / 2, kHeight / 2)), 255);
  EXPECT_EQ(renderer_->Statistics().framesWaited, 0);
}

}  // namespace
}  // namespace vt::engine
