/*
 * Finds the speech in a recording by the loudness of short windows, then cuts, scales and fades it
 * into a new clip. SpeechSpan decides what to keep, and ShapedTake works out one gain from the
 * kept samples alone, so silence that is cut away does not sway the loudness. The take itself is
 * left as it was.
 */
#include "host/common/voice_take.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace host {
namespace {

// Digital silence would give minus infinity; the lower bound makes it -180 dB.
double Decibels(double amplitude) { return 20 * std::log10(std::max(amplitude, 1e-9)); }

// The RMS of each window, in dB of full scale.
std::vector<double> WindowLevels(std::span<const int16_t> samples, size_t window) {
  std::vector<double> levels;
  // The last window may be shorter than the rest, so its sum is divided by its own length.
  for (size_t at = 0; at < samples.size(); at += window) {
    const size_t end = std::min(samples.size(), at + window);
    double sum = 0;
    for (size_t n = at; n < end; ++n) {
      const double x = samples[n] / 32768.0;
      sum += x * x;
    }
    levels.push_back(Decibels(std::sqrt(sum / static_cast<double>(end - at))));
  }
  return levels;
}

}  // namespace

std::optional<TrimSpan> SpeechSpan(std::span<const int16_t> samples, int rate) {
  if (rate <= 0 || samples.empty()) return std::nullopt;
  // At 22050 Hz this is 220 samples; the minimum of 1 keeps WindowLevels moving forward at very
  // low rates.
  const size_t window = std::max<size_t>(1, static_cast<size_t>(rate) * TrimRule::kWindowMs / 1000);
  const std::vector<double> levels = WindowLevels(samples, window);
  const auto speech = [](double db) { return db >= TrimRule::kSpeechDb; };
  const auto first = std::find_if(levels.begin(), levels.end(), speech);
  if (first == levels.end()) return std::nullopt;
  const auto last = std::find_if(levels.rbegin(), levels.rend(), speech);
  const size_t first_window = static_cast<size_t>(first - levels.begin());
  // Turns a distance from the end into an index: with 10 windows and the last speech 2 from the
  // end, 10 - 1 - 2 = 7.
  const size_t last_window = levels.size() - 1 - static_cast<size_t>(last - levels.rbegin());

  const size_t gap_windows = static_cast<size_t>(TrimRule::kMostGapMs / TrimRule::kWindowMs);
  const size_t lead_windows = static_cast<size_t>(TrimRule::kMostLeadMs / TrimRule::kWindowMs);
  const size_t tail_windows = static_cast<size_t>(TrimRule::kMostTailMs / TrimRule::kWindowMs);
  const auto sounding = [&](size_t w) { return levels[w] >= TrimRule::kFloorDb; };
  // The margin before: back from the speech over at most lead_windows,
  // ending at the furthest window at the floor short of a longer gap.
  size_t kept_first = first_window;
  // Quiet windows are kept only if one at the floor lies beyond them. Three in a row (30 ms) are
  // crossed and a fourth ends the search. The bound on first_window stops the index at 0.
  for (size_t back = 1, gap = 0; back <= lead_windows && back <= first_window; ++back) {
    if (sounding(first_window - back)) {
      kept_first = first_window - back;
      gap = 0;
    } else if (++gap > gap_windows) {
      break;
    }
  }
  size_t kept_last = last_window;
  for (size_t on = 1, gap = 0; on <= tail_windows && last_window + on < levels.size(); ++on) {
    if (sounding(last_window + on)) {
      kept_last = last_window + on;
      gap = 0;
    } else if (++gap > gap_windows) {
      break;
    }
  }
  // An end is one past the last sample, cut to the clip's length for a short last window.
  const auto end_of = [&](size_t w) { return std::min(samples.size(), (w + 1) * window); };
  return TrimSpan{first_window * window, end_of(last_window), kept_first * window,
                  end_of(kept_last)};
}

std::optional<VoiceClip> ShapedTake(const VoiceClip& take) {
  const auto span = SpeechSpan(take.samples, take.rate);
  if (!span) return std::nullopt;
  const std::span<const int16_t> kept(take.samples.data() + span->kept_from,
                                      span->kept_to - span->kept_from);
  double sum = 0;
  // Starts at 1 so that the peak's level is never that of silence; int is used because 32768 does
  // not fit in int16_t.
  int peak = 1;
  for (int16_t s : kept) {
    sum += (s / 32768.0) * (s / 32768.0);
    peak = std::max(peak, std::abs(int{s}));
  }
  const double rms_db = Decibels(std::sqrt(sum / static_cast<double>(kept.size())));
  // The smaller gain wins: if the RMS asks for +12 dB but the peak leaves room for +5, the clip
  // gets +5 and stays quieter than the target.
  const double gain_db =
      std::min(TrimRule::kTargetRmsDb - rms_db, TrimRule::kCeilingDb - Decibels(peak / 32768.0));
  const double gain = std::pow(10.0, gain_db / 20);

  VoiceClip clip{take.rate, {}};
  // At most half the clip, so the two fades do not overlap: 110 samples at 22050 Hz. The first and
  // last samples then become 0, and a fade of 0 skips both divisions.
  const size_t fade =
      std::min(kept.size() / 2, static_cast<size_t>(take.rate) * TrimRule::kFadeMs / 1000);
  for (size_t n = 0; n < kept.size(); ++n) {
    double g = gain;
    if (n < fade) g *= static_cast<double>(n) / static_cast<double>(fade);
    if (kept.size() - 1 - n < fade) {
      g *= static_cast<double>(kept.size() - 1 - n) / static_cast<double>(fade);
    }
    clip.samples.push_back(
        static_cast<int16_t>(std::clamp(std::lround(kept[n] * g), -32767L, 32767L)));
  }
  return clip;
}

}  // namespace host
