// What a PCX decode may do to the screen, checked from outside: shared by
// the fuzzer and by the regression test that replays its findings.
#pragma once

#include <cstdint>
#include <span>
#include <string>

struct PcxPosition {
  int left;
  int top;
};

// Where the game draws (full screen, strips, the feedback pictures), the
// last column and row, and places partly or wholly off the screen.
inline constexpr PcxPosition kPcxTryPositions[] = {
    {0, 0},     {0, 133},    {0, 276},  {0, 407},  {144, 365}, {136, 360},
    {632, 472}, {639, 479},  {640, 0},  {0, 480},  {-8, -4},   {-64, 100},
    {-640, 0},  {-700, -10}, {0, -479}, {-8, 470}, {600, -30}, {-32768, -32768},
    {32767, 0}, {8, 32767},  {-1, 0},   {-100, 3}, {320, 240},
};

// Draws `file` at `at` by the game's decoder (DrawPcx) and, for the layout
// of four planes of one bit, by the plain decoder of the tests
// (PlainDrawPcx), onto screens filled with a value no picture can write.
// Returns what went wrong, or an empty string when
//   - both give the same result and the same screen,
//   - a reason is given exactly when the picture was not drawn whole,
//   - the result is one a decoder may give (0, -3, -5),
//   - every pixel written is a colour of the screen (0..15), and
//   - no pixel changed outside the rectangle the header claims, nor at all
//     when the result says the picture was refused or its header cut.
std::string PcxDecodingFault(std::span<const uint8_t> file, PcxPosition at);
