/*
 * Feeds StreamExtension hand-written bytes from memory and checks the values read and the IoError
 * on bad input.
 */
#include <sstream>

#include <gtest/gtest.h>

#include "base/error.h"
#include "ui/framework/binding/stream_extension.h"

namespace vt::ui {
namespace {

// Takes ints so that values such as 0xFF can be listed without a narrowing error; zero bytes are
// kept.
std::istringstream Bytes(std::initializer_list<int> bytes) {
  std::string text;
  for (int b : bytes) text.push_back(static_cast<char>(b));
  return std::istringstream(text);
}

TEST(StreamExtensionTest, FieldsAreLittleEndian) {
  // Fourteen bytes: four for the I32, two for the I16, eight for the Long.
  auto in = Bytes({1, 2, 3, 4, 0xFF, 0xFF, 8, 0, 0, 0, 0, 0, 0, 0x80});
  EXPECT_EQ(StreamExtension::ReadI32(in), 0x04030201);
  EXPECT_EQ(StreamExtension::ReadI16(in), -1);
  EXPECT_EQ(StreamExtension::ReadLong(in), static_cast<int64_t>(0x8000000000000008ULL));
}

TEST(StreamExtensionTest, TextsCarryTheirLength) {
  auto in = Bytes({3, 0, 0, 0, 'a', 'b', 'c', 0, 0, 0, 0});
  EXPECT_EQ(StreamExtension::ReadString(in), "abc");
  // Four length bytes plus three of text, so the next read starts at the zero length.
  EXPECT_EQ(in.tellg(), 7);
  EXPECT_EQ(StreamExtension::ReadString(in), "");
}

// A cut package must not read as a good one: missing bytes are an error, not zeros.
TEST(StreamExtensionTest, ShortReadsAndBadLengthsAreErrors) {
  auto shortInt = Bytes({1, 2});
  EXPECT_THROW(StreamExtension::ReadI32(shortInt), IoError);
  auto shortText = Bytes({5, 0, 0, 0, 'a'});
  EXPECT_THROW(StreamExtension::ReadString(shortText), IoError);
  // Read as a signed 32-bit length, this is -1.
  auto negative = Bytes({0xFF, 0xFF, 0xFF, 0xFF});
  EXPECT_THROW(StreamExtension::ReadString(negative), IoError);
}

}  // namespace
}  // namespace vt::ui
