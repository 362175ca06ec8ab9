#include <gtest/gtest.h>

#include "mono_font.h"

namespace vt::ui {
namespace {

using testing::MonoFont;
using testing::SetUpEngine;

TEST(CharacterPositionsTest, ExactPositionsFindTheCharacterUnderAPoint) {
  MonoFont font;
  PralTextEngine& engine = SetUpEngine(PralText::Engine(), font, 30);
  std::vector<glm::vec3> verts;
  std::vector<int> indices;
  engine.PrintExactCharacterPositions(u"ab[b]cde", verts, indices);
  // The tag takes indices 2 to 4 and has no position of its own, so 'c' is 5.
  ASSERT_EQ(indices, (std::vector<int>{0, 1, 5, 6, 7}));
  // Each character has two corners, so entry 6 is the first corner of the fourth one; a width of
  // 30 holds three glyphs.
  EXPECT_EQ(verts[6], glm::vec3(0, -32, 0));  // 'd' wrapped to the second line
  EXPECT_EQ(PralTextEngine::GetExactCharacterIndex(verts, indices, 15, -8), 1);
  EXPECT_EQ(PralTextEngine::GetExactCharacterIndex(verts, indices, 5, -20), 6);
  EXPECT_EQ(PralTextEngine::GetExactCharacterIndex(verts, indices, 95, -20), 0);
}

TEST(CharacterPositionsTest, ApproximatePositionsPickTheNearestBoundary) {
  MonoFont font;
  PralTextEngine& engine = SetUpEngine(PralText::Engine(), font, 100);
  std::vector<glm::vec3> verts;
  std::vector<int> indices;
  engine.PrintApproximateCharacterPositions(u"ab\ncd", verts, indices);
  // 12 is nearer to the boundary at 10 than to the one at 20.
  EXPECT_EQ(PralTextEngine::GetApproximateCharacterIndex(verts, indices, 12, 0), 1);
  EXPECT_EQ(PralTextEngine::GetApproximateCharacterIndex(verts, indices, 100, 0), 2);
  EXPECT_EQ(PralTextEngine::GetApproximateCharacterIndex(verts, indices, 100, -16), 5);
  EXPECT_EQ(PralTextEngine::GetApproximateCharacterIndex(verts, indices, -5, -16), 3);
}

TEST(CharacterPositionsTest, CaretAndSelection) {
  MonoFont font;
  PralTextEngine& engine = SetUpEngine(PralText::Engine(), font, 100);
  std::vector<glm::vec3> caret;
  std::vector<glm::vec3> highlight;
  engine.PrintCaretAndSelection(u"abcd\nef", 1, 6, &caret, &highlight);
  ASSERT_EQ(caret.size(), 4u);
  // 'f' begins at 10 and the caret one unit to its left, at the foot of the line.
  EXPECT_EQ(caret[0], glm::vec3(9, -32, 0));  // before 'f' on the second line
  // The run b..d, the stub for the selected line break, and 'e'.
  ASSERT_EQ(highlight.size(), 12u);
  EXPECT_EQ(highlight[0].x, 10);
  EXPECT_EQ(highlight[2].x, 40);
  EXPECT_EQ(highlight[4].x, 40);
  EXPECT_EQ(highlight[6].x, 42);
  EXPECT_EQ(highlight[10].x, 10);

  caret.clear();
  engine.PrintCaretAndSelection(u"ab", 2, 2, &caret, nullptr);
  ASSERT_EQ(caret.size(), 4u);
  EXPECT_EQ(caret[0].x, 19);  // after the last character
  caret.clear();
  engine.PrintCaretAndSelection(u"", 0, 0, &caret, nullptr);
  // An empty text still has a caret.
  EXPECT_EQ(caret.size(), 4u);
}

}  // namespace
}  // namespace vt::ui
