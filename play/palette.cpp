/*
 * Ties each body part to its digit key, Spanish word and rows in one table, which is searched by
 * part or by screen row, and draws the palette picture and the white frame.
 */
#include "play/palette.h"

#include "display/drawing.h"
#include "display/picture.h"
#include "host/colours.h"

const std::array<PaletteBand, kBodyPartCount> paletteBands = {{
    {'1', BodyPart::Legs, "piernas", 3, 97},
    {'2', BodyPart::Hands, "manos", 102, 144},
    {'3', BodyPart::Trunk, "tronco", 148, 240},
    {'4', BodyPart::Head, "cabeza", 245, 322},
    {'5', BodyPart::Feet, "pies", 327, 377},
    {'6', BodyPart::Arms, "brazos", 382, 476},
}};

// Relies on the table standing in part-number order: Head is 4 and sits at index 3.
const PaletteBand& BandOf(BodyPart part) { return paletteBands[PartNumber(part) - 1]; }

std::optional<BodyPart> BandAt(int16_t y) {
  for (const PaletteBand& band : paletteBands) {
    if (y >= band.top && y <= band.bottom) return band.part;
  }
  return std::nullopt;
}

void ShowPalette() { pictureResult = ShowPicture("partes.pcx", 0, 0); }

void DrawFrame() {
  SetSolidFill(kWhite);
  FillBar(0, 0, 639, 3);
  FillBar(636, 0, 639, 479);
  FillBar(0, 0, 3, 479);
  FillBar(0, 476, 639, 479);
}
