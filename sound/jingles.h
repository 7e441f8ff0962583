// The right-answer jingle and the wrong-answer buzz. Both sound whatever the
// sound switch says: it silences only the end-of-game tunes.
#pragma once

#include <cstdint>
#include <span>

#include "sound/melody.h"

// G3 G3 C4:2 B3 C4 D4:2 C4 D4 E4:2, 12 t in all.
std::span<const MelodyNote> RightJingleNotes();
void RightJingle(uint16_t t);

// RightJingle(7): 84 hundredths.
void PlayRightJingle();

// One falling tone in five steps of 10 hundredths (100, 80, 60, 40, 40 Hz)
// with the speaker on throughout: 50 hundredths.
void PlayWrongBuzz();
