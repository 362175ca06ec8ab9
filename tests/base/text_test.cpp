/*
 * Checks helpers that take UTF-8 text but count positions in UTF-16 code units, then a regular
 * expression wrapper and several functions that replace, split and parse text. Nothing is shared
 * between the tests but one constant, a character that needs two units, which exposes any mix-up
 * of bytes, characters and units. The larger tests walk a table and print the failing row's input.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/error.h"
#include "base/regex.h"
#include "base/text.h"
#include "base/utf16.h"
#include "support/have.h"

namespace vt {
namespace {

// U+1F600 is outside the basic plane: four UTF-8 bytes, two UTF-16 units.
const std::string kSmile = "\xF0\x9F\x98\x80";

TEST(Utf16Test, LengthsCountCodeUnits) {
  struct Case {
    std::string text;
    int units;
  };
  // A byte that is not valid UTF-8, such as 0xFF, still counts as one unit, so lengths are defined
  // for damaged text too.
  const Case cases[] = {
      {"", 0},         {"abc", 3}, {"\u4e2d\u6587", 2}, {kSmile, 2}, {"a" + kSmile + "b", 4},
      {"\xC3\xA9", 1}, {"\xFF", 1}};
  for (const auto& c : cases) EXPECT_EQ(Utf16Length(c.text), c.units) << c.text;
}

TEST(Utf16Test, SubstringAndIndexUseUnits) {
  std::string text = "a\u4e2d" + kSmile + "z";  // units: a, 中, hi, lo, z
  EXPECT_EQ(Utf16Substring(text, 1, 1), "\u4e2d");
  EXPECT_EQ(Utf16Substring(text, 2, 2), kSmile);
  EXPECT_EQ(Utf16Substring(text, 4), "z");
  // The start may equal the length, 5, and gives an empty string; 6 lies past the end and throws.
  EXPECT_EQ(Utf16Substring(text, 5), "");
  EXPECT_THROW(Utf16Substring(text, 6), OutOfRangeError);
  // Four units from position 2 would end at 6, beyond the length of 5. The range is refused, not
  // shortened.
  EXPECT_THROW(Utf16Substring(text, 2, 4), OutOfRangeError);
  EXPECT_THROW(Utf16Substring(text, -1, 1), OutOfRangeError);
  EXPECT_EQ(Utf16IndexOf(text, "z"), 4);
  EXPECT_EQ(Utf16IndexOf(text, kSmile), 2);
  EXPECT_EQ(Utf16IndexOf(text, "q"), -1);
  // An empty needle is found at the start position itself.
  EXPECT_EQ(Utf16IndexOf(text, "", 3), 3);
  EXPECT_EQ(Utf16IndexOf("abab", "ab", 1), 2);
  EXPECT_EQ(Utf16At(text, 1), u'\u4e2d');
  // Two units come first, but they take 1 + 3 = 4 bytes.
  EXPECT_EQ(Utf16ToByteOffset(text, 2), 4u);
}

TEST(Utf16Test, HalvesOfAPairSurviveAndRejoin) {
  std::string text = kSmile;
  std::string high = Utf16Substring(text, 0, 1);
  std::string low = Utf16Substring(text, 1, 1);
  EXPECT_EQ(Utf16Length(high), 1);
  // A lone surrogate has no valid UTF-8 form, yet its value 0xD83D must survive in the string, or
  // joining the halves could not restore the character.
  EXPECT_FALSE(IsValidUtf8(high));
  EXPECT_EQ(ToUtf16(high), std::u16string(1, char16_t(0xD83D)));
  // The joined string still holds two separately encoded halves; the trip through UTF-16 merges
  // them into the four-byte form.
  EXPECT_EQ(FromUtf16(ToUtf16(high + low)), kSmile);
  // Truncation never splits the pair.
  EXPECT_EQ(Utf16Truncate("ab" + kSmile, 3), "ab");
  // Four units have room for both letters and the whole pair.
  EXPECT_EQ(Utf16Truncate("ab" + kSmile, 4), "ab" + kSmile);
  EXPECT_EQ(Utf16Truncate("abc", 0), "");
}

TEST(Utf16Test, ConvertsBothWays) {
  std::u16string units = u"a\u00e9\u4e2d\U0001F600";
  EXPECT_EQ(FromUtf16(units), "a\xC3\xA9\u4e2d" + kSmile);
  EXPECT_EQ(ToUtf16(FromUtf16(units)), units);
  EXPECT_EQ(ToUtf16("\xE4\xB8"), std::u16string(u"\uFFFD"));  // a cut sequence reads as one
  // Only the broken lead byte is replaced; the letter that follows it is kept.
  EXPECT_EQ(ToUtf16("\xE4x"), std::u16string(u"\uFFFDx"));
  EXPECT_TRUE(IsValidUtf8("plain \u4e2d"));
  EXPECT_FALSE(IsValidUtf8("\xC0\xAF"));  // overlong
}

TEST(RegexTest, MatchesInTheClientsSyntax) {
  struct Case {
    const char* pattern;
    const char* text;
    bool matches;
  };
  // A doubled backslash passes the escape on for the regex to read, while the single one in the
  // text column is already the character itself. The row with "12." fails because the second
  // alternative needs a digit after the dot.
  const Case cases[] = {
      {"^-?\\d+$|^(-?\\d+)(\\.\\d+)?$", "-12.50", true},
      {"^-?\\d+$|^(-?\\d+)(\\.\\d+)?$", "12.", false},
      {"^[\\u4e00-\\u9fa5]+$", "\u4e2d\u6587", true},
      {"^[\\u4e00-\\u9fa5]+$", "\u4e2dx", false},
      {"^([\\w-\\.]+)@([\\w-\\.]+)(\\.[a-zA-Z0-9]+)$", "a-b.c@d-e.com", true},
      {"^[0-9A-Za-z]+$", "ab_", false},
      {"[^\\d.]", "1.5", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Regex::IsMatch(c.text, c.pattern), c.matches) << c.pattern << " on " << c.text;
  }
  EXPECT_TRUE(Regex::IsMatch("ABC", "^abc$", {.ignoreCase = true}));
  EXPECT_FALSE(Regex::IsMatch("ABC", "^abc$"));
  EXPECT_THROW(Regex("(unclosed"), ArgumentError);
}

TEST(RegexTest, AlternationIsOrderedLeftmostFirst) {
  // The order of the alternatives decides, not the length: a|ab takes "a" at offset 1, and ab|a
  // takes "ab" at the same place.
  const auto match = testing::Have(Regex("a|ab").Find("xab"));
  EXPECT_EQ(match.offset, 1u);
  EXPECT_EQ(match.value, "a");
  EXPECT_EQ(testing::Have(Regex("ab|a").Find("xab")).value, "ab");
}

TEST(RegexTest, ReplacesAndSplits) {
  // The second group is optional. In "a12b3" the first match fills both groups, which swap to 21;
  // the match on 3 leaves group 2 unset, and an unset group is replaced by nothing.
  Regex digits("(\\d)(\\d)?");
  EXPECT_EQ(digits.Replace("a12b3", "<$2$1>"), "a<21>b<3>");
  EXPECT_EQ(digits.Replace("a12b3", "[$0]", 1), "a[12]b3");
  // Two dollar signs stand for one literal dollar, and the braces name group 1.
  EXPECT_EQ(digits.Replace("a1", "$$${1}"), "a$1");
  EXPECT_EQ(Regex("[^\\d]").Replace("-4a2", ""), "42");
  // The pattern matches the empty string at all four positions around the three letters, hence
  // four dashes.
  EXPECT_EQ(Regex("x*").Replace("abc", "-"), "-a-b-c-");
  EXPECT_EQ(Regex("\\u4e2d").Replace("a\u4e2db", [](const Regex::Match&) { return "!"; }), "a!b");
  std::vector<std::string> pieces = Regex(",\\s*").Split("a, b,c");
  EXPECT_EQ(pieces, (std::vector<std::string>{"a", "b", "c"}));
  // Text captured by a group in the separator becomes a piece of its own.
  EXPECT_EQ(Regex("(-)").Split("a-b"), (std::vector<std::string>{"a", "-", "b"}));
  EXPECT_EQ(Regex::Escape("1.5*[x]"), "1\\.5\\*\\[x\\]");
  EXPECT_TRUE(Regex::IsMatch("1.5*[x]", "^" + Regex::Escape("1.5*[x]") + "$"));
}

TEST(ReplaceAllTest, ReplacesLeftToRightWithoutSearchingWhatItPutIn) {
  struct Case {
    const char* text;
    const char* from;
    const char* to;
    const char* result;
  };
  // Inserted text is not scanned again: "////" holds two pairs and shrinks to "//", not "/", and
  // replacing "a" by "aa" comes to an end. Overlaps go to the leftmost match, so "aaa" becomes
  // "ba".
  const Case cases[] = {
      {"a//b//c", "//", "/", "a/b/c"},
      {"////", "//", "/", "//"},
      {"aaa", "a", "aa", "aaaaaa"},
      {"aaa", "aa", "b", "ba"},
      {"x{0}y{0}", "{0}", "", "xy"},
      {"none here", "#", "1", "none here"},
      {"", "a", "b", ""},
      // An empty pattern would match between every pair of characters; it matches nothing.
      {"abc", "", "-", "abc"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReplaceAll(c.text, c.from, c.to), c.result) << c.text << " / " << c.from;
  }
}

TEST(SplitAtTest, KeepsEveryPartBetweenSeparatorsEmptyOnesToo) {
  using Parts = std::vector<std::string>;
  // The number of parts is the number of separators plus one, so even an empty text gives one
  // empty part.
  EXPECT_EQ(SplitAt("12#gold#", '#'), (Parts{"12", "gold", ""}));
  EXPECT_EQ(SplitAt("a##b", '#'), (Parts{"a", "", "b"}));
  EXPECT_EQ(SplitAt("#", '#'), (Parts{"", ""}));
  EXPECT_EQ(SplitAt("plain", '#'), (Parts{"plain"}));
  EXPECT_EQ(SplitAt("", '#'), (Parts{""}));
  EXPECT_EQ(SplitAt("a;b", '#'), (Parts{"a;b"}));
}

TEST(TryParseInt32ListTest, AListKeepsItsNumbersInOrderAndLeavesTheRestOut) {
  using Numbers = std::vector<int32_t>;
  EXPECT_EQ(TryParseInt32List("12#13#14", '#'), (Numbers{12, 13, 14}));
  // An empty part, a word and a number too large for 32 bits are left out; blanks are allowed.
  EXPECT_EQ(TryParseInt32List("#7##x# -3 #99999999999#", '#'), (Numbers{7, -3}));
  EXPECT_EQ(TryParseInt32List("", ';'), Numbers{});
  // With the wrong separator the whole text is one part, and "5;6" is not a number.
  EXPECT_EQ(TryParseInt32List("5;6", '#'), Numbers{});
}

TEST(FirstTwoPartsTest, DropsFurtherPartsAndNeedsASeparator) {
  using Two = std::optional<std::pair<std::string, std::string>>;
  // The inner braces build a pair that is present; Two{} is the absent one. A lone "#" has its
  // separator and so gives two empty strings, not an absent pair.
  EXPECT_EQ(FirstTwoParts("refuse#accept", '#'), (Two{{"refuse", "accept"}}));
  EXPECT_EQ(FirstTwoParts("2#bg_gold#ignored#too", '#'), (Two{{"2", "bg_gold"}}));
  EXPECT_EQ(FirstTwoParts("#", '#'), (Two{{"", ""}}));
  EXPECT_EQ(FirstTwoParts("no mark", '#'), Two{});
  EXPECT_EQ(FirstTwoParts("", '#'), Two{});
}

}  // namespace
}  // namespace vt
