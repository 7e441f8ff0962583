// The speaker's sound, rendered offline at 48 kHz and measured.
#include "host/common/speaker_synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace host {
namespace {

constexpr int kRate = 48000;
// No sample of the speaker goes over this: 8 dB below full scale.
constexpr double kPeak = 0.4;

std::vector<float> Render(SpeakerSynth& synth, double seconds) {
  std::vector<float> out(static_cast<size_t>(seconds * synth.SampleRate()));
  // In pieces of an audio device's buffer, as the device asks for them.
  for (size_t at = 0; at < out.size(); at += 256) {
    synth.Render(out.data() + at, std::min<size_t>(256, out.size() - at));
  }
  return out;
}

// A steady note: `hz` for half a second, of which the last 0.4 s are kept
// (the filters have settled by then).
std::vector<float> SteadyNote(uint16_t hz, int rate = kRate) {
  SpeakerSynth synth(rate);
  synth.SetTone(hz);
  Render(synth, 0.1);
  return Render(synth, 0.4);
}

double Rms(const std::vector<float>& s) {
  double sum = 0;
  for (float v : s) sum += static_cast<double>(v) * v;
  return std::sqrt(sum / s.size());
}

double Decibels(double level) { return 20 * std::log10(std::max(level, 1e-12)); }

// Amplitude of the component at `hz`, Hann-windowed so that a strong tone
// elsewhere does not leak into it.
double Amplitude(const std::vector<float>& s, double hz, int rate = kRate) {
  const double pi = std::numbers::pi;
  double re = 0, im = 0, window_sum = 0;
  for (size_t n = 0; n < s.size(); ++n) {
    double w = 0.5 - 0.5 * std::cos(2 * pi * n / (s.size() - 1));
    double phase = 2 * pi * hz * n / rate;
    re += w * s[n] * std::cos(phase);
    im -= w * s[n] * std::sin(phase);
    window_sum += w;
  }
  return 2 * std::hypot(re, im) / window_sum;
}

double Peak(const std::vector<float>& s) {
  double peak = 0;
  for (float v : s) peak = std::max(peak, std::abs(static_cast<double>(v)));
  return peak;
}

TEST(SpeakerSynth, ANoteSoundsAtItsFrequency) {
  for (uint16_t hz : {130, 196, 262, 330}) {
    std::vector<float> note = SteadyNote(hz);
    double fundamental = Amplitude(note, hz);
    // Its strongest component is the note itself, not a neighbour or an
    // octave, and the wave is a square: odd harmonics, hardly any even ones.
    for (double other : {hz * 0.94, hz * 1.06, hz * 0.5, hz * 2.0}) {
      EXPECT_GT(fundamental, 10 * Amplitude(note, other)) << hz << " Hz against " << other;
    }
    EXPECT_GT(Amplitude(note, 3.0 * hz), 10 * Amplitude(note, 2.0 * hz)) << hz;
  }
}

TEST(SpeakerSynth, TheRestPutsNothingAudibleBelow18kHz) {
  std::vector<float> rest = SteadyNote(19000);
  // A square wave at 19 kHz sampled naively folds its harmonics back to
  // 9 kHz, 5 kHz, 1 kHz...: each would be heard. Every component below
  // 18 kHz stays under -100 dBFS.
  double loudest = 0, loudest_hz = 0;
  for (double hz = 20; hz < 18000; hz += 10) {
    double a = Amplitude(rest, hz);
    if (a > loudest) {
      loudest = a;
      loudest_hz = hz;
    }
  }
  EXPECT_LT(Decibels(loudest), -100) << "at " << loudest_hz << " Hz";
  // The rest itself is far below the notes (and below the hearing of most).
  EXPECT_LT(Decibels(Rms(rest)), -60);
}

TEST(SpeakerSynth, LevelsOfTheNoteTheBuzzAndTheRest) {
  double note = Decibels(Rms(SteadyNote(196)));
  double buzz = Decibels(Rms(SteadyNote(40)));
  double rest = Decibels(Rms(SteadyNote(19000)));
  // A moderate level: clearly heard, with room to spare.
  EXPECT_GT(note, -26) << note;
  EXPECT_LT(note, -14) << note;
  // The buzz is a buzz, about as loud as a note, not a boom.
  EXPECT_GT(buzz, -30) << buzz;
  EXPECT_LT(buzz, -14) << buzz;
  EXPECT_LT(rest, -60) << rest;
}

TEST(SpeakerSynth, TheSmallSpeakerTakesTheBoomOutOfTheBuzz) {
  std::vector<float> buzz = SteadyNote(40);
  // A raw square wave has its third harmonic at a third of its fundamental;
  // the 120 Hz high-pass brings the 40 Hz fundamental down to below twice
  // the 120 Hz harmonic.
  EXPECT_LT(Amplitude(buzz, 40), 2 * Amplitude(buzz, 120));
  // And the 4 kHz low-pass: the 101st harmonic of a note (about 20 kHz) is
  // gone, the 5th (1 kHz) is not.
  std::vector<float> note = SteadyNote(196);
  EXPECT_GT(Amplitude(note, 5 * 196.0), 0.1 * Amplitude(note, 196));
  EXPECT_LT(Amplitude(note, 51 * 196.0), 1e-3 * Amplitude(note, 196));
}

TEST(SpeakerSynth, TheSpeakersTopEndFallsAwayFrom4kHz) {
  // An 800 Hz note's odd harmonics, each against what a raw square wave
  // holds there (1/k of the fundamental): its 5th harmonic, at 4 kHz, comes
  // through 3 dB down; its 9th, at 7.2 kHz, a little under an octave
  // above, 22 dB down, as a fourth-order speaker roll-off gives. Its 3rd,
  // at 2.4 kHz, hardly changes.
  std::vector<float> note = SteadyNote(800);
  const double fundamental = Amplitude(note, 800);
  auto relative_db = [&](int k) { return Decibels(k * Amplitude(note, 800.0 * k) / fundamental); };
  EXPECT_NEAR(relative_db(3), 0.0, 0.3);
  EXPECT_NEAR(relative_db(5), -2.9, 0.4);
  EXPECT_NEAR(relative_db(9), -22.3, 1.0);
}

TEST(SpeakerSynth, NoSampleGoesOverThePeakLimit) {
  // Every frequency the game sounds, started, changed and stopped as the
  // jingles and the buzz do, and a few frequencies around them.
  const uint16_t tones[] = {40,  60,  80,  100, 130, 147, 165,  175,  185,  196,
                            220, 234, 247, 262, 294, 330, 1000, 5000, 19000};
  for (uint16_t hz : tones) {
    SpeakerSynth synth(kRate);
    synth.SetTone(hz);
    double peak = Peak(Render(synth, 0.3));
    synth.SetTone(hz == 40 ? 100 : 40);  // a jump to the other end of the range
    peak = std::max(peak, Peak(Render(synth, 0.2)));
    synth.Silence();
    peak = std::max(peak, Peak(Render(synth, 0.1)));
    EXPECT_LE(peak, kPeak) << hz << " Hz";
    EXPECT_GT(peak, hz == 19000 ? 0.0 : 0.05) << hz << " Hz is not silent";
  }
}

// The largest change between two neighbouring samples: a break or a jump
// of the wave shows as a step larger than the wave's own edges.
double LargestStep(const std::vector<float>& s, size_t from, size_t to) {
  double step = 0;
  for (size_t n = std::max<size_t>(from, 1); n < to; ++n) {
    step = std::max(step, std::abs(static_cast<double>(s[n]) - s[n - 1]));
  }
  return step;
}

TEST(SpeakerSynth, ANewFrequencyTakesOverWithoutABreak) {
  SpeakerSynth synth(kRate);
  synth.SetTone(262);
  std::vector<float> before = Render(synth, 0.2);
  // Mid-buffer, mid-period: the next sample is already the new note.
  std::vector<float> first(101);
  synth.Render(first.data(), first.size());
  synth.SetTone(330);
  std::vector<float> after = Render(synth, 0.2);

  std::vector<float> all = before;
  all.insert(all.end(), first.begin(), first.end());
  all.insert(all.end(), after.begin(), after.end());
  size_t change = before.size() + first.size();
  double steady =
      std::max(LargestStep(all, 0, change - 10), LargestStep(all, change + 2000, all.size()));
  EXPECT_LE(LargestStep(all, change - 10, change + 2000), 1.05 * steady);
  // No gap: the level around the change stays the level of a note.
  std::vector<float> around(all.begin() + change - 480, all.begin() + change + 480);
  EXPECT_GT(Rms(around), 0.5 * Rms(before));
  // And it is the new note at once (within the first 20 ms).
  std::vector<float> next(after.begin(), after.begin() + 960);
  EXPECT_GT(Amplitude(next, 330), 3 * Amplitude(next, 262));
}

TEST(SpeakerSynth, StartsAndStopsDoNotClick) {
  // A tone switched on or off abruptly jumps by half an edge of the wave;
  // through the speaker filter that is still a step half as large as the
  // wave's own edges. The ramp makes it a fraction of that. The stops fall
  // in the middle of a half period, away from the wave's own edges.
  for (uint16_t hz : {40, 196}) {
    for (double stop_phase : {0.25, 0.75}) {
      SpeakerSynth synth(kRate);
      EXPECT_EQ(Peak(Render(synth, 0.05)), 0.0);  // silent before the first note
      synth.SetTone(hz);
      std::vector<float> start(96);  // 2 ms
      synth.Render(start.data(), start.size());
      size_t until_stop =
          static_cast<size_t>(std::lround((20 + stop_phase) * kRate / hz)) - start.size();
      std::vector<float> note(until_stop);
      synth.Render(note.data(), note.size());
      synth.Silence();
      std::vector<float> stop = Render(synth, 0.002);
      double edge = LargestStep(note, 0, note.size());
      EXPECT_LT(LargestStep(start, 0, start.size()), 0.2 * edge) << hz << " Hz start";
      EXPECT_LT(LargestStep(stop, 0, stop.size()), 0.2 * edge)
          << hz << " Hz stop at " << stop_phase;
      // The note sounds within 2 ms and is gone within 10 ms of the stop.
      EXPECT_GT(Peak(start), 0.02) << hz;
      std::vector<float> later = Render(synth, 0.01);
      EXPECT_LT(Peak(std::vector<float>(later.begin() + 384, later.end())), 0.01) << hz;
    }
  }
}

TEST(SpeakerSynth, AfterALongSilenceTheNextNoteSoundsAsAFreshOne) {
  // Once a note has rung down the speaker only writes zeros; the note after
  // that rest starts exactly as the first note of a new speaker does.
  for (uint16_t hz : {40, 196, 19000}) {
    SpeakerSynth synth(kRate);
    synth.SetTone(hz);
    Render(synth, 0.1);
    synth.Silence();
    Render(synth, 0.5);
    const std::vector<float> silence = Render(synth, 0.05);
    EXPECT_TRUE(std::all_of(silence.begin(), silence.end(), [](float v) { return v == 0.0f; }))
        << hz << " Hz: " << Peak(silence);
    synth.SetTone(196);
    SpeakerSynth fresh(kRate);
    fresh.SetTone(196);
    EXPECT_EQ(Render(synth, 0.1), Render(fresh, 0.1)) << "after " << hz << " Hz";
  }
}

TEST(SpeakerSynth, AtTheDevicesOwnRateTooTheRestStaysSilentBelow18kHz) {
  constexpr int kCdRate = 44100;
  std::vector<float> rest = SteadyNote(19000, kCdRate);
  double loudest = 0;
  for (double hz = 20; hz < 18000; hz += 10)
    loudest = std::max(loudest, Amplitude(rest, hz, kCdRate));
  EXPECT_LT(Decibels(loudest), -100);
  std::vector<float> note = SteadyNote(196, kCdRate);
  EXPECT_GT(Amplitude(note, 196, kCdRate), 10 * Amplitude(note, 185, kCdRate));
}

}  // namespace
}  // namespace host
