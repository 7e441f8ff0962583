/*
 * Maps each pitch to a speaker frequency and plays a note on it, with one shorthand function per
 * pitch.
 */
#include "sound/notes.h"

#include <array>

#include "host/machine.h"
#include "sound/clock_wait.h"

uint16_t PitchFrequency(Pitch pitch) {
  // Indexed by the enum's value, so the order must follow Pitch: kG3 is 5 and gives 196.
  static constexpr std::array<uint16_t, 13> kHz = {130, 147, 165, 175, 185, 196,  220,
                                                   234, 247, 262, 294, 330, 19000};
  return kHz[static_cast<size_t>(pitch)];
}

// Blocks for the whole note; callers play a sequence simply by calling it again.
void PlayNote(Pitch pitch, uint16_t t) {
  host::machine().SpeakerOn(PitchFrequency(pitch));
  WaitHundredths(t);
  host::machine().SpeakerOff();
}

void NoteC3(uint16_t t) { PlayNote(Pitch::kC3, t); }
void NoteD3(uint16_t t) { PlayNote(Pitch::kD3, t); }
void NoteE3(uint16_t t) { PlayNote(Pitch::kE3, t); }
void NoteF3(uint16_t t) { PlayNote(Pitch::kF3, t); }
void NoteFSharp3(uint16_t t) { PlayNote(Pitch::kFSharp3, t); }
void NoteG3(uint16_t t) { PlayNote(Pitch::kG3, t); }
void NoteA3(uint16_t t) { PlayNote(Pitch::kA3, t); }
void NoteBFlat3(uint16_t t) { PlayNote(Pitch::kBFlat3, t); }
void NoteB3(uint16_t t) { PlayNote(Pitch::kB3, t); }
void NoteC4(uint16_t t) { PlayNote(Pitch::kC4, t); }
void NoteD4(uint16_t t) { PlayNote(Pitch::kD4, t); }
void NoteE4(uint16_t t) { PlayNote(Pitch::kE4, t); }
// A rest takes the same path as a sounded note, so it keeps time in the same way.
void NoteRest(uint16_t t) { PlayNote(Pitch::kRest, t); }
