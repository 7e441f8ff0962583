/*
 * Tests AnchoredClock with made-up steady times, so the results don't depend on when the tests
 * run; LocalTimeSinceMidnight is only held to the bounds of a day.
 */
#include "host/sdl/anchored_clock.h"

#include <gtest/gtest.h>

namespace host::sdl {
namespace {

using std::chrono::hours;
using std::chrono::microseconds;
using std::chrono::milliseconds;
using std::chrono::minutes;
using std::chrono::seconds;

TEST(AnchoredClock, CarriesTheStartTimeOnToTheHundredth) {
  const auto start = std::chrono::steady_clock::time_point(hours(1000));
  // 10:20:30.455 local time at the start.
  AnchoredClock clock(hours(10) + minutes(20) + seconds(30) + microseconds(455000), start);
  struct Case {
    // Added to 30.455 s: 4999 us gives 30.459999, still hundredth 45, and 5000 us gives 30.460.
    microseconds elapsed;
    TimeOfDay expected;
  } cases[] = {
      {microseconds(0), {10, 20, 30, 45}},  // rounded down, not to 46
      {microseconds(4999), {10, 20, 30, 45}}, {microseconds(5000), {10, 20, 30, 46}},
      {milliseconds(545), {10, 20, 31, 0}},   {minutes(40) + seconds(30), {11, 1, 0, 45}},
      {-seconds(5), {10, 20, 30, 45}},  // before the start: the start
  };
  for (const Case& c : cases) {
    EXPECT_EQ(clock.At(start + c.elapsed), c.expected) << c.elapsed.count() << " us";
  }
}

TEST(AnchoredClock, FallsBackAtMidnight) {
  const auto start = std::chrono::steady_clock::time_point(hours(5));
  // Starts 50 ms before midnight, so 40 ms later is still hundredth 99 and 50 ms later is exactly
  // 0:00. The last case lands 10 ms past midnight a day later, as whole days drop out.
  AnchoredClock clock(hours(23) + minutes(59) + seconds(59) + milliseconds(950), start);
  EXPECT_EQ(clock.At(start + milliseconds(40)), (TimeOfDay{23, 59, 59, 99}));
  EXPECT_EQ(clock.At(start + milliseconds(50)), (TimeOfDay{0, 0, 0, 0}));
  EXPECT_EQ(clock.At(start + hours(24) + milliseconds(60)), (TimeOfDay{0, 0, 0, 1}));
}

TEST(AnchoredClock, LocalTimeIsWithinTheDay) {
  microseconds now = LocalTimeSinceMidnight();
  EXPECT_GE(now.count(), 0);
  EXPECT_LT(now, hours(24));
}

}  // namespace
}  // namespace host::sdl
