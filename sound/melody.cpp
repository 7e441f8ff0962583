/*
 * Plays a melody note by note, scaling the base length by each note's multiple.
 */
#include "sound/melody.h"

uint16_t NoteLength(uint8_t multiple, uint16_t t) {
  switch (multiple) {
    case 2:
      return static_cast<uint16_t>(t << 1);
    case 4:
      return static_cast<uint16_t>(t << 2);
    // Any multiple other than 2 or 4 counts as 1.
    default:
      return t;
  }
}

void PlayMelody(std::span<const MelodyNote> notes, uint16_t t) {
  for (const MelodyNote& note : notes) PlayNote(note.pitch, NoteLength(note.multiple, t));
}
