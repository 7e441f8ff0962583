// The time of day for the game's waits: the local time read once at start,
// carried on by the steady clock. Adjusting the system clock (a time server,
// a change of summer time) therefore never makes a wait jump; only the
// passing of midnight folds the time back, as on the PC.
#pragma once

#include <chrono>
#include <cstdint>

namespace host {

struct TimeOfDay {
  uint16_t hour = 0, minute = 0, second = 0, hundredths = 0;
  bool operator==(const TimeOfDay&) const = default;
};

class AnchoredClock {
 public:
  using Steady = std::chrono::steady_clock;

  // `since_midnight` is the local time of day at the steady instant `start`.
  AnchoredClock(std::chrono::microseconds since_midnight, Steady::time_point start);

  // The time of day at the steady instant `now`, to the hundredth (rounded
  // down). An instant before the start reads as the start.
  TimeOfDay At(Steady::time_point now) const;

  // The steady instant at which the reading shown at `now` gives way to the
  // next hundredth: a read before it can only show the same time again.
  Steady::time_point NextChange(Steady::time_point now) const;

 private:
  std::chrono::microseconds anchor_;
  Steady::time_point start_;
};

// The local time of day now, from the system clock and the time zone.
std::chrono::microseconds LocalTimeSinceMidnight();

}  // namespace host
