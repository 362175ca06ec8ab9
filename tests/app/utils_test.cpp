/*
 * Checks the static helpers of Utils and the address expansion of VTURLEncoder against fixed texts
 * and numbers. They read unit words, ids and versions through one global client context, which the
 * fixture points at its own Texts for the length of a test. The filtered choices draw from a
 * global engine source, so their test swaps in a scripted one to make the draws predictable.
 */
#include <gtest/gtest.h>

#include <set>

#include "app/utils/client_context.h"
#include "app/utils/utils.h"
#include "app/vt_url_encoder.h"
#include "base/error.h"
#include "base/regex.h"
#include "core/utility/random_sources.h"

namespace vt::app {
namespace {

// Unit texts that show which id was used.
class Texts final : public IClientContext {
 public:
  std::string ConstText(int32_t id) override {
    switch (id) {
      case Utils::kDayText: return spaced ? "{0} d" : "{0}d";
      case Utils::kHourText: return spaced ? "{0} h" : "{0}h";
      case Utils::kMinuteText: return spaced ? "{0} min" : "{0}m";
      case Utils::kSecondText: return spaced ? "{0} s" : "{0}s";
      case Utils::kDatePattern: return "yyyy-MM-dd";
      default: return "";
    }
  }
  int64_t GameUserId() override { return 77; }
  int32_t PublisherId() override { return 12; }
  std::string ClientVersion() override { return "3.1.0"; }
  std::string ConfigurationMainVersion() override { return "88"; }
  std::string PackageName() override { return package; }
  std::string PlatformName() override { return "Android"; }
  int32_t GameServerId() override { return 5; }
  std::string package = "com.example.game";
  // Switches between "{0}d" and "{0} d"; GetTimeResidue puts a blank between the units as well
  // once they are written with one.
  bool spaced = false;
};

class UtilsTest : public ::testing::Test {
 protected:
  void SetUp() override { SetClientContext(&texts_); }
  // The global holds a bare pointer to texts_, so it is cleared before the fixture goes.
  void TearDown() override { SetClientContext(nullptr); }
  Texts texts_;
};

TEST_F(UtilsTest, DurationTexts) {
  struct Case {
    std::string got;
    const char* expected;
  };
  // Most helpers here take seconds, but GetTimeDDHH, GetTimeDDHHMMSS and GetCalendar take
  // milliseconds. 45296 is 12 * 3600 + 34 * 60 + 56. GetTimeMMSS drops whole hours, so 3700 leaves
  // 01:40. GetTimeResidue skips a zero unit but keeps the seconds when asked for them, hence
  // "1h0s". GetTimeDDHHMMSS shows just the largest unit, 125000 giving "2m", and 0 still shows as
  // "1s".
  const Case cases[] = {
      {Utils::GetTimeHHMMSS(0), "00:00"},
      {Utils::GetTimeHHMMSS(0, true), "00:00:00"},
      {Utils::GetTimeHHMMSS(59), "00:59"},
      {Utils::GetTimeHHMMSS(59, true), "00:00:59"},
      {Utils::GetTimeHHMMSS(3600), "01:00:00"},
      {Utils::GetTimeHHMMSS(45296), "12:34:56"},
      {Utils::GetTimeHHMMSS(86400), "1d"},
      {Utils::GetTimeHHMMSS(90000, false, 2), "1d01:00:00"},
      {Utils::GetTimeHHMMSS(49 * 3600, false, 365, true), "49:00:00"},
      {Utils::GetTimeMMSS(3700), "01:40"},
      {Utils::GetTimeResidue(59), ""},
      {Utils::GetTimeResidue(59, false), "59s"},
      {Utils::GetTimeResidue(3600, false), "1h0s"},
      {Utils::GetTimeResidue(90061), "1d1h1m"},
      {Utils::GetTimeDDHH(1000), "1h"},
      {Utils::GetTimeDDHH(2 * 86400000LL), "2d"},
      {Utils::GetTimeDDHHMMSS(0), "1s"},
      {Utils::GetTimeDDHHMMSS(125000), "2m"},
      {Utils::GetCalendar(86400000LL * 365).substr(0, 4), "1971"},  // any zone: 1971-01-01 UTC
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.expected);
  // Units written with a space stand apart from each other, as they read in words.
  texts_.spaced = true;
  EXPECT_EQ(Utils::GetTimeResidue(93780, false), "1 d 2 h 3 min 0 s");
  texts_.spaced = false;
  EXPECT_EQ(Utils::GetTimeResidueUnit(0), Utils::CalendarBySecond::None);
  EXPECT_EQ(Utils::GetTimeResidueUnit(-5), Utils::CalendarBySecond::None);
  EXPECT_EQ(Utils::GetTimeResidueUnit(86400), Utils::CalendarBySecond::Day);
  EXPECT_EQ(Utils::GetCalendarBySecond(90061, Utils::CalendarBySecond::Hour), 25);
  EXPECT_EQ(Utils::GetCalendarBySecond(90061, Utils::CalendarBySecond::None), 0);
  // Whole seconds times 1000 lie up to 999 ms behind the clock, so the span centres on 500; the
  // tolerance allows about a second more either way.
  EXPECT_NEAR(static_cast<double>(Utils::GetTimeSpan(Utils::GetUnixTime() * 1000)), 500, 1500);
}

TEST_F(UtilsTest, NumbersWithUnitWords) {
  struct Case {
    std::string got;
    const char* expected;
  };
  // From 100000 up, values are counted in units of 10^4 and the fraction is dropped: 123456 gives
  // 12. In units of 10^8 a fraction is shown with three rounded decimals, 12.3456789 becoming
  // 12.346, and a whole result with none. File sizes divide by 1024 and start at KB, so 512 is
  // 0.50KB.
  const Case cases[] = {
      {Utils::GetValString(99999), "99999"},
      {Utils::GetValString(100000), "10\u4e07"},
      {Utils::GetValString(100001), "10\u4e07"},
      {Utils::GetValString(123456), "12\u4e07"},
      {Utils::GetValString(150000000LL), "1.500\u4ebf"},
      {Utils::GetValString(200000000LL), "2\u4ebf"},
      {Utils::GetValString(1000000000LL), "10\u4ebf"},
      {Utils::GetValString(1234567890LL), "12.346\u4ebf"},
      {Utils::GetValString(2.5), "2.5"},
      {Utils::GetValString_ob(123456), "12\u4e07"},
      {Utils::GetValString_ob(150000000LL), "1.500\u4ebf"},
      {Utils::GetFileSize(0), "0.00KB"},
      {Utils::GetFileSize(512), "0.50KB"},
      {Utils::GetFileSize(1048576), "1.00MB"},
      {Utils::GetFileSize(1073741824), "1.00GB"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.expected);
}

TEST_F(UtilsTest, TemplatesVerticalTextAndIntegerLists) {
  auto pieces = List<std::string>::Make();
  // Text and names land in one list in reading order, with the braces removed and empty pieces
  // left out; a brace that is not closed stays as text.
  Utils::ParseString("Hello {name}, you have {n}", pieces);
  EXPECT_EQ(pieces.Items(), (std::vector<std::string>{"Hello ", "name", ", you have ", "n"}));
  auto tokens = List<std::string>::Make();
  Utils::ParseString("{a}{b}", tokens);
  EXPECT_EQ(tokens.Items(), (std::vector<std::string>{"a", "b"}));
  auto open = List<std::string>::Make();
  Utils::ParseString("x{", open);
  EXPECT_EQ(open.Items(), (std::vector<std::string>{"x{"}));

  // Columns run from right to left with 2 characters each, 3 columns wide: a over b, then c over
  // d, then a column of ideographic blanks. The result lists this row by row without line breaks.
  EXPECT_EQ(Utils::VerticalText("abcd", 2, 3), "\u3000ca\u3000db");
  EXPECT_FALSE(Utils::VerticalText("   ", 2, 2));

  List<int32_t> shared = Utils::StringToIntList("1;;2;");
  EXPECT_EQ(shared.Items(), (std::vector<int32_t>{1, 2}));
  List<int32_t> again = Utils::StringToIntList("7");
  EXPECT_EQ(shared, again);  // one shared list, refilled
  EXPECT_EQ(shared.Items(), (std::vector<int32_t>{7}));
  // Passing true gives a list apart from the shared one; a refill would have changed again as well
  // and made the two equal.
  EXPECT_NE(Utils::StringToIntList("1,2", true, ','), again);
  EXPECT_TRUE(Utils::StringToIntList("").Empty());
  EXPECT_THROW(Utils::StringToIntList("1;x"), FormatError);
  EXPECT_TRUE(Utils::IsMine(77));
}

class Label final : public ILabelLook {
 public:
  bool GradientOn() const override { return gradient; }
  void SetGradient(bool on) override { gradient = on; }
  void SetColor(const glm::vec4& value) override { color = value; }
  glm::vec4 ConfigColor() const override { return glm::vec4(0.1f, 0.2f, 0.3f, 1); }
  bool gradient = true;
  glm::vec4 color{1};
};

TEST_F(UtilsTest, ColoursAndLabelLooks) {
  glm::vec4 mine = Utils::GetMineNameColor();
  EXPECT_NEAR(mine.r, 0x81 / 255.0f, 1e-6f);
  EXPECT_NEAR(mine.g, 1.0f, 1e-6f);
  EXPECT_EQ(Utils::GetGameColor(GameColorEnum::Mine), mine);
  EXPECT_NEAR(Utils::GetGameColor(GameColorEnum::_8FE8E8).b, 0xE8 / 255.0f, 1e-6f);
  EXPECT_EQ(Utils::GetGameColor(static_cast<GameColorEnum>(9)), glm::vec4(1));
  Label label;
  Utils::SetLabelGray(&label);
  EXPECT_FALSE(label.gradient);
  EXPECT_NEAR(label.color.r, 0.6901f, 1e-6f);
  Utils::SetLabelNomal(&label);
  EXPECT_EQ(label.color, glm::vec4(0.1f, 0.2f, 0.3f, 1));
  Utils::SetLabelGray(nullptr);
}

// An engine source that answers from a script of draws.
class ScriptedSource final : public core::IRandomSource {
 public:
  // Hands out the scripted draws in order. The check against maxExclusive shows that the caller
  // has narrowed its range no further than the script expects, and at() throws when more draws are
  // asked for than were scripted.
  int32_t Next(int32_t maxExclusive) override {
    int32_t draw = draws.at(next++);
    EXPECT_LT(draw, maxExclusive);
    return draw;
  }
  float Range(float min, float) override { return min; }
  std::vector<int32_t> draws;
  std::size_t next = 0;
};

TEST_F(UtilsTest, RandomChoices) {
  EXPECT_EQ(Utils::GetRand(5, 5), 5);
  EXPECT_EQ(Utils::GetRand(7, 3), 7);
  std::set<int32_t> seen;
  // Both bounds are included, so 0 and 1 must both turn up; 200 fair draws missing one of them is
  // practically impossible.
  for (int i = 0; i < 200; ++i) seen.insert(Utils::GetRand(0, 1));
  EXPECT_EQ(seen.size(), 2u);
  EXPECT_EQ(Utils::GetRandString(1, 1).size(), 1u);
  EXPECT_EQ(Utils::GetRandString(0, 0).size(), 1u);

  ScriptedSource source;
  core::SetEngineRandom(&source);
  List<std::string> pair{"a", "b"};
  std::string b = "b";
  source.draws = {0};
  EXPECT_EQ(Utils::GetFilterRand(pair, &b), "a");  // first draw hits a
  source.draws = {1, 0};
  source.next = 0;
  EXPECT_EQ(Utils::GetFilterRand(pair, &b), "a");  // b missed, the range shrinks to one
  List<std::string> same{"b", "b"};
  source.draws = {1, 0};
  source.next = 0;
  EXPECT_EQ(Utils::GetFilterRand(same, &b), "b");  // every draw missed: the first element
  // The script is used up here, so a further draw would throw: lists of one or no element are
  // answered without drawing.
  EXPECT_EQ(Utils::GetFilterRand(List<std::string>{"b"}, &b), "b");
  EXPECT_EQ(Utils::GetFilterRand(List<std::string>(), &b), "");
  source.draws = {1, 0};
  source.next = 0;
  EXPECT_EQ(Utils::GetFilterRand(pair, List<std::string>{"b"}), "a");
  // source is a local, so the global must let go of it before the test ends.
  core::SetEngineRandom(nullptr);
}

TEST_F(UtilsTest, CollectionConversions) {
  Map<int, std::string> map{{2, "two"}, {1, "one"}};
  EXPECT_EQ(Utils::DictValueToList(map).Items(), (std::vector<std::string>{"two", "one"}));
  // An empty map gives an absent list, not an empty one.
  EXPECT_TRUE(Utils::DictValueToList(Map<int, std::string>()).IsNull());
  auto pairs = List<GenericType::DictToList<int, std::string>>::Make();
  pairs.Add({9, "nine"});
  Utils::DictToListRef(map, pairs);
  ASSERT_EQ(pairs.Count(), 3);
  EXPECT_EQ(pairs[0].k, 9);  // what was there stays in front
  EXPECT_EQ(pairs[1].v, "two");
  EXPECT_EQ(Utils::DictToList(map).Count(), 2);

  Map<int8_t, int> attributes{{3, 30}, {1, 10}, {2, 20}};
  EXPECT_EQ(Utils::SortedDictionary(attributes).Keys(), (std::vector<int8_t>{1, 2, 3}));
  EXPECT_EQ(Utils::SortedDictionary(attributes, 2).Keys(), (std::vector<int8_t>{3, 2, 1}));
  EXPECT_EQ(Utils::SortedDictionary(attributes, 3).Keys(), (std::vector<int8_t>{3, 1, 2}));
  EXPECT_EQ(Utils::SortedDictionary(Map<int8_t, int>()).Count(), 0);

  auto original = MakePtr<std::vector<int>>(std::vector<int>{1, 2});
  auto copy = Utils::DeepCopyByBin(original);
  copy->push_back(3);
  EXPECT_EQ(original->size(), 2u);
  EXPECT_EQ(Utils::DeepCopyByBin(Ptr<int>()), nullptr);
}

TEST_F(UtilsTest, UrlsExpandOverAddressesWithPlaceholders) {
  // {0} takes the address and the arguments count from {1}. A port of 0 is left out of the
  // address.
  VTURL url{"http://{0}/login?user={1}", List<VTAddress>{{"a.example", 0}, {"b.example", 8080}}};
  List<std::string> urls = VTURLEncoder::ParseURL(url, {42});
  ASSERT_EQ(urls.Count(), 2);
  Regex first("^http://a\\.example/login\\?user=42&[a-z][a-z0-9]{2,4}=[a-z][a-z0-9]{4,7}$");
  Regex second("^http://b\\.example:8080/login\\?user=42&[a-z][a-z0-9]{2,4}=[a-z][a-z0-9]{4,7}$");
  EXPECT_TRUE(first.IsMatch(urls[0])) << urls[0];
  EXPECT_TRUE(second.IsMatch(urls[1])) << urls[1];
  // Index 7 is past the two addresses and falls back to the first; wrapping round would give the
  // second, as 7 % 2 = 1.
  EXPECT_TRUE(VTURLEncoder::EncodeURL(url, 7, {1}).starts_with("http://a.example/"));
  EXPECT_TRUE(VTURLEncoder::ParseURL(VTURL{"x", List<VTAddress>::Make()}).Empty());

  // The mark *^* contains ^, so it has to be replaced first, or ^ would turn it into *3.1.0*. Dots
  // in the package name become dashes, and the platform name goes to lower case.
  std::string filled = VTURLEncoder::EncodeURL("h/*^*/^/$/~/*1*/*X*/#");
  EXPECT_TRUE(filled.starts_with("h/222/3.1.0/88/com-example-game/android/5/12?")) << filled;
  texts_.package = "";
  EXPECT_NE(VTURLEncoder::EncodeURL("~").find("com-vantory-game"), std::string::npos);
  EXPECT_NE(VTURLEncoder::EncodeURL("u"), VTURLEncoder::EncodeURL("u"));  // only the tail differs
  EXPECT_TRUE(VTURLEncoder::ContainReplaceBundleId("a*^*b"));
  EXPECT_EQ(VTURLEncoder::UrlEncode("a b/\u4e2d~"), "a%20b%2F%E4%B8%AD~");
  EXPECT_EQ(VTURLEncoder::UrlEncode("\u00e9", "iso-8859-1"), "%E9");
  EXPECT_EQ(VTURLEncoder::GetAddress({"h", 0}), "h");
}

}  // namespace
}  // namespace vt::app
