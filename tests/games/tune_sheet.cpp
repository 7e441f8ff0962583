/*
 * Parses tunes written as note words, and checks recorded tones against them to say which tune was
 * played. TuneSheet reads one sheet afresh on each call, and its notes feed both SoundLine, which
 * renders them at a chosen base length, and TuneHeard, which compares them with what the speaker
 * did. Lengths stay multiples of a base length until one of those two scales them.
 */
#include "tune_sheet.h"

#include <map>
#include <sstream>

namespace {

// Eight notes to a line; ":2" and ":4" are two and four times the base
// length; "rest" is the 19000 Hz tone the tunes use for silence.
const char* const kSheets[5] = {
    "F3 C3 C3 G3 G3 A3 A3 G3:2  F3 F3 E3 E3 D3:2 C3:2 C3 C3  G3 G3 A3 A3 G3:2 F3 F3 E3 "
    "E3 D3:2 C3:2 G3 G3 F3 F3 E3  E3 D3:2 G3 G3 F3 F3 E3 E3  D3:2 C3 C3 G3 G3 A3 A3 G3:2 "
    "F3 F3 E3 E3 D3:2 C3:2",
    "F3:2 E3 F3 G3:2 A3:2 G3:2 G3 E3  G3:2 G3 A3 G3:2 G3:2 G3 G3 G3  A3 G3:2 G3 D3 G3:2 G3 A3 G3 "
    "G3 E3 F3 G3 G3 G3 A3 G3  G3 E3 F3 G3 F3 E3 D3 C3  C3",
    "F3:2 D3 E3 F3 G3 A3 A3 A3  A3 Bb3:2 G3:2 A3:4 D3 E3 F3 G3  A3 A3 A3 A3 Bb3:2 G3:2 A3:2 F3 "
    "F3 G3:2 E3:2 F3:2 E3 D3 E3:2 C3:2  D3:2 rest D3 G3:2 F3 E3 F3:2 E3  D3 E3:2 C3:2 D3:4",
    "E3:2 G3:2 G3 A3 G3:2 G3 E3 G3  G3 G3 A3 G3:2 G3 E3 G3 G3  G3 A3 G3:2 G3 E3 G3 G3 G3 "
    "A3 G3:2 G3 E3 G3:2 rest E3 G3:2  rest E3 G3 G3 G3 A3 G3:2 E3  E3 G3 G3 G3 A3 G3:2",
    "D3:2 E3:2 F#3:2 D3:2 D3:2 E3:2 F#3:2 D3:2  F#3:2 G3:2 A3:4 F#3:2 G3:2 A3:4 A3 B3 "
    "A3 G3 F#3:2 D3:2 A3 B3 A3 G3  F#3:2 D3:2 E3:2 E3:2 D3:4 E3:2 E3:2 D3:4",
};

const std::map<std::string, int> kHz = {
    {"C3", 130},  {"D3", 147}, {"E3", 165}, {"F3", 175}, {"F#3", 185}, {"G3", 196},    {"A3", 220},
    {"Bb3", 234}, {"B3", 247}, {"C4", 262}, {"D4", 294}, {"E4", 330},  {"rest", 19000}};

}  // namespace

std::vector<SheetNote> TuneSheet(int n) {
  std::vector<SheetNote> notes;
  // n counts from 1 and is not checked, so it must be 1..5. Reading by words makes the double
  // spaces between groups harmless.
  std::istringstream words(kSheets[n - 1]);
  std::string word;
  while (words >> word) {
    int multiple = 1;
    // "F3:2" gives multiple 2 and is then cut to "F3", the form the table is keyed by; a word
    // without a colon keeps multiple 1.
    if (const size_t colon = word.find(':'); colon != std::string::npos) {
      multiple = std::stoi(word.substr(colon + 1));
      word.resize(colon);
    }
    // A note name missing from the table throws here, so a misspelt sheet cannot yield a wrong
    // frequency.
    notes.push_back({kHz.at(word), multiple});
  }
  return notes;
}

std::string SoundLine(const std::vector<SheetNote>& notes, int t) {
  std::string line = "sound";
  for (const SheetNote& note : notes) {
    // Appended piece by piece: g++ 12 at -O3 warns (-Wrestrict) about the
    // temporaries of "literal" + std::string, wrongly.
    line += ' ';
    line += std::to_string(note.hz);
    line += ':';
    // A 175 Hz note of multiple 2 at t = 15 adds " 175:30".
    line += std::to_string(note.multiple * t);
  }
  return line;
}

int TuneHeard(const std::vector<Tone>& notes) {
  for (int n = 1; n <= 5; ++n) {
    const std::vector<SheetNote> sheet = TuneSheet(n);
    // Equal sizes also keep the index below within both lists.
    if (sheet.size() != notes.size()) continue;
    bool same = true;
    for (size_t i = 0; i < sheet.size() && same; ++i) {
      // Each candidate is scaled by its own reward base length, so the right notes at another
      // speed do not match.
      same = sheet[i].hz == notes[i].hz &&
             sheet[i].multiple * RewardBaseLength(n) == notes[i].hundredths;
    }
    if (same) return n;
  }
  return 0;
}
