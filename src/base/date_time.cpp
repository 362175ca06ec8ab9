/*
 * Turns calendar dates into ticks and back, and carries moments between UTC and the local zone.
 * The constructor checks its fields and counts days with DaysFromCivil; Year, Month and Day undo
 * that through Civil and CivilFromDays. Zone changes go by way of Unix seconds and
 * LocalOffsetSeconds, which asks the C library for the offset at that moment. ticks_ holds the
 * wall time of the zone that utc_ names, so a conversion has to change both together.
 */
#include "base/date_time.h"

#include <time.h>

#include <chrono>

#include <fmt/format.h>

#include "base/error.h"
#include "base/format.h"

namespace vt {
namespace {

// Days from 1970-01-01 to a civil date, and back (proleptic Gregorian calendar).
int64_t DaysFromCivil(int64_t year, unsigned month, unsigned day) {
  // January and February count as the end of the year before, so a leap day is the last day of its
  // year. 1970-01-01 becomes year 1969 with era 4, yoe 369, doy 306 and doe 135080, which comes
  // out as day 0.
  year -= month <= 2;
  const int64_t era = (year >= 0 ? year : year - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(year - era * 400);
  const unsigned doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int& year, int& month, int& day) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // The corrections take out the leap days before dividing: the last day of an era, 146096, gives
  // 145999 / 365 = 399 and not 400.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t y = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(y + (month <= 2));
}

constexpr int64_t kEpochDays = 719162;  // days from 0001-01-01 to 1970-01-01

int64_t LocalOffsetSeconds(int64_t unixSeconds) {
  time_t seconds = static_cast<time_t>(unixSeconds);
  struct tm local;
  // When the C library cannot convert the moment, the offset is 0 and local time equals UTC.
  if (localtime_r(&seconds, &local) == nullptr) return 0;
  return local.tm_gmtoff;
}

}  // namespace

bool IsValidDate(int year, int month, int day) {
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  int last = kDays[month - 1] + (month == 2 && leap ? 1 : 0);
  return day <= last;
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   bool utc)
    : utc_(utc) {
  if (!IsValidDate(year, month, day) || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
      second < 0 || second > 59 || millisecond < 0 || millisecond > 999) {
    throw ArgumentError(fmt::format("not a date: {}-{}-{} {}:{}:{}.{}", year, month, day, hour,
                                    minute, second, millisecond));
  }
  // 0001-01-01 is day -719162 from 1970, so adding kEpochDays makes it day 0 and no valid date
  // gets negative ticks.
  int64_t days = DaysFromCivil(year, month, day) + kEpochDays;
  ticks_ = days * kTicksPerDay + ((hour * 60 + minute) * 60 + second) * kTicksPerSecond +
           millisecond * kTicksPerMillisecond;
}

DateTime DateTime::FromTicks(int64_t ticks, bool utc) {
  DateTime time;
  time.ticks_ = ticks;
  time.utc_ = utc;
  return time;
}

DateTime DateTime::FromUnixMilliseconds(int64_t milliseconds, bool utc) {
  DateTime time = FromTicks(kUnixEpochTicks + milliseconds * kTicksPerMillisecond, true);
  return utc ? time : time.ToLocal();
}

DateTime DateTime::UtcNow() {
  auto since = std::chrono::system_clock::now().time_since_epoch();
  int64_t ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
  return FromTicks(kUnixEpochTicks + ticks, true);
}

DateTime DateTime::Now() {
  return UtcNow().ToLocal();
}

DateTime DateTime::ToLocal() const {
  if (!utc_) return *this;
  // LocalOffsetSeconds wants seconds since 1970, so the tick count is rebased first.
  int64_t unixSeconds = (ticks_ - kUnixEpochTicks) / kTicksPerSecond;
  return FromTicks(ticks_ + LocalOffsetSeconds(unixSeconds) * kTicksPerSecond, false);
}

DateTime DateTime::ToUtc() const {
  if (utc_) return *this;
  // The offset at the local wall time, found from the offset of a nearby moment.
  int64_t guess = (ticks_ - kUnixEpochTicks) / kTicksPerSecond;
  // The wall time is first read as if it were UTC. At two hours ahead, 12:00 gives an inner offset
  // of 2 h, hence the moment 10:00 UTC, and the offset in force there is the one used.
  int64_t offset = LocalOffsetSeconds(guess - LocalOffsetSeconds(guess));
  return FromTicks(ticks_ - offset * kTicksPerSecond, true);
}

int64_t DateTime::ToUnixMilliseconds() const {
  // Local ticks are wall time, so they must pass through ToUtc before the epoch is taken off.
  return (ToUtc().ticks_ - kUnixEpochTicks) / kTicksPerMillisecond;
}

void DateTime::Civil(int& year, int& month, int& day) const {
  int64_t days = ticks_ / kTicksPerDay - kEpochDays;
  CivilFromDays(days, year, month, day);
}

int DateTime::Year() const {
  int year, month, day;
  Civil(year, month, day);
  return year;
}

int DateTime::Month() const {
  int year, month, day;
  Civil(year, month, day);
  return month;
}

int DateTime::Day() const {
  int year, month, day;
  Civil(year, month, day);
  return day;
}

std::string DateTime::ToString(std::string_view pattern) const {
  return FormatDate(*this, pattern);
}

}  // namespace vt
