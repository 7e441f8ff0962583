// The pointer's picture: the classic arrow of the PC mouse driver, black
// with a white edge, its hot spot at the tip (the top-left pixel). Drawn by
// the host over the presented image, at the picture's scale.
#pragma once

#include <array>
#include <string_view>

namespace host::sdl {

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

}  // namespace host::sdl
