// The five end-of-game tunes. Each plays its notes with base length t (one,
// two or four times t each) and returns with the speaker off.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "sound/melody.h"

void Tune1(uint16_t t);
void Tune2(uint16_t t);
void Tune3(uint16_t t);
void Tune4(uint16_t t);
void Tune5(uint16_t t);

// The notes of tune n (1..5).
std::span<const MelodyNote> TuneNotes(int n);

// Reads a melody written as pitch names separated by spaces, each
// optionally followed by ":2" or ":4" ("F3 C3 G3:2 rest D3:4"). Returns an
// empty melody if any word is not a pitch of the note table.
std::vector<MelodyNote> ParseMelody(std::string_view text);
