#include "host/sdl/rest_plan.h"

#include <gtest/gtest.h>

namespace host::sdl {
namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;
using Time = RestPlan::Clock::time_point;

const Time kNow = Time(std::chrono::hours(7));

// The rest of the third read in a row at `now` of a reading shown until
// `shown_until`; the first two are answered at once.
Time ThirdRead(RestPlan& plan, Time shown_until) {
  EXPECT_EQ(plan.ClockRead(kNow, shown_until), kNow) << "first repeat";
  EXPECT_EQ(plan.ClockRead(kNow, shown_until), kNow) << "second repeat";
  return plan.ClockRead(kNow, shown_until);
}

TEST(RestPlan, AClockReadRestsOnlyWhileTheReadingCannotChange) {
  struct Case {
    const char* what;
    Time shown_until;  // when the reading last returned changes
    Time rests_until;
  } cases[] = {
      // The reading has changed since it was last read (or was never
      // read): the game gets the new one at once.
      {"never read", Time(), kNow},
      {"changed since", kNow - microseconds(1), kNow},
      {"changes now", kNow, kNow},
      // Early in the hundredth: rest until just before the change, so that
      // this read still shows the time that the game saw.
      {"9 ms before", kNow + milliseconds(9), kNow + milliseconds(8)},
      {"just over 1 ms before", kNow + microseconds(1001), kNow + microseconds(1)},
      // Close to the change: rest past it, so that the busy wait sees the
      // new hundredth as it comes, not up to a rest later.
      {"1 ms before", kNow + milliseconds(1), kNow + microseconds(1050)},
      {"10 us before", kNow + microseconds(10), kNow + microseconds(60)},
  };
  for (const Case& c : cases) {
    RestPlan plan;
    EXPECT_EQ(ThirdRead(plan, c.shown_until), c.rests_until) << c.what;
  }
}

TEST(RestPlan, AWaitOfNothingAfterAWaitEndsWithoutARest) {
  // A wait ends on the read that rests past a change and so returns a new
  // reading; a wait of 0 right after it reads that reading twice more and
  // must not rest on either read.
  RestPlan plan;
  const Time change = kNow + microseconds(500);
  const Time next_change = change + milliseconds(10);
  EXPECT_EQ(ThirdRead(plan, change), change + RestPlan::kPastChange);  // the wait's end
  const Time after = change + RestPlan::kPastChange;
  EXPECT_EQ(plan.ClockRead(after, next_change), after);  // start of the wait of 0
  EXPECT_EQ(plan.ClockRead(after, next_change), after);  // its end
  // A wait that goes on rests again.
  EXPECT_EQ(plan.ClockRead(after, next_change), next_change - RestPlan::kNearChange);
}

TEST(RestPlan, NoClockReadRestsLongerThanAHundredth) {
  // Whatever the phase: a wait of n lasts at most n hundredths and the
  // little that a rest past the change adds.
  for (int us = 1; us <= 10000; us += 37) {
    RestPlan plan;
    const Time until = ThirdRead(plan, kNow + microseconds(us));
    EXPECT_LE(until - kNow, milliseconds(10)) << us;
    EXPECT_LE(until - (kNow + microseconds(us)), RestPlan::kPastChange) << us;
  }
}

TEST(RestPlan, PollsRestLongerWhileNothingHappensAndShortAgainAfterwards) {
  RestPlan plan;
  auto rest = [&] { return plan.Poll(kNow) - kNow; };
  EXPECT_EQ(rest(), milliseconds(1));
  EXPECT_EQ(rest(), milliseconds(2));
  EXPECT_EQ(rest(), milliseconds(4));
  EXPECT_EQ(rest(), milliseconds(8));
  EXPECT_EQ(rest(), milliseconds(16));
  EXPECT_EQ(rest(), RestPlan::kLongestPollRest);
  plan.Happened();  // input came
  EXPECT_EQ(rest(), milliseconds(1));
  EXPECT_EQ(rest(), milliseconds(2));
  plan.ClockRead(kNow, kNow + milliseconds(5));  // the game turned to the clock
  EXPECT_EQ(rest(), milliseconds(1));
}

}  // namespace
}  // namespace host::sdl
