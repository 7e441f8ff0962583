// The growing doll of the second and third games. The doll is four
// horizontal strips, each drawn at x = 0 from a picture that shows the parts
// already placed in that strip:
//
//   head strip   row   0  "cabe0.pcx"
//   upper strip  row 133  "tbmp" + digits trunk, arms, hands, legs + ".pcx"
//   lower strip  row 276  "ptm" + digits legs, trunk, hands + ".pcx"
//   feet strip   row 407  "pies0.pcx"
//
// A digit is "1" when its part counts as placed. Placing the trunk redraws
// only the upper strip, so the lower strip keeps the trunk digit of the last
// time the hands or the legs were placed.
#pragma once

#include <cstdint>
#include <string>

#include "play/body_part.h"

// One flag per part, 0 or 1, in the order head, trunk, arms, hands, legs,
// feet; always addressed by part.
struct PlacedPartFlags {
  uint8_t head = 0;
  uint8_t trunk = 0;
  uint8_t arms = 0;
  uint8_t hands = 0;
  uint8_t legs = 0;
  uint8_t feet = 0;

  uint8_t& operator[](BodyPart part);
  bool AllPlaced() const;
};

extern PlacedPartFlags PlacedParts;

inline constexpr int16_t kUpperStripTop = 133;
inline constexpr int16_t kLowerStripTop = 276;
inline constexpr int16_t kFeetStripTop = 407;

// The strip picture names for a set of placed parts.
std::string UpperStripName(const PlacedPartFlags& placed);
std::string LowerStripName(const PlacedPartFlags& placed);

// No part placed; the silhouette, the palette and the frame; pointer shown.
void ResetDoll();

// Draws the strip pictures for placing `part`, counting it as placed; does
// not change PlacedParts.
void DrawPartStrips(BodyPart part);

// The right-answer feedback of the second and third games: "bien.pcx", the
// jingle, the part's name said, two seconds, then a light blue bar over it.
void ShowPlacedAnswer(BodyPart part);

// The whole reaction to naming an unplaced part: pointer hidden while the
// strips, palette and frame are drawn, the feedback with the pointer shown,
// and the part's flag set last.
void PlacePart(BodyPart part);
