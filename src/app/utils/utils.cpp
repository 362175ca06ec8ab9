/*
 * Turns durations, large numbers and byte counts into display text, splits and rearranges strings,
 * and supplies player name colours and random draws. Unit words and the date pattern are fetched
 * through ClientContext() on each call, while the characters written in this code serve as
 * fallbacks for the large-number words. One unlocked state object holds the colour cache, the list
 * that StringToIntList refills and the generator behind GetRand and GetRandString. GetRandF and
 * EngineIndex draw from the engine's source instead, so SeedRandom has no effect on them.
 */
#include "app/utils/utils.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "app/utils/client_context.h"
#include "base/date_time.h"
#include "base/random.h"
#include "base/utf16.h"
#include "core/utility/random_sources.h"

namespace vt::app {
namespace {

constexpr int64_t kSecondsPerDay = 86400;
constexpr int64_t kSecondsPerHour = 3600;
constexpr std::string_view kRandChars = Utils::randChars;
constexpr int32_t kLetters = 26;
// KV and KVS are paired by index: KV[0] is 100000000 with its word in KVS[0], KV[1] is 10000 with
// KVS[1]. ValStringFixed tests KV[0] first, so the larger unit has to stay in front.
constexpr int64_t KV[] = {100000000, 10000};
constexpr const char* KVS[] = {"\u4ebf", "\u4e07"};
constexpr std::string_view KVF = "{0}{1}";
const glm::vec4 kLabelGray(0.6901f, 0.6901f, 0.6901f, 1.0f);

// The class state, made when the helpers are first used and kept for the run.
struct State {
  std::unordered_map<int32_t, glm::vec4> _gameColorDict;
  Random rand;
  List<int32_t> intList = List<int32_t>::Make();
};
State state;

std::string Unit(int32_t id, int64_t value) {
  return Format(ClientContext().ConstText(id), value);
}

// Adds a unit's count to a text of several units. Units written with a space in them ("{0} d")
// stand apart from the one before them; units written close ("{0}d") follow it directly.
void AppendUnit(std::string& out, int32_t id, int64_t value) {
  const std::string unit = Unit(id, value);
  if (!out.empty() && out.back() != ' ' && unit.find(' ') != std::string::npos) out += ' ';
  out += unit;
}

std::string TwoDigits(int64_t value) {
  return FormatValue(FormatArg(value), "D2");
}

// The key alone decides a hit: the first hex text parsed for a key stays in use, and a different
// hex passed later for the same key is ignored.
glm::vec4 CachedColor(GameColorEnum key, std::string_view hex) {
  auto found = state._gameColorDict.find(static_cast<int32_t>(key));
  if (found != state._gameColorDict.end()) return found->second;
  glm::vec4 color = Utils::ParseColor(hex);
  state._gameColorDict.emplace(static_cast<int32_t>(key), color);
  return color;
}

}  // namespace

// From minDay days up, only the day count is shown. Below that, 90061 seconds with minDay 2 give
// the day text for 1 followed by "01:01:01", while isNeglectDay folds the day into the hours and
// gives "25:01:01".
std::string Utils::GetTimeHHMMSS(int32_t duration, bool keepHour, int32_t minDay,
                                 bool isNeglectDay) {
  int64_t day = duration / kSecondsPerDay;
  if (day >= minDay) return Unit(kDayText, day);
  int64_t hour = duration / kSecondsPerHour;
  int64_t minute = (duration / 60) % 60;
  int64_t second = duration % 60;
  std::string out;
  if (!isNeglectDay && day > 0) {
    out += Unit(kDayText, day);
    // The day is already written in front, so only the hours beyond it may remain here.
    hour %= 24;
  }
  if (hour >= 10) {
    out += std::to_string(hour) + ":";
  } else if (hour > 0) {
    out += "0" + std::to_string(hour) + ":";
  } else if (keepHour) {
    out += "00:";
  }
  out += TwoDigits(minute) + ":" + TwoDigits(second);
  return out;
}

// Whole hours are dropped, not carried into the minutes: 3661 gives "01:01".
std::string Utils::GetTimeMMSS(int32_t duration) {
  return TwoDigits((duration / 60) % 60) + ":" + TwoDigits(duration % 60);
}

// Units with a zero count are left out, except seconds when they are asked for. With ignoreSecond
// set, a time under 60 gives an empty string.
std::string Utils::GetTimeResidue(int32_t time, bool ignoreSecond) {
  std::string out;
  int64_t left = time;
  if (left >= kSecondsPerDay) {
    AppendUnit(out, kDayText, left / kSecondsPerDay);
    left %= kSecondsPerDay;
  }
  if (left >= kSecondsPerHour) {
    AppendUnit(out, kHourText, left / kSecondsPerHour);
    left %= kSecondsPerHour;
  }
  if (left >= 60) AppendUnit(out, kMinuteText, left / 60);
  if (!ignoreSecond) AppendUnit(out, kSecondText, left % 60);
  return out;
}

Utils::CalendarBySecond Utils::GetTimeResidueUnit(int32_t time) {
  if (time >= kSecondsPerDay) return CalendarBySecond::Day;
  if (time >= kSecondsPerHour) return CalendarBySecond::Hour;
  if (time >= 60) return CalendarBySecond::Miunte;
  if (time >= 1) return CalendarBySecond::Second;
  return CalendarBySecond::None;
}

std::string Utils::GetTimeDDHH(int64_t milliSeconds) {
  int64_t secs = milliSeconds / 1000;
  if (secs >= kSecondsPerDay) return Unit(kDayText, secs / kSecondsPerDay);
  // Less than one hour, zero included, is shown as 1 hour so that a running countdown doesn't read
  // 0. Longer times round down: 7199 seconds also give 1.
  return Unit(kHourText, secs < kSecondsPerHour ? 1 : secs / kSecondsPerHour);
}

// Only the largest unit that fits is shown, rounded down, and the text never falls below 1 second.
std::string Utils::GetTimeDDHHMMSS(int64_t milliSeconds) {
  int64_t secs = milliSeconds / 1000;
  if (secs >= kSecondsPerDay) return Unit(kDayText, secs / kSecondsPerDay);
  if (secs >= kSecondsPerHour) return Unit(kHourText, secs / kSecondsPerHour);
  if (secs / 60 >= 1) return Unit(kMinuteText, secs / 60);
  return Unit(kSecondText, std::max<int64_t>(secs % 60, 1));
}

// Seconds and minutes wrap at 60, but hours are the total and don't wrap at 24: 90061 gives Second
// 1, Minute 1, Hour 25 and Day 1.
int32_t Utils::GetCalendarBySecond(int32_t totalSecond, CalendarBySecond calendarType) {
  switch (calendarType) {
    case CalendarBySecond::Second: return totalSecond % 60;
    case CalendarBySecond::Miunte: return (totalSecond / 60) % 60;
    case CalendarBySecond::Hour: return totalSecond / 3600;
    case CalendarBySecond::Day: return totalSecond / 86400;
    default: return 0;
  }
}

std::string Utils::GetCalendar(int64_t serverTime) {
  std::string pattern = ClientContext().ConstText(kDatePattern);
  DateTime local = DateTime::FromUnixMilliseconds(serverTime);
  try {
    return local.ToString(pattern);
  } catch (const FormatError&) {
    return local.ToString();
  }
}

int64_t Utils::GetUnixTime() {
  return DateTime::UtcNow().ToUnixMilliseconds() / 1000;
}

// Both spans are in milliseconds, unlike GetUnixTime, which returns seconds. This one is positive
// when serverTime has passed, GetTimeSpanReverse when it is still to come.
int64_t Utils::GetTimeSpan(int64_t serverTime) {
  return DateTime::UtcNow().ToUnixMilliseconds() - serverTime;
}

int64_t Utils::GetTimeSpanReverse(int64_t serverTime) {
  return serverTime - DateTime::UtcNow().ToUnixMilliseconds();
}

int64_t Utils::TryToInt64(double value) {
  if (std::isnan(value)) return 0;
  // Casting a double outside the int64 range is undefined, so such values are clamped first. The
  // bound is 2^63 itself, because the largest int64 has no exact double; >= therefore catches the
  // first value that doesn't fit.
  if (value >= 9.2233720368547758e18) return std::numeric_limits<int64_t>::max();
  if (value <= -9.2233720368547758e18) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(value);
}

// Shortens a to a count of the largest unit it reaches; text is the full number and comes back
// when a is at most minVal or below every unit. With the built-in tables 123456 becomes 12 plus
// the word for 10000, and 250000000 becomes 2.500 plus the word for 100000000.
std::string Utils::ValString(int64_t a, const std::string& text, int64_t minVal) {
  if (a <= minVal) return text;
  Map<int64_t, std::string> units = ClientContext().ConstStringDict(kUnitWords);
  if (units.IsNull()) units = Map<int64_t, std::string>{{10000, "\u4e07"}, {100000000, "\u4ebf"}};
  Map<int64_t, int32_t> decimals = ClientContext().ConstIntDict(kUnitDecimals);
  if (decimals.IsNull()) {
    decimals = Map<int64_t, int32_t>{{1000, 0}, {10000, 0}, {1000000, 3}, {100000000, 3}};
  }
  std::vector<int64_t> values = units.Keys();
  // Largest first, because the loop returns at the first unit that a reaches. In ascending order
  // 250000000 would be counted in units of 10000.
  std::sort(values.begin(), values.end(), std::greater<int64_t>());
  for (int64_t unit : values) {
    if (unit <= 0 || a < unit) continue;
    int32_t places = decimals.Get(unit, 0);
    // Decimals appear only when there is a remainder and the unit allows them. An exact multiple
    // such as 200000000 stays a plain 2, and a unit with 0 places is cut by integer division, not
    // rounded.
    if (a % unit != 0 && places != 0) {
      float quotient = static_cast<float>(a) / static_cast<float>(unit);
      return Format(KVF, FormatValue(FormatArg(quotient), "F" + std::to_string(places)),
                    units.Get(unit));
    }
    return Format(KVF, a / unit, units.Get(unit));
  }
  return text;
}

// Works with two fixed units instead of the tables. Hundred millions carry three decimals even for
// exact multiples, so 200000000 reads 2.000 here but 2 in ValString; ten thousands are cut to a
// whole count.
std::string Utils::ValStringFixed(int64_t a, const std::string& text, int64_t minVal) {
  if (a <= minVal) return text;
  if (a >= KV[0]) {
    float quotient = static_cast<float>(a) / static_cast<float>(KV[0]);
    std::string word = ClientContext().LocalizedText(kHundredMillionsWord).value_or(KVS[0]);
    return Format(KVF, FormatValue(FormatArg(quotient), "F3"), word);
  }
  if (a >= KV[1]) {
    std::string word = ClientContext().LocalizedText(kTenThousandsWord).value_or(KVS[1]);
    return Format(KVF, a / KV[1], word);
  }
  return text;
}

// KB is the smallest unit, so 0 gives "0.00KB" and 1536 gives "1.50KB". The unit is picked before
// rounding: 1048575 bytes read "1024.00KB".
std::string Utils::GetFileSize(int64_t length) {
  auto shown = [](int64_t bytes, int64_t unit) {
    return FormatValue(FormatArg(static_cast<float>(bytes) / static_cast<float>(unit)), "F2");
  };
  if (length < MB) return Format(S_KB, shown(length, KB));
  if (length < GB) return Format(S_MB, shown(length, MB));
  return Format(S_GB, shown(length, GB));
}

// Appends the texts outside and inside the braces in turn, without marking which is which: "Hit
// {0} now" adds "Hit ", "0" and " now". An existing list keeps its earlier items, and "{}" adds an
// empty string.
void Utils::ParseString(std::string_view desc, List<std::string>& sList) {
  if (sList.IsNull()) sList = List<std::string>::Make();
  while (true) {
    std::size_t open = desc.find('{');
    if (open == std::string_view::npos) break;
    std::size_t close = desc.find('}', open);
    if (close == std::string_view::npos) {
      // An unclosed brace ends the parsing, and the rest is kept as one piece, brace included.
      sList.Add(std::string(desc));
      return;
    }
    if (open > 0) sList.Add(std::string(desc.substr(0, open)));
    sList.Add(std::string(desc.substr(open + 1, close - open - 1)));
    desc = desc.substr(close + 1);
  }
  if (!desc.empty()) sList.Add(std::string(desc));
}

// Lays the text out in dimensionY columns of dimensionX characters, read top down from the right,
// and returns it row by row. "abcdef" with 3 and 2 gives "daebfc". No line breaks are added, so
// the display has to wrap after dimensionY characters; text beyond the grid is dropped.
std::optional<std::string> Utils::VerticalText(std::string_view txt, int32_t dimensionX,
                                               int32_t dimensionY) {
  if (txt.find_first_not_of(" \t\r\n") == std::string_view::npos) return std::nullopt;
  std::u16string units = ToUtf16(txt);
  std::u16string out;
  for (int32_t row = 0; row < dimensionX; ++row) {
    for (int32_t column = dimensionY - 1; column >= 0; --column) {
      std::size_t index = static_cast<std::size_t>(row) +
                          static_cast<std::size_t>(column) * static_cast<std::size_t>(dimensionX);
      // Cells past the end of the text get a full-width space, which keeps the columns aligned.
      out += index < units.size() ? units[index] : u'\u3000';
    }
  }
  return FromUtf16(out);
}

List<int32_t> Utils::StringToIntList(std::string_view content, bool clone, char symbol) {
  // A blank text returns a new list even without clone, so the shared list keeps its last
  // contents.
  if (content.find_first_not_of(" \t\r\n") == std::string_view::npos) return List<int32_t>::Make();
  List<int32_t> list = clone ? List<int32_t>::Make() : state.intList;
  list.Clear();
  std::size_t start = 0;
  while (start <= content.size()) {
    std::size_t end = content.find(symbol, start);
    std::string_view piece =
        content.substr(start, end == std::string_view::npos ? end : end - start);
    // Empty pieces are skipped, not read as 0: "1;;2;" gives 1 and 2.
    if (!piece.empty()) list.Add(ParseInt32(piece));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return list;
}

bool Utils::IsMine(int64_t uId) {
  return ClientContext().GameUserId() == uId;
}

// Takes hex digits in either case without a leading "#". "0C9CFF" gives 12/255, 156/255 and 1,
// with alpha left at 1 as no fourth pair is present.
glm::vec4 Utils::ParseColor(std::string_view hex) {
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  if (hex.size() != 6 && hex.size() != 8) return glm::vec4(1);
  float channels[4] = {1, 1, 1, 1};
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    int high = digit(hex[i]), low = digit(hex[i + 1]);
    if (high < 0 || low < 0) return glm::vec4(1);
    channels[i / 2] = static_cast<float>(high * 16 + low) / 255.0f;
  }
  return glm::vec4(channels[0], channels[1], channels[2], channels[3]);
}

glm::vec4 Utils::GetMineNameColor() {
  return CachedColor(GameColorEnum::Mine, "81FF96");
}
glm::vec4 Utils::GetOtherNameColor() {
  return CachedColor(GameColorEnum::Other, "FF8181");
}
glm::vec4 Utils::GetFriendNameColor() {
  return CachedColor(GameColorEnum::Friend, "0C9CFF");
}
glm::vec4 Utils::GetGrayColor() {
  return CachedColor(GameColorEnum::Gray, "8E8E8E");
}

glm::vec4 Utils::GetGameColor(GameColorEnum colorEnum) {
  switch (colorEnum) {
    case GameColorEnum::Mine: return GetMineNameColor();
    case GameColorEnum::Other: return GetOtherNameColor();
    case GameColorEnum::Friend: return GetFriendNameColor();
    case GameColorEnum::Gray: return GetGrayColor();
    case GameColorEnum::_8FE8E8: return CachedColor(colorEnum, "8FE8E8");
  }
  // A value outside the enum gets white, cached under its own key.
  return CachedColor(colorEnum, "FFFFFF");
}

void Utils::SetLabelGray(ILabelLook* lb) {
  if (lb == nullptr) return;
  if (lb->GradientOn()) lb->SetGradient(false);
  lb->SetColor(kLabelGray);
}

void Utils::SetLabelNomal(ILabelLook* lb) {
  if (lb == nullptr) return;
  lb->SetColor(lb->ConfigColor());
}

// Both ends belong to the range, so 3 and 5 give a span of 3.
int32_t Utils::GetRand(int32_t min, int32_t max) {
  if (min == max) return max;
  // Unsigned arithmetic lets the difference wrap without signed overflow. A span of zero or less,
  // from min above max or a very wide range, becomes 1, which avoids a modulo by zero and returns
  // min.
  int32_t span = int32_t(uint32_t(max) - uint32_t(min) + 1u);
  if (span < 1) span = 1;
  return min + state.rand.Next() % span;
}

float Utils::GetRandF(float min, float max) {
  return core::EngineRandom().Range(min, max);
}

int32_t Utils::EngineIndex(int32_t count) {
  return core::EngineRandom().Next(count);
}

// The first character is a letter whatever containsNumeric says, which relies on randChars listing
// its 26 letters before the digits. The length lies between min and max inclusive, but is at least
// 1.
std::string Utils::GetRandString(int32_t min, int32_t max, bool containsNumeric) {
  std::string out(1, kRandChars[static_cast<std::size_t>(GetRand(0, kLetters - 1))]);
  int32_t length = GetRand(min, max);
  int32_t top = containsNumeric ? static_cast<int32_t>(kRandChars.size()) - 1 : kLetters - 1;
  for (int32_t i = 1; i < length; ++i) out += kRandChars[static_cast<std::size_t>(GetRand(0, top))];
  return out;
}

void Utils::SeedRandom(uint64_t seed) {
  state.rand.Seed(seed);
}

}  // namespace vt::app
