// The third game: an arrow beside one place of the silhouette; the child
// names the part it points at. Six arrows, one per part, in random order.
// Esc ends the whole program with exit code 1.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

struct ArrowTip {
  int16_t x;
  int16_t y;
};

inline constexpr int kPointTurns = 6;

// What the game asks at each new arrow.
inline constexpr std::string_view kPointToPartQuestion = "¿Qué es esto?";

// The words of the palette bands, by part number 1..6 (entry 0 unused).
extern std::array<std::string, kPointTurns + 1> partWords;
// The word each turn's arrow points at, by turn 1..6 (entry 0 unused).
extern std::array<std::string, kPointTurns + 1> targetWords;
// The tip of each turn's arrow; moves together with targetWords.
extern std::array<ArrowTip, kPointTurns + 1> arrowTips;

// Words and tips assigned, shuffled, the silhouette shown, six turns (each
// an arrow, its question said, the answers), and the pointer hidden at the
// end. Returns only when finished.
void RunPointToPartGame();

// Shuffles targetWords and arrowTips together: for each i in turn, swap
// entry i with a random entry (which may be itself).
void ShuffleTargets();

// An arrow pointing right with its tip at (x, y): a dark grey outline filled
// with light green. It covers x-56..x, y-12..y+12.
void DrawArrow(int16_t x, int16_t y);

// Waits for answers until the right one for turn i, and places that part.
void PlayPointToPartTurn(int i);
