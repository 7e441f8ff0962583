// Waiting on the time-of-day clock, in hundredths of a second.
#pragma once

#include <cstdint>

// The low 16 bits of the count of hundredths since midnight.
uint16_t TimeStamp(uint16_t hour, uint16_t minute, uint16_t second, uint16_t hundredths);

// Reads the clock and returns its time stamp.
uint16_t ReadTimeStamp();

// A busy wait until the clock shows that at least n hundredths have passed,
// measured as the 16-bit difference of time stamps: a wrap from 65535 to 0
// costs nothing, and the fall-back at midnight (a jump of 10752 forward as
// the stamp sees it) ends a wait at once. Reads the clock at least twice.
void WaitHundredths(uint16_t n);
