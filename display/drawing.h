// The drawing surface: the 640x480 16-colour screen, with the few drawing
// operations the game uses on it (bars, relative lines, a flood fill).
// Arguments are 16-bit signed screen pixels; everything is clipped to the
// screen.
#pragma once

#include <cstdint>

#include "host/colours.h"

// Starts the 640x480 screen in 16 colours, cleared to black, with the
// drawing state at its defaults (current point (0,0), colours white).
void StartGraphics();

void SetLineColor(int16_t colour);
void MoveTo(int16_t x, int16_t y);
// A line in the line colour from the current point to that point plus
// (dx, dy), both end pixels included; the current point moves to its end.
void LineBy(int16_t dx, int16_t dy);

// Solid fill in this colour for later FillBar and FloodFill.
void SetSolidFill(int16_t colour);
// The rectangle from (x1, y1) to (x2, y2), both corners included.
void FillBar(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
// Fills the region holding (x, y) that is bounded by pixels of colour
// `border`, spreading to horizontal and vertical neighbours only.
void FloodFill(int16_t x, int16_t y, int16_t border);

// The drawing state, for whoever needs to know it (tests, mostly).
struct DrawingState {
  int x = 0;
  int y = 0;
  int line_colour = kWhite;
  int fill_colour = kWhite;
};
extern DrawingState drawingState;
