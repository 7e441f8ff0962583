/*
 * Keeps which body parts are on the doll and draws it as strip pictures whose file names are built
 * from those flags. A game calls ResetDoll first, then PlacePart for a right answer, which draws
 * the strips, gives the feedback and records the part. The build game reads PlacedParts between
 * those calls to tell a repeated part from a new one and to see when the doll is whole.
 */
#include "games/doll_strips.h"

#include "display/drawing.h"
#include "display/picture.h"
#include "input/mouse.h"
#include "play/feedback_places.h"
#include "play/palette.h"
#include "play/speech.h"
#include "sound/clock_wait.h"
#include "sound/jingles.h"

PlacedPartFlags PlacedParts;

// Returns a reference, so writing through it changes the flag itself, in PlacedParts or in a copy.
uint8_t& PlacedPartFlags::operator[](BodyPart part) {
  switch (part) {
    case BodyPart::Head:
      return head;
    case BodyPart::Trunk:
      return trunk;
    case BodyPart::Arms:
      return arms;
    case BodyPart::Hands:
      return hands;
    case BodyPart::Legs:
      return legs;
    case BodyPart::Feet:
      break;
  }
  return feet;
}

bool PlacedPartFlags::AllPlaced() const {
  return head == 1 && trunk == 1 && arms == 1 && hands == 1 && legs == 1 && feet == 1;
}

namespace {

char Digit(uint8_t flag) { return flag == 1 ? '1' : '0'; }

}  // namespace

// With only the trunk and hands placed this gives "tbmp1010.pcx"; head and feet have no digit
// here.
std::string UpperStripName(const PlacedPartFlags& placed) {
  return std::string("tbmp") + Digit(placed.trunk) + Digit(placed.arms) + Digit(placed.hands) +
         Digit(placed.legs) + ".pcx";
}

// The legs digit comes first, unlike in the upper name: legs alone give "ptm100.pcx".
std::string LowerStripName(const PlacedPartFlags& placed) {
  return std::string("ptm") + Digit(placed.legs) + Digit(placed.trunk) + Digit(placed.hands) +
         ".pcx";
}

void ResetDoll() {
  PlacedParts = PlacedPartFlags();
  pictureResult = ShowPicture("silueta.pcx", 0, 0);
  ShowPalette();
  DrawFrame();
  MouseShow();
}

void DrawPartStrips(BodyPart part) {
  // A copy with the new part counted, since PlacePart sets the real flag only after drawing.
  // Placing the legs with just the trunk on gives "ptm110.pcx" and "tbmp1001.pcx".
  PlacedPartFlags counted = PlacedParts;
  counted[part] = 1;
  switch (part) {
    case BodyPart::Head:
      pictureResult = ShowPicture("cabe0.pcx", 0, 0);
      break;
    case BodyPart::Trunk:
    case BodyPart::Arms:
      pictureResult = ShowPicture(UpperStripName(counted), 0, kUpperStripTop);
      break;
    case BodyPart::Hands:
    case BodyPart::Legs:
      pictureResult = ShowPicture(LowerStripName(counted), 0, kLowerStripTop);
      pictureResult = ShowPicture(UpperStripName(counted), 0, kUpperStripTop);
      break;
    case BodyPart::Feet:
      pictureResult = ShowPicture("pies0.pcx", 0, kFeetStripTop);
      break;
  }
}

void ShowPlacedAnswer(BodyPart part) {
  constexpr int kPause = 200;
  // The doll's last part ends the game: its reward follows the pause.
  PlacedPartFlags others = PlacedParts;
  // The part's own flag is still 0 when PlacePart calls this; without this line AllPlaced would be
  // false even for the sixth part.
  others[part] = 1;
  pictureResult = ShowPicture("bien.pcx", kBienPlace.x, kBienPlace.y);
  PlayRightJingle();
  SayPartName(part, kPause, others.AllPlaced());
  WaitHundredths(kPause);
  SetSolidFill(kFeedbackBackground);
  FillBar(kBienBar.x1, kBienBar.y1, kBienBar.x2, kBienBar.y2);
}

void PlacePart(BodyPart part) {
  MouseHide();
  DrawPartStrips(part);
  ShowPalette();
  DrawFrame();
  MouseShow();
  ShowPlacedAnswer(part);
  PlacedParts[part] = 1;
}
