/*
 * Turns the time of day into a wrapping 16-bit count of hundredths and waits by polling it.
 */
#include "sound/clock_wait.h"

#include "host/machine.h"

uint16_t TimeStamp(uint16_t hour, uint16_t minute, uint16_t second, uint16_t hundredths) {
  const uint32_t count = hour * 360000u + minute * 6000u + second * 100u + hundredths;
  return static_cast<uint16_t>(count & 0xFFFFu);
}

uint16_t ReadTimeStamp() {
  uint16_t hour, minute, second, hundredths;
  host::machine().ReadTimeOfDay(hour, minute, second, hundredths);
  return TimeStamp(hour, minute, second, hundredths);
}

void WaitHundredths(uint16_t n) {
  const uint16_t start = ReadTimeStamp();
  while (true) {
    const uint16_t now = ReadTimeStamp();
    // The operands are promoted to int, so the cast restores the wrap: start 65530 and now 4 give
    // 10, not -65526.
    const auto passed = static_cast<uint16_t>(now - start);
    if (passed >= n) return;
  }
}
