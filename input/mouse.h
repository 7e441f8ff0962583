// The six mouse driver operations the game uses. Positions are screen pixels;
// buttons a mask (1 left, 2 right, 4 middle).
#pragma once

#include <cstdint>

// Resets the driver (the pointer ends up hidden) and tells whether one
// answered.
bool MousePresent();
void MouseShow();
void MouseHide();
void MouseRead(int16_t& x, int16_t& y, uint16_t& buttons);
void MouseSetXRange(int16_t min, int16_t max);
void MouseSetYRange(int16_t min, int16_t max);
