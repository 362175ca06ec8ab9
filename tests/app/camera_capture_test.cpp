// A camera's picture as the sharing screen takes it, and the full-screen blur tween, drawn for
// real in a hidden window.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/helpers/vt_capture.h"
#include "app/tweens/value_tweens.h"
#include "core/services/vt_services.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_module.h"
#include "engine/render/renderer.h"
#include "engine/render/scene_renderer.h"
#include "engine/render/shader.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "support/app_test.h"

namespace vt::app {
namespace {

constexpr int kScreenWidth = 320;
constexpr int kScreenHeight = 180;
// The picture: 800 rows over the camera's ten units of height, 64 of them cut at each end.
constexpr double kRowsPerUnit = 80;

int Red(std::uint32_t rgba) {
  return static_cast<int>(rgba >> 24);
}
int Green(std::uint32_t rgba) {
  return static_cast<int>((rgba >> 16) & 0xff);
}
int Blue(std::uint32_t rgba) {
  return static_cast<int>((rgba >> 8) & 0xff);
}

class CameraCaptureTest : public testing::AppTest {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::WindowOptions options;
    options.width = kScreenWidth;
    options.height = kScreenHeight;
    options.hidden = true;
    std::string error;
    window_ = engine::Window::Open(options, &error);
    if (!window_) GTEST_SKIP() << "no GL context: " << error;
    module_ = std::make_unique<engine::RenderModule>(Scene());
    module_->Display().Set(kScreenWidth, kScreenHeight, 1.0f);
    renderer_ = MakePtr<engine::SceneRenderer>(*module_);
    GetEngine().SetFrameRenderer(renderer_);
    core::VTServices::Instance()->Register<ICameraCapture>(MakePtr<SceneCameraCapture>());
    Ref<engine::SceneObject> eye = Scene().CreateObject("Camera");
    eye->GetTransform().SetPosition({0, 0, -10});
    camera_ = eye->AddComponent<engine::Camera>();
    camera_->SetOrthographic(true);
    camera_->SetBackgroundColor({0, 0, 0, 1});
  }
  void TearDown() override {
    if (!window_) return;
    GetEngine().SetFrameRenderer(nullptr);
    Scene().DestroyImmediate(Ref<engine::SceneObject>(&camera_->Object()));
    renderer_.Reset();
    module_.reset();
    window_.reset();
  }

  // A bar `height` units tall across the view, its middle `y` units above the view's.
  void AddBar(const std::string& name, double y, float height, glm::vec4 color) {
    Ref<engine::SceneObject> object = Scene().CreateObject(name);
    object->GetTransform().SetPosition({0, y, 0});
    object->AddComponent<engine::MeshFilter>()->SetMesh(engine::Mesh::Quad(6, height));
    Ref<engine::MeshRenderer> renderer = object->AddComponent<engine::MeshRenderer>();
    auto material =
        MakePtr<engine::Material>(module_->FindShader(engine::shader_names::kUnlitColor), name);
    material->SetColor(color);
    renderer->SetSharedMaterial(material);
  }

  engine::Image Capture() {
    std::string path = VTCapture::CaptureCamera(camera_);
    EXPECT_FALSE(path.empty());
    std::string error;
    engine::Image image = engine::LoadImageFile(path, &error);
    EXPECT_FALSE(image.Empty()) << error;
    return image;
  }

  std::unique_ptr<engine::Window> window_;
  std::unique_ptr<engine::RenderModule> module_;
  Ptr<engine::SceneRenderer> renderer_;
  Ref<engine::Camera> camera_;
};

TEST_F(CameraCaptureTest, ThePictureIsTheCamerasAloneWithItsEdgeRowsCut) {
  // A green bar within the top 64 rows, a blue one just below them, red in the middle.
  AddBar("cut", 5 - 40 / kRowsPerUnit, 0.4f, {0, 1, 0, 1});
  AddBar("kept", 5 - 100 / kRowsPerUnit, 0.5f, {0, 0, 1, 1});
  AddBar("middle", 0, 1, {1, 0, 0, 1});
  engine::Image picture = Capture();
  ASSERT_EQ(picture.width, 1280);
  ASSERT_EQ(picture.height, 672);
  EXPECT_GT(Blue(picture.PixelAt(640, 100 - 64)), 200);
  EXPECT_GT(Red(picture.PixelAt(640, 336)), 200);
  EXPECT_LT(Green(picture.PixelAt(640, 336)), 60);
  int green = 0;
  for (int y = 0; y < picture.height; ++y) green += Green(picture.PixelAt(640, y)) > 128;
  EXPECT_EQ(green, 0) << "the rows at the top are cut";
  // The file is in the capture folder, which the next start empties.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(VTCapture::GetCaptureFolder()),
                          std::filesystem::directory_iterator()),
            1);
}

TEST_F(CameraCaptureTest, TheBlurTweenSoftensTheCamerasPictureAtItsDownscale) {
  AddBar("middle", 0, 1, {1, 0, 0, 1});
  // The bar's top edge, in rows of the cut picture.
  int edge = static_cast<int>(336 - 0.5 * kRowsPerUnit);
  engine::Image sharp = Capture();
  EXPECT_LT(Red(sharp.PixelAt(640, edge - 6)), 40);
  EXPECT_GT(Red(sharp.PixelAt(640, edge + 6)), 200);

  // While it runs: radius 24 pixels, full strength, drawn at half size.
  Ref<TweenBlurMovie> blur = TweenBlurMovie::Begin(camera_->Object(), 2, {24, 200, 2});
  ASSERT_TRUE(blur);
  blur->from = blur->to;
  Step();  // its start finds the shader
  EXPECT_EQ(blur->value(), glm::vec3(24, 200, 2));
  engine::Image soft = Capture();
  EXPECT_GT(Red(soft.PixelAt(640, edge - 6)), 40);
  EXPECT_LT(Red(soft.PixelAt(640, edge + 6)), 200);
  EXPECT_GT(Red(soft.PixelAt(640, 336)), 150);
  EXPECT_EQ(blur->ScreenResolution, glm::vec4(640, 400, 0, 0));
  EXPECT_FLOAT_EQ(blur->SCMaterial->GetFloat(engine::shader_properties::kRadius), 12);

  // Once it has run its course it is switched off, as every tween, and leaves the picture alone.
  StepFrames(150);
  EXPECT_FALSE(blur->Enabled());
  engine::Image again = Capture();
  EXPECT_LT(Red(again.PixelAt(640, edge - 6)), 40);
}

}  // namespace
}  // namespace vt::app
