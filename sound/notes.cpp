/*
 * Looks up a pitch's frequency and holds the caller while it sounds.
 */
#include "sound/notes.h"

#include <array>

#include "host/machine.h"
#include "sound/clock_wait.h"

uint16_t PitchFrequency(Pitch pitch) {
  // Entries follow the order of Pitch: kRest, value 12, picks 19000.
  static constexpr std::array<uint16_t, 13> kHz = {130, 147, 165, 175, 185, 196,  220,
                                                   234, 247, 262, 294, 330, 19000};
  return kHz[static_cast<size_t>(pitch)];
}

void PlayNote(Pitch pitch, uint16_t t) {
  host::machine().SpeakerOn(PitchFrequency(pitch));
  WaitHundredths(t);
  host::machine().SpeakerOff();
}
