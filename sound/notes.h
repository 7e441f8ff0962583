// The thirteen notes of the PC speaker: each sounds its fixed frequency for
// t hundredths and leaves the speaker off.
#pragma once

#include <cstdint>

enum class Pitch : uint8_t {
  kC3,
  kD3,
  kE3,
  kF3,
  kFSharp3,
  kG3,
  kA3,
  kBFlat3,
  kB3,
  kC4,
  kD4,
  kE4,
  kRest
};

// The speaker frequency of a pitch in Hz (C3 is 130, Bb3 234, the rest 19000,
// above most listeners' hearing).
uint16_t PitchFrequency(Pitch pitch);

// SpeakerOn(frequency), WaitHundredths(t), SpeakerOff(): every note of the
// jingles and the tunes is played through here.
void PlayNote(Pitch pitch, uint16_t t);
