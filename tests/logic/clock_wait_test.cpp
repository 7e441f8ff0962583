#include "sound/clock_wait.h"

#include <gtest/gtest.h>

#include "test_machine.h"

namespace {

host::ScriptMachine::Options StartingAt(uint32_t hundredths_since_midnight) {
  host::ScriptMachine::Options o;
  o.start_hundredths = hundredths_since_midnight;
  return o;
}

TEST(TimeStamp, IsTheLowSixteenBitsOfHundredthsSinceMidnight) {
  EXPECT_EQ(TimeStamp(0, 0, 0, 0), 0);
  EXPECT_EQ(TimeStamp(0, 0, 1, 5), 105);
  EXPECT_EQ(TimeStamp(0, 10, 55, 35), 65535);
  EXPECT_EQ(TimeStamp(0, 10, 55, 36), 0);
  EXPECT_EQ(TimeStamp(23, 59, 59, 99), (8640000 - 1) % 65536);
}

TEST(WaitHundredths, ZeroReturnsAfterTwoClockReads) {
  TestMachine m;
  WaitHundredths(0);
  EXPECT_EQ(m->ClockReads(), 2);
}

TEST(WaitHundredths, LastsAtLeastItsLengthAndNoMoreThanOneHundredthOver) {
  for (uint16_t n : {1, 10, 84, 200, 500}) {
    TestMachine m;
    WaitHundredths(n);
    const double hundredths = m->Now() / 10000.0;
    EXPECT_GE(hundredths, n - 1) << n;  // the stamp may tick right after the start read
    EXPECT_LE(hundredths, n + 1) << n;
  }
}

TEST(WaitHundredths, AWrapOfTheStampCostsNothing) {
  // 00:10:55.00 is stamp 65500: the stamp wraps to 0 during a 200 wait.
  TestMachine m(StartingAt(65500));
  WaitHundredths(200);
  EXPECT_GE(m->Now(), 199 * 10000);
  EXPECT_LE(m->Now(), 201 * 10000);
}

TEST(WaitHundredths, MidnightEndsAWaitAtTheFirstReadingAfterIt) {
  // One second before midnight, a five-second wait ends at midnight.
  TestMachine m(StartingAt(8640000 - 100));
  WaitHundredths(500);
  EXPECT_GE(m->Now(), 99 * 10000);
  EXPECT_LE(m->Now(), 101 * 10000);
}

}  // namespace
