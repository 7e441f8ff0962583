// Picture display: the three operations of a PCX toolkit that the game uses.
#pragma once

#include <cstdint>
#include <string_view>

#include "display/pcx_decoder.h"

// The layout that later pictures are drawn for. 0 for a type 0..21, else -6.
// Only type 7 (640x480, 16 colours) can be drawn on this machine.
int16_t SelectDisplayType(int16_t type);

// 1: put the screen into the selected type's mode unless it is there
// already; 0: 80x25 colour text. Result 0, or -7 for any other value.
int16_t SetDisplayMode(int16_t on);

// Shows a PCX file with its top row at y and its left column at x rounded
// down to a multiple of 8. Results: 0; -1 the file cannot be opened, or is
// not a regular file (a folder, a pipe, a socket, a device); -3 a
// read error or a file that ends early; -5 not a PCX picture of four planes;
// -6 no display type selected; -7 the screen is not in that type's mode.
int16_t ShowPicture(std::string_view file_name, int16_t x, int16_t y);

// Every picture result is stored here and nothing reads it.
extern int16_t pictureResult;
