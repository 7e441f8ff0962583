/*
 * Keeps the five tunes as text, parses them into notes and plays them through PlayMelody. The
 * texts are parsed together the first time a tune is asked for, and later calls only look up a
 * stored vector. The players and TuneNotes share those vectors.
 */
#include "sound/tunes.h"

#include <array>

namespace {

// The tunes as they are written on paper, eight notes to a line.
constexpr std::string_view kTuneText[5] = {
    // Tune 1: 54 notes, 65 t.
    "F3 C3 C3 G3 G3 A3 A3 G3:2 "
    "F3 F3 E3 E3 D3:2 C3:2 C3 C3 "
    "G3 G3 A3 A3 G3:2 F3 F3 E3 "
    "E3 D3:2 C3:2 G3 G3 F3 F3 E3 "
    "E3 D3:2 G3 G3 F3 F3 E3 E3 "
    "D3:2 C3 C3 G3 G3 A3 A3 G3:2 "
    "F3 F3 E3 E3 D3:2 C3:2",
    // Tune 2: 41 notes, 50 t.
    "F3:2 E3 F3 G3:2 A3:2 G3:2 G3 E3 "
    "G3:2 G3 A3 G3:2 G3:2 G3 G3 G3 "
    "A3 G3:2 G3 D3 G3:2 G3 A3 G3 "
    "G3 E3 F3 G3 G3 G3 A3 G3 "
    "G3 E3 F3 G3 F3 E3 D3 C3 "
    "C3",
    // Tune 3: 44 notes, 66 t.
    "F3:2 D3 E3 F3 G3 A3 A3 A3 "
    "A3 Bb3:2 G3:2 A3:4 D3 E3 F3 G3 "
    "A3 A3 A3 A3 Bb3:2 G3:2 A3:2 F3 "
    "F3 G3:2 E3:2 F3:2 E3 D3 E3:2 C3:2 "
    "D3:2 rest D3 G3:2 F3 E3 F3:2 E3 "
    "D3 E3:2 C3:2 D3:4",
    // Tune 4: 46 notes, 56 t.
    "E3:2 G3:2 G3 A3 G3:2 G3 E3 G3 "
    "G3 G3 A3 G3:2 G3 E3 G3 G3 "
    "G3 A3 G3:2 G3 E3 G3 G3 G3 "
    "A3 G3:2 G3 E3 G3:2 rest E3 G3:2 "
    "rest E3 G3 G3 G3 A3 G3:2 E3 "
    "E3 G3 G3 G3 A3 G3:2",
    // Tune 5: 32 notes, 64 t.
    "D3:2 E3:2 F#3:2 D3:2 D3:2 E3:2 F#3:2 D3:2 "
    "F#3:2 G3:2 A3:4 F#3:2 G3:2 A3:4 A3 B3 "
    "A3 G3 F#3:2 D3:2 A3 B3 A3 G3 "
    "F#3:2 D3:2 E3:2 E3:2 D3:4 E3:2 E3:2 D3:4",
};

// Compares the whole name, case included, so "B3" does not match "Bb3". When no name fits, `pitch`
// is left as it was.
bool PitchNamed(std::string_view name, Pitch& pitch) {
  static constexpr std::array<std::pair<std::string_view, Pitch>, 13> kNames = {{
      {"C3", Pitch::kC3},
      {"D3", Pitch::kD3},
      {"E3", Pitch::kE3},
      {"F3", Pitch::kF3},
      {"F#3", Pitch::kFSharp3},
      {"G3", Pitch::kG3},
      {"A3", Pitch::kA3},
      {"Bb3", Pitch::kBFlat3},
      {"B3", Pitch::kB3},
      {"C4", Pitch::kC4},
      {"D4", Pitch::kD4},
      {"E4", Pitch::kE4},
      {"rest", Pitch::kRest},
  }};
  for (const auto& [text, p] : kNames) {
    if (text == name) {
      pitch = p;
      return true;
    }
  }
  return false;
}

// n must be 1 to 5, since it is used as index n - 1 without a check.
const std::vector<MelodyNote>& Tune(int n) {
  static const std::array<std::vector<MelodyNote>, 5> kTunes = {
      ParseMelody(kTuneText[0]), ParseMelody(kTuneText[1]), ParseMelody(kTuneText[2]),
      ParseMelody(kTuneText[3]), ParseMelody(kTuneText[4])};
  return kTunes[static_cast<size_t>(n - 1)];
}

}  // namespace

std::vector<MelodyNote> ParseMelody(std::string_view text) {
  std::vector<MelodyNote> notes;
  size_t at = 0;
  while (at < text.size()) {
    if (text[at] == ' ') {
      ++at;
      continue;
    }
    size_t end = text.find(' ', at);
    // The last word has no space after it and runs to the end of the text.
    if (end == std::string_view::npos) end = text.size();
    std::string_view word = text.substr(at, end - at);
    at = end;
    uint8_t multiple = 1;
    // "G3:2" gives multiple 2 and leaves "G3" to look up. Any other suffix stays in the word, and
    // the lookup then fails.
    if (word.ends_with(":2") || word.ends_with(":4")) {
      multiple = word.back() == '2' ? 2 : 4;
      word.remove_suffix(2);
    }
    Pitch pitch;
    // One unknown word discards the notes read so far, so a misspelt melody comes out empty rather
    // than short.
    if (!PitchNamed(word, pitch)) return {};
    notes.push_back({pitch, multiple});
  }
  return notes;
}

// The span points into the stored static vector, so the caller owns nothing and need not copy the
// notes.
std::span<const MelodyNote> TuneNotes(int n) { return Tune(n); }

void Tune1(uint16_t t) { PlayMelody(Tune(1), t); }
void Tune2(uint16_t t) { PlayMelody(Tune(2), t); }
void Tune3(uint16_t t) { PlayMelody(Tune(3), t); }
void Tune4(uint16_t t) { PlayMelody(Tune(4), t); }
void Tune5(uint16_t t) { PlayMelody(Tune(5), t); }
