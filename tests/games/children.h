// Scripted children for ScriptMachine::SetChild: they look at what the game
// has shown (the record, and the doll's placed parts) and answer as a child
// would, with the mouse or the digit keys.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "game_facts.h"
#include "host/script/script_machine.h"
#include "record.h"

using Move = std::function<void(host::ScriptMachine&)>;

Move TypeKey(uint8_t c);
Move TypeDigitOf(BodyPart part);
// Moves to row y, presses the left button and lets it go again.
Move ClickRow(int y);
Move ClickBandOf(BodyPart part);
// Several moves at once, in this order.
Move Together(std::vector<Move> moves);

inline constexpr uint8_t kEsc = 27;

enum class Game { kMissingPart, kBuildDoll, kPointToPart };

// What the game on the screen is asking, read from the record.
struct Question {
  Game game;
  // The event that began the question; a new value is a new question.
  size_t shown_at;
  // Counted from 1 within its game.
  int number;
  // The right answer. For the build-the-doll game, where any part not yet
  // on the doll is right, the first such part in the child's own order.
  BodyPart answer;
};

std::optional<Question> CurrentQuestion(const host::ScriptMachine& m,
                                        const std::vector<BodyPart>& build_order);

// The moves a child makes for one question, one after each pause; when
// they run out the child repeats the last one.
using Plan = std::function<std::vector<Move>(const Question&)>;

// A child who, after a moment's thought (`think_us` since the game last
// showed or sounded anything, and since its own last move), makes the next
// move of its plan. It moves only while the game reads the pointer with no
// key waiting and no button down, so each move meets a game that is waiting
// for an answer. `build_order` is the order in which it puts the parts on
// the doll in the build-the-doll game (palette order when empty).
host::ScriptMachine::Action PlanningChild(Plan plan, std::vector<BodyPart> build_order = {},
                                          int64_t think_us = 30 * kMs);

// Answers every question right at the first try.
host::ScriptMachine::Action RightByDigits(std::vector<BodyPart> build_order = {});
host::ScriptMachine::Action RightByClicks(std::vector<BodyPart> build_order = {});

// Moves made at the first pointer read at or after their times. The game
// reads the pointer only while it waits for an answer, so a key typed then is
// read as a choice instead of being drained with keys typed during feedback.
host::ScriptMachine::Action AtPointerReads(std::vector<std::pair<int64_t, Move>> moves);
