#include "engine/render/packed_pixels.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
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
  // The pixels moved rather than copied: the emptied source is what is checked.
  EXPECT_TRUE(back.rgba.empty());  // NOLINT(bugprone-use-after-move)
}

// A picture of 130 by 3, opaque but for the pixels named, so that a rectangle's columns cross
// the mask's 64-bit words.
struct MaskCase {
  const char* what;
  std::vector<std::array<int, 2>> clear;  // x, y
  std::array<int, 4> rect;                // x0, y0, x1, y1, inclusive
  bool opaque;
};

TEST(PackedPixelsTest, TheMaskTellsWhetherARectangleIsOpaque) {
  const std::vector<MaskCase> cases = {
      {"the whole picture", {}, {0, 0, 129, 2}, true},
      {"a clear pixel inside", {{64, 1}}, {0, 0, 129, 2}, false},
      {"a clear pixel at a word's last bit", {{63, 2}}, {10, 0, 70, 2}, false},
      {"a clear pixel just left of the rectangle", {{63, 0}}, {64, 0, 129, 2}, true},
      {"a clear pixel just right of the rectangle", {{128, 0}}, {0, 0, 127, 2}, true},
      {"a clear pixel on the row below", {{5, 2}}, {0, 0, 129, 1}, true},
      {"one pixel that is clear", {{129, 2}}, {129, 2, 129, 2}, false},
      {"a half-clear pixel", {{100, 0}}, {90, 0, 110, 0}, false},
      {"beyond the picture", {}, {0, 0, 130, 2}, false},
      {"before the picture", {}, {-1, 0, 5, 2}, false},
      {"turned round", {}, {5, 0, 4, 2}, false},
  };
  for (const MaskCase& c : cases) {
    SCOPED_TRACE(c.what);
    Image image{130, 3, std::vector<std::uint8_t>(std::size_t{130} * 3 * 4, 255)};
    for (const auto& [x, y] : c.clear) {
      image.rgba[(static_cast<std::size_t>(y) * 130 + x) * 4 + 3] =
          std::string_view(c.what) == "a half-clear pixel" ? 128 : 0;
    }
    const PackedPixels packed = PackedPixels::Pack(image);
    const auto [x0, y0, x1, y1] = c.rect;
    EXPECT_EQ(packed.Opaque().OpaqueIn(x0, y0, x1, y1), c.opaque);
    // The texture's own answer from its pixels is the same.
    EXPECT_EQ(Texture::FromImage("picture", image)->OpaqueIn(x0, y0, x1, y1), c.opaque);
  }
}

// A texture kept packed lets its pixels go once uploaded, reads its opaque parts from the mask,
// unpacks the very pixels when they are needed again, and keeps them once they change.
TEST(PackedPixelsTest, ATextureKeptPackedLetsItsPixelsGoOnceUploaded) {
  Image land = Fields(300, 100);
  land.rgba[(50 * 300 + 200) * 4 + 3] = 0;
  auto packed = std::make_shared<const PackedPixels>(PackedPixels::Pack(land));
  Ptr<Texture> texture = Texture::FromImage("land", land);
  texture->KeepPackedOnceUploaded(packed);
  const std::uint64_t version = texture->Version();
  texture->Uploaded();
  EXPECT_FALSE(texture->HoldsPixels());
  EXPECT_EQ(texture->Version(), version) << "letting go is no change to upload again";
  EXPECT_TRUE(texture->OpaqueIn(0, 0, 199, 99));
  EXPECT_FALSE(texture->OpaqueIn(150, 40, 250, 60));
  EXPECT_FALSE(texture->HoldsPixels()) << "the opaque test unpacked the pixels";

  EXPECT_EQ(texture->Pixels(), land.rgba);
  EXPECT_TRUE(texture->HoldsPixels());
  texture->Uploaded();
  EXPECT_FALSE(texture->HoldsPixels());

  // A change unpacks first and keeps the pixels from then on.
  const std::vector<std::uint8_t> mark(4, 7);
  texture->SetRegion(1, 1, 1, 1, mark);
  texture->Uploaded();
  EXPECT_TRUE(texture->HoldsPixels());
  land.rgba[(1 * 300 + 1) * 4 + 0] = 7;
  land.rgba[(1 * 300 + 1) * 4 + 1] = 7;
  land.rgba[(1 * 300 + 1) * 4 + 2] = 7;
  land.rgba[(1 * 300 + 1) * 4 + 3] = 7;
  EXPECT_EQ(texture->Pixels(), land.rgba);
  EXPECT_FALSE(texture->OpaqueIn(0, 0, 5, 5));

  // Packed pixels of another size stand for nothing.
  Ptr<Texture> other = Texture::FromImage("other", Fields(20, 20));
  other->KeepPackedOnceUploaded(packed);
  other->Uploaded();
  EXPECT_TRUE(other->HoldsPixels());
}

TEST(PackedPixelsTest, NothingPacksToNothing) {
  EXPECT_TRUE(PackedPixels::Pack(Image()).Empty());
  // Pixels that do not fill the size they claim are not packed.
  EXPECT_TRUE(PackedPixels::Pack(Image{4, 4, std::vector<std::uint8_t>(10)}).Empty());
  EXPECT_TRUE(PackedPixels().Unpack().Empty());
}

}  // namespace
}  // namespace vt::engine
