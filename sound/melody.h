// A melody as data: each note a pitch and a multiple (1, 2 or 4) of a base
// length. The jingle and the five tunes are melodies.
#pragma once

#include <cstdint>
#include <span>

#include "sound/notes.h"

struct MelodyNote {
  Pitch pitch;
  uint8_t multiple;  // 1, 2 or 4
};

// The length of one note: t, or t shifted left by one or two bits in 16 bits.
uint16_t NoteLength(uint8_t multiple, uint16_t t);

// Plays the notes in order with base length t; nothing between them but the
// instant the speaker is off from one note to the next.
void PlayMelody(std::span<const MelodyNote> notes, uint16_t t);
