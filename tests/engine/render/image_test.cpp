#include "engine/render/image.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/render/texture.h"

namespace vt::engine {
namespace {

std::filesystem::path TempFile(const std::string& name) {
  return std::filesystem::temp_directory_path() / (std::to_string(getpid()) + "-" + name);
}

TEST(ImageTest, WritesAPngThatReadsBackTheSame) {
  Image image;
  image.width = 3;
  image.height = 2;
  image.rgba = {255, 0,  0,  255, 0, 255, 0, 255, 0,   0,   255, 255,
                10,  20, 30, 40,  0, 0,   0, 0,   255, 255, 255, 255};
  std::string path = TempFile("round.png").string();
  std::string error;
  ASSERT_TRUE(WritePng(image, path, &error)) << error;
  Image back = LoadImageFile(path, &error);
  std::filesystem::remove(path);
  ASSERT_FALSE(back.Empty()) << error;
  EXPECT_EQ(back.width, 3);
  EXPECT_EQ(back.rgba, image.rgba);
  EXPECT_EQ(back.PixelAt(0, 1), 0x0a141e28u);
  EXPECT_EQ(back.PixelAt(5, 5), 0u);  // outside
}

TEST(ImageTest, BadImagesGiveAnErrorNamingTheFile) {
  std::string error;
  const std::uint8_t truncatedPng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0};
  EXPECT_TRUE(LoadImageBytes(truncatedPng, "portrait_12.png", &error).Empty());
  EXPECT_NE(error.find("portrait_12.png"), std::string::npos) << error;

  std::string path = TempFile("noise.jpg").string();
  std::ofstream(path) << "this is no picture";
  EXPECT_TRUE(LoadImageFile(path, &error).Empty());
  EXPECT_NE(error.find(path), std::string::npos) << error;
  std::filesystem::remove(path);

  EXPECT_FALSE(Texture::FromFile("/nonexistent/icon.png", &error));
  EXPECT_NE(error.find("/nonexistent/icon.png"), std::string::npos);
  EXPECT_FALSE(WritePng(Image(), "/tmp/empty.png", &error));
}

TEST(ImageTest, ReadsSvg) {
  const char svg[] = R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="4">
    <rect width="8" height="4" fill="#00ff00"/></svg>)";
  std::string error;
  Image image = LoadImageBytes(
      std::span(reinterpret_cast<const std::uint8_t*>(svg), sizeof svg - 1), "flag.svg", &error);
  ASSERT_FALSE(image.Empty()) << error;
  EXPECT_EQ(image.width, 8);
  EXPECT_EQ(image.PixelAt(4, 2), 0x00ff00ffu);
}

TEST(TextureTest, RegionsAreCheckedAgainstTheSize) {
  Texture texture("atlas", 4, 4, TextureFormat::Alpha8);
  std::uint64_t version = texture.Version();
  const std::uint8_t ink[4] = {1, 2, 3, 4};
  texture.SetRegion(2, 2, 2, 2, ink);
  EXPECT_GT(texture.Version(), version);
  EXPECT_EQ(texture.Pixels()[3 * 4 + 3], 4);
  EXPECT_THROW(texture.SetRegion(3, 3, 2, 2, ink), ArgumentError);
  const std::uint8_t few[3] = {};
  EXPECT_THROW(Texture::FromPixels("short", 1, 1, few), ArgumentError);
}

}  // namespace
}  // namespace vt::engine
