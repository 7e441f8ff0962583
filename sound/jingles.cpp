/*
 * Holds the right-answer jingle as note data for the melody player and sounds the wrong-answer
 * buzz directly on the speaker.
 */
#include "sound/jingles.h"

#include <array>

#include "host/machine.h"
#include "sound/clock_wait.h"

namespace {
constexpr std::array<MelodyNote, 9> kRightJingle = {{
    {Pitch::kG3, 1},
    {Pitch::kG3, 1},
    {Pitch::kC4, 2},
    {Pitch::kB3, 1},
    {Pitch::kC4, 1},
    {Pitch::kD4, 2},
    {Pitch::kC4, 1},
    {Pitch::kD4, 1},
    {Pitch::kE4, 2},
}};
}  // namespace

std::span<const MelodyNote> RightJingleNotes() { return kRightJingle; }

void RightJingle(uint16_t t) { PlayMelody(kRightJingle, t); }

void PlayRightJingle() { RightJingle(7); }

void PlayWrongBuzz() {
  // The speaker is not switched off between steps, so the two 40s sound as one tone of 20
  // hundredths.
  for (uint16_t hz : {100, 80, 60, 40, 40}) {
    host::machine().SpeakerOn(hz);
    WaitHundredths(10);
  }
  host::machine().SpeakerOff();
}
