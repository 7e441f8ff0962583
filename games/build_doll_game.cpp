#include "games/build_doll_game.h"

#include <optional>

#include "display/picture.h"
#include "games/doll_strips.h"
#include "input/keyboard.h"
#include "input/mouse.h"
#include "play/answer_input.h"
#include "play/feedback_places.h"
#include "play/palette.h"
#include "play/quit_request.h"
#include "play/speech.h"
#include "play/wrong_answer.h"

namespace {

// The complete doll with "bien.pcx" on it; no jingle and no pause, and the
// pointer stays hidden.
void ShowFinishedDoll() {
  MouseHide();
  pictureResult = ShowPicture("muneco0.pcx", 0, 0);
  ShowPalette();
  DrawFrame();
  pictureResult = ShowPicture("bien.pcx", kBienPlace.x, kBienPlace.y);
}

// A part named by click or digit: placed if it is not on the doll yet,
// wrong if it is.
void NamePart(BodyPart part, bool by_click) {
  if (PlacedParts[part] == 0) {
    if (by_click) WaitButtonRelease();
    PlacePart(part);
  } else {
    ShowWrongAnswer(kBuildDollQuestion);
  }
}

}  // namespace

void RunBuildDollGame() {
  ResetDoll();
  Say(kBuildDollQuestion);
  while (true) {
    FlushKeys();
    if (PlacedParts.AllPlaced()) {
      ShowFinishedDoll();
      return;
    }
    int16_t x, y;
    uint16_t buttons;
    do {
      MouseRead(x, y, buttons);
    } while (!KeyWaiting() && buttons == 0);
    const std::optional<BodyPart> band = BandAt(y);
    if (IsClick(buttons) && band) {
      // A wrong click is answered at once, the button perhaps still down.
      NamePart(*band, true);
      continue;
    }
    // No click, or a click between bands: only a key can answer.
    const uint8_t choice = ReadChoiceKey();
    if (choice == kEscKey) {
      quitRequested = 1;
      return;
    }
    if (const int digit = ChoiceDigit(choice); digit != 0) NamePart(BodyPartNumbered(digit), false);
  }
}
