// The five end-of-game tunes as they are written on paper, read into notes
// for the tests, with the speaker frequencies of the note table.
#pragma once

#include <string>
#include <vector>

#include "game_facts.h"
#include "record.h"

struct SheetNote {
  int hz;
  int multiple;  // of the base length: 1, 2 or 4
};

// Tune n (1..5), note by note.
std::vector<SheetNote> TuneSheet(int n);

// The record line of a melody played at base length t (see Transcript).
std::string SoundLine(const std::vector<SheetNote>& notes, int t);

// Which tune these notes are, played at its reward base length: 1..5, or 0
// when they are none of them note for note.
int TuneHeard(const std::vector<Tone>& notes);
