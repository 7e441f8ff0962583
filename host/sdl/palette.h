// The 16 colours of the PC's 640x480 graphics mode, as the mode set installs
// them. Nothing in the game changes the palette, so a colour index always
// means the same colour on screen.
#pragma once

#include <cstdint>

#include "host/colours.h"

namespace host::sdl {

// The opaque ARGB8888 pixel for a colour index; only the low four bits of
// a screen byte count, as on the four-plane screen.
constexpr uint32_t ArgbOfIndex(uint8_t index) { return 0xFF000000u | kStandardPalette[index & 15]; }

}  // namespace host::sdl
