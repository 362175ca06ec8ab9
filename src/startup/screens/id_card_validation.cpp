/*
 * Decides offline whether a string is a well-formed national ID number, from its length, digits,
 * region code, birth date and, in the long form, its check character. CheckIDCard picks the 18 or
 * 15 character check by length, and both share the helpers for number, province and date. The
 * digit checks must come first, since the later steps do arithmetic on the characters.
 */
#include "startup/screens/id_card_validation.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

namespace vt::startup {
namespace {

constexpr std::array<int, 35> kProvinceCodes = {11, 12, 13, 14, 15, 21, 22, 23, 31, 32, 33, 34,
                                                35, 36, 37, 41, 42, 43, 44, 45, 46, 50, 51, 52,
                                                53, 54, 61, 62, 63, 64, 65, 71, 81, 82, 91};
constexpr std::array<int, 17> kWeights = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
constexpr std::string_view kCheckCharacters = "10x98765432";
// With the digit count fixed, these minimums simply mean that the first digit is not 0.
constexpr int64_t kMin18 = 10'000'000'000'000'000LL;  // the first 17 digits: at least 10^16
constexpr int64_t kMin15 = 100'000'000'000'000LL;     // 10^14

bool AllDigits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Digits only, at most 18 of them, so the value fits.
std::optional<int64_t> WholeNumber(std::string_view text) {
  // Eighteen nines are below the int64_t limit of about 9.2 * 10^18, so the loop cannot overflow.
  if (!AllDigits(text) || text.size() > 18) return std::nullopt;
  int64_t value = 0;
  for (char c : text) value = value * 10 + (c - '0');
  return value;
}

// Callers pass digits only; anything else reads as -1, which no code or date accepts.
int Digits(std::string_view text) {
  return static_cast<int>(WholeNumber(text).value_or(-1));
}

bool IsProvince(std::string_view id) {
  int code = Digits(id.substr(0, 2));
  return std::find(kProvinceCodes.begin(), kProvinceCodes.end(), code) != kProvinceCodes.end();
}

bool IsDate(int year, int month, int day) {
  if (year < 1 || month < 1 || month > 12 || day < 1) return false;
  static constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // 2000 is a leap year, 1900 is not, so February 29 passes only for the former.
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  int last = kDays[static_cast<size_t>(month - 1)] + (month == 2 && leap ? 1 : 0);
  return day <= last;
}

}  // namespace

bool IDCardValidation::CheckIDCard(std::optional<std::string_view> id) {
  if (!id) return false;
  if (id->size() == 18) return CheckIDCard18(*id);
  if (id->size() == 15) return CheckIDCard15(*id);
  return false;
}

bool IDCardValidation::CheckIDCard18(std::string_view id) {
  if (id.size() != 18) return false;
  // Proves the first 17 characters are digits, so an x accepted further down can only be the last
  // character.
  std::optional<int64_t> head = WholeNumber(id.substr(0, 17));
  if (!head || *head < kMin18) return false;
  std::string whole(id);
  std::replace(whole.begin(), whole.end(), 'x', '0');
  std::replace(whole.begin(), whole.end(), 'X', '0');
  if (!WholeNumber(whole)) return false;
  if (!IsProvince(id)) return false;
  if (!IsDate(Digits(id.substr(6, 4)), Digits(id.substr(10, 2)), Digits(id.substr(12, 2)))) {
    return false;
  }
  int sum = 0;
  // The weighted sum modulo 11 indexes the check characters: a sum of 189 leaves 2, so the last
  // character must be x.
  for (size_t i = 0; i < kWeights.size(); ++i) sum += (id[i] - '0') * kWeights[i];
  char expected = kCheckCharacters[static_cast<size_t>(sum % 11)];
  // Either case of x is accepted, while the table holds the small one.
  char last = id[17] == 'X' ? 'x' : id[17];
  return last == expected;
}

bool IDCardValidation::CheckIDCard15(std::string_view id) {
  if (id.size() != 15) return false;
  std::optional<int64_t> value = WholeNumber(id);
  if (!value || *value < kMin15) return false;
  if (!IsProvince(id)) return false;
  // The two-digit years of the old numbers are of the 1900s.
  return IsDate(1900 + Digits(id.substr(6, 2)), Digits(id.substr(8, 2)), Digits(id.substr(10, 2)));
}

}  // namespace vt::startup
