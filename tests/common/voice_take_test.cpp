// A recorded take made into a clip: trimmed to its voice, evened in
// loudness, never starting or ending with a step.
#include "host/common/voice_take.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>

namespace {

using host::TakeShaping;
using host::VoiceClip;

constexpr int kRate = 24000;

// Room noise, then a "word" (a 300 Hz tone) of `word_ms` at `level`, then
// noise again.
VoiceClip Take(int before_ms, int word_ms, int after_ms, double level, double noise = 0.001) {
  VoiceClip take{kRate, {}};
  std::srand(7);
  const int total = (before_ms + word_ms + after_ms) * kRate / 1000;
  for (int n = 0; n < total; ++n) {
    const int ms = n * 1000 / kRate;
    double x = noise * (std::rand() / double(RAND_MAX) * 2 - 1);
    if (ms >= before_ms && ms < before_ms + word_ms) {
      x += level * std::sin(2 * std::numbers::pi * 300 * n / kRate);
    }
    take.samples.push_back(static_cast<int16_t>(x * 32767));
  }
  return take;
}

double Rms(const VoiceClip& clip, size_t from, size_t to) {
  double sum = 0;
  for (size_t n = from; n < to; ++n) sum += std::pow(clip.samples[n] / 32768.0, 2);
  return std::sqrt(sum / double(to - from));
}

TEST(VoiceTake, TheSilenceAroundTheVoiceIsTrimmed) {
  const auto clip = host::ShapedTake(Take(1500, 800, 2000, 0.2));
  ASSERT_TRUE(clip);
  const int ms = static_cast<int>(clip->samples.size() * 1000 / kRate);
  const int want = 800 + TakeShaping::kLeadMs + TakeShaping::kTailMs;
  EXPECT_NEAR(ms, want, 20);
  EXPECT_EQ(clip->rate, kRate);
}

TEST(VoiceTake, QuietAndLoudTakesComeOutAlike) {
  for (double level : {0.02, 0.2, 0.9}) {
    const auto clip = host::ShapedTake(Take(500, 600, 500, level));
    ASSERT_TRUE(clip) << level;
    const size_t lead = kRate * TakeShaping::kLeadMs / 1000;
    const double rms = Rms(*clip, lead + 500, lead + 600 * kRate / 1000 - 500);
    EXPECT_NEAR(rms, TakeShaping::kVoiceRms, 0.01) << level;
    int peak = 0;
    for (int16_t s : clip->samples) peak = std::max(peak, std::abs(int{s}));
    EXPECT_LE(peak / 32768.0, TakeShaping::kPeakMost + 0.001) << level;
  }
}

TEST(VoiceTake, ItStartsAndEndsWithoutAStep) {
  // A take cut off in the middle of the word: no silence to trim at the
  // ends, so the fades alone make them smooth.
  const auto clip = host::ShapedTake(Take(0, 700, 0, 0.3, 0));
  ASSERT_TRUE(clip);
  EXPECT_LE(std::abs(int{clip->samples.front()}), 1);
  EXPECT_LE(std::abs(int{clip->samples.back()}), 1);
}

TEST(VoiceTake, ATakeWithoutVoiceIsNone) {
  EXPECT_FALSE(host::ShapedTake(Take(2000, 0, 0, 0)));
  EXPECT_FALSE(host::ShapedTake(VoiceClip{kRate, {}}));
}

}  // namespace
