#include "engine/render/packed_pixels.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/render/texture.h"

namespace vt::engine {
namespace {

// A land-like picture: large fields of a few colours with soft edges between them.
Image Fields(int width, int height) {
  Image image{width, height,
              std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * width + x) * 4];
      const bool river = (x + y / 3) % 97 < 6;
      p[0] = river ? 40 : static_cast<std::uint8_t>(120 + (y / 64) % 3 * 20);
      p[1] = river ? 90 : 160;
      p[2] = river ? 200 : static_cast<std::uint8_t>(60 + x % 2);
      p[3] = 255;
    }
  }
  return image;
}

TEST(PackedPixelsTest, UnpacksTheVeryPixelsInAFractionOfTheirBytes) {
  const Image land = Fields(700, 300);
  PackedPixels packed = PackedPixels::Pack(land);
  ASSERT_FALSE(packed.Empty());
  EXPECT_EQ(packed.Width(), 700);
  EXPECT_EQ(packed.Height(), 300);
  EXPECT_LT(packed.Bytes(), land.rgba.size() / 10);
  Image back = packed.Unpack();
  EXPECT_EQ(back.width, 700);
  EXPECT_EQ(back.height, 300);
  EXPECT_EQ(back.rgba, land.rgba);

  // The texture takes the unpacked pixels as they are.
  Ptr<Texture> texture = Texture::FromImage("land", std::move(back));
  EXPECT_EQ(texture->Width(), 700);
  EXPECT_EQ(texture->Height(), 300);
  EXPECT_EQ(texture->Pixels(), land.rgba);
  EXPECT_TRUE(back.rgba.empty());
}

TEST(PackedPixelsTest, NothingPacksToNothing) {
  EXPECT_TRUE(PackedPixels::Pack(Image()).Empty());
  // Pixels that do not fill the size they claim are not packed.
  EXPECT_TRUE(PackedPixels::Pack(Image{4, 4, std::vector<std::uint8_t>(10)}).Empty());
  EXPECT_TRUE(PackedPixels().Unpack().Empty());
}

}  // namespace
}  // namespace vt::engine
