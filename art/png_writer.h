// Writes true-colour pictures with transparency as PNG files (the desktop
// icons and the web page's). Each row goes through the PNG filter that
// suits it best and the whole is deflated by zlib at its best level, as
// image tools do: the icons travel small to a browser.
#pragma once

#include <cstdint>
#include <vector>

namespace art {

// Red, green, blue, alpha for each pixel, row by row.
struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
};

std::vector<uint8_t> EncodePng(const RgbaImage& image);

}  // namespace art
