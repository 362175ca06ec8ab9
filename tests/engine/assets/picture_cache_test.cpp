#include "engine/assets/picture_cache.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/image.h"
#include "engine/render/texture.h"

namespace vt::engine {
namespace {

// A square PNG of `side` pixels, all of `value`; its pixels take side * side * 4 bytes.
std::vector<std::uint8_t> Png(int side, std::uint8_t value) {
  Image image{side, side, std::vector<std::uint8_t>(static_cast<std::size_t>(side) * side * 4)};
  std::fill(image.rgba.begin(), image.rgba.end(), value);
  std::string error;
  std::vector<std::uint8_t> bytes = EncodePng(image, &error);
  EXPECT_FALSE(bytes.empty()) << error;
  return bytes;
}

TEST(PictureCacheTest, APictureShownAgainIsNotDecodedAgain) {
  PictureCache cache;
  const std::vector<std::uint8_t> atlas = Png(8, 200);
  Ptr<Texture> first = cache.Get(atlas, "atlas");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->Width(), 8);
  EXPECT_EQ(first->Pixels()[0], 200);
  // The same bytes read again from the bundle (another copy in memory) find it.
  // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): a second buffer is the point
  const std::vector<std::uint8_t> again = atlas;
  EXPECT_EQ(cache.Get(again, "atlas").Get(), first.Get());
  EXPECT_EQ(cache.Hits(), 1);
  EXPECT_EQ(cache.Decodes(), 1);
  EXPECT_EQ(cache.Bytes(), 8u * 8 * 4);

  // An updated picture of the same name and size, and the same picture under another name, are
  // pictures of their own.
  Ptr<Texture> updated = cache.Get(Png(8, 100), "atlas");
  EXPECT_NE(updated.Get(), first.Get());
  EXPECT_EQ(updated->Pixels()[0], 100);
  EXPECT_NE(cache.Get(atlas, "other").Get(), first.Get());
  EXPECT_EQ(cache.Decodes(), 3);

  std::string error;
  const std::vector<std::uint8_t> broken = {1, 2, 3};
  EXPECT_FALSE(cache.Get(broken, "broken.png", &error));
  EXPECT_NE(error.find("broken.png"), std::string::npos) << error;
  EXPECT_EQ(cache.Count(), 3u);
}

TEST(PictureCacheTest, TheBudgetDropsThePictureUsedLongestAgo) {
  PictureCache cache;
  const std::size_t one = std::size_t{8} * 8 * 4;
  cache.SetBudget(2 * one);
  const std::vector<std::uint8_t> a = Png(8, 1);
  const std::vector<std::uint8_t> b = Png(8, 2);
  const std::vector<std::uint8_t> c = Png(8, 3);
  Ptr<Texture> shownA = cache.Get(a, "a");
  cache.Get(b, "b");
  cache.Get(a, "a");  // a is used again: b is now the one used longest ago
  cache.Get(c, "c");
  EXPECT_EQ(cache.Count(), 2u);
  EXPECT_EQ(cache.Bytes(), 2 * one);
  const std::int64_t decodes = cache.Decodes();
  EXPECT_EQ(cache.Get(a, "a").Get(), shownA.Get());
  cache.Get(c, "c");
  EXPECT_EQ(cache.Decodes(), decodes);
  cache.Get(b, "b");
  EXPECT_EQ(cache.Decodes(), decodes + 1);

  // A picture larger than the whole budget is handed out, not kept; a lower budget drops the
  // rest down to it.
  EXPECT_TRUE(cache.Get(Png(16, 4), "large"));
  EXPECT_EQ(cache.Count(), 2u);
  cache.SetBudget(one);
  EXPECT_EQ(cache.Count(), 1u);
  EXPECT_LE(cache.Bytes(), one);
}

TEST(PictureCacheTest, LowMemoryDropsEveryPictureButLeavesThoseShownWithTheirHolders) {
  PictureCache cache;
  const std::vector<std::uint8_t> atlas = Png(8, 7);
  Ptr<Texture> shown = cache.Get(atlas, "atlas");
  cache.Get(Png(8, 9), "icons");
  cache.Drop();
  EXPECT_EQ(cache.Count(), 0u);
  EXPECT_EQ(cache.Bytes(), 0u);
  EXPECT_EQ(shown->Pixels()[0], 7);
  EXPECT_NE(cache.Get(atlas, "atlas").Get(), shown.Get());
  EXPECT_EQ(cache.Decodes(), 3);
}

}  // namespace
}  // namespace vt::engine
