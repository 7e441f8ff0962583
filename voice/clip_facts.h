// What a voice clip sounds like, in figures: how long it is, how loud, how
// much silence it keeps at either end, and the pitch of its voiced parts.
// The voice generator's tests hold the game's own voice to these, and they
// are the figures its tuning was chosen by (cuerpo_clip_facts prints them).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace voice {

// A mono clip as samples in -1..1.
struct Clip {
  int sample_rate = 0;
  std::vector<float> samples;
};

// Reads a WAV file of 16-bit PCM, mono; none for anything else (a reason in
// `why` when given).
std::optional<Clip> ReadWav(const std::string& path, std::string* why = nullptr);

struct ClipFacts {
  double seconds = 0;
  double rms_db = -120;        // over the whole clip, dB of full scale
  double peak_db = -120;       // the largest sample
  double lead_ms = 0;          // before the first stretch louder than kQuietDb
  double tail_ms = 0;          // after the last one
  double silent_lead_ms = 0;   // before the first stretch louder than kSilentDb
  double silent_tail_ms = 0;   // after the last one
  double voiced_share = 0;     // of the clip's frames, those with a pitch
  double median_hz = 0;        // the voice's pitch over its voiced frames
  double low_hz = 0;           // 10th percentile
  double high_hz = 0;          // 90th percentile
  double range_semitones = 0;  // from low_hz to high_hz
};

// Louder than this, in 10 ms, is speech; a trimmed clip keeps only the
// quiet ends of its first and last sounds beyond it, never silence: the
// stretches at its ends are louder than kSilentDb.
inline constexpr double kQuietDb = -40;
inline constexpr double kSilentDb = -60;

ClipFacts MeasureClip(const Clip& clip);

}  // namespace voice
