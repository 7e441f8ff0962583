// A second PCX decoder, for the tests and the fuzzer only: the rules of the
// format written out as plainly as possible, one byte and one pixel at a
// time, so that the product's fast decoder can be compared with it.
#pragma once

#include <cstdint>
#include <span>

// Draws `file` onto `screen` (640x480 colour indices) with the picture's
// left column at `left` and top row at `top`, and returns the result the
// game's decoder must give for it (see DrawPcx).
int16_t PlainDrawPcx(std::span<const uint8_t> file, uint8_t* screen, int left, int top);
