// Picture display: the three operations of a PCX toolkit that the game uses.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "display/pcx_decoder.h"

// The layout that later pictures are drawn for. 0 for a type 0..21, else -6.
// Only type 7 (640x480, 16 colours) can be drawn on this machine.
int16_t SelectDisplayType(int16_t type);

// 1: put the screen into the selected type's mode unless it is there
// already; 0: 80x25 colour text. Result 0, or -7 for any other value.
int16_t SetDisplayMode(int16_t on);

// Shows a PCX file with its top row at y and its left column at x rounded
// down to a multiple of 8. Results: 0; -1 the machine has no such picture,
// or not as a regular file (a folder, a pipe, a socket, a device); -3 an
// empty file or one that ends early; -5 not a PCX picture of a layout the
// decoder reads; -6 no display type selected; -7 the screen is not in that
// type's mode. A picture refused (-3, -5) is told once per run as one
// line for the grown-up (Machine::Notice): "muneco0.pcx: not a PCX picture".
int16_t ShowPicture(std::string_view file_name, int16_t x, int16_t y);

// Every picture result is stored here and nothing reads it.
extern int16_t pictureResult;

// The pictures whose fault has been told this run (one line each).
extern std::vector<std::string> picturesNoticed;
