#pragma once
// Local date and time, for pacing that must hold across frames and pauses (advert and rating
// intervals) and for file names. The source is injectable so tests can move time by hand.

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/base/service.h"

namespace engine {

// A local date and time with millisecond resolution.
class DateTime {
 public:
  using Duration = std::chrono::milliseconds;
  using TimePoint = std::chrono::local_time<Duration>;

  constexpr DateTime() = default;
  explicit constexpr DateTime(TimePoint t) : time_(t) {}
  static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0,
                            int second = 0);
  // The earliest date there is: any pacing measured from it has long run out.
  static DateTime MinValue();

  TimePoint Time() const { return time_; }
  DateTime AddMinutes(double minutes) const;
  DateTime AddSeconds(double seconds) const;
  // this − earlier, in minutes.
  double MinutesSince(const DateTime& earlier) const;
  // "yyyy-MM-dd-HHmmss", zero-padded.
  std::string Format() const;

  // Through the tick count: not every standard library gives time points a three-way comparison.
  auto operator<=>(const DateTime& other) const {
    return time_.time_since_epoch().count() <=> other.time_.time_since_epoch().count();
  }
  bool operator==(const DateTime& other) const { return time_ == other.time_; }

 private:
  TimePoint time_{};
};

class WallClock : public Service<WallClock> {
 public:
  // The system's local time unless a source was set.
  DateTime Now() const;
  void SetSource(std::function<DateTime()> source) { source_ = std::move(source); }

  static DateTime SystemNow();

 private:
  std::function<DateTime()> source_;
};

}  // namespace engine
