// A clip trimmed to its speech and evened in loudness with the game's
// tones, by the one rule every clip of the game's voice follows: the
// desktop recorder's takes (cuerpo-grabar), the game's own voice made at
// build time (voice/make_voice.sh, through cuerpo_trim_clip) and, spelled
// the same in JavaScript, the adult page's recordings
// (host/web/page/clip_shaping.js). docs/voice.md gives the rule and the
// figures it was chosen by. Plain C++, so that tests check it offline.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "host/common/voice_pack.h"

namespace host {

struct TrimRule {
  // The clip is looked at in windows of 10 ms, each by its RMS in dB of
  // full scale. Speech runs from the first to the last window at kSpeechDb
  // or louder; a clip with none holds no speech.
  static constexpr int kWindowMs = 10;
  static constexpr double kSpeechDb = -40;
  // Around the speech, the quiet ends of its first and last sounds (an
  // "f" or "s" coming in, a fading "s", a stop's release after its silent
  // closure) are kept: the windows next to it at kFloorDb or louder, across
  // gaps of at most kMostGapMs below it, up to kMostLeadMs before the
  // speech and kMostTailMs after it; a margin ends with a window at the
  // floor. The floor sits above most of the noise Festival's Catalan voice
  // carries (its 10 ms windows at -43 to -65 dB, -54 to -59 dB RMS), and
  // the caps keep a room's noise from being taken for speech.
  static constexpr double kFloorDb = -50;
  static constexpr int kMostGapMs = 30;
  static constexpr int kMostLeadMs = 100;
  static constexpr int kMostTailMs = 100;
  // Fades at the kept ends, so that no clip starts or stops with a click.
  static constexpr int kFadeMs = 5;
  // The kept clip's loudness: its RMS brought to the right answer's
  // jingle's (-17.5 dB), its peaks kept under kCeilingDb.
  static constexpr double kTargetRmsDb = -18;
  static constexpr double kCeilingDb = -1;
};

// Where a clip's speech is and what of it is kept, in samples.
struct TrimSpan {
  size_t speech_from = 0, speech_to = 0;  // the windows at kSpeechDb or louder
  size_t kept_from = 0, kept_to = 0;      // with the margins before and after
};

// The span, or none when no window reaches kSpeechDb.
std::optional<TrimSpan> SpeechSpan(std::span<const int16_t> samples, int rate);

// The clip trimmed to the kept span, evened in loudness and faded at both
// ends; none when it holds no speech.
std::optional<VoiceClip> ShapedTake(const VoiceClip& take);

}  // namespace host
