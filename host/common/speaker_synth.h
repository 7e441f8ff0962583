// The PC speaker as a sound: a square wave at the frequency asked for,
// shaped to sound like the small speaker inside a PC rather than like a raw
// square wave in headphones. Plain C++ so that tests can render it offline.
//
// - Band-limited: the wave is read from tables that hold only the odd
//   harmonics below 45% of the sample rate, one table per octave, so high
//   tones (the 19000 Hz rest) never fold back into audible tones.
// - Phase-continuous: a new frequency takes over at the next sample without
//   a break or a jump of the waveform's phase.
// - Speaker-like: a gentle first-order high-pass at 120 Hz (a small cone
//   moves little air at low frequencies: the 40 Hz buzz keeps its buzz but
//   loses its boom) and a fourth-order low-pass at 4 kHz (the cone cannot
//   follow faster), which also buries the rest far below hearing.
// - Starts and stops through a 1 ms ramp, shorter than a note could ever
//   notice but long enough that switching does not click harder than a
//   speaker cone does.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace host {

class SpeakerSynth {
 public:
  // The square wave's amplitude before the speaker filter. The filter's
  // overshoot at the wave's edges then peaks near 0.3, 10 dB below full
  // scale: a child's headphones may be turned up.
  static constexpr float kAmplitude = 0.15f;
  static constexpr double kHighPassHz = 120.0;
  static constexpr double kLowPassHz = 4000.0;
  static constexpr double kRampSeconds = 0.001;
  // The harmonics kept reach this fraction of the sample rate at most.
  static constexpr double kHarmonicLimit = 0.45;
  // Wave tables start at this tone and go up by octaves.
  static constexpr double kLowestOctaveHz = 20.0;
  // Quality factors of the two sections of the fourth-order Butterworth
  // low-pass.
  static constexpr double kButterworthQ[2] = {0.54119610, 1.30656296};

  explicit SpeakerSynth(int sample_rate);

  // Sound `hz` from the next sample on (0 Hz is silence). While a tone is
  // sounding only the frequency changes.
  void SetTone(uint16_t hz);
  void Silence();

  // Writes `frames` mono samples in -1..1.
  void Render(float* out, size_t frames);

  int SampleRate() const { return sample_rate_; }

 private:
  static constexpr int kTableSize = 4096;
  static constexpr int kOctaves = 12;

  struct Biquad {
    double b0 = 0, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double z1 = 0, z2 = 0;
    double Process(double x);
  };

  const std::vector<float>* TableFor(double hz) const;
  // True (with the filters set to rest) when silence has died away.
  bool SettledInSilence();
  void BuildTables();

  int sample_rate_;
  std::array<std::vector<float>, kOctaves> tables_;
  std::vector<float> silent_table_;

  bool on_ = false;
  double hz_ = 0;
  double phase_ = 0;  // 0..1, one period
  const std::vector<float>* table_;
  double ramp_ = 0;  // 0 silent .. 1 full
  double ramp_step_;

  // High-pass state.
  double hp_coefficient_;
  double hp_last_in_ = 0, hp_last_out_ = 0;
  Biquad low_pass_[2];
};

}  // namespace host
