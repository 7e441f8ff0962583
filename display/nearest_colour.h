// Which of the screen's 16 colours a colour of a teacher's picture is shown
// as: the nearest in CIE L*a*b* (D65 white, the picture's colours taken as
// sRGB), by squared distance (CIE76), the lower index on a tie. Distance in
// L*a*b* follows lightness and hue as the eye sees them, where plain RGB
// distance weighs a step of blue as much as a step of green: a dark brown
// (100, 60, 20) is shown brown, not dark grey, and a middle blue
// (0, 100, 200) light blue, not cyan. Each of the 16 colours themselves maps
// to its own index, so a picture saved unchanged by a drawing program is
// shown pixel for pixel as it was.
#pragma once

#include <cstdint>

uint8_t NearestOfSixteen(uint8_t red, uint8_t green, uint8_t blue);

// The same for 0xRRGGBB, remembering the answers of the colours asked last
// (a picture's colours come in long runs): for the three-plane layouts.
class NearestColours {
 public:
  uint8_t Of(uint32_t rgb);

 private:
  static constexpr int kSlots = 4096;
  uint32_t keys_[kSlots] = {};
  uint8_t indices_[kSlots] = {};
  bool filled_[kSlots] = {};
};
