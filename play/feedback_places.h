// Where the answer feedback goes on the play screen: the two feedback
// pictures and the light blue bars that paint them over. The doll pictures
// are light blue there, so a bar of that colour removes a feedback picture.
//
// A picture lands at 8 * (x div 8): "bien.pcx" at column 144, "mal.pcx" at
// 136. The bars start at column 137, so the first column of "mal.pcx" is not
// repainted. A picture moved without its bar stays partly on the screen.
#pragma once

#include <cstdint>

#include "host/colours.h"

struct ScreenPlace {
  int16_t x;
  int16_t y;
};

// A solid bar from (x1, y1) to (x2, y2), corners included.
struct ScreenBar {
  int16_t x1;
  int16_t y1;
  int16_t x2;
  int16_t y2;
};

// "bien.pcx", the right answer, and the bar that removes it in the second
// and third games (in the first, the next turn's picture covers it).
inline constexpr ScreenPlace kBienPlace = {145, 365};
inline constexpr ScreenBar kBienBar = {137, 360, 280, 475};

// "mal.pcx", the wrong answer, and its bar.
inline constexpr ScreenPlace kMalPlace = {140, 360};
inline constexpr ScreenBar kMalBar = {137, 360, 250, 475};

inline constexpr Colour kFeedbackBackground = kLightBlue;
