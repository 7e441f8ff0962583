#include "host/sdl/rest_plan.h"

#include <gtest/gtest.h>

namespace host::sdl {
namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;
using Time = RestPlan::Clock::time_point;

const Time kNow = Time(std::chrono::hours(7));

// The rest of the read after the repeats that are answered at once, all
// at `now`, of a reading shown until `shown_until`.
Time FirstRestingRead(RestPlan& plan, Time shown_until) {
  for (int i = 1; i <= RestPlan::kRepeatsAtOnce; ++i) {
    EXPECT_EQ(plan.ClockRead(kNow, shown_until), kNow) << "repeat " << i;
  }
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
      // Otherwise until just after the change, so that the busy wait sees
      // the new hundredth as it comes.
      {"9 ms before", kNow + milliseconds(9), kNow + milliseconds(9) + RestPlan::kPastChange},
      {"10 us before", kNow + microseconds(10), kNow + microseconds(60)},
  };
  for (const Case& c : cases) {
    RestPlan plan;
    EXPECT_EQ(FirstRestingRead(plan, c.shown_until), c.rests_until) << c.what;
  }
}

TEST(RestPlan, AWaitNeverRestsOnItsStart) {
  // A wait ends on the read that rests past a change and so returns a new
  // reading. A wait of 0 right after it reads that reading twice, and the
  // wait after that starts on its third read: none of them may rest.
  RestPlan plan;
  const Time change = kNow + microseconds(500);
  const Time next_change = change + milliseconds(10);
  EXPECT_EQ(FirstRestingRead(plan, change), change + RestPlan::kPastChange);  // a wait's end
  const Time after = change + RestPlan::kPastChange;
  EXPECT_EQ(plan.ClockRead(after, next_change), after);  // the wait of 0: start
  EXPECT_EQ(plan.ClockRead(after, next_change), after);  // and end
  EXPECT_EQ(plan.ClockRead(after, next_change), after);  // the next wait's start
  EXPECT_EQ(plan.ClockRead(after, next_change), after);  // its first look
  // From here on the next wait is only waiting.
  EXPECT_EQ(plan.ClockRead(after, next_change), next_change + RestPlan::kPastChange);
}

TEST(RestPlan, NoClockReadRestsLongerThanAHundredth) {
  // Whatever the phase: a wait of n lasts at most n hundredths and the
  // little that a rest past the change adds.
  for (int us = 1; us <= 10000; us += 37) {
    RestPlan plan;
    const Time until = FirstRestingRead(plan, kNow + microseconds(us));
    EXPECT_LE(until - kNow, milliseconds(10) + RestPlan::kPastChange) << us;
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
