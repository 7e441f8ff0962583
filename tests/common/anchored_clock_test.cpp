/*
 * Checks a clock that is given a local time of day and a steady time point once, and works out
 * later readings from the steady time elapsed since. The tests pass every time point in by hand,
 * so they never wait and their results are exact. At gives the reading in hundredths of a second,
 * and NextChange gives the moment that reading will move on; the two must agree to the
 * microsecond. The last test alone reads the machine's real time.
 */
#include "host/common/anchored_clock.h"

#include <gtest/gtest.h>

namespace host {
namespace {

using std::chrono::hours;
using std::chrono::microseconds;
using std::chrono::milliseconds;
using std::chrono::minutes;
using std::chrono::seconds;

TEST(AnchoredClock, CarriesTheStartTimeOnToTheHundredth) {
  // The hour chosen here is arbitrary, as the expected values depend on the distance from start
  // alone.
  const auto start = std::chrono::steady_clock::time_point(hours(1000));
  // 10:20:30.455 local time at the start.
  AnchoredClock clock(hours(10) + minutes(20) + seconds(30) + microseconds(455000), start);
  // Hundredths are cut, not rounded: 30.455 s plus 4999 us is 30.459999 and still reads .45, while
  // one microsecond more reads .46.
  struct Case {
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
  AnchoredClock clock(hours(23) + minutes(59) + seconds(59) + milliseconds(950), start);
  // 59.950 s plus 40 ms is 59.990, the last hundredth of the day; ten milliseconds later all four
  // fields return to zero.
  EXPECT_EQ(clock.At(start + milliseconds(40)), (TimeOfDay{23, 59, 59, 99}));
  EXPECT_EQ(clock.At(start + milliseconds(50)), (TimeOfDay{0, 0, 0, 0}));
  // A whole day on, the reading has wrapped twice: 23:59:59.950 plus 24 h and 60 ms is 10 ms past
  // midnight.
  EXPECT_EQ(clock.At(start + hours(24) + milliseconds(60)), (TimeOfDay{0, 0, 0, 1}));
}

TEST(AnchoredClock, TellsWhenTheReadingNextChanges) {
  const auto start = std::chrono::steady_clock::time_point(hours(1000));
  // 10:20:30.455 local time at the start: the reading changes to .46 after
  // 5 ms, then every 10 ms.
  AnchoredClock clock(hours(10) + minutes(20) + seconds(30) + microseconds(455000), start);
  // Both columns count from start. A time before start reads as start itself, so five seconds
  // early the next change is still the one at 5 ms.
  struct Case {
    microseconds now, next_change;
  } cases[] = {
      {microseconds(0), microseconds(5000)},     {microseconds(4999), microseconds(5000)},
      {microseconds(5000), microseconds(15000)}, {microseconds(14999), microseconds(15000)},
      {milliseconds(545), milliseconds(555)},    {-seconds(5), microseconds(5000)},
  };
  for (const Case& c : cases) {
    const auto change = clock.NextChange(start + c.now);
    EXPECT_EQ(change - start, c.next_change) << c.now.count() << " us";
    // Up to the change the reading stays; at the change it moves on.
    EXPECT_EQ(clock.At(change - microseconds(1)), clock.At(start + c.now)) << c.now.count();
    EXPECT_NE(clock.At(change), clock.At(start + c.now)) << c.now.count();
  }
}

TEST(AnchoredClock, TheChangeAtMidnightIsToMidnight) {
  const auto start = std::chrono::steady_clock::time_point(hours(5));
  AnchoredClock clock(hours(23) + minutes(59) + seconds(59) + milliseconds(995), start);
  // From .995 the hundredth .99 has 5 ms left, and the change must land on 0:00:00.00, not on a
  // 24th hour.
  const auto change = clock.NextChange(start);
  EXPECT_EQ(change - start, milliseconds(5));
  EXPECT_EQ(clock.At(change), (TimeOfDay{0, 0, 0, 0}));
}

TEST(AnchoredClock, LocalTimeIsWithinTheDay) {
  // Sampled once, so that both bounds judge the same value even if midnight passes during the
  // test.
  microseconds now = LocalTimeSinceMidnight();
  EXPECT_GE(now.count(), 0);
  EXPECT_LT(now, hours(24));
}

}  // namespace
}  // namespace host
