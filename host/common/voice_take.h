// A recorded take of one line made into a pack's clip: the silence before
// and after it trimmed, and its loudness evened with the game's tones, so
// that nine takes recorded at different distances from the microphone
// sound alike and none is louder than a jingle. The desktop's recorder
// (cuerpo-grabar) uses it; plain C++ so that tests check it offline.
#pragma once

#include <optional>

#include "host/common/voice_pack.h"

namespace host {

struct TakeShaping {
  // Frames of 10 ms louder than this fraction of the loudest frame are
  // voice; a take whose loudest frame is quieter than kSilentTake holds no
  // voice at all.
  static constexpr double kVoiceShare = 0.06;
  static constexpr double kSilentTake = 0.004;
  // Kept around the voice: a word's soft start and its fading end.
  static constexpr int kLeadMs = 60;
  static constexpr int kTailMs = 120;
  // The voice's loudness (RMS over its voiced frames) is brought to this,
  // near the speaker's tones; its peak to no more than kPeakMost.
  static constexpr double kVoiceRms = 0.1;
  static constexpr double kPeakMost = 0.5;
  // Fades at the cut ends, so that a trimmed take never starts with a step.
  static constexpr int kFadeMs = 10;
};

// The take trimmed and evened, or none when it holds no voice.
std::optional<VoiceClip> ShapedTake(const VoiceClip& take);

}  // namespace host
