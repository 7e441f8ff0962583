// The figures the game's own voice is held to are measured right: on clips
// made here, whose pitch, loudness and silences are known.
#include "voice/clip_facts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

// A tone whose pitch glides from `from_hz` to `to_hz` (a voice's rise),
// with harmonics as a voice has, at `amplitude`, between silences.
voice::Clip Voiced(double from_hz, double to_hz, double seconds, double amplitude,
                   double lead_s = 0, double tail_s = 0) {
  voice::Clip clip{kRate, {}};
  clip.samples.assign(static_cast<size_t>(lead_s * kRate), 0.0f);
  const auto count = static_cast<size_t>(seconds * kRate);
  double phase = 0;
  for (size_t i = 0; i < count; ++i) {
    double hz = from_hz * std::pow(to_hz / from_hz, double(i) / double(count));
    phase += 2 * kPi * hz / kRate;
    double wave = std::sin(phase) + 0.5 * std::sin(2 * phase) + 0.25 * std::sin(3 * phase);
    clip.samples.push_back(static_cast<float>(amplitude * wave / 1.75));
  }
  clip.samples.resize(clip.samples.size() + static_cast<size_t>(tail_s * kRate), 0.0f);
  return clip;
}

TEST(ClipFacts, PitchOfASteadyTone) {
  struct Case {
    double hz;
  };
  for (Case c : {Case{110}, Case{220}, Case{300}, Case{440}}) {
    voice::ClipFacts facts = voice::MeasureClip(Voiced(c.hz, c.hz, 0.5, 0.5));
    EXPECT_NEAR(facts.median_hz, c.hz, c.hz * 0.02) << c.hz;
    EXPECT_LT(facts.range_semitones, 0.3) << c.hz;
    EXPECT_GT(facts.voiced_share, 0.8) << c.hz;
  }
}

TEST(ClipFacts, RangeOfAGlideInSemitones) {
  // An octave's glide: its 10th to 90th percentile span 0.8 of it.
  voice::ClipFacts facts = voice::MeasureClip(Voiced(200, 400, 1.0, 0.5));
  EXPECT_NEAR(facts.range_semitones, 0.8 * 12, 1.0);
  EXPECT_NEAR(facts.median_hz, 200 * std::sqrt(2.0), 15);
}

TEST(ClipFacts, LoudnessAndPeak) {
  // A sine at 0.5: peak -6 dB, RMS -9 dB; half of it silent: RMS 3 dB lower.
  voice::Clip sine{kRate, {}};
  for (int i = 0; i < kRate; ++i) {
    sine.samples.push_back(static_cast<float>(0.5 * std::sin(2 * kPi * 250 * i / kRate)));
  }
  voice::ClipFacts facts = voice::MeasureClip(sine);
  EXPECT_NEAR(facts.peak_db, -6.02, 0.05);
  EXPECT_NEAR(facts.rms_db, -9.03, 0.05);
  EXPECT_NEAR(facts.seconds, 1.0, 1e-9);
  sine.samples.resize(2 * sine.samples.size(), 0.0f);
  EXPECT_NEAR(voice::MeasureClip(sine).rms_db, -12.04, 0.05);
}

TEST(ClipFacts, SilenceAtEachEnd) {
  voice::ClipFacts facts = voice::MeasureClip(Voiced(250, 250, 0.5, 0.3, 0.25, 0.12));
  EXPECT_NEAR(facts.lead_ms, 250, 10);
  EXPECT_NEAR(facts.tail_ms, 120, 10);
  voice::ClipFacts trimmed = voice::MeasureClip(Voiced(250, 250, 0.5, 0.3));
  EXPECT_LE(trimmed.lead_ms, 10);
  EXPECT_LE(trimmed.tail_ms, 10);
}

TEST(ClipFacts, QuietEndsAreNotSilence) {
  // A word (at -13 dB), then 100 ms of its fading end at about -50 dB,
  // then 150 ms of silence: the quiet end counts as under -40 dB but not
  // as silence under -60.
  voice::Clip clip = Voiced(250, 250, 0.5, 0.3);
  for (int i = 0; i < kRate / 10; ++i) {
    clip.samples.push_back(static_cast<float>(0.0045 * std::sin(2 * kPi * 2500 * i / kRate)));
  }
  clip.samples.resize(clip.samples.size() + static_cast<size_t>(0.15 * kRate), 0.0f);
  voice::ClipFacts facts = voice::MeasureClip(clip);
  EXPECT_NEAR(facts.tail_ms, 250, 10);
  EXPECT_NEAR(facts.silent_tail_ms, 150, 10);
  EXPECT_LE(facts.silent_lead_ms, 10);
}

TEST(ClipFacts, SilenceHasNoPitch) {
  voice::Clip silent{kRate, std::vector<float>(kRate, 0.0f)};
  voice::ClipFacts facts = voice::MeasureClip(silent);
  EXPECT_EQ(facts.voiced_share, 0);
  EXPECT_EQ(facts.median_hz, 0);
  EXPECT_NEAR(facts.lead_ms, 1000, 1);
}

// A WAV file's bytes: a RIFF header, a format chunk and the data.
std::string Wav(int format, int channels, int bits, const std::string& data) {
  auto little = [](uint32_t value, int size) {
    std::string bytes;
    for (int i = 0; i < size; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
    return bytes;
  };
  std::string fmt = little(uint32_t(format), 2) + little(uint32_t(channels), 2) + little(kRate, 4) +
                    little(uint32_t(kRate * channels * bits / 8), 4) +
                    little(uint32_t(channels * bits / 8), 2) + little(uint32_t(bits), 2);
  std::string body = "WAVE" + std::string("fmt ") + little(16, 4) + fmt + "data" +
                     little(uint32_t(data.size()), 4) + data;
  return "RIFF" + little(uint32_t(body.size()), 4) + body;
}

std::string Written(const std::string& name, const std::string& bytes) {
  std::string path = (std::filesystem::temp_directory_path() / name).string();
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

TEST(ReadWav, ReadsSixteenBitMono) {
  // Two samples: half scale up and down.
  std::string data = {0x00, 0x40, 0x00, static_cast<char>(0xC0)};
  auto clip = voice::ReadWav(Written("cuerpo-clip-ok.wav", Wav(1, 1, 16, data)));
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->sample_rate, kRate);
  ASSERT_EQ(clip->samples.size(), 2u);
  EXPECT_FLOAT_EQ(clip->samples[0], 0.5f);
  EXPECT_FLOAT_EQ(clip->samples[1], -0.5f);
}

TEST(ReadWav, RefusesWhatIsNotSixteenBitMonoPcm) {
  struct Case {
    const char* what;
    std::string bytes;
    const char* why;
  };
  const std::string two(4, '\0');
  for (const Case& c : {Case{"stereo", Wav(1, 2, 16, two), "not mono"},
                        Case{"8-bit", Wav(1, 1, 8, two), "not 16-bit"},
                        Case{"float", Wav(3, 1, 32, two), "not PCM"},
                        Case{"text", std::string("not a sound at all"), "not a RIFF WAVE file"},
                        Case{"cut short", Wav(1, 1, 16, two).substr(0, 46),
                             "a chunk runs past the end of the file"}}) {
    std::string why;
    EXPECT_FALSE(voice::ReadWav(Written("cuerpo-clip-bad.wav", c.bytes), &why)) << c.what;
    EXPECT_EQ(why, c.why) << c.what;
  }
}

}  // namespace
