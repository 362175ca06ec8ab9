#include "contact_sheet.h"

#include <gtest/gtest.h>

namespace vt::screenshot {
namespace {

engine::Image Blank(int width, int height, std::uint8_t value) {
  engine::Image image;
  image.width = width;
  image.height = height;
  image.rgba.assign(static_cast<std::size_t>(width) * height * 4, value);
  return image;
}

// Dark pixels of the sheet in the rectangle, where the ids are printed.
int InkIn(const engine::Image& sheet, int x0, int y0, int x1, int y1) {
  int ink = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      if (sheet.rgba[(static_cast<std::size_t>(y) * sheet.width + x) * 4] < 0x80) ++ink;
    }
  }
  return ink;
}

TEST(ContactSheetTest, PrintsEachIdInTheBandUnderItsThumbnail) {
  // White thumbnails, so that the only ink is the printed ids.
  const int w = 200, h = 100;
  engine::Image sheet = ContactSheet({{7, Blank(w, h, 0xff)}, {50019, Blank(w, h, 0xff)}});
  ASSERT_EQ(sheet.width, 2 * w);
  ASSERT_GT(sheet.height, h);
  EXPECT_EQ(InkIn(sheet, 0, 0, sheet.width, h), 0) << "ink over a thumbnail";
  const int one = InkIn(sheet, 0, h, w, sheet.height);
  const int five = InkIn(sheet, w, h, 2 * w, sheet.height);
  EXPECT_GT(one, 0);
  // Five digits print more than one.
  EXPECT_GT(five, 3 * one);
}

TEST(ContactSheetTest, SplitsIntoSheetsNoTallerThanTheLimitInOrder) {
  // Rows of 100 + the band: a limit of three rows' height takes nine thumbnails a sheet.
  const int w = 20, h = 100;
  std::vector<Thumbnail> thumbnails;
  for (int i = 1; i <= 20; ++i) thumbnails.push_back({i, Blank(w, h, 0xff)});
  const int limit = 3 * (h + 48) + 10;
  std::vector<engine::Image> sheets = ContactSheets(thumbnails, limit);
  ASSERT_EQ(sheets.size(), 3u);
  for (const engine::Image& sheet : sheets) EXPECT_LE(sheet.height, limit);
  EXPECT_EQ(sheets[0].height, sheets[1].height);
  // The last sheet holds the two left over, in a row of their own.
  EXPECT_EQ(sheets[2].height, h + 48);
  EXPECT_EQ(sheets[2].width, 2 * w);
  // A row taller than the limit still gets a sheet.
  EXPECT_EQ(ContactSheets(thumbnails, 10).size(), 7u);
  EXPECT_TRUE(ContactSheets({}, limit).empty());
}

TEST(ContactSheetTest, HalvedAveragesSquaresOfFour) {
  engine::Image image = Blank(2, 2, 0);
  image.rgba[0] = 200;  // one red pixel of four
  engine::Image half = Halved(image);
  ASSERT_EQ(half.width, 1);
  ASSERT_EQ(half.height, 1);
  EXPECT_EQ(half.rgba[0], 50);
}

}  // namespace
}  // namespace vt::screenshot
