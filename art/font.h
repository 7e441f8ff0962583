// The game's own pixel font, drawn with a round pen.
//
// Each glyph is a small bitmap (rows 0..2 above the small letters, 3..8 the
// small letters, 9..11 below the line). A word is drawn by putting a disc on
// every set pixel, scaled up, and joining neighbouring pixels with strokes, so
// that the letters come out thick and rounded, as in a children's book.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "art/shape.h"

namespace art {

inline constexpr int kGlyphRows = 12;
inline constexpr int kBaselineRow = 8;  // the last row of letters without descenders
inline constexpr int kSmallLetterTopRow = 3;

// Cells between the last pixel column of one glyph and the first of the next.
inline constexpr int kGlyphGap = 3;

struct Lettering {
  double cell = 3;   // distance between pixel centres
  double pen = 1.7;  // stroke radius
};

// How far apart the first and the last pixel columns of `text` lie, in cells.
// Throws std::invalid_argument for a character the font does not have.
int TextColumns(std::string_view utf8_text);

// The characters of `text`, each as its own UTF-8 string.
std::vector<std::string> SplitCharacters(std::string_view utf8_text);

// The width in doll units of `text` drawn with `lettering`.
double TextWidth(std::string_view utf8_text, const Lettering& lettering);

// How many rows below the baseline row the letters of `text` reach (0 for
// "cabeza", 3 for "cap").
int RowsBelowBaseline(std::string_view utf8_text);

// `lettering`, or where `text` drawn with it would be wider than `widest`,
// the same pen with its cells narrowed until it is not.
Lettering FittedLettering(std::string_view utf8_text, const Lettering& lettering, double widest);

// The shape of `text` (UTF-8). `origin` is the centre of the top-left pixel
// (row 0) of the first glyph.
Shape TextShape(std::string_view utf8_text, Vec2 origin, const Lettering& lettering);

}  // namespace art
