#include "engine/render/scene_renderer.h"

#include <gtest/gtest.h>

#include "engine/fonts/font.h"
#include "engine/render/image_effect.h"
#include "engine/render/line_renderer.h"
#include "engine/render/outline.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_fixture.h"
#include "engine/render/skeleton_renderer.h"
#include "engine/render/text_label.h"

namespace vt::engine {
namespace {

using testing::Blue;
using testing::Green;
using testing::Red;

constexpr int kUiLayer = 5;
constexpr glm::vec4 kRed{1, 0, 0, 1};
constexpr glm::vec4 kGreen{0, 1, 0, 1};

class SceneRendererTest : public testing::RenderTest {};

// Red columns and rows through the middle of a picture: how wide and tall a red shape is there.
glm::ivec2 RedExtent(const Image& image) {
  glm::ivec2 extent(0);
  for (int x = 0; x < image.width; ++x) extent.x += Red(image.PixelAt(x, image.height / 2)) > 128;
  for (int y = 0; y < image.height; ++y) extent.y += Red(image.PixelAt(image.width / 2, y)) > 128;
  return extent;
}

// An image effect as the tiers above make them: a component that hands the renderer a pass.
class DiscBlur final : public Component, public ImageEffectSource {
 public:
  Ptr<Material> material;
  int downscale = 1;
  int calls = 0;
  bool OnRenderImage(glm::ivec2 size, float deltaTime, Pass& pass) override {
    (void)deltaTime;
    ++calls;
    // The pass is drawn into whole pixels of the reduced size.
    const glm::ivec2 reduced = size / downscale;
    material->SetVector(shader_properties::kScreenResolution,
                        {static_cast<float>(reduced.x), static_cast<float>(reduced.y), 0, 0});
    pass.material = material;
    pass.downscale = downscale;
    return true;
  }
};

TEST_F(SceneRendererTest, DrawsAQuadAndTextThroughTwoCameras) {
  // The world camera looks at a red quad; the UI camera, drawn after it, sees only its layer.
  Ref<Camera> world = AddCamera("World", {0, 0, -10}, false);
  world->SetCullingMask(~(1u << kUiLayer));
  AddQuad("Quad", {-2, 0, 0}, 3, kRed);

  Ref<Camera> ui = AddCamera("UI", {0, 0, -10});
  ui->SetDepth(1);
  ui->SetClearFlags(CameraClearFlags::Depth);
  ui->SetCullingMask(1u << kUiLayer);
  std::string error;
  auto fonts = FontLibrary::Create(&error);
  ASSERT_TRUE(fonts) << error;
  Ref<SceneObject> label = Scene().CreateObject("Label");
  label->SetLayer(kUiLayer);
  label->GetTransform().SetPosition({2.5, 0, 0});
  Ref<TextLabel> text = label->AddComponent<TextLabel>();
  text->SetFont(fonts->Load("Noto Sans", &error));
  text->SetFontSize(48);
  text->SetCharacterSize(0.03f);
  text->SetColor(kGreen);
  text->SetText("HI");
  // A quad on the UI layer is not drawn by the world camera.
  Ref<MeshRenderer> hidden = AddQuad("Hidden", {0, 3, 0}, 1, glm::vec4(1));
  hidden->Object().SetLayer(3);
  ui->SetCullingMask((1u << kUiLayer));

  Image image = DrawAndRead();
  ASSERT_FALSE(image.Empty());
  std::uint32_t quad = image.PixelAt(kWidth / 2 - 40, kHeight / 2);
  EXPECT_EQ(Red(quad), 255);
  EXPECT_EQ(Green(quad), 0);
  // Somewhere over the label's place there are green text pixels, and nothing else is green.
  int greenInLabel = 0;
  int greenElsewhere = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      bool green = Green(image.PixelAt(x, y)) > 200 && Red(image.PixelAt(x, y)) < 50;
      bool inLabel = x > kWidth / 2 + 20 && x < kWidth / 2 + 110 && std::abs(y - kHeight / 2) < 40;
      (inLabel ? greenInLabel : greenElsewhere) += green ? 1 : 0;
    }
  }
  EXPECT_GT(greenInLabel, 100);
  EXPECT_EQ(greenElsewhere, 0);
  EXPECT_EQ(Red(image.PixelAt(kWidth / 2, 10)), 0);  // the hidden quad's layer is culled
  EXPECT_EQ(renderer_->Statistics().cameras, 2);
}

TEST_F(SceneRendererTest, ViewportsSplitTheScreenAndDepthOrdersCameras) {
  Ref<Camera> left = AddCamera("Left", {0, 0, -10});
  left->SetRect({0, 0, 0.5f, 1});
  left->SetBackgroundColor(kRed);
  Ref<Camera> right = AddCamera("Right", {0, 0, -10});
  right->SetRect({0.5f, 0, 0.5f, 1});
  right->SetBackgroundColor(kGreen);
  // Drawn last over the whole screen, this camera clears nothing and draws a blue quad.
  Ref<Camera> over = AddCamera("Over", {0, 0, -10});
  over->SetDepth(5);
  over->SetClearFlags(CameraClearFlags::Nothing);
  AddQuad("Blue", {0, 0, 0}, 1, {0, 0, 1, 1});
  left->SetCullingMask(0);
  right->SetCullingMask(0);

  Image image = DrawAndRead();
  EXPECT_EQ(image.PixelAt(10, 10), 0xff0000ffu);
  EXPECT_EQ(image.PixelAt(kWidth - 10, 10), 0x00ff00ffu);
  EXPECT_EQ(image.PixelAt(kWidth / 2, kHeight / 2), 0x0000ffffu);
}

TEST_F(SceneRendererTest, SortsByQueueThenSortingOrderThenDistance) {
  AddCamera("Camera", {0, 0, -10});
  const std::string_view transparent = shader_names::kUnlitTransparent;
  // The nearer quad would be drawn last by distance; its lower sorting order puts it first.
  Ref<MeshRenderer> nearer = AddQuad("Near", {0, 0, -1}, 4, kRed, transparent);
  Ref<MeshRenderer> farther = AddQuad("Far", {0, 0, 1}, 4, kGreen, transparent);
  nearer->SetSortingOrder(0);
  farther->SetSortingOrder(1);
  EXPECT_EQ(DrawAndRead().PixelAt(kWidth / 2, kHeight / 2), 0x00ff00ffu);

  // With equal orders, the nearer blended quad is drawn last.
  farther->SetSortingOrder(0);
  EXPECT_EQ(DrawAndRead().PixelAt(kWidth / 2, kHeight / 2), 0xff0000ffu);

  // A later queue wins over both.
  Ref<MeshRenderer> overlay = AddQuad("Overlay", {0, 0, 5}, 4, {0, 0, 1, 1}, transparent);
  overlay->SharedMaterial()->SetRenderQueue(render_queue::kTransparent + 100);
  EXPECT_EQ(DrawAndRead().PixelAt(kWidth / 2, kHeight / 2), 0x0000ffffu);
}

TEST_F(SceneRendererTest, DrawsSharplyFortyThousandUnitsFromTheOrigin) {
  // A quad one pixel-pair wide, far out: in float the camera and quad positions round to
  // steps of 0.004 and the quad would land pixels away or vanish.
  const glm::dvec3 far{40000.0011, 40000.0007, 40000};
  Ref<Camera> camera = AddCamera("Camera", far - glm::dvec3(0, 0, 10));
  camera->SetOrthographicSize(0.01f);  // 180 pixels for 0.02 units
  AddQuad("Speck", far, 0.002f, kRed);
  Image image = DrawAndRead();
  int redColumns = 0;
  int firstRed = -1;
  for (int x = 0; x < kWidth; ++x) {
    if (Red(image.PixelAt(x, kHeight / 2)) == 255) {
      if (firstRed < 0) firstRed = x;
      ++redColumns;
    }
  }
  EXPECT_NEAR(redColumns, 18, 1);
  EXPECT_NEAR(firstRed + redColumns / 2.0, kWidth / 2.0, 1.0);
}

TEST_F(SceneRendererTest, OutlineRingsTheObjectAndBlurSoftensEdges) {
  Ref<Camera> camera = AddCamera("Camera", {0, 0, -10});
  Ref<MeshRenderer> quad = AddQuad("Quad", {0, 0, 0}, 4, kRed);
  Ref<Outline> outline = quad->Object().AddComponent<Outline>();
  outline->ConstantOn(kGreen);
  outline->SetWidth(4);
  Image image = DrawAndRead();
  // The quad spans 72 pixels around the centre; the ring lies just outside it.
  int edge = kWidth / 2 + 36;
  EXPECT_EQ(Red(image.PixelAt(kWidth / 2, kHeight / 2)), 255);
  EXPECT_GT(Green(image.PixelAt(edge + 2, kHeight / 2)), 200);
  EXPECT_EQ(Green(image.PixelAt(edge + 12, kHeight / 2)), 0);

  outline->ConstantOff();
  camera->Object().AddComponent<BlurEffect>()->SetIterations(3);
  image = DrawAndRead();
  EXPECT_EQ(Green(image.PixelAt(edge + 2, kHeight / 2)), 0);
  int justOutside = Red(image.PixelAt(edge + 1, kHeight / 2));
  EXPECT_GT(justOutside, 20);
  EXPECT_LT(justOutside, 235);
}

TEST_F(SceneRendererTest, DrawsOneCameraIntoAPictureOfItsOwnSize) {
  Ref<Camera> world = AddCamera("World", {0, 0, -10});
  world->SetCullingMask(~(1u << kUiLayer));
  AddQuad("Quad", {0, 0, 0}, 3, kRed);
  // A camera drawn after it over the whole screen, which the picture leaves out.
  Ref<Camera> ui = AddCamera("UI", {0, 0, -10});
  ui->SetDepth(1);
  ui->SetCullingMask(1u << kUiLayer);
  ui->SetBackgroundColor(kGreen);

  Image picture = renderer_->RenderCamera(*world, 1280, 800);
  ASSERT_EQ(picture.width, 1280);
  ASSERT_EQ(picture.height, 800);
  // Ten units of height in 800 rows: the quad of 3 is 240 pixels each way, square at the
  // picture's own aspect, and nothing of the other camera is in it.
  glm::ivec2 extent = RedExtent(picture);
  EXPECT_NEAR(extent.x, 240, 2);
  EXPECT_NEAR(extent.y, 240, 2);
  EXPECT_EQ(Green(picture.PixelAt(10, 10)), 0);
  EXPECT_EQ(world->TargetSize(), glm::ivec2(0));
  EXPECT_EQ(world->PixelRect(), glm::ivec4(0, 0, kWidth, kHeight));

  // The screen goes on as before: the UI camera covers it in green.
  Image screen = DrawAndRead();
  ASSERT_EQ(screen.width, kWidth);
  EXPECT_EQ(Green(screen.PixelAt(kWidth / 2, kHeight / 2)), 255);

  // A camera's viewport is a share of the picture; an inactive camera gives no picture.
  world->SetRect({0, 0, 0.5f, 1});
  picture = renderer_->RenderCamera(*world, 1280, 800);
  EXPECT_EQ(Red(picture.PixelAt(210, 400)), 255);
  EXPECT_EQ(Red(picture.PixelAt(190, 400)), 0);
  EXPECT_EQ(Red(picture.PixelAt(320, 290)), 255);
  EXPECT_EQ(Red(picture.PixelAt(320, 270)), 0);
  EXPECT_EQ(Red(picture.PixelAt(960, 400)), 0);
  // The camera's blur works on its own picture, not on what the screen shows.
  world->SetRect({0, 0, 1, 1});
  world->Object().AddComponent<BlurEffect>()->SetIterations(3);
  picture = renderer_->RenderCamera(*world, 1280, 800);
  EXPECT_EQ(Red(picture.PixelAt(640, 400)), 255);
  EXPECT_EQ(Green(picture.PixelAt(640, 400)), 0);
  int edge = Red(picture.PixelAt(640 + 120, 400));
  EXPECT_GT(edge, 20);
  EXPECT_LT(edge, 235);
  world->Object().SetActive(false);
  EXPECT_TRUE(renderer_->RenderCamera(*world, 1280, 800).Empty());
  EXPECT_TRUE(renderer_->RenderCamera(*ui, 0, 800).Empty());
}

TEST_F(SceneRendererTest, ImageEffectsOfTheCameraDrawOverItsPicture) {
  Ref<Camera> camera = AddCamera("Camera", {0, 0, -10});
  AddQuad("Quad", {0, 0, 0}, 4, kRed);
  Ref<DiscBlur> blur = camera->Object().AddComponent<DiscBlur>();
  blur->material = MakePtr<Material>(module_->FindShader(shader_names::kBlurMovie), "Blur");
  blur->material->SetFloat(shader_properties::kRadius, 12);
  int edge = kWidth / 2 + 36;

  // Without strength the picture stays sharp; at full strength the edge runs soft.
  blur->material->SetFloat(shader_properties::kFactor, 0);
  Image image = DrawAndRead();
  EXPECT_EQ(Red(image.PixelAt(edge - 2, kHeight / 2)), 255);
  EXPECT_EQ(Red(image.PixelAt(edge + 2, kHeight / 2)), 0);
  blur->material->SetFloat(shader_properties::kFactor, 200);
  image = DrawAndRead();
  EXPECT_LT(Red(image.PixelAt(edge - 2, kHeight / 2)), 230);
  EXPECT_GT(Red(image.PixelAt(edge + 2, kHeight / 2)), 25);
  EXPECT_EQ(Red(image.PixelAt(kWidth / 2, kHeight / 2)), 255);

  // Drawn at a quarter of the size, with the radius in those pixels, and scaled up: still soft,
  // the middle still whole.
  blur->downscale = 4;
  blur->material->SetFloat(shader_properties::kRadius, 3);
  image = DrawAndRead();
  EXPECT_GT(Red(image.PixelAt(edge + 2, kHeight / 2)), 25);
  EXPECT_GT(Red(image.PixelAt(kWidth / 2, kHeight / 2)), 240);

  // A disabled effect is not asked.
  blur->SetEnabled(false);
  int calls = blur->calls;
  image = DrawAndRead();
  EXPECT_EQ(blur->calls, calls);
  EXPECT_EQ(Red(image.PixelAt(edge + 2, kHeight / 2)), 0);
}

TEST_F(SceneRendererTest, DrawsParticlesAndLines) {
  AddCamera("Camera", {0, 0, -10});
  Ref<SceneObject> effect = Scene().CreateObject("Effect");
  Ref<ParticleSystem> particles = effect->AddComponent<ParticleSystem>();
  particles->Main().startSpeed = 0;
  particles->Main().startSize = 1;
  particles->Main().startColor = kGreen;
  particles->Shape().enabled = false;
  particles->Emission().rateOverTime = 0;
  particles->Emission().bursts = {{0, 5}};
  particles->Stop(true);
  particles->Play();
  Ref<ParticleSystemRenderer> drawn = effect->AddComponent<ParticleSystemRenderer>();
  drawn->SetSharedMaterial(
      MakePtr<Material>(module_->FindShader(shader_names::kParticlesAdditive)));

  Ref<SceneObject> lineObject = Scene().CreateObject("Line");
  Ref<LineRenderer> line = lineObject->AddComponent<LineRenderer>();
  line->SetPositions({{-4, 3, 0}, {4, 3, 0}});
  line->SetWidth(0.5f, 0.5f);
  line->SetColors(kRed, kRed);
  line->SetSharedMaterial(MakePtr<Material>(module_->FindShader(shader_names::kUnlitColor)));

  Image image = DrawAndRead();
  EXPECT_EQ(particles->ParticleCount(), 5);
  EXPECT_GT(Green(image.PixelAt(kWidth / 2, kHeight / 2)), 200);
  int lineRow = kHeight / 2 - 54;  // y = 3 at 18 pixels a unit
  EXPECT_EQ(Red(image.PixelAt(kWidth / 2 - 50, lineRow)), 255);
  EXPECT_EQ(Red(image.PixelAt(kWidth / 2 - 50, lineRow + 10)), 0);
}

TEST_F(SceneRendererTest, RenderersLeaveTheModuleWhenDisabledOrDestroyed) {
  Ref<MeshRenderer> quad = AddQuad("Quad", {0, 0, 0}, 1, kRed);
  Ref<Camera> camera = AddCamera("Camera", {0, 0, -10});
  EXPECT_EQ(module_->Renderers().size(), 1u);
  quad->SetEnabled(false);
  EXPECT_TRUE(module_->Renderers().empty());
  quad->SetEnabled(true);
  Scene().DestroyImmediate(Ref<SceneObject>(&quad->Object()));
  EXPECT_TRUE(module_->Renderers().empty());
  camera->Object().SetActive(false);
  EXPECT_TRUE(module_->Cameras().empty());
  Image image = DrawAndRead();  // no camera: the screen is cleared to black
  EXPECT_EQ(image.PixelAt(kWidth / 2, kHeight / 2), 0x000000ffu);
}

TEST_F(SceneRendererTest, ARendersOwnMaterialIsACopy) {
  Ref<MeshRenderer> a = AddQuad("A", {0, 0, 0}, 1, kRed);
  Ref<MeshRenderer> b = AddQuad("B", {0, 0, 0}, 1, kRed);
  b->SetSharedMaterial(a->SharedMaterial());
  Ptr<Material> own = a->GetMaterial();
  EXPECT_NE(own, b->SharedMaterial());
  EXPECT_NE(own->InstanceId(), b->SharedMaterial()->InstanceId());
  EXPECT_EQ(own, a->GetMaterial());  // made once
  own->SetColor(kGreen);
  EXPECT_EQ(b->SharedMaterial()->Color(), kRed);
}

TEST_F(SceneRendererTest, CamerasMapBetweenScreenAndWorld) {
  Ref<Camera> perspective = AddCamera("Perspective", {100, 0, -10}, false);
  glm::dvec3 world{101, 0.5, 5};
  glm::dvec3 screen = perspective->WorldToScreenPoint(world);
  EXPECT_NEAR(screen.z, 15, 1e-6);
  glm::dvec3 back = perspective->ScreenToWorldPoint(screen);
  EXPECT_NEAR(glm::distance(back, world), 0, 1e-6);
  Ray ray = perspective->ScreenPointToRay({screen.x, screen.y});
  glm::dvec3 along = ray.origin + ray.direction * glm::distance(ray.origin, world);
  EXPECT_NEAR(glm::distance(along, world), 0, 1e-6);

  Ref<Camera> ortho = AddCamera("Ortho", {0, 0, -10});
  EXPECT_NEAR(ortho->WorldToScreenPoint({0, 5, 0}).y, kHeight, 1e-4);  // size 5 is half height
  EXPECT_NEAR(ortho->WorldToScreenPoint({0, 0, 0}).x, kWidth / 2.0, 1e-4);
}

}  // namespace
}  // namespace vt::engine

namespace vt::engine {
namespace {

// A red body with an arm that swings from pointing right to pointing up.
constexpr const char* kPuppet = R"({
  "bones": [{"name": "body"}, {"name": "arm", "parent": "body", "x": 0, "y": 0}],
  "slots": [{"name": "torso", "bone": "body", "attachment": "torso"},
            {"name": "arm", "bone": "arm", "attachment": "arm"}],
  "skins": [{"name": "default", "attachments": [
    {"slot": "torso", "name": "torso", "texture": "red", "width": 2, "height": 2},
    {"slot": "arm", "name": "arm", "texture": "green", "x": 2.5, "width": 3, "height": 0.5}]}],
  "animations": [{"name": "swing", "bones": [
    {"bone": "arm", "kind": "rotate", "keys": [{"time": 0, "x": 0}, {"time": 1, "x": 90}]}]}]
})";

class SkeletonRendererTest : public testing::RenderTest {};

TEST_F(SkeletonRendererTest, DrawsTheAnimatedSkeletonWithATexturePerRegion) {
  AddCamera("Camera", {0, 0, -10});
  Ref<SceneObject> puppet = Scene().CreateObject("Puppet");
  Ref<SkeletonRenderer> drawn = puppet->AddComponent<SkeletonRenderer>();
  const std::uint8_t red[] = {255, 0, 0, 255};
  const std::uint8_t green[] = {0, 255, 0, 255};
  drawn->SetTexture("red", Texture::FromPixels("red", 1, 1, red));
  drawn->SetTexture("green", Texture::FromPixels("green", 1, 1, green));
  Ref<SkeletonAnimation> animation = puppet->AddComponent<SkeletonAnimation>();
  animation->animationName = "swing";
  animation->loop = false;
  animation->SetSkeletonData(SkeletonData::FromJson(kPuppet, "puppet.skel"));

  // 18 pixels a unit; the arm reaches from 1 to 4 units out.
  const int armReach = 3 * 18;
  Image start = DrawAndRead();
  EXPECT_EQ(start.PixelAt(kWidth / 2, kHeight / 2), 0xff0000ffu);
  EXPECT_EQ(start.PixelAt(kWidth / 2 + armReach, kHeight / 2), 0x00ff00ffu);
  EXPECT_EQ(drawn->DrawMesh()->SubMeshes().size(), 2u);

  StepFrames(70);  // past the end of the swing: the arm points up
  Image end = DrawAndRead();
  EXPECT_EQ(end.PixelAt(kWidth / 2 + armReach, kHeight / 2), 0x000000ffu);
  EXPECT_EQ(end.PixelAt(kWidth / 2, kHeight / 2 - armReach), 0x00ff00ffu);

  // The swing has ended: the pose holds, so the mesh and the picture stand.
  const std::uint64_t held = drawn->DrawMesh()->Version();
  StepFrames(3);
  EXPECT_EQ(drawn->DrawMesh()->Version(), held);
}

}  // namespace
}  // namespace vt::engine
