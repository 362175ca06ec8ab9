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

// A downloaded picture is read only as PNG or JPEG, and its header may not claim more than the
// size limit: a few bytes must not make the decoder ask for gigabytes.
TEST(ImageTest, DownloadedPicturesAreBoundedBeforeTheyAreDecoded) {
  Image small{2, 2, std::vector<std::uint8_t>(16, 200)};
  std::string error;
  std::vector<std::uint8_t> png = EncodePng(small, &error);
  ASSERT_FALSE(png.empty()) << error;
  Image read = LoadDownloadedImageBytes(png, "web", &error);
  EXPECT_EQ(read.width, 2) << error;

  std::vector<std::uint8_t> hugePng = png;
  // Width and height of the header's IHDR chunk (its checksum no longer matters: it is refused
  // before decoding).
  for (int at : {16, 20}) {
    hugePng[at] = 0;
    hugePng[at + 1] = 0;
    hugePng[at + 2] = 0xea;
    hugePng[at + 3] = 0x60;
  }
  // A JPEG whose frame header claims 5000 x 8 pixels, and a small bitmap, which downloads never
  // carry.
  std::vector<std::uint8_t> wideJpeg = {0xff, 0xd8, 0xff, 0xe0, 0x00, 0x04, 0x00, 0x00, 0xff,
                                        0xc0, 0x00, 0x0b, 0x08, 0x00, 0x08, 0x13, 0x88, 0x01};
  std::vector<std::uint8_t> bitmap = {'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,  40,
                                      0,   0,   0,  1, 0, 0, 0, 1, 0, 0, 0,  1, 0, 32, 0};
  for (const auto& [bytes, reason] : {std::pair{hugePng, "refused"}, std::pair{wideJpeg, "refused"},
                                      std::pair{bitmap, "not a PNG or JPEG"}}) {
    error.clear();
    EXPECT_TRUE(LoadDownloadedImageBytes(bytes, "web", &error).Empty());
    EXPECT_NE(error.find(reason), std::string::npos) << error;
  }
}

// A picture is decoded as the kind its header names, never as another the decoder guesses from
// its body: a JPEG start over a whole vector picture stays unreadable.
TEST(ImageTest, ADownloadedPictureIsDecodedAsTheKindItsHeaderNames) {
  const std::string svg =
      "<svg xmlns='http://www.w3.org/2000/svg' width='8' height='8'>"
      "<rect width='8' height='8' fill='red'/></svg>";
  // A frame header of 2056 x 2056 pixels, without a zero byte: a vector reader reads the text up
  // to the first zero.
  std::vector<std::uint8_t> bytes = {0xff, 0xd8, 0xff, 0xc0, 0x0b, 0x0b, 0x08,
                                     0x08, 0x08, 0x08, 0x08, 0x01, 0x01, 0x11};
  bytes.insert(bytes.end(), svg.begin(), svg.end());
  std::string error;
  ASSERT_FALSE(
      LoadImageBytes(std::vector<std::uint8_t>(svg.begin(), svg.end()), "svg", &error).Empty())
      << error;
  EXPECT_TRUE(LoadDownloadedImageBytes(bytes, "web", &error).Empty());
  EXPECT_NE(error.find("not a readable image"), std::string::npos) << error;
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
