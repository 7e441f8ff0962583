// The first game: fourteen pictures of the doll, each without one part or
// one side of a part, in random order; the child names the missing part.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "play/body_part.h"

struct MissingPartTurn {
  std::string_view picture;
  BodyPart answer;
};

inline constexpr int kMissingPartTurns = 14;

// Turns 1..14 (entry 0 unused): the picture and the part it lacks.
extern const std::array<MissingPartTurn, kMissingPartTurns + 1> missingPartTurns;

// The order of the turns: entries 1..14 (entry 0 unused), a permutation of
// 1..14 after the shuffle.
extern std::array<uint8_t, kMissingPartTurns + 1> turnOrder;

// turnOrder[i] := i, then for each i in turn swap it with a random entry
// (which may be itself).
void ShuffleTurnOrder();

// Plays up to 14 turns; returns after the 14th, or after a turn that Esc
// ended (quitRequested set).
void RunMissingPartGame();

// What the game asks once its first picture is shown.
inline constexpr std::string_view kMissingPartQuestion = "¿Qué le falta al muñeco?";

// Plays turn k of the table until the right answer or Esc. Once the turn's
// picture is shown, `question` is said; none (as in every turn but the
// first) stops what is still being said. The game's `last_turn` is
// followed by its reward, which the part's name must not run into.
void PlayMissingPartTurn(int k, std::string_view question = "", bool last_turn = false);
