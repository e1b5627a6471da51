/*
 * Converts between local calendar fields, a millisecond count and text. DateTime does its
 * arithmetic on that count, and WallClock takes its readings from the injected source or else the
 * system. Since the values are local, a daylight saving change shows up in the difference between
 * two readings.
 */
#include "engine/flow/wall_clock.h"

#include <cstdio>
#include <ctime>

namespace engine {

DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second) {
  const std::chrono::local_days d{std::chrono::year(year) / std::chrono::month(unsigned(month)) /
                                  std::chrono::day(unsigned(day))};
  // The time fields are added without a range check, so minute 90 carries into the next hour.
  return DateTime(TimePoint(std::chrono::duration_cast<Duration>(d.time_since_epoch()) +
                            std::chrono::hours(hour) + std::chrono::minutes(minute) +
                            std::chrono::seconds(second)));
}

DateTime DateTime::MinValue() {
  return FromParts(1, 1, 1);
}

DateTime DateTime::AddMinutes(double m) const {
  // The cast drops fractions of a millisecond; 1.5 minutes becomes 90000.
  return DateTime(time_ + Duration(int64_t(m * 60000.0)));
}

DateTime DateTime::AddSeconds(double s) const {
  return DateTime(time_ + Duration(int64_t(s * 1000.0)));
}

double DateTime::MinutesSince(const DateTime& earlier) const {
  return double((time_ - earlier.time_).count()) / 60000.0;
}

std::string DateTime::Format() const {
  // Rounding down rather than towards zero keeps the time of day non-negative for dates before
  // 1970.
  const auto day = std::chrono::floor<std::chrono::days>(time_);
  const std::chrono::year_month_day ymd{day};
  const std::chrono::hh_mm_ss hms{std::chrono::floor<std::chrono::seconds>(time_ - day)};
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02u-%02d%02d%02d", int(ymd.year()),
                unsigned(ymd.month()), unsigned(ymd.day()), int(hms.hours().count()),
                int(hms.minutes().count()), int(hms.seconds().count()));
  return buffer;
}

DateTime WallClock::SystemNow() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  // The calendar fields stop at whole seconds, so the milliseconds come from the same reading of
  // the clock.
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  return DateTime::FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                             local.tm_min, local.tm_sec)
      .AddSeconds(double(ms) / 1000.0);
}

DateTime WallClock::Now() const {
  return source_ ? source_() : SystemNow();
}

}  // namespace engine
