#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vt {

// A calendar date and time of day, in 100-nanosecond ticks since 0001-01-01 00:00, either in the
// local time zone or in UTC. Texts come from `ToString` with the date patterns of the formatter
// ("yyyy/MM/dd/HH:mm:ss.ffff" and the like, see base/format.h).
class DateTime {
 public:
  static constexpr int64_t kTicksPerMillisecond = 10000;
  static constexpr int64_t kTicksPerSecond = 10000000;
  static constexpr int64_t kTicksPerDay = 864000000000;
  // Ticks of 1970-01-01 00:00.
  static constexpr int64_t kUnixEpochTicks = 621355968000000000;

  DateTime() = default;
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
           int millisecond = 0, bool utc = false);

  static DateTime FromTicks(int64_t ticks, bool utc = false);
  // A moment given as milliseconds since 1970-01-01 UTC, seen in the local zone or in UTC.
  static DateTime FromUnixMilliseconds(int64_t milliseconds, bool utc = false);
  static DateTime Now();
  static DateTime UtcNow();

  int64_t Ticks() const { return ticks_; }
  bool IsUtc() const { return utc_; }
  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const { return static_cast<int>(ticks_ / (kTicksPerSecond * 3600) % 24); }
  int Minute() const { return static_cast<int>(ticks_ / (kTicksPerSecond * 60) % 60); }
  int Second() const { return static_cast<int>(ticks_ / kTicksPerSecond % 60); }
  int Millisecond() const { return static_cast<int>(ticks_ / kTicksPerMillisecond % 1000); }
  // Ticks within the second, 0 to 9,999,999.
  int Fraction() const { return static_cast<int>(ticks_ % kTicksPerSecond); }
  // 0 for Sunday to 6 for Saturday.
  int DayOfWeek() const { return static_cast<int>((ticks_ / kTicksPerDay + 1) % 7); }

  DateTime AddTicks(int64_t ticks) const { return FromTicks(ticks_ + ticks, utc_); }
  DateTime AddMilliseconds(int64_t ms) const { return AddTicks(ms * kTicksPerMillisecond); }
  DateTime AddSeconds(int64_t s) const { return AddTicks(s * kTicksPerSecond); }
  // The same moment in the other zone.
  DateTime ToLocal() const;
  DateTime ToUtc() const;
  // Milliseconds since 1970-01-01 UTC of this moment.
  int64_t ToUnixMilliseconds() const;

  // The date and time in `pattern`; an empty pattern is "G". A bad pattern throws `FormatError`.
  std::string ToString(std::string_view pattern = {}) const;

  auto operator<=>(const DateTime& other) const { return ticks_ <=> other.ticks_; }
  bool operator==(const DateTime& other) const { return ticks_ == other.ticks_; }

 private:
  void Civil(int& year, int& month, int& day) const;

  int64_t ticks_ = 0;
  bool utc_ = false;
};

// Whether year/month/day names a real date (months 1 to 12, days within the month).
bool IsValidDate(int year, int month, int day);

}  // namespace vt
