// Writes true-colour pictures with transparency as PNG files (the desktop
// icons). The image data goes in stored (uncompressed) deflate blocks, so no
// compression library is needed; the icons are small.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace art {

// Red, green, blue, alpha for each pixel, row by row.
struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
};

uint32_t Crc32(std::span<const uint8_t> bytes);    // as PNG chunks use it
uint32_t Adler32(std::span<const uint8_t> bytes);  // as zlib streams use it

// A zlib stream holding `data` in stored deflate blocks.
std::vector<uint8_t> StoredZlib(std::span<const uint8_t> data);

std::vector<uint8_t> EncodePng(const RgbaImage& image);

}  // namespace art
