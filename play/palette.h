// The play screen that the three games share: the parts palette over the
// left strip of the doll, and the white frame around the screen.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "play/body_part.h"

// One band of the palette: its digit key, its part, its word and its rows
// (inclusive). The rows between bands belong to no band.
struct PaletteBand {
  char digit;
  BodyPart part;
  std::string_view word;
  int16_t top;
  int16_t bottom;
};

extern const std::array<PaletteBand, kBodyPartCount> paletteBands;

// The band of a part.
const PaletteBand& BandOf(BodyPart part);

// The part whose band holds row y, or none. Only the row counts, never x.
std::optional<BodyPart> BandAt(int16_t y);

// "partes.pcx" at (0,0).
void ShowPalette();

// The white frame: four solid bars, top, right, left, bottom.
void DrawFrame();
