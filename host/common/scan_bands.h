// The palette's six bands as scanning needs them: each band's digit, its
// rows on the screen (inclusive) and the line that says its part. These are
// the game's bands (play/palette.cpp), which a host may not include; a test
// holds the two equal.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace host {

struct ScanBand {
  char digit;
  int16_t top;
  int16_t bottom;
  std::string_view line_id;  // host/common/voice_lines.h
};

inline constexpr int kScanBandCount = 6;

inline constexpr std::array<ScanBand, kScanBandCount> kScanBands{{
    {'1', 3, 97, "piernas"},
    {'2', 102, 144, "manos"},
    {'3', 148, 240, "tronco"},
    {'4', 245, 322, "cabeza"},
    {'5', 327, 377, "pies"},
    {'6', 382, 476, "brazos"},
}};

// The palette picture's columns, which the light frames.
inline constexpr int16_t kScanLeft = 0;
inline constexpr int16_t kScanRight = 135;

}  // namespace host
