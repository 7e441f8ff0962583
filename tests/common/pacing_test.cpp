// The pacing of the game's reads, on made-up time points: how long a read
// rests, when it does not rest at all, and when it takes the window's events.
#include "host/common/pacing.h"

#include <gtest/gtest.h>

namespace host {
namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;
using Time = Pacing::Time;

const Time kNow = Time(std::chrono::hours(7));

// A read of the clock at `now` after reads that showed a reading changing
// at `shown_until`: until when it rests.
Time ClockRead(Pacing& pacing, Time now, Time shown_until) {
  pacing.ClockShown(shown_until);
  return pacing.ClockRest(now);
}

// The rest of the read after the repeats that are answered at once, all
// at `now`, of a reading shown until `shown_until`.
Time FirstRestingRead(Pacing& pacing, Time shown_until) {
  for (int i = 1; i <= Pacing::kRepeatsAtOnce; ++i) {
    EXPECT_EQ(ClockRead(pacing, kNow, shown_until), kNow) << "repeat " << i;
  }
  return ClockRead(pacing, kNow, shown_until);
}

TEST(Pacing, AClockReadRestsOnlyWhileTheReadingCannotChange) {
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
      {"9 ms before", kNow + milliseconds(9), kNow + milliseconds(9) + microseconds(50)},
      {"10 us before", kNow + microseconds(10), kNow + microseconds(60)},
  };
  for (const Case& c : cases) {
    Pacing pacing;
    EXPECT_EQ(FirstRestingRead(pacing, c.shown_until), c.rests_until) << c.what;
  }
}

TEST(Pacing, AWaitNeverRestsOnItsStart) {
  // A wait ends on the read that rests past a change and so returns a new
  // reading. A wait of 0 right after it reads that reading twice, and the
  // wait after that starts on its third read: none of them may rest.
  Pacing pacing;
  const Time change = kNow + microseconds(500);
  const Time next_change = change + milliseconds(10);
  EXPECT_EQ(FirstRestingRead(pacing, change), change + Pacing::kPastChange);  // a wait's end
  const Time after = change + Pacing::kPastChange;
  EXPECT_EQ(ClockRead(pacing, after, next_change), after);  // the wait of 0: start
  EXPECT_EQ(ClockRead(pacing, after, next_change), after);  // and end
  EXPECT_EQ(ClockRead(pacing, after, next_change), after);  // the next wait's start
  EXPECT_EQ(ClockRead(pacing, after, next_change), after);  // its first look
  // From here on the next wait is only waiting.
  EXPECT_EQ(ClockRead(pacing, after, next_change), next_change + Pacing::kPastChange);
}

TEST(Pacing, NoClockReadRestsLongerThanAHundredth) {
  // Whatever the phase: a wait of n lasts at most n hundredths and the
  // little that a rest past the change adds.
  for (int us = 1; us <= 10000; us += 37) {
    Pacing pacing;
    const Time until = FirstRestingRead(pacing, kNow + microseconds(us));
    EXPECT_LE(until - kNow, milliseconds(10) + Pacing::kPastChange) << us;
    EXPECT_LE(until - (kNow + microseconds(us)), Pacing::kPastChange) << us;
  }
}

TEST(Pacing, PollsRestLongerWhileNothingHappensAndShortAgainAfterwards) {
  Pacing pacing;
  auto rest = [&] { return pacing.PollRest(kNow) - kNow; };
  EXPECT_EQ(rest(), milliseconds(1));
  EXPECT_EQ(rest(), milliseconds(2));
  EXPECT_EQ(rest(), milliseconds(4));
  EXPECT_EQ(rest(), milliseconds(8));
  EXPECT_EQ(rest(), milliseconds(16));
  EXPECT_EQ(rest(), milliseconds(16));  // the longest
  pacing.Happened();                    // a frame was presented
  EXPECT_EQ(rest(), milliseconds(1));
  EXPECT_EQ(rest(), milliseconds(2));
  pacing.ClockRest(kNow);  // the game turned to the clock
  EXPECT_EQ(rest(), milliseconds(1));
}

TEST(Pacing, APollForgetsTheClocksReading) {
  // The reads of the clock after a poll are the first of a new run: the
  // first of them is answered at once, even on the same reading.
  Pacing pacing;
  const Time change = kNow + milliseconds(5);
  EXPECT_EQ(FirstRestingRead(pacing, change), change + Pacing::kPastChange);
  pacing.PollRest(kNow);
  EXPECT_EQ(pacing.ClockRest(kNow), kNow);
}

TEST(Pacing, InputWakesThePollingLoopAtOnce) {
  Pacing pacing;
  for (int i = 0; i < 6; ++i) pacing.PollRest(kNow);  // a long quiet spell
  ASSERT_EQ(pacing.PollRest(kNow) - kNow, milliseconds(16));
  // A key comes: for the next 20 ms the loop rests 1 ms a poll and takes
  // the window's events at every read, however recently it took them.
  pacing.InputCame(kNow);
  ASSERT_TRUE(pacing.EventsDue(kNow, true));
  for (const Time t : {kNow, kNow + milliseconds(1), kNow + microseconds(19999)}) {
    EXPECT_EQ(pacing.PollRest(t) - t, milliseconds(1)) << (t - kNow).count();
    EXPECT_TRUE(pacing.EventsDue(t, true)) << (t - kNow).count();
  }
  // Afterwards the doubling goes on where it was: only something that
  // happened (the key's answer drawn) starts it short again.
  const Time later = kNow + milliseconds(20);
  EXPECT_EQ(pacing.PollRest(later) - later, milliseconds(16));
  pacing.Happened();
  EXPECT_EQ(pacing.PollRest(later) - later, milliseconds(1));
}

TEST(Pacing, EventsAreTakenWhenDueAndAtLeastEvery16ms) {
  Pacing pacing;
  EXPECT_TRUE(pacing.EventsDue(kNow, true));  // the first read
  EXPECT_FALSE(pacing.EventsDue(kNow, true));
  EXPECT_FALSE(pacing.EventsDue(kNow + microseconds(15999), true));
  EXPECT_TRUE(pacing.EventsDue(kNow + milliseconds(16), true));
  EXPECT_FALSE(pacing.EventsDue(kNow + milliseconds(17), true));
  // Talking to the display may have queued events in its library.
  pacing.DisplayTalked();
  EXPECT_TRUE(pacing.EventsDue(kNow + milliseconds(17), true));
  EXPECT_FALSE(pacing.EventsDue(kNow + milliseconds(17), true));
  // A display whose connection cannot be watched: every read takes them.
  EXPECT_TRUE(pacing.EventsDue(kNow + milliseconds(17), false));
}

TEST(Pacing, AMouseReadThatTellsSomethingNewDoesNotRestNorDoesTheNext) {
  Pacing pacing;
  const PointerReading still{100, 200, 0};
  EXPECT_FALSE(pacing.MouseReadMayRest(still));  // the driver moved since the last read
  pacing.MouseTold(still);
  EXPECT_FALSE(pacing.MouseReadMayRest(still));  // the read after news
  pacing.MouseTold(still);
  EXPECT_TRUE(pacing.MouseReadMayRest(still));  // nothing new: rests
  const PointerReading pressed{100, 200, 1};
  EXPECT_FALSE(pacing.MouseReadMayRest(pressed));
  pacing.MouseTold(pressed);
  // The game's poll asks for a key right after the buttons it just read.
  EXPECT_FALSE(pacing.KeyWaitingMayRest(false));
  pacing.KeyWaitingTold(false);
  EXPECT_TRUE(pacing.KeyWaitingMayRest(false));
}

TEST(Pacing, AWaitingKeyIsToldThreeTimesAtOnceThenTheQuestionRests) {
  Pacing pacing;
  for (int told = 0; told < 3; ++told) {
    EXPECT_FALSE(pacing.KeyWaitingMayRest(true)) << told;
    pacing.KeyWaitingTold(true);
  }
  // Still told "yes" at once after the third, as the read after news...
  EXPECT_FALSE(pacing.KeyWaitingMayRest(true));
  pacing.KeyWaitingTold(true);
  // ...and from the fifth question on about the same key, it rests.
  EXPECT_TRUE(pacing.KeyWaitingMayRest(true));
  pacing.KeyWaitingTold(true);
  EXPECT_TRUE(pacing.KeyWaitingMayRest(true));
  // Reading the key starts the count again.
  pacing.KeyRead();
  EXPECT_FALSE(pacing.KeyWaitingMayRest(true));
}

}  // namespace
}  // namespace host
