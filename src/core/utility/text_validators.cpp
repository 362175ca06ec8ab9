#include "core/utility/text_validators.h"

#include <mutex>
#include <string>
#include <type_traits>
#include <vector>

#include "base/date_time.h"
#include "base/numbers.h"
#include "base/regex.h"
#include "base/utf16.h"

namespace vt::core::VTUtility::Regex {
namespace {

using Pattern = vt::Regex;

constexpr std::string_view Pattern_IsIPv6 =
    R"(^\s*((([0-9A-Fa-f]{1,4}:){7}([0-9A-Fa-f]{1,4}|:))|(([0-9A-Fa-f]{1,4}:){6}(:[0-9A-Fa-f]{1,4}|((25[0-5]|2[0-4]\d|1\d\d|[1-9]?\d)(\.(25[0-5]|2[0-4]\d|1\d\d|[1-9]?\d)){3})|:))|(([0-9A-Fa-f]{1,4}:){5}(((:[0-9A-Fa-f]{1,4}){1,2})|:((25[0-5]|2[0-4]\d|1\d\d|[1-9]?\d)(\.(25[0-5]|2[0-4]\d|1\d\d|[1-9]?\d)){3})|:))|(([0-9A-Fa-f]{1,4}:){4}(((:[0-9A-Fa-f]{1,4}){1,3})|((:[0-9A-Fa-f]{1,4})?:((25[0-5]|2[0-4]\d|1\d\d|[1-9]?\d)(\.(25[0-5]|2[0-4]\d|1\d\d|[1-9]?\d)){3}))|:))|(([0-9A-Fa-f]{1,4}:){3}(((:[0-9A-Fa-f]{1,4}){1,4})|((:[0-9A-Fa-f]{1,4}){0,2}:((25[0-5]|2[0-4]\d|1\d\d|[1-9]?\d)(\.(25[0-5]|2[0-4]\d|1\d\d|[1-9]?\d)){3}))|:))|(([0-9A-Fa-f]{1,4}:){2}(((:[0-9A-Fa-f]{1,4}){1,5})|((:[0-9A-Fa-f]{1,4}){0,3}:((25[0-5]|2[0-4]\d|1\d\d|[1-9]?\d)(\.(25[0-5]|2[0-4]\d|1\d\d|[1-9]?\d)){3}))|:))|(([0-9A-Fa-f]{1,4}:){1}(((:[0-9A-Fa-f]{1,4}){1,6})|((:[0-9A-Fa-f]{1,4}){0,4}:((25[0-5]|2[0-4]\d|1\d\d|[1-9]?\d)(\.(25[0-5]|2[0-4]\d|1\d\d|[1-9]?\d)){3}))|:))|(:(((:[0-9A-Fa-f]{1,4}){1,7})|((:[0-9A-Fa-f]{1,4}){0,5}:((25[0-5]|2[0-4]\d|1\d\d|[1-9]?\d)(\.(25[0-5]|2[0-4]\d|1\d\d|[1-9]?\d)){3}))|:)))(%.+)?\s*$)";
// The province codes that open an identity number, each followed by a comma.
constexpr std::string_view kRegions =
    R"(11,12,13,14,15,21,22,23,31,32,33,34,35,36,37,41,42,43,44,45,46,50,51,52,53,54,61,62,63,64,65,71,81,82,91,)";
// The check character of the identity number: the weighted digit sum modulo 11 picks it.
constexpr std::string_view kWeights = "7,9,10,5,8,4,2,1,6,3,7,9,10,5,8,4,2";
constexpr std::string_view kCheckCharacters = "1,0,x,9,8,7,6,5,4,3,2";
constexpr std::string_view kChineseRange = R"(\u4E00-\u9FA5)";

// The comma-separated entries of a fixed list.
template <class T>
std::vector<T> Entries(std::string_view list) {
  std::vector<T> entries;
  while (!list.empty()) {
    std::size_t comma = list.find(',');
    std::string_view entry = list.substr(0, comma);
    if constexpr (std::is_same_v<T, char>) {
      entries.push_back(entry.empty() ? ' ' : entry.front());
    } else {
      entries.push_back(ParseInt32(entry));
    }
    list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
  }
  return entries;
}

// The fixed patterns, compiled once when the group is first used.
struct Compiled {
  Pattern isNumber{Pattern_IsNumber};
  Pattern getNumber{Pattern_GetNumber};
  Pattern isInteger{Pattern_IsInteger};
  Pattern getInteger{Pattern_GetInteger};
  Pattern notNegative{Pattern_IsIntegerNotNagtive};
  Pattern positive{Pattern_IsIntegerPositive};
  Pattern decimal{Pattern_IsDecimal};
  Pattern english{Pattern_IsEnglishCharacter};
  Pattern englishAndDigits{Pattern_IsIntegerAndEnglishCharacter};
  Pattern chinese{Pattern_IsChineseCharacter};
  Pattern containsChinese{"[一-龻]"};
  Pattern telephone{Pattern_IsTelePhoneNumber};
  Pattern mobile{Pattern_IsMobilePhoneNumber};
  Pattern phone{Pattern_IsPhoneNumber};
  Pattern zip{Pattern_IsZipCode};
  Pattern email{Pattern_IsEmail};
  Pattern url{Pattern_IsURL};
  Pattern ipv6{Pattern_IsIPv6};
  std::vector<int> weights = Entries<int>(kWeights);
  std::vector<char> checkCharacters = Entries<char>(kCheckCharacters);
};

// Fixed constants, made on first use and never released.
const Compiled* compiled = nullptr;
std::once_flag compiledOnce;

const Compiled& Patterns() {
  std::call_once(compiledOnce, [] { compiled = new Compiled(); });
  return *compiled;
}

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

std::string WithoutScheme(std::string_view input) {
  std::string text(input);
  if (Lower(text).starts_with(S_HTTP)) text = text.substr(7);
  if (Lower(text).starts_with(S_HTTPS)) text = text.substr(8);
  return text;
}

std::string ClassPattern(bool english, bool number, bool chinese) {
  std::string pattern = "^[";
  if (english) pattern += "a-zA-Z";
  if (number) pattern += "0-9";
  if (chinese) pattern += kChineseRange;
  return pattern;
}

bool AllDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

bool IsDate(int year, int month, int day) {
  return IsValidDate(year, month, day);
}

// Splits "a<sep>b<sep>c" of digits; false unless three numeric parts.
bool ThreeNumbers(std::string_view text, char separator, int parts[3], int lengths[3]) {
  for (int i = 0; i < 3; ++i) {
    std::size_t end = i < 2 ? text.find(separator) : text.size();
    if (end == std::string_view::npos) return false;
    std::string_view part = text.substr(0, end);
    if (!AllDigits(part) || part.size() > 4) return false;
    parts[i] = ParseInt32(part);
    lengths[i] = static_cast<int>(part.size());
    text = i < 2 ? text.substr(end + 1) : std::string_view();
  }
  return true;
}

bool IsTimeOfDay(std::string_view text) {
  auto match = vt::Regex("^(\\d{1,2}):(\\d{2})(:(\\d{2})(\\.\\d{1,7})?)?$").Find(text);
  if (!match) return false;
  int hour = ParseInt32(match->groups[0]);
  int minute = ParseInt32(match->groups[1]);
  int second = match->groupMatched[3] ? ParseInt32(match->groups[3]) : 0;
  return hour < 24 && minute < 60 && second < 60;
}

bool IsCalendarDate(std::string_view text) {
  for (char separator : {'/', '-', '.'}) {
    int parts[3], lengths[3];
    if (!ThreeNumbers(text, separator, parts, lengths)) continue;
    if (lengths[0] == 4) return IsDate(parts[0], parts[1], parts[2]);
    if (lengths[2] == 4) return IsDate(parts[2], parts[0], parts[1]);
    if (lengths[0] <= 2 && lengths[2] <= 2) {
      // Two-digit years read as this century or the last, as data of birth dates mean them.
      int year = parts[0] > 31 ? 1900 + parts[0] : 2000 + parts[0];
      return IsDate(year, parts[1], parts[2]);
    }
    return false;
  }
  return false;
}

}  // namespace

bool IsMatch(std::string_view inputStr, std::string_view patternStr, bool ignoreCase) {
  return vt::Regex::IsMatch(inputStr, patternStr, {.ignoreCase = ignoreCase});
}

bool IsNumber(std::string_view input) {
  return Patterns().isNumber.IsMatch(input);
}

bool TryParseNumber(std::string_view input, double& val) {
  val = 0;
  if (!IsNumber(input)) return false;
  auto value = TryParseDouble(input);
  if (!value) return false;
  val = *value;
  return true;
}

bool TryGetNumber(std::string_view input, double& val) {
  return TryParseNumber(Patterns().getNumber.Replace(input, ""), val);
}

bool IsInteger(std::string_view input) {
  return Patterns().isInteger.IsMatch(input);
}

bool TryParseInteger(std::string_view input, int32_t& val) {
  val = 0;
  if (!IsInteger(input)) return false;
  auto value = TryParseInt32(input);
  if (!value) return false;
  val = *value;
  return true;
}

bool TryParseInteger64(std::string_view input, int64_t& val) {
  val = 0;
  if (!IsInteger(input)) return false;
  auto value = TryParseInt64(input);
  if (!value) return false;
  val = *value;
  return true;
}

bool TryGetInteger(std::string_view input, int32_t& val) {
  return TryParseInteger(Patterns().getInteger.Replace(input, ""), val);
}

bool IsIntegerNotNagtive(std::string_view input) {
  return Patterns().notNegative.IsMatch(input);
}
bool IsIntegerPositive(std::string_view input) {
  return Patterns().positive.IsMatch(input);
}
bool IsDecimal(std::string_view input) {
  return Patterns().decimal.IsMatch(input);
}
bool IsEnglishCharacter(std::string_view input) {
  return Patterns().english.IsMatch(input);
}
bool IsIntegerAndEnglishCharacter(std::string_view input) {
  return Patterns().englishAndDigits.IsMatch(input);
}
bool IsChineseCharacter(std::string_view input) {
  return Patterns().chinese.IsMatch(input);
}

bool IsIntegerLength(std::string_view input, int lengthBegin, int lengthEnd) {
  int length = Utf16Length(input);
  return length >= lengthBegin && length <= lengthEnd && TryParseInt32(input).has_value();
}

bool ContainChinese(std::string_view input) {
  return Patterns().containsChinese.IsMatch(input);
}

bool IsStringInclude(std::string_view input, bool withEnglishCharacter, bool withNumber,
                     bool withChineseCharacter) {
  if (!withEnglishCharacter && !withNumber && !withChineseCharacter) return false;
  return IsMatch(input,
                 ClassPattern(withEnglishCharacter, withNumber, withChineseCharacter) + "]+$");
}

bool IsStringLength(std::string_view input, int lengthBegin, int lengthEnd) {
  int length = Utf16Length(input);
  return length >= lengthBegin && length <= lengthEnd;
}

bool IsStringLengthOnlyNumberAndEnglishCharacter(std::string_view input, int lengthBegin,
                                                 int lengthEnd) {
  // "A-z" as written, which also admits the six characters between "Z" and "a".
  return IsMatch(input, "^[0-9a-zA-z]{" + std::to_string(lengthBegin) + "," +
                            std::to_string(lengthEnd) + "}$");
}

bool IsStringLengthByInclude(std::string_view input, bool withEnglishCharacter, bool withNumber,
                             bool withChineseCharacter, int lengthBegin, int lengthEnd) {
  if (!withEnglishCharacter && !withNumber && !withChineseCharacter) return false;
  return IsMatch(input, ClassPattern(withEnglishCharacter, withNumber, withChineseCharacter) +
                            "]{" + std::to_string(lengthBegin) + "," + std::to_string(lengthEnd) +
                            "}$");
}

bool IsStringByteLength(std::string_view input, int lengthBegin, int lengthEnd) {
  int length = static_cast<int>(input.size());
  return length >= lengthBegin && length <= lengthEnd;
}

bool IsDateTime(std::string_view input) {
  std::string_view text = input;
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (text.empty()) return false;
  auto blank = text.find(' ');
  if (blank == std::string_view::npos) return IsCalendarDate(text) || IsTimeOfDay(text);
  std::string_view time = text.substr(blank + 1);
  while (!time.empty() && time.front() == ' ') time.remove_prefix(1);
  return IsCalendarDate(text.substr(0, blank)) && IsTimeOfDay(time);
}

bool IsTelePhoneNumber(std::string_view input) {
  return Patterns().telephone.IsMatch(input);
}
bool IsMobilePhoneNumber(std::string_view input) {
  return Patterns().mobile.IsMatch(input);
}
bool IsPhoneNumber(std::string_view input) {
  return Patterns().phone.IsMatch(input);
}
bool IsZipCode(std::string_view input) {
  return Patterns().zip.IsMatch(input);
}
bool IsEmail(std::string_view input) {
  return Patterns().email.IsMatch(input);
}
bool IsURL(std::string_view input) {
  return Patterns().url.IsMatch(input);
}

bool IsIp(std::string_view url) {
  return IsIPv4(url) || IsIPv6(url);
}

bool IsIPv4(std::string_view input) {
  std::string text = WithoutScheme(input);
  int parts[4];
  std::size_t start = 0;
  for (int i = 0; i < 4; ++i) {
    std::size_t dot = text.find('.', start);
    if ((i < 3) == (dot == std::string::npos)) return false;
    auto value = TryParseInt32(
        std::string_view(text).substr(start, i < 3 ? dot - start : std::string::npos));
    if (!value) return false;
    parts[i] = *value;
    start = dot + 1;
  }
  auto between = [](int value, int low, int high) { return value >= low && value <= high; };
  return between(parts[0], 1, 254) && between(parts[1], 0, 255) && between(parts[2], 0, 255) &&
         between(parts[3], 1, 254);
}

bool IsIPv6(std::string_view input) {
  return Patterns().ipv6.IsMatch(WithoutScheme(input));
}

bool IsIDCard15(std::string_view input) {
  auto number = TryParseInt64(input);
  if (!number || std::to_string(*number).size() != 15) return false;
  if (kRegions.find(std::string(input.substr(0, 2)) + ",") == std::string_view::npos) return false;
  std::string_view date = input.substr(6, 6);
  int year = 1900 + ParseInt32(date.substr(0, 2));
  return IsDate(year, ParseInt32(date.substr(2, 2)), ParseInt32(date.substr(4, 2)));
}

bool IsIDCard18(std::string_view input) {
  if (input.size() != 18) return false;
  auto head = TryParseInt64(input.substr(0, 17));
  if (!head || std::to_string(*head).size() != 17) return false;
  std::string digits(input);
  for (char& c : digits) {
    if (c == 'x' || c == 'X') c = '0';
  }
  if (!TryParseInt64(digits)) return false;
  if (kRegions.find(std::string(input.substr(0, 2)) + ",") == std::string_view::npos) return false;
  std::string_view date = input.substr(6, 8);
  if (!IsDate(ParseInt32(date.substr(0, 4)), ParseInt32(date.substr(4, 2)),
              ParseInt32(date.substr(6, 2)))) {
    return false;
  }
  const Compiled& patterns = Patterns();
  int sum = 0;
  for (std::size_t i = 0; i < 17; ++i) sum += (input[i] - '0') * patterns.weights[i];
  char last = input[17];
  if (last == 'X') last = 'x';
  return patterns.checkCharacters[static_cast<std::size_t>(sum % 11)] == last;
}

bool IsIDCard(std::string_view input) {
  int length = Utf16Length(input);
  if (length == 15) return IsIDCard15(input);
  if (length == 18) return IsIDCard18(input);
  return false;
}

}  // namespace vt::core::VTUtility::Regex
