#include "play/random.h"

#include "host/machine.h"

namespace {

// xoshiro128** state, filled by splitmix64 from the seed.
uint32_t state[4] = {1, 2, 3, 4};

uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

uint32_t Next32() {
  const uint32_t result = Rotl(state[1] * 5, 7) * 9;
  const uint32_t t = state[1] << 9;
  state[2] ^= state[0];
  state[3] ^= state[1];
  state[1] ^= state[2];
  state[0] ^= state[3];
  state[2] ^= t;
  state[3] = Rotl(state[3], 11);
  return result;
}

}  // namespace

void SeedRandom(uint64_t seed) {
  for (uint32_t& word : state) {
    seed += 0x9E3779B97F4A7C15ull;
    uint64_t z = seed;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    word = static_cast<uint32_t>(z ^ (z >> 31));
  }
}

void SeedRandomFromClock() {
  uint16_t hour, minute, second, hundredths;
  host::machine().ReadTimeOfDay(hour, minute, second, hundredths);
  SeedRandom(hour * 360000ull + minute * 6000ull + second * 100ull + hundredths);
}

int Random(int n) {
  // Lemire's multiply-and-reject: values in the short last stretch of the
  // 32-bit range are drawn again, so every result is equally likely.
  const auto range = static_cast<uint32_t>(n);
  const uint32_t threshold = (0u - range) % range;
  while (true) {
    const uint64_t m = static_cast<uint64_t>(Next32()) * range;
    if (static_cast<uint32_t>(m) >= threshold) return static_cast<int>(m >> 32);
  }
}
