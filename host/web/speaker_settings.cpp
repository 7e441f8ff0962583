// The desktop synthesiser's sound as settings for the page's WebAudio graph
// (page/speaker.js): its amplitude and ramp, how many odd harmonics its
// band-limited square keeps at the lowest tones, and the coefficients of its
// first-order high-pass and its two low-pass sections at the page's sample
// rate, computed from the synthesiser's own constants the way it computes
// them.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "host/common/speaker_synth.h"

namespace {
using Synth = host::SpeakerSynth;
}  // namespace

extern "C" {

// [amplitude, ramp seconds, highest harmonic, high-pass coefficient,
//  low-pass 1: b0 b1 b2 a1 a2, low-pass 2: b0 b1 b2 a1 a2]
EMSCRIPTEN_KEEPALIVE const double* cuerpo_speaker_settings(int sample_rate) {
  static std::array<double, 14> s;
  const double rate = sample_rate > 0 ? sample_rate : 48000;
  s[0] = Synth::kAmplitude;
  s[1] = Synth::kRampSeconds;
  s[2] = std::floor(Synth::kHarmonicLimit * rate / (2 * Synth::kLowestOctaveHz));
  const double rc = 1.0 / (2 * std::numbers::pi * Synth::kHighPassHz);
  s[3] = rc / (rc + 1.0 / rate);
  const double w0 = 2 * std::numbers::pi * std::min(Synth::kLowPassHz, 0.45 * rate) / rate;
  for (int i = 0; i < 2; ++i) {
    const double alpha = std::sin(w0) / (2 * Synth::kButterworthQ[i]);
    const double cosw = std::cos(w0);
    const double a0 = 1 + alpha;
    double* section = &s[4 + 5 * i];
    section[0] = (1 - cosw) / 2 / a0;
    section[1] = (1 - cosw) / a0;
    section[2] = section[0];
    section[3] = -2 * cosw / a0;
    section[4] = (1 - alpha) / a0;
  }
  return s.data();
}

}  // extern "C"
