// The state of the screen that pictures and drawings depend on.
#pragma once

#include <cstdint>

enum class VideoMode : uint8_t {
  kText,    // 80x25 colour text, mode 3: the state at start and at the end
  kVga12h,  // 640x480 in 16 colours, four bit planes
};

// The screen's current mode; StartGraphics and RestoreTextMode change it.
extern VideoMode videoMode;

// The display type that ShowPicture draws for; -1 until one is selected.
extern int16_t selectedDisplayType;

// The display type of the 640x480 16-colour screen ("VGA 640x480x16").
inline constexpr int16_t kDisplayTypeVga16 = 7;
