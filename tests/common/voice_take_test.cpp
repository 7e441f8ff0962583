// A clip trimmed to its speech, with the quiet ends of its first and last
// sounds kept, evened in loudness, never starting or ending with a step.
// The adult page's trim (tests/web/clip_trim_test.mjs) and the build's
// (tests/voice/shape_clip_test.sh) are held to the same cases.
#include "host/common/voice_take.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>
#include <vector>

namespace {

using host::TrimRule;
using host::VoiceClip;

constexpr int kRate = 24000;

// A stretch of a fixture: a 300 Hz tone (a vowel), noise (a consonant
// such as "f" or "s", or a room's hum) or silence, at an RMS in dB of full
// scale.
enum class Sound { kTone, kNoise, kSilence };
struct Stretch {
  Sound sound;
  int ms;
  double rms_db = -120;
};

VoiceClip Fixture(const std::vector<Stretch>& stretches) {
  VoiceClip clip{kRate, {}};
  uint32_t seed = 12345;
  for (const Stretch& s : stretches) {
    const double rms = std::pow(10.0, s.rms_db / 20);
    for (int n = 0; n < s.ms * kRate / 1000; ++n) {
      double x = 0;
      if (s.sound == Sound::kTone) {
        x = rms * std::numbers::sqrt2 * std::sin(2 * std::numbers::pi * 300 * n / kRate);
      } else if (s.sound == Sound::kNoise) {
        seed = seed * 1664525u + 1013904223u;  // uniform noise: RMS = amplitude / sqrt(3)
        x = rms * std::sqrt(3.0) * (seed / 4294967296.0 * 2 - 1);
      }
      clip.samples.push_back(static_cast<int16_t>(std::lround(x * 32767)));
    }
  }
  return clip;
}

double RmsDb(const VoiceClip& clip, size_t from, size_t to) {
  double sum = 0;
  for (size_t n = from; n < to; ++n) sum += std::pow(clip.samples[n] / 32768.0, 2);
  return 20 * std::log10(std::sqrt(sum / double(to - from)));
}

int Ms(size_t samples) { return static_cast<int>(samples * 1000 / kRate); }

TEST(VoiceTake, TheQuietEndsOfTheFirstAndLastSoundsAreKept) {
  struct Case {
    const char* what;
    std::vector<Stretch> take;
    int kept_ms;     // what the trimmed clip lasts
    int speech_at;   // where its tone starts, in ms
    int quiet_from;  // the kept quiet part at the end, in ms of the clip
    int quiet_to;
  };
  const Sound tone = Sound::kTone, noise = Sound::kNoise, silence = Sound::kSilence;
  const std::vector<Case> cases = {
      {"a fading last consonant",
       {{silence, 300}, {tone, 500, -20}, {noise, 80, -48}, {silence, 400}},
       580,
       0,
       500,
       580},
      {"a soft first consonant",
       {{silence, 300}, {noise, 90, -48}, {tone, 500, -20}, {silence, 400}},
       590,
       90,
       0,
       0},
      {"a stop's release after its closure",
       {{silence, 300}, {tone, 500, -20}, {silence, 20}, {noise, 40, -45}, {silence, 400}},
       560,
       0,
       520,
       560},
  };
  for (const Case& c : cases) {
    const auto clip = host::ShapedTake(Fixture(c.take));
    ASSERT_TRUE(clip) << c.what;
    EXPECT_EQ(clip->rate, kRate);
    EXPECT_NEAR(Ms(clip->samples.size()), c.kept_ms, 10) << c.what;
    // The tone is where the fixture put it, brought to about -18 dB RMS
    // (the quiet ends lower the whole clip's RMS a little).
    const size_t at = static_cast<size_t>(c.speech_at) * kRate / 1000;
    EXPECT_NEAR(RmsDb(*clip, at + 2400, at + 9600), TrimRule::kTargetRmsDb, 1.0) << c.what;
    if (c.quiet_to > c.quiet_from) {
      // The kept tail sounds 28 dB (-48 against -20) or 25 dB under the
      // tone, as in the take: not cut, not faded away.
      const size_t from = static_cast<size_t>(c.quiet_from) * kRate / 1000;
      const size_t to = static_cast<size_t>(c.quiet_to - 10) * kRate / 1000;
      const double under = c.take[2].sound == noise ? c.take[2].rms_db : c.take[3].rms_db;
      EXPECT_NEAR(RmsDb(*clip, from + 240, to), TrimRule::kTargetRmsDb + under + 20, 2.0) << c.what;
    } else {
      // The soft start: its 90 ms at -48 dB before the tone.
      EXPECT_NEAR(RmsDb(*clip, 240, 90 * kRate / 1000), TrimRule::kTargetRmsDb - 28, 2.0) << c.what;
    }
  }
}

TEST(VoiceTake, ARoomsNoiseIsNotTakenForSpeech) {
  // A word in a room humming at -48 dB, a second of it before and after:
  // the margins stop at their caps.
  const auto clip = host::ShapedTake(
      Fixture({{Sound::kNoise, 1000, -48}, {Sound::kTone, 500, -20}, {Sound::kNoise, 1000, -48}}));
  ASSERT_TRUE(clip);
  EXPECT_NEAR(Ms(clip->samples.size()), 500 + TrimRule::kMostLeadMs + TrimRule::kMostTailMs, 10);
  // A room at -55 dB is under the floor: only the word is kept.
  const auto quiet_room = host::ShapedTake(
      Fixture({{Sound::kNoise, 1000, -55}, {Sound::kTone, 500, -20}, {Sound::kNoise, 1000, -55}}));
  ASSERT_TRUE(quiet_room);
  EXPECT_NEAR(Ms(quiet_room->samples.size()), 500, 10);
}

TEST(VoiceTake, QuietAndLoudTakesComeOutAlike) {
  for (double level : {-36.0, -20.0, -4.0}) {
    const auto clip = host::ShapedTake(
        Fixture({{Sound::kSilence, 500}, {Sound::kTone, 600, level}, {Sound::kSilence, 500}}));
    ASSERT_TRUE(clip) << level;
    EXPECT_NEAR(Ms(clip->samples.size()), 600, 10) << level;
    EXPECT_NEAR(RmsDb(*clip, 0, clip->samples.size()), TrimRule::kTargetRmsDb, 0.3) << level;
  }
}

TEST(VoiceTake, ItsPeaksStayUnderTheCeiling) {
  // A click at full scale in the word: the gain stops short of -18 dB RMS
  // so that the click stays under -1 dB.
  VoiceClip take =
      Fixture({{Sound::kSilence, 200}, {Sound::kTone, 600, -30}, {Sound::kSilence, 200}});
  take.samples[kRate / 2] = 32767;
  const auto clip = host::ShapedTake(take);
  ASSERT_TRUE(clip);
  int peak = 0;
  for (int16_t s : clip->samples) peak = std::max(peak, std::abs(int{s}));
  EXPECT_NEAR(20 * std::log10(peak / 32768.0), TrimRule::kCeilingDb, 0.1);
  EXPECT_LT(RmsDb(*clip, 0, clip->samples.size()), TrimRule::kTargetRmsDb - 3);
}

TEST(VoiceTake, ItStartsAndEndsWithoutAStep) {
  // A take cut off in the middle of the word: no silence to trim at the
  // ends, so the fades alone make them smooth.
  const auto clip = host::ShapedTake(Fixture({{Sound::kTone, 700, -13}}));
  ASSERT_TRUE(clip);
  EXPECT_LE(std::abs(int{clip->samples.front()}), 1);
  EXPECT_LE(std::abs(int{clip->samples.back()}), 1);
}

TEST(VoiceTake, ATakeWithoutSpeechIsNone) {
  EXPECT_FALSE(host::ShapedTake(Fixture({{Sound::kSilence, 2000}})));
  EXPECT_FALSE(host::ShapedTake(Fixture({{Sound::kNoise, 2000, -45}})));
  EXPECT_FALSE(host::ShapedTake(VoiceClip{kRate, {}}));
}

}  // namespace
