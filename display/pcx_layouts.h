// The PCX layouts drawing programs write besides the screen's own four
// planes of one bit: one plane of 8 bits with a 256-colour palette at the
// file's end (ImageMagick, GraphicsMagick, Pillow, ffmpeg, netpbm's -8bit);
// one plane of 4 bits (GIMP's, two pixels a byte; netpbm's -packed), of 2
// bits or of 1 bit, and two or three planes of 1 bit (netpbm for pictures
// of few colours), all with the header's 16-colour palette; and three
// planes of 8 bits, red, green and blue (a fourth, alpha, is passed over).
// Each colour is shown as the nearest of the screen's 16
// (nearest_colour.h). Scan lines are run-length encoded, or (encoding 0)
// stored as they are.
#pragma once

#include <cstdint>
#include <span>
#include <string>

struct PcxHeaderLayout {
  int planes = 0;
  int bits_per_pixel = 0;
  int width = 0;
  int height = 0;
  int bytes_per_line = 0;
  bool run_length = true;  // encoding 1; 0 is the bytes as they are
};

// Whether the decoder of this file reads the layout. Four planes of one bit
// are pcx_decoder.cpp's own, but for the rare file whose bytes are not
// run-length encoded (GraphicsMagick writes some so), which this file reads
// too, its palette ignored as there.
bool IsOtherPcxLayout(int planes, int bits_per_pixel);

// Draws a picture of one of those layouts from its whole file, with the
// same clipping and results as DrawPcx. `rows` is set to the number of the
// picture's rows decoded whole; `why` says what was wrong, if anything.
int16_t DrawOtherPcxLayout(std::span<const uint8_t> file, const PcxHeaderLayout& layout,
                           uint8_t* screen, int left, int top, int& rows, std::string& why);
