/*
 * Plays six turns in which an arrow marks a place on the doll and the answer is matched by word.
 * AssignTargets fills the tables in fixed order, ShuffleTargets mixes them, and ResetDoll must
 * clear the doll before the first arrow. A right answer goes through PlacePart, so the doll grows
 * turn by turn and is whole after the sixth.
 */
#include "games/point_to_part_game.h"

#include <optional>
#include <utility>

#include "display/drawing.h"
#include "display/text_screen.h"
#include "games/doll_strips.h"
#include "host/colours.h"
#include "input/keyboard.h"
#include "input/mouse.h"
#include "play/answer_input.h"
#include "play/palette.h"
#include "play/random.h"
#include "play/speech.h"
#include "play/wrong_answer.h"

std::array<std::string, kPointTurns + 1> partWords;
std::array<std::string, kPointTurns + 1> targetWords;
std::array<ArrowTip, kPointTurns + 1> arrowTips;

namespace {

struct Target {
  const char* word;
  ArrowTip tip;
};

// The targets before the shuffle. Each arrow lies in the rows of the strips
// that placing its own part redraws, so it vanishes at the end of its turn.
constexpr std::array<Target, kPointTurns> kTargets = {{
    {"cabeza", {358, 80}},
    {"tronco", {414, 205}},
    {"brazos", {315, 200}},
    {"manos", {284, 286}},
    {"piernas", {354, 344}},
    {"pies", {324, 427}},
}};

// Rewrites all three tables in their fixed order, so a new game does not depend on the last
// shuffle. It must run before ShuffleTargets, whose result it would undo.
void AssignTargets() {
  for (const PaletteBand& band : paletteBands) partWords[PartNumber(band.part)] = band.word;
  for (int i = 1; i <= kPointTurns; ++i) {
    targetWords[i] = kTargets[i - 1].word;
    arrowTips[i] = kTargets[i - 1].tip;
  }
}

// Compares text, so each word in kTargets must be spelled exactly as in its palette band, or that
// turn could never be answered.
bool IsTarget(BodyPart part, int turn) { return partWords[PartNumber(part)] == targetWords[turn]; }

}  // namespace

void ShuffleTargets() {
  for (int i = 1; i <= kPointTurns; ++i) {
    const int j = Random(kPointTurns) + 1;
    // Both swaps use the same i and j, which keeps each word with its own tip. If the first j is
    // 4, turn 1 gets "manos" with the tip (284, 286) and turn 4 gets "cabeza".
    std::swap(targetWords[i], targetWords[j]);
    std::swap(arrowTips[i], arrowTips[j]);
  }
}

void DrawArrow(int16_t x, int16_t y) {
  MoveTo(x, y);
  SetLineColor(kDarkGrey);
  // Relative steps that add up to zero in both directions, so the outline closes at the tip and
  // holds the fill. No line parts shaft from head, so one seed fills both. For the tip (358, 80)
  // the seed is (338, 80).
  static constexpr int16_t kOutline[7][2] = {{-16, -12}, {0, 5}, {-40, 0}, {0, 14},
                                             {40, 0},    {0, 5}, {16, -12}};
  for (const auto& step : kOutline) LineBy(step[0], step[1]);
  SetSolidFill(kLightGreen);
  // The seed lies inside the shaft, 4 pixels left of the head's base.
  FloodFill(static_cast<int16_t>(x - 20), y, kDarkGrey);
}

void PlayPointToPartTurn(int i) {
  while (true) {
    int16_t x, y;
    uint16_t buttons;
    PollInput(x, y, buttons);
    const std::optional<BodyPart> band = BandAt(y);
    // A click between bands is not wrong here; it falls through to the key check.
    if (IsClick(buttons) && band) {
      if (IsTarget(*band, i)) {
        WaitButtonRelease();
        PlacePart(*band);
        return;
      }
      // No wait for the release: a held button repeats the feedback.
      ShowWrongAnswer(kPointToPartQuestion);
      continue;
    }
    const uint8_t choice = ReadChoiceKey();
    // Unlike the other two games, Esc does not set quitRequested; text mode is restored before the
    // program ends.
    if (choice == kEscKey) {
      RestoreTextMode();
      EndProgram(1);
    }
    const int digit = ChoiceDigit(choice);
    // Zero means the choice names no part, so it is ignored rather than answered as wrong.
    if (digit == 0) continue;
    const BodyPart part = BodyPartNumbered(digit);
    if (IsTarget(part, i)) {
      PlacePart(part);
      return;
    }
    ShowWrongAnswer(kPointToPartQuestion);
  }
}

void RunPointToPartGame() {
  AssignTargets();
  ShuffleTargets();
  ResetDoll();
  for (int i = 1; i <= kPointTurns; ++i) {
    // Nothing erases the arrow itself; placing its part redraws the strips under it. The "manos"
    // arrow covers rows 274..298, across the lower strip's top at 276, and placing the hands
    // redraws both the lower and the upper strip.
    DrawArrow(arrowTips[i].x, arrowTips[i].y);
    Say(kPointToPartQuestion);
    PlayPointToPartTurn(i);
  }
  // PlacePart leaves the pointer shown after the last turn.
  MouseHide();
}
