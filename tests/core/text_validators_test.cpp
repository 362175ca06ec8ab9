/*
 * Pins down which texts the VTUtility::Regex helpers accept. Yes-or-no checks with the same
 * signature run from one table of cases, while parsers and length checks, which take more
 * arguments, have tests of their own. Several expectations are narrower or wider than the helper's
 * name suggests, so the cases serve as the reference when a pattern changes.
 */
#include <gtest/gtest.h>

#include "core/utility/text_validators.h"

namespace vt::core {
namespace {

namespace V = VTUtility::Regex;

struct Case {
  // A plain function pointer is enough, since the listed checks take one string_view and return
  // bool.
  bool (*check)(std::string_view);
  const char* text;
  bool expected;
};

TEST(TextValidatorsTest, FixedPatterns) {
  const Case cases[] = {
      {V::IsNumber, "-12.50", true},
      {V::IsNumber, "12.", false},
      {V::IsNumber, ".5", false},
      {V::IsInteger, "-0", true},
      {V::IsIntegerPositive, "0", false},
      {V::IsIntegerPositive, "007", true},
      {V::IsIntegerPositive, "000", false},
      {V::IsIntegerNotNagtive, "0", true},
      {V::IsDecimal, "1.5", true},
      {V::IsDecimal, "-0.25", true},
      {V::IsDecimal, "+3.0", true},
      {V::IsDecimal, "1", false},
      {V::IsDecimal, "0.0", false},
      {V::IsDecimal, "01.5", false},
      {V::IsEnglishCharacter, "abcXYZ", true},
      {V::IsEnglishCharacter, "ab1", false},
      {V::IsIntegerAndEnglishCharacter, "ab1", true},
      {V::IsChineseCharacter, "\u4e2d\u6587", true},
      {V::IsChineseCharacter, "\u4e2dA", false},
      {V::ContainChinese, "a\u4e2db", true},
      {V::ContainChinese, "abc", false},
      {V::IsPhoneNumber, "13812345678", true},
      {V::IsPhoneNumber, "+8613812345678", true},
      {V::IsMobilePhoneNumber, "12812345678", false},
      {V::IsTelePhoneNumber, "010-12345678", true},
      {V::IsTelePhoneNumber, "0755 1234567-123", true},
      {V::IsZipCode, "12345", false},
      {V::IsZipCode, "123456", true},
      {V::IsEmail, "first.last@mail-host.example.com", true},
      {V::IsEmail, "no-at-sign.com", false},
      {V::IsURL, "http://www.example.com/path/page.html?a=1&b=2", true},
      {V::IsURL, "example.com", true},
      {V::IsURL, "not a url", false},
      {V::IsIPv4, "192.168.0.1", true},
      {V::IsIPv4, "http://10.0.0.1", true},
      {V::IsIPv4, "0.1.2.3", false},
      {V::IsIPv4, "1.2.3.255", false},
      {V::IsIPv4, "10.0.0.1:80", false},
      {V::IsIPv4, "1.2.3", false},
      {V::IsIp, "::1", true},
      {V::IsIp, "fe80::1%eth0", true},
      {V::IsIp, "2001:db8::ff00:42:8329", true},
      {V::IsIp, "::ffff:192.0.2.128", true},
      {V::IsIp, "1:2:3:4:5:6:7:8:9", false},
      {V::IsIp, "example.com", false},
      {V::IsIDCard18, "11010519491231002X", true},
      {V::IsIDCard18, "11010519491231002x", true},
      {V::IsIDCard18, "110105194912310021", false},
      {V::IsIDCard18, "440301199003075119", true},
      {V::IsIDCard18, "440301199002305119", false},  // 30 February
      {V::IsIDCard18, "990301199003075119", false},  // no such region
      {V::IsIDCard15, "110105491231002", true},
      {V::IsIDCard15, "110105491331002", false},
      {V::IsIDCard, "1101051949123100", false},
      {V::IsDateTime, "2026/03/05", true},
      {V::IsDateTime, "2026-02-29", false},
      {V::IsDateTime, "2024-02-29 23:59:59", true},
      {V::IsDateTime, "03/05/2026", true},
      {V::IsDateTime, "14:07", true},
      {V::IsDateTime, "25:00", false},
      {V::IsDateTime, "yesterday", false},
  };
  // The text is added to the failure message, because the loop gives the same source line for each
  // case.
  for (const auto& c : cases) EXPECT_EQ(c.check(c.text), c.expected) << c.text;
}

TEST(TextValidatorsTest, ParsesNumbersOrGivesZero) {
  // Starts at -1 so that a 0 after a failed parse proves the helper wrote it.
  double number = -1;
  // The TryGet forms strip foreign characters before parsing: "a1.5b" becomes "1.5".
  EXPECT_TRUE(V::TryGetNumber("a1.5b", number));
  EXPECT_DOUBLE_EQ(number, 1.5);
  // The TryParse forms take the text as it is, and two points do not make a number.
  EXPECT_FALSE(V::TryParseNumber("1.2.3", number));
  EXPECT_EQ(number, 0);
  int32_t integer = -1;
  EXPECT_TRUE(V::TryGetInteger("-42", integer));  // the sign goes with the other non-digits
  EXPECT_EQ(integer, 42);
  EXPECT_FALSE(V::TryParseInteger("99999999999", integer));  // too large: false and 0
  EXPECT_EQ(integer, 0);
  int64_t wide = 0;
  // The same digits exceed the 32-bit limit of 2147483647 but fit into 64 bits.
  EXPECT_TRUE(V::TryParseInteger64("99999999999", wide));
  EXPECT_EQ(wide, 99999999999);
}

TEST(TextValidatorsTest, LengthsAndCharacterClasses) {
  // The flags admit letters, digits and Chinese characters, in that order; with none set, nothing
  // matches.
  EXPECT_FALSE(V::IsStringInclude("abc", false, false, false));
  EXPECT_TRUE(V::IsStringInclude("ab12", true, true, false));
  EXPECT_FALSE(V::IsStringInclude("ab12", true, false, false));
  EXPECT_TRUE(V::IsStringInclude("\u4e2d1", false, true, true));
  EXPECT_TRUE(V::IsStringLengthByInclude("123", false, true, false, 2, 4));
  // Both limits are inclusive, so five digits exceed 2 to 4. The "1a" below has a valid length and
  // fails on its letter.
  EXPECT_FALSE(V::IsStringLengthByInclude("12345", false, true, false, 2, 4));
  EXPECT_FALSE(V::IsStringLengthByInclude("1a", false, true, false, 2, 4));
  EXPECT_TRUE(V::IsStringLengthOnlyNumberAndEnglishCharacter("ab_1", 2, 6));  // "A-z" admits "_"
  // Counts characters, not bytes: these two take six bytes in UTF-8.
  EXPECT_TRUE(V::IsStringLength("\u4e2d\u6587", 2, 2));
  EXPECT_TRUE(V::IsStringByteLength("\u4e2d", 3, 3));  // three bytes a Chinese character
  // The leading space counts towards the length of 3.
  EXPECT_TRUE(V::IsIntegerLength(" 42", 3, 3));
  EXPECT_FALSE(V::IsIntegerLength("4x2", 3, 3));
  EXPECT_TRUE(V::IsMatch("ABC", "^abc$", true));
  // Without anchors the pattern may match anywhere in the text.
  EXPECT_TRUE(V::IsMatch("xabcx", "abc"));
}

}  // namespace
}  // namespace vt::core
