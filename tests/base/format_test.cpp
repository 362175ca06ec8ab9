/*
 * Checks how values, composite patterns and dates turn into text. FormatValue applies one format
 * to one value, FormatDate does the same for dates, and Format fills the items of a pattern,
 * written {index,width:format}, with its arguments. An empty format gives the default text of a
 * value. A pattern that cannot be read, or a format that does not suit its value, throws
 * FormatError.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "base/error.h"
#include "base/format.h"

namespace vt {
namespace {

// FormatArg keeps the type of the number it was built from, and the result depends on it: -1 in
// hexadecimal is FFFF as int16_t and FFFFFFFF as int.
struct Case {
  FormatArg value;
  const char* format;
  const char* expected;
};

TEST(FormatTest, NumberFormats) {
  // The width in D counts digits without the sign. 0.125 is exact in binary, so it is a true tie
  // and goes to 0.13. In digit patterns each trailing comma divides by 1000, sections split by
  // semicolons serve positive, negative and zero, and digits fill from the right, so 123 in
  // "00-00" gives "01-23". A value that rounds to zero loses its minus sign.
  const Case cases[] = {
      {7, "D3", "007"},
      {-7, "D3", "-007"},
      {123456, "D3", "123456"},
      {int64_t(-9223372036854775807 - 1), "D", "-9223372036854775808"},
      {3.14159, "F2", "3.14"},
      {2.5, "F0", "3"},  // ties away from zero
      {-2.5, "F0", "-3"},
      {0.125, "F2", "0.13"},
      {2.675, "F2", "2.67"},  // the double lies just below the tie
      {1.0, "F", "1.00"},
      {-0.001, "F2", "0.00"},
      {1234567.891, "N2", "1,234,567.89"},
      {1234567, "N0", "1,234,567"},
      {-1234.5, "N1", "-1,234.5"},
      {999.5, "N0", "1,000"},
      {0.125, "P1", "12.5%"},
      {0.5, "P0", "50%"},
      {255, "X", "FF"},
      {255, "x4", "00ff"},
      {-1, "X", "FFFFFFFF"},
      {int16_t(-1), "X", "FFFF"},
      {int64_t(-1), "x", "ffffffffffffffff"},
      {uint8_t(10), "X2", "0A"},
      {1234.5678, "E2", "1.23E+003"},
      {0.00012, "e", "1.200000e-004"},
      {1.5, "G", "1.5"},
      {123.456, "G4", "123.5"},
      {0.1 + 0.2, "R", "0.30000000000000004"},
      {3.14159, "0.00", "3.14"},
      {3.0, "0.00", "3.00"},
      {3.5, "0.##", "3.5"},
      {0.5, "#.##", ".5"},
      {1234567.0, "#,##0", "1,234,567"},
      {1234567.0, "#,##0.00", "1,234,567.00"},
      {1234567.0, "0,,", "1"},
      {0.256, "0.0%", "25.6%"},
      {42, "000", "042"},
      {42, "'#'0", "#42"},
      {42, "[0]", "[42]"},
      {-5, "0;(0)", "(5)"},
      {0, "0;(0);zero", "zero"},
      {5.0, "0;(0);zero", "5"},
      {1234, "00-00", "12-34"},
      {123, "00-00", "01-23"},
      {-0.4, "0", "0"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatValue(c.value, c.format), c.expected) << "format " << c.format;
  }
}

TEST(FormatTest, DefaultTextsOfValues) {
  // The exponent form depends on both size and digits: 1e15 and 1e7f take it, while the larger
  // 1234567890123456.0 and 16777216.0f stay plain. A float is written with the digits it needs as
  // a float, so 0.1f is 0.1 and not the longer text of its value as a double.
  const Case cases[] = {
      {1.5, "", "1.5"},
      {100.0, "", "100"},
      {1e15, "", "1E+15"},
      {123456789012345.0, "", "123456789012345"},
      {0.0001, "", "0.0001"},
      {0.00001, "", "1E-05"},
      {-0.0, "", "0"},
      {0.1f, "", "0.1"},
      {16777216.0f, "", "16777216"},
      {1e7f, "", "1E+07"},
      {1234567890123456.0, "", "1234567890123456"},
      {1.0 / 0.0, "", "Infinity"},
      {true, "", "True"},
      {false, "", "False"},
      {nullptr, "", ""},
      {'c', "", "c"},
      {"text", "F2", "text"},  // formats do not apply to texts
      {uint64_t(18446744073709551615u), "", "18446744073709551615"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatValue(c.value, c.format), c.expected) << "expected " << c.expected;
  }
}

TEST(FormatTest, PatternsWithAlignmentAndEscapes) {
  EXPECT_EQ(Format("{0,-8}|{1:D3}|{2:F2}|{3:N0}|{4:X}|{5:P1}|{6:0.00}", "ab", 7, 3.14159, 1234567,
                   255, 0.125, 2.0),
            "ab      |007|3.14|1,234,567|FF|12.5%|2.00");
  EXPECT_EQ(Format("[{0,5}]", 42), "[   42]");
  EXPECT_EQ(Format("[{0,-5}]", "x"), "[x    ]");
  // The width is a minimum and does not cut longer text.
  EXPECT_EQ(Format("[{0,3}]", "toolong"), "[toolong]");
  EXPECT_EQ(Format("[{0,4}]", "\u4e2d\u6587"), "[  \u4e2d\u6587]");  // widths count UTF-16 units
  EXPECT_EQ(Format("{{0}} is {0}", 1), "{0} is 1");
  EXPECT_EQ(Format("{0}{0}{1}", "a", "b"), "aab");
  EXPECT_EQ(Format("{1} before {0}", "a", "b"), "b before a");
  EXPECT_EQ(Format("{0 , -4 :D2}|", 5), "05  |");
  EXPECT_EQ(Format("no items"), "no items");
  EXPECT_EQ(Format("}}{{"), "}{");
}

TEST(FormatTest, BadPatternsThrow) {
  const char* bad[] = {"{", "}", "{0", "{a}", "{0,}", "{0,x}", "{1}", "{0:F2", "x}y", "{-1}"};
  // One argument is passed, so {1} is well formed but points past it.
  for (const char* pattern : bad) {
    EXPECT_THROW(Format(pattern, 1), FormatError) << pattern;
  }
  EXPECT_THROW(Format("{0:D}", 1.5), FormatError);  // D is for integers
  EXPECT_THROW(Format("{0:Q}", 1), FormatError);
  EXPECT_THROW(Format("{0}"), FormatError);
  // FormatError is an ArgumentError, which callers of data patterns catch.
  EXPECT_THROW(Format("{3}", 1), ArgumentError);
}

TEST(FormatTest, DatePatterns) {
  DateTime date(2026, 3, 5, 14, 7, 9, 42);
  struct DateCase {
    const char* pattern;
    const char* expected;
  };
  // A lone letter is a standard format, and % makes it a custom one: "d" is the whole date, "%d"
  // the day 5. f keeps trailing zeros, so 42 ms is 0420, while F drops them.
  const DateCase cases[] = {
      {"yyyy/MM/dd/HH:mm:ss.ffff", "2026/03/05/14:07:09.0420"},
      {"yyyyMMddHHmmss", "20260305140709"},
      {"yy-M-d H:m:s", "26-3-5 14:7:9"},
      {"hh:mm tt", "02:07 PM"},
      {"h t", "2 P"},
      {"dddd, MMMM dd", "Thursday, March 05"},
      {"ddd MMM", "Thu Mar"},
      {"HH'h'mm", "14h07"},
      {"HH\\hmm", "14h07"},
      {"ss.FFF", "09.042"},
      {"ss.FFFF", "09.042"},
      {"%d", "5"},
      {"d", "03/05/2026"},
      {"T", "14:07:09"},
      {"t", "14:07"},
      {"G", "03/05/2026 14:07:09"},
      {"s", "2026-03-05T14:07:09"},
      {"", "03/05/2026 14:07:09"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatDate(date, c.pattern), c.expected) << c.pattern;
  }
  EXPECT_EQ(Format("[{0:yyyy/MM/dd}]", date), "[2026/03/05]");
  // With no milliseconds F writes nothing and takes the point before it away too.
  EXPECT_EQ(FormatDate(DateTime(2026, 1, 1), "ss.FFF"), "00");
  EXPECT_THROW(FormatDate(date, "Q"), FormatError);
  EXPECT_THROW(FormatDate(date, "'open"), FormatError);
}

TEST(FormatTest, ArgumentsWithTheirOwnText) {
  struct Point {
    int x, y;
    std::string ToString() const { return Format("({0},{1})", x, y); }
  };
  EXPECT_EQ(Format("at {0,8}", Point{1, 2}), "at    (1,2)");
  // The Point is gone after this statement, so the argument must not rely on it later.
  FormatArg copy = FormatArg(Point{3, 4});
  // The copy is the subject: it owns its text.
  FormatArg again = copy;  // NOLINT(performance-unnecessary-copy-initialization)
  EXPECT_EQ(FormatValue(again), "(3,4)");
}

}  // namespace
}  // namespace vt
