/*
 * Runs a quiz over a fixed table of pictures, each paired with the part that answers it.
 * RunMissingPartGame shuffles the turn numbers, then plays them one by one; a turn loops over
 * mouse and keyboard until the right answer or Esc. Turns return nothing, so Esc reaches the
 * caller only through the shared quitRequested flag.
 */
#include "games/missing_part_game.h"

#include <utility>

#include "display/picture.h"
#include "input/keyboard.h"
#include "input/mouse.h"
#include "play/answer_input.h"
#include "play/feedback_places.h"
#include "play/palette.h"
#include "play/quit_request.h"
#include "play/random.h"
#include "play/speech.h"
#include "play/wrong_answer.h"
#include "sound/clock_wait.h"
#include "sound/jingles.h"

// Several pictures share an answer: arms, legs, hands and feet have three each, head and trunk
// one. The first entry is a placeholder that lets turn numbers index the table directly.
const std::array<MissingPartTurn, kMissingPartTurns + 1> missingPartTurns = {{
    {"", BodyPart::Head},
    {"sincabe.pcx", BodyPart::Head},
    {"sintron.pcx", BodyPart::Trunk},
    {"sinbra.pcx", BodyPart::Arms},
    {"sinbrade.pcx", BodyPart::Arms},
    {"sinbraiz.pcx", BodyPart::Arms},
    {"sinpier.pcx", BodyPart::Legs},
    {"sinpide.pcx", BodyPart::Legs},
    {"sinpiiz.pcx", BodyPart::Legs},
    {"sinmanos.pcx", BodyPart::Hands},
    {"sinmade.pcx", BodyPart::Hands},
    {"sinmaiz.pcx", BodyPart::Hands},
    {"sinpies.pcx", BodyPart::Feet},
    {"sinpiede.pcx", BodyPart::Feet},
    {"sinpieiz.pcx", BodyPart::Feet},
}};

// Holds only zeros until ShuffleTurnOrder runs, so the shuffle must come before any turn is taken
// from it.
std::array<uint8_t, kMissingPartTurns + 1> turnOrder{};

namespace {

// The whole doll, the palette, the frame and "bien.pcx", the jingle, the
// part's name said and five seconds. "bien.pcx" stays until the next turn's
// picture covers it.
void ShowMissingPartFound(BodyPart part, bool ends_game) {
  constexpr int kPause = 500;
  pictureResult = ShowPicture("muneco0.pcx", 0, 0);
  ShowPalette();
  DrawFrame();
  pictureResult = ShowPicture("bien.pcx", kBienPlace.x, kBienPlace.y);
  PlayRightJingle();
  SayPartName(part, kPause, ends_game);
  WaitHundredths(kPause);
}

}  // namespace

void ShuffleTurnOrder() {
  for (int i = 1; i <= kMissingPartTurns; ++i) turnOrder[i] = static_cast<uint8_t>(i);
  for (int i = 1; i <= kMissingPartTurns; ++i) {
    // Random must give 0..13 here, so that j stays in 1..14 and entry 0 is never touched. Swapping
    // keeps each turn number present exactly once: if the first j is 5, entry 1 becomes 5 and
    // entry 5 becomes 1.
    const int j = Random(kMissingPartTurns) + 1;
    std::swap(turnOrder[i], turnOrder[j]);
  }
}

void RunMissingPartGame() {
  ShuffleTurnOrder();
  for (int i = 1; i <= kMissingPartTurns; ++i) {
    PlayMissingPartTurn(turnOrder[i], i == 1 ? kMissingPartQuestion : "", i == kMissingPartTurns);
    // Checked after each turn, so that Esc stops the game before the next picture is drawn. A flag
    // still set from earlier would end the game after its first turn.
    if (quitRequested) return;
  }
}

// Indexes the table with k unchecked, so k must be in 1..14.
void PlayMissingPartTurn(int k, std::string_view question, bool last_turn) {
  const MissingPartTurn& turn = missingPartTurns[k];
  const PaletteBand& band = BandOf(turn.answer);
  pictureResult = ShowPicture(turn.picture, 0, 0);
  ShowPalette();
  DrawFrame();
  MouseShow();
  if (question.empty()) {
    StopSaying();
  } else {
    Say(question);
  }
  while (true) {
    int16_t x, y;
    uint16_t buttons;
    PollInput(x, y, buttons);
    // Only the row decides, with both edges of the band counted as inside; x is ignored.
    if (IsClick(buttons) && y >= band.top && y <= band.bottom) {
      // A button still held could otherwise count as a click in the next turn.
      WaitButtonRelease();
      MouseHide();
      ShowMissingPartFound(turn.answer, last_turn);
      return;
    }
    if (IsClick(buttons)) {
      // Any other row is wrong here, the rows between bands included.
      WaitButtonRelease();
      ShowWrongAnswer(kMissingPartQuestion);
      continue;
    }
    const uint8_t choice = ReadChoiceKey();
    // Having no choice to judge is not a mistake: go back to polling without the wrong-answer
    // feedback.
    if (choice == kNoChoice) continue;
    if (choice == kEscKey) {
      quitRequested = 1;
      return;
    }
    if (choice == static_cast<uint8_t>(band.digit)) {
      // By key the pointer stays shown and no release is awaited.
      ShowMissingPartFound(turn.answer, last_turn);
      return;
    }
    ShowWrongAnswer(kMissingPartQuestion);
  }
}
