// The scanning light: a thick frame around the lit band of the palette, in
// a colour that stands out on it. A host draws it over the picture it
// presents (on a copy of screen memory), never into the game's screen
// memory, as it draws the pointer.
#pragma once

#include <cstdint>

#include "host/colours.h"

namespace host {

inline constexpr uint8_t kScanLightColour = kLightMagenta;
inline constexpr int kScanLightThickness = 6;

// Frames band `band` (0..5) on a 640x480 screen of colour indices.
void DrawScanLight(uint8_t* screen, int band);

}  // namespace host
