#include "engine/render/gpu_device.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/offscreen_window.h"
#include "engine/render/shader.h"
#include "support/log_expectations.h"

namespace vt::engine {
namespace {

constexpr std::uint32_t kRed = 0xff0000ff;
constexpr std::uint32_t kBlue = 0x0000ffff;

class GpuDeviceTest : public testing::OffscreenWindowTest {
 protected:
  void SetUp() override {
    OffscreenWindowTest::SetUp();
    if (IsSkipped()) return;
    InstallBuiltInShaders(shaders_);
    device_ = std::make_unique<GpuDevice>();
    device_->BindScreen(kWidth, kHeight);
    device_->SetViewport(0, 0, kWidth, kHeight);
    device_->Clear(true, glm::vec4(0, 0, 1, 1), true);
  }
  Image Read() { return device_->ReadPixels(0, 0, kWidth, kHeight); }

  ShaderRegistry shaders_;
  std::unique_ptr<GpuDevice> device_;
};

TEST_F(GpuDeviceTest, DrawsATexturedQuadWithTheTopRowOfTheTextureAtTheTop) {
  // Two rows: red above, green below.
  std::vector<std::uint8_t> pixels = {255, 0, 0, 255, 0, 255, 0, 255};
  auto texture = Texture::FromPixels("two rows", 1, 2, pixels);
  texture->SetFilter(TextureFilter::Nearest);
  Material material(shaders_.Find(shader_names::kUnlitTexture));
  material.SetMainTexture(texture);
  device_->Draw(Mesh::Quad(1, 1), material, DrawState());

  Image image = Read();
  // The quad covers the middle half of the screen; outside it the clear colour stays.
  EXPECT_EQ(image.PixelAt(kWidth / 2, kHeight / 2 - 10), kRed);
  EXPECT_EQ(image.PixelAt(kWidth / 2, kHeight / 2 + 10), 0x00ff00ffu);
  EXPECT_EQ(image.PixelAt(5, 5), kBlue);
  EXPECT_EQ(device_->DrawCallsThisFrame(), 1);
}

TEST_F(GpuDeviceTest, ATextureOfManyBandsOfRowsKeepsEveryRowInItsPlace) {
  // 600 rows of 1 KB, uploaded in bands of 256 rows: red rows 0 to 199 at the top, green rows
  // 200 to 399 across the first band's end, white rows 400 to 599 across the second's.
  constexpr int kSide = 256;
  constexpr int kRows = 600;
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kSide) * kRows * 4);
  for (int row = 0; row < kRows; ++row) {
    const std::uint32_t colour = row < 200 ? kRed : row < 400 ? 0x00ff00ffu : 0xffffffffu;
    for (int x = 0; x < kSide; ++x) {
      std::uint8_t* pixel = &pixels[(static_cast<std::size_t>(row) * kSide + x) * 4];
      for (int channel = 0; channel < 4; ++channel) pixel[channel] = colour >> (24 - 8 * channel);
    }
  }
  auto texture = Texture::FromPixels("bands", kSide, kRows, pixels);
  texture->SetFilter(TextureFilter::Nearest);
  Material material(shaders_.Find(shader_names::kUnlitTexture));
  material.SetMainTexture(texture);
  device_->Draw(Mesh::Quad(1, 1), material, DrawState());

  Image image = Read();
  // The quad covers the middle half of the screen, its top row at a quarter of the height.
  const struct {
    int row;
    std::uint32_t colour;
  } cases[] = {{20, kRed},         {190, kRed},        {215, 0x00ff00ffu}, {250, 0x00ff00ffu},
               {265, 0x00ff00ffu}, {380, 0x00ff00ffu}, {420, 0xffffffffu}, {505, 0xffffffffu},
               {520, 0xffffffffu}, {590, 0xffffffffu}};
  for (const auto& probe : cases) {
    const int y = kHeight / 4 + (probe.row * (kHeight / 2)) / kRows;
    EXPECT_EQ(image.PixelAt(kWidth / 2, y), probe.colour) << "row " << probe.row;
  }
}

TEST_F(GpuDeviceTest, BlendsByTheShadersModeAndReadsMaterialProperties) {
  Material tinted(shaders_.Find(shader_names::kUnlitTransparent));
  tinted.SetColor(glm::vec4(1, 0, 0, 0.5f));
  device_->Draw(Mesh::Quad(2, 2), tinted, DrawState());
  std::uint32_t mixed = Read().PixelAt(kWidth / 2, kHeight / 2);
  EXPECT_NEAR(static_cast<int>(mixed >> 24), 128, 2);          // red, half
  EXPECT_NEAR(static_cast<int>((mixed >> 8) & 0xff), 127, 2);  // blue, half

  // Grey from the UI shader: pure red becomes its luminance.
  Material gray(shaders_.Find(shader_names::kTransparentColored));
  gray.SetColor(glm::vec4(1, 0, 0, 1));
  gray.SetFloat(shader_properties::kGrayAmount, 1);
  device_->Draw(Mesh::Quad(2, 2), gray, DrawState());
  std::uint32_t grey = Read().PixelAt(kWidth / 2, kHeight / 2);
  EXPECT_NEAR(static_cast<int>(grey >> 24), 76, 2);
  EXPECT_EQ(grey >> 24, (grey >> 16) & 0xff);
}

TEST_F(GpuDeviceTest, MaterialsThatClipDrawWithTheClippingVariant) {
  Material panel(shaders_.Find(shader_names::kTransparentColored));
  panel.SetColor(glm::vec4(1, 0, 0, 1));
  device_->Draw(Mesh::Quad(2, 2), panel, DrawState());
  EXPECT_EQ(Read().PixelAt(kWidth - 5, kHeight / 2), kRed);  // no clipping: all of it

  // A clip rectangle of half the view around the centre, with hard edges.
  device_->Clear(true, glm::vec4(0, 0, 1, 1), true);
  panel.SetVector(shader_properties::kClipRanges[0], {0, 0, 2, 2});
  panel.SetVector(shader_properties::kClipArgs[0], {1000, 1000, 0, 1});
  device_->Draw(Mesh::Quad(2, 2), panel, DrawState());
  Image clipped = Read();
  EXPECT_EQ(clipped.PixelAt(kWidth / 2, kHeight / 2), kRed);
  EXPECT_EQ(clipped.PixelAt(kWidth - 5, kHeight / 2), kBlue);
  EXPECT_EQ(clipped.PixelAt(kWidth / 2, 5), kBlue);

  // A second level, an outer panel turned by 90 degrees that keeps only the right half: the
  // widget shows where both keep it.
  device_->Clear(true, glm::vec4(0, 0, 1, 1), true);
  panel.SetVector(shader_properties::kClipRanges[0], {0, 0, 1, 1});
  panel.SetVector(shader_properties::kClipRanges[1], {0, -1, 1, 2});
  panel.SetVector(shader_properties::kClipArgs[1], {1000, 1000, 1, 0});
  device_->Draw(Mesh::Quad(2, 2), panel, DrawState());
  Image nested = Read();
  EXPECT_EQ(nested.PixelAt(kWidth / 2 + 20, 20), kRed);
  EXPECT_EQ(nested.PixelAt(kWidth / 2 - 20, 20), kBlue);

  // Sprites clip the same way.
  device_->Clear(true, glm::vec4(0, 0, 1, 1), true);
  Material sprite(shaders_.Find(shader_names::kSprite));
  sprite.SetColor(glm::vec4(1, 0, 0, 1));
  sprite.SetVector(shader_properties::kClipRanges[0], {0, 0, 2, 2});
  sprite.SetVector(shader_properties::kClipArgs[0], {1000, 1000, 0, 1});
  device_->Draw(Mesh::Quad(2, 2), sprite, DrawState());
  Image clippedSprite = Read();
  EXPECT_EQ(clippedSprite.PixelAt(kWidth / 2, kHeight / 2), kRed);
  EXPECT_EQ(clippedSprite.PixelAt(kWidth - 5, kHeight / 2), kBlue);
}

// A mesh with a clip area set draws only inside it: the world's x and y, with an identity view.
TEST_F(GpuDeviceTest, UnlitMeshesDrawNothingOutsideTheirClipArea) {
  for (std::string_view name : {shader_names::kUnlitColor, shader_names::kUnlitTransparent}) {
    SCOPED_TRACE(name);
    device_->Clear(true, glm::vec4(0, 0, 1, 1), true);
    Material model(shaders_.Find(std::string(name)));
    model.SetColor(glm::vec4(1, 0, 0, 1));
    // The left half of the view, from x -1 to 0.
    model.SetVector(shader_properties::kClipArea, {-1, -1, 0, 1});
    device_->Draw(Mesh::Quad(2, 2), model, DrawState());
    Image clipped = Read();
    EXPECT_EQ(clipped.PixelAt(kWidth / 4, kHeight / 2), kRed);
    EXPECT_EQ(clipped.PixelAt(kWidth * 3 / 4, kHeight / 2), kBlue);
  }
}

// A blended draw skips its depth test while the buffer holds only the clear value; once an
// opaque draw has written depth, what lies behind it must stay hidden again.
TEST_F(GpuDeviceTest, BlendedDrawsBehindAnOpaqueOneStayHiddenUntilDepthIsCleared) {
  Material opaque(shaders_.Find(shader_names::kUnlitColor));
  opaque.SetColor(glm::vec4(1, 0, 0, 1));
  Material blended(shaders_.Find(shader_names::kUnlitTransparent));
  blended.SetColor(glm::vec4(0, 1, 0, 1));
  DrawState nearer;
  nearer.modelView = glm::translate(glm::mat4(1), glm::vec3(0, 0, -0.5f));
  DrawState farther;
  farther.modelView = glm::translate(glm::mat4(1), glm::vec3(0, 0, 0.5f));
  constexpr std::uint32_t kGreen = 0x00ff00ffu;

  device_->Draw(Mesh::Quad(2, 2), blended, farther);
  EXPECT_EQ(Read().PixelAt(kWidth / 2, kHeight / 2), kGreen);
  device_->Draw(Mesh::Quad(1, 1), opaque, nearer);
  device_->Draw(Mesh::Quad(2, 2), blended, farther);
  Image hidden = Read();
  EXPECT_EQ(hidden.PixelAt(kWidth / 2, kHeight / 2), kRed);
  EXPECT_EQ(hidden.PixelAt(5, 5), kGreen);

  // A smaller viewport than the one cleared does not count as cleared.
  device_->SetViewport(0, 0, kWidth / 2, kHeight / 2);
  device_->Clear(true, glm::vec4(0, 0, 1, 1), true);
  device_->SetViewport(0, 0, kWidth, kHeight);
  device_->Draw(Mesh::Quad(2, 2), blended, farther);
  EXPECT_EQ(Read().PixelAt(kWidth / 2, kHeight / 2), kRed);

  device_->Clear(true, glm::vec4(0, 0, 1, 1), true);
  device_->Draw(Mesh::Quad(2, 2), blended, farther);
  EXPECT_EQ(Read().PixelAt(kWidth / 2, kHeight / 2), kGreen);
}

TEST_F(GpuDeviceTest, AShaderThatDoesNotCompileLogsItsNameAndDrawsNothing) {
  ShaderSource broken;
  broken.vertex = "#version 300 es\nvoid main() { gl_Position = vec4(0.0); }\n";
  broken.fragment = "#version 300 es\nthis is not glsl\n";
  Material material(shaders_.Register("Test/Broken", broken));
  {
    vt::testing::ExpectLoggedError expected("Test/Broken");
    device_->Draw(Mesh::Quad(2, 2), material, DrawState());
  }
  EXPECT_EQ(Read().PixelAt(kWidth / 2, kHeight / 2), kBlue);
  EXPECT_EQ(device_->DrawCallsThisFrame(), 0);
}

TEST_F(GpuDeviceTest, EveryBuiltInShaderCompiles) {
  for (const std::string& name : shaders_.Names()) {
    Material material(shaders_.Find(name));
    device_->Draw(Mesh::Quad(0.1f, 0.1f), material, DrawState());
  }
  EXPECT_EQ(device_->DrawCallsThisFrame(), static_cast<int>(shaders_.Names().size()));
}

}  // namespace
}  // namespace vt::engine
