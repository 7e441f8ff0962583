// Decoding PCX pictures (the published ZSoft format) onto screen memory.
//
// Only the layout of the 640x480 16-colour screen is drawn: four planes of
// one bit per pixel. The decoder works on bytes already read, so that it can
// be tested and fuzzed without files; ShowPicture (picture.h) reads the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>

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
// Returns kPictureOk; kPictureNotPcx, drawing nothing, when the first byte is
// not 10 or the header asks for another layout than four planes of one bit;
// kPictureReadError when the header is incomplete (nothing drawn) or the
// picture data ends early (the rows it held are drawn).
int16_t DrawPcx(std::span<const uint8_t> file, uint8_t* screen, int left, int top);

// The same, reading the file from its current position. Decoding stops at
// the screen's last row, however large the header says the picture is: the
// data of rows below it is never read, and the bytes of a line right of the
// screen are passed over a run at a time.
int16_t DrawPcxFile(std::FILE* file, uint8_t* screen, int left, int top);
