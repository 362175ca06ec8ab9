/*
 * Checks number rounding, division, float-to-integer conversion and parsing, then a seeded random
 * generator and whole-file reads and writes. The number tests are plain calls compared with
 * literal results, where ArithmeticError stands for a value that cannot be represented and
 * FormatError for malformed text. The file tests share a fixture that gives each test its own
 * folder under the system's temporary path and removes it afterwards.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <set>

#include "base/error.h"
#include "base/file_io.h"
#include "base/numbers.h"
#include "base/random.h"

namespace vt {
namespace {

TEST(NumbersTest, RoundsHalfToEven) {
  struct Case {
    double value;
    int digits;
    double even;
    double away;
  };
  // The ties are exact in binary, so the two rules really differ: 0.125 at two digits lies halfway
  // between 0.12 and 0.13 and goes to the even 0.12 or away to 0.13, while 0.375 gives 0.38 under
  // both.
  const Case cases[] = {{0.5, 0, 0, 1},         {1.5, 0, 2, 2},         {2.5, 0, 2, 3},
                        {-2.5, 0, -2, -3},      {2.4, 0, 2, 2},         {2.6, 0, 3, 3},
                        {0.125, 2, 0.12, 0.13}, {0.375, 2, 0.38, 0.38}, {-1.0, 0, -1, -1}};
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(RoundHalfEven(c.value, c.digits), c.even) << c.value;
    EXPECT_DOUBLE_EQ(RoundHalfAway(c.value, c.digits), c.away) << c.value;
  }
  EXPECT_TRUE(std::isnan(RoundHalfEven(std::nan(""))));
}

TEST(NumbersTest, DivisionFromDataIsChecked) {
  EXPECT_EQ(Divide(7, 2), 3);
  EXPECT_EQ(Divide(-7, 2), -3);
  EXPECT_EQ(Modulo(-7, 2), -1);
  EXPECT_THROW(Divide(1, 0), ArithmeticError);
  EXPECT_THROW(Modulo(int64_t(1), int64_t(0)), ArithmeticError);
  // The true quotient, 2147483648, does not fit in 32 bits and a plain C++ division would be
  // undefined, so the wrapped value is expected, with remainder 0.
  EXPECT_EQ(Divide(std::numeric_limits<int32_t>::min(), -1), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(Modulo(std::numeric_limits<int32_t>::min(), -1), 0);
  EXPECT_THROW(DivideChecked(1.0, 0.0), ArithmeticError);
}

TEST(NumbersTest, FloatToIntegerIsChecked) {
  EXPECT_EQ(TruncateToInt32(-2.9), -2);
  // The fraction is dropped before the limit counts: 2147483647.9 still fits, 2147483648.0 is one
  // too large.
  EXPECT_EQ(TruncateToInt32(2147483647.9), 2147483647);
  EXPECT_THROW(TruncateToInt32(2147483648.0), ArithmeticError);
  EXPECT_THROW(TruncateToInt32(std::nan("")), ArithmeticError);
  EXPECT_THROW(TruncateToInt64(1e19), ArithmeticError);
  EXPECT_EQ(RoundToInt32(2.5), 2);
  EXPECT_EQ(RoundToInt32(3.5), 4);
  EXPECT_EQ(RoundToInt64(-3.5), -4);
  // Saturation clamps and maps NaN to 0 where truncation throws.
  EXPECT_EQ(SaturateToInt32(1e12), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(SaturateToInt32(std::nan("")), 0);
}

TEST(NumbersTest, ParsesIntegersAndFloats) {
  EXPECT_EQ(ParseInt32(" -42 "), -42);
  EXPECT_EQ(ParseInt32("+7"), 7);
  EXPECT_EQ(ParseInt32("-2147483648"), std::numeric_limits<int32_t>::min());
  EXPECT_THROW(ParseInt32("2147483648"), ArithmeticError);
  EXPECT_THROW(ParseInt32(""), FormatError);
  EXPECT_THROW(ParseInt32("1x"), FormatError);
  EXPECT_THROW(ParseInt32("1 2"), FormatError);
  EXPECT_FALSE(TryParseInt32("99999999999"));
  EXPECT_EQ(ParseInt64("9223372036854775807"), std::numeric_limits<int64_t>::max());
  EXPECT_DOUBLE_EQ(ParseDouble(" 1.5e3 "), 1500);
  EXPECT_DOUBLE_EQ(ParseDouble("-.5"), -0.5);
  EXPECT_FALSE(TryParseDouble("nan"));
  EXPECT_FALSE(TryParseDouble("1.2.3"));
  EXPECT_THROW(ParseDouble("abc"), FormatError);
}

TEST(RandomTest, SameSeedSameSequenceAndRangesHold) {
  // Each draw advances the sequence, so b must repeat every call of a in the same order, even
  // those whose results it ignores.
  Random a(42), b(42);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    int value = a.Next(3, 7);
    EXPECT_EQ(value, b.Next(3, 7));
    EXPECT_GE(value, 3);
    EXPECT_LT(value, 7);
    seen.insert(value);
    float f = a.Range(1.0f, 2.0f);
    b.Range(1.0f, 2.0f);
    EXPECT_GE(f, 1.0f);
    EXPECT_LE(f, 2.0f);
    EXPECT_GE(a.Next(), 0);
    b.Next();
  }
  // The upper bound is exclusive, leaving 3, 4, 5 and 6; an empty range such as 5 to 5 gives its
  // lower bound.
  EXPECT_EQ(seen.size(), 4u);
  EXPECT_EQ(a.Next(5, 5), 5);
  EXPECT_EQ(a.Next(0), 0);
}

class FileIoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep tests that run in parallel out of each other's folder.
    dir_ = std::filesystem::temp_directory_path() /
           ("vt_file_io_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

TEST_F(FileIoTest, WritesWholeFilesAndLeavesNoTemporaries) {
  std::string path = (dir_ / "data.bin").string();
  // The explicit length keeps the zero byte and the b after it.
  std::string bytes("a\0b", 3);
  WriteFileAtomic(path, bytes);
  EXPECT_EQ(ReadFile(path), bytes);
  WriteFileAtomic(path, "shorter");
  EXPECT_EQ(ReadFile(path), "shorter");
  // A temporary file left beside the target by either write would raise this count above 1.
  int files = 0;
  for (auto& entry : std::filesystem::directory_iterator(dir_)) files += entry.is_regular_file();
  EXPECT_EQ(files, 1);
  EXPECT_FALSE(TryReadFile((dir_ / "missing").string()));
  EXPECT_THROW(ReadFile((dir_ / "missing").string()), IoError);
  EXPECT_THROW(WriteFileAtomic((dir_ / "no/such/folder/x").string(), "x"), IoError);
}

TEST_F(FileIoTest, PrivateFilesAreTheOwnersOnly) {
  std::string path = (dir_ / "key.xml").string();
  WriteFileAtomicPrivate(path, "secret");
  struct stat info;
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

}  // namespace
}  // namespace vt
