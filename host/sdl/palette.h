// The 16 colours of the PC's 640x480 graphics mode, as the mode set installs
// them. Nothing in the game changes the palette, so a colour index always
// means the same colour on screen.
#pragma once

#include <array>
#include <cstdint>

namespace host::sdl {

// 0xRRGGBB per colour index.
inline constexpr std::array<uint32_t, 16> kStandardPalette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// The opaque ARGB8888 pixel for a colour index; only the low four bits of
// a screen byte count, as on the four-plane screen.
constexpr uint32_t ArgbOfIndex(uint8_t index) { return 0xFF000000u | kStandardPalette[index & 15]; }

}  // namespace host::sdl
