// The program's random generator, seeded from the clock.
#pragma once

#include <cstdint>

// Seeds from the time of day (hundredths since midnight).
void SeedRandomFromClock();

// Seeds with a given value (for tools and tests that need a fixed order).
void SeedRandom(uint64_t seed);

// An integer uniformly in 0..n-1 (n >= 1), without modulo bias.
int Random(int n);
