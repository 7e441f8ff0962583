// Writes pictures as PCX files in the published ZSoft layout that the game's
// displayer reads: version 5, run-length encoded, four planes of one bit per
// pixel, the standard 16-colour palette in the header.
#pragma once

#include <cstdint>
#include <vector>

#include "art/image.h"

namespace art {

inline constexpr int kPcxHeaderBytes = 128;

// Bytes of one plane line: enough for the width, rounded up to an even count.
int PcxBytesPerLine(int width);

std::vector<uint8_t> EncodePcx(const Image& image);

}  // namespace art
