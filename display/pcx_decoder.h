// Decoding PCX pictures (the published ZSoft format) onto screen memory.
//
// The layout of the 640x480 16-colour screen, four planes of one bit per
// pixel, is drawn as its indices say (its palette is not looked at), fast;
// the layouts drawing programs write besides are drawn in the nearest of
// the 16 colours (pcx_layouts.h). The decoder works on a whole file's bytes,
// which the machine reads (picture.h), so that it can be tested and fuzzed
// without files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

// Results of the picture operations, as the game stores them.
inline constexpr int16_t kPictureOk = 0;
inline constexpr int16_t kPictureCannotOpen = -1;
inline constexpr int16_t kPictureReadError = -3;
inline constexpr int16_t kPictureNotPcx = -5;
inline constexpr int16_t kPictureNoDisplayType = -6;
inline constexpr int16_t kPictureWrongMode = -7;

inline constexpr size_t kPcxHeaderSize = 128;

// Draws the PCX picture held in `file` onto `screen` (640x480 colour indices,
// row by row) with its left column at `left` and its top row at `top`.
// Only the picture's own pixels change; nothing is drawn outside the screen.
//
// Decoding stops at the screen's last row, however large the header says the
// picture is: the data of rows below it is never read, and the bytes of a
// line right of the screen are passed over a run at a time.
//
// Returns kPictureOk; kPictureNotPcx, drawing nothing, when the first byte is
// not 10, the header asks for a layout no decoder here reads, or an 8-bit
// picture has no palette; kPictureReadError when the file is empty or its
// header incomplete (nothing drawn) or the picture data ends early (the rows
// it held are drawn). Unless the result is kPictureOk, `why` (when given)
// says what was wrong in a few words for the grown-up: "not a PCX picture",
// "cut short after row 211".
int16_t DrawPcx(std::span<const uint8_t> file, uint8_t* screen, int left, int top,
                std::string* why = nullptr);
