#include "host/common/voice_take.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace host {
namespace {

// The RMS of each 10 ms frame, in -1..1 terms.
std::vector<double> FrameLoudness(const VoiceClip& take, size_t frame) {
  std::vector<double> loudness;
  for (size_t at = 0; at < take.samples.size(); at += frame) {
    const size_t end = std::min(take.samples.size(), at + frame);
    double sum = 0;
    for (size_t n = at; n < end; ++n) {
      const double x = take.samples[n] / 32768.0;
      sum += x * x;
    }
    loudness.push_back(std::sqrt(sum / static_cast<double>(end - at)));
  }
  return loudness;
}

}  // namespace

std::optional<VoiceClip> ShapedTake(const VoiceClip& take) {
  if (take.rate <= 0 || take.samples.empty()) return std::nullopt;
  const size_t frame = static_cast<size_t>(take.rate) / 100;
  if (frame == 0) return std::nullopt;
  const std::vector<double> loudness = FrameLoudness(take, frame);
  const double loudest = *std::max_element(loudness.begin(), loudness.end());
  if (loudest < TakeShaping::kSilentTake) return std::nullopt;
  const double voice = loudest * TakeShaping::kVoiceShare;
  size_t first = 0, last = loudness.size() - 1;
  while (loudness[first] < voice) ++first;
  while (loudness[last] < voice) --last;
  double voiced_sum = 0;
  size_t voiced = 0;
  for (size_t f = first; f <= last; ++f) {
    if (loudness[f] < voice) continue;
    voiced_sum += loudness[f] * loudness[f];
    ++voiced;
  }
  const double voiced_rms = std::sqrt(voiced_sum / static_cast<double>(voiced));

  const auto ms_frames = [&](int ms) { return static_cast<size_t>(take.rate) * ms / 1000; };
  const size_t from = first * frame > ms_frames(TakeShaping::kLeadMs)
                          ? first * frame - ms_frames(TakeShaping::kLeadMs)
                          : 0;
  const size_t to =
      std::min(take.samples.size(), (last + 1) * frame + ms_frames(TakeShaping::kTailMs));
  int peak = 1;
  for (size_t n = from; n < to; ++n) peak = std::max(peak, std::abs(int{take.samples[n]}));
  const double gain =
      std::min(TakeShaping::kVoiceRms / voiced_rms, TakeShaping::kPeakMost * 32768.0 / peak);

  VoiceClip clip{take.rate, {}};
  const size_t fade = std::max<size_t>(1, ms_frames(TakeShaping::kFadeMs));
  const size_t length = to - from;
  for (size_t n = 0; n < length; ++n) {
    const double edge =
        std::min({1.0, static_cast<double>(n) / fade, static_cast<double>(length - 1 - n) / fade});
    const double value = take.samples[from + n] * gain * edge;
    clip.samples.push_back(static_cast<int16_t>(std::clamp(std::lround(value), -32767L, 32767L)));
  }
  return clip;
}

}  // namespace host
