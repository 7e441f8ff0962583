// The 16 colours (host/colours.h) as the pixels a host draws: opaque
// ARGB8888 words (0xAARRGGBB), as the pointer's arrow is drawn too.
#pragma once

#include <cstdint>

#include "host/colours.h"

namespace host {

// The opaque ARGB8888 pixel for a colour index; only the low four bits of
// a screen byte count, as on the four-plane screen.
constexpr uint32_t ArgbOfIndex(uint8_t index) { return 0xFF000000u | kStandardPalette[index & 15]; }

}  // namespace host
