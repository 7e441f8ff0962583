#include "host/common/speaker_synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace host {

namespace {
constexpr double kPi = std::numbers::pi;
}  // namespace

double SpeakerSynth::Biquad::Process(double x) {
  double y = b0 * x + z1;
  z1 = b1 * x - a1 * y + z2;
  z2 = b2 * x - a2 * y;
  return y;
}

SpeakerSynth::SpeakerSynth(int sample_rate)
    : sample_rate_(sample_rate > 0 ? sample_rate : 48000),
      silent_table_(kTableSize + 1, 0.0f),
      table_(&silent_table_) {
  BuildTables();
  const double dt = 1.0 / sample_rate_;
  ramp_step_ = 1.0 / std::max(1.0, kRampSeconds * sample_rate_);

  const double rc = 1.0 / (2 * kPi * kHighPassHz);
  hp_coefficient_ = rc / (rc + dt);

  // Low-pass sections by the bilinear transform (audio cookbook form).
  const double w0 = 2 * kPi * std::min(kLowPassHz, 0.45 * sample_rate_) / sample_rate_;
  for (int i = 0; i < 2; ++i) {
    double alpha = std::sin(w0) / (2 * kButterworthQ[i]);
    double cosw = std::cos(w0);
    double a0 = 1 + alpha;
    Biquad& s = low_pass_[i];
    s.b0 = (1 - cosw) / 2 / a0;
    s.b1 = (1 - cosw) / a0;
    s.b2 = s.b0;
    s.a1 = -2 * cosw / a0;
    s.a2 = (1 - alpha) / a0;
  }
}

void SpeakerSynth::BuildTables() {
  const double limit = kHarmonicLimit * sample_rate_;
  for (int octave = 0; octave < kOctaves; ++octave) {
    // The table serves frequencies up to the top of its octave: only the
    // harmonics that stay below the limit there go in.
    double top = kLowestOctaveHz * std::pow(2.0, octave + 1);
    int highest = static_cast<int>(limit / top);
    std::vector<float>& table = tables_[octave];
    table.assign(kTableSize + 1, 0.0f);
    // A square wave of odd harmonics is the same backwards from the middle
    // of each half period and the negative of itself in the second half, so
    // a quarter of the table is computed and the rest mirrored. The odd
    // harmonics come by the recurrence sin((k+2)x) = 2cos(2x)sin(kx) -
    // sin((k-2)x), not by a sine each: the tables are ready in a
    // millisecond, not in the tens that would hold up the first picture.
    for (int i = 0; i <= kTableSize / 4; ++i) {
      const double theta = 2 * kPi * i / kTableSize;
      const double twice_cos_2theta = 2 * std::cos(2 * theta);
      double previous = -std::sin(theta);  // sin(-x)
      double current = std::sin(theta);    // sin(x)
      double sum = 0;
      for (int k = 1; k <= highest; k += 2) {
        sum += current / k;
        const double next = twice_cos_2theta * current - previous;
        previous = current;
        current = next;
      }
      const auto value = static_cast<float>(4 / kPi * sum);
      table[i] = value;
      table[kTableSize / 2 - i] = value;
      table[kTableSize / 2 + i] = -value;
      if (i > 0) table[kTableSize - i] = -value;
    }
    table[kTableSize] = table[0];  // so interpolation never wraps
  }
}

const std::vector<float>* SpeakerSynth::TableFor(double hz) const {
  if (hz <= 0) return &silent_table_;
  int octave =
      hz < kLowestOctaveHz ? 0 : static_cast<int>(std::floor(std::log2(hz / kLowestOctaveHz)));
  if (octave >= kOctaves) return &silent_table_;
  return &tables_[octave];
}

void SpeakerSynth::SetTone(uint16_t hz) {
  if (hz == 0) {
    Silence();
    return;
  }
  if (!on_ && ramp_ == 0) phase_ = 0;  // a fresh start begins a period
  on_ = true;
  hz_ = hz;
  table_ = TableFor(hz_);
}

void SpeakerSynth::Silence() { on_ = false; }

bool SpeakerSynth::SettledInSilence() {
  if (on_ || ramp_ > 0) return false;
  // The filters ring down towards zero without reaching it; long before the
  // numbers turn denormal (and slow) they are far below hearing.
  constexpr double kSettled = 1e-9;
  double largest = std::max(std::fabs(hp_last_in_), std::fabs(hp_last_out_));
  for (const Biquad& s : low_pass_) largest = std::max({largest, std::fabs(s.z1), std::fabs(s.z2)});
  if (largest > kSettled) return false;
  hp_last_in_ = hp_last_out_ = 0;
  for (Biquad& s : low_pass_) s.z1 = s.z2 = 0;
  return true;
}

void SpeakerSynth::Render(float* out, size_t frames) {
  // A silent speaker costs its audio thread nothing but the buffer's zeros.
  if (SettledInSilence()) {
    std::fill(out, out + frames, 0.0f);
    return;
  }
  const double increment = hz_ / sample_rate_;
  const float* table = table_->data();
  for (size_t n = 0; n < frames; ++n) {
    if (on_ && ramp_ < 1) {
      ramp_ = std::min(1.0, ramp_ + ramp_step_);
    } else if (!on_ && ramp_ > 0) {
      ramp_ = std::max(0.0, ramp_ - ramp_step_);
    }
    double source = 0;
    if (ramp_ > 0) {
      double position = phase_ * kTableSize;
      int index = static_cast<int>(position);
      double fraction = position - index;
      double wave = table[index] + (table[index + 1] - table[index]) * fraction;
      double gain = ramp_ * ramp_ * (3 - 2 * ramp_);  // smooth start and end
      source = kAmplitude * gain * wave;
      phase_ += increment;
      phase_ -= std::floor(phase_);
    }
    double high = hp_coefficient_ * (hp_last_out_ + source - hp_last_in_);
    hp_last_in_ = source;
    hp_last_out_ = high;
    double y = low_pass_[1].Process(low_pass_[0].Process(high));
    out[n] = static_cast<float>(y);
  }
}

}  // namespace host
