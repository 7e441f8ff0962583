// The pointer's picture: the classic arrow of the PC mouse driver, black
// with a white edge, its hot spot at the tip (the top-left pixel). Drawn by
// the host over the presented image, at the picture's scale.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "host/common/screen_fit.h"

namespace host {

inline constexpr int kArrowWidth = 11;
inline constexpr int kArrowHeight = 18;

// One row per string: 'W' white edge, 'B' black body, ' ' transparent.
inline constexpr std::array<std::string_view, kArrowHeight> kArrowRows = {
    "W          ",  //
    "WW         ",  //
    "WBW        ",  //
    "WBBW       ",  //
    "WBBBW      ",  //
    "WBBBBW     ",  //
    "WBBBBBW    ",  //
    "WBBBBBBW   ",  //
    "WBBBBBBBW  ",  //
    "WBBBBBBBBW ",  //
    "WBBBBBWWWWW",  //
    "WBBWBBW    ",  //
    "WBW WBBW   ",  //
    "WW  WBBW   ",  //
    "W    WBBW  ",  //
    "     WBBW  ",  //
    "      WBBW ",  //
    "       WW  ",  //
};

// The arrow as ARGB8888 pixels, row by row: white and black opaque, the
// rest transparent (0).
std::array<uint32_t, kArrowWidth * kArrowHeight> ArrowArgb();

// Where the arrow goes in output pixels for the pointer at screen pixel
// (x, y): it grows with the picture, at least one pixel each way.
PixelRect ArrowPlace(const PixelRect& picture, int x, int y);

}  // namespace host
