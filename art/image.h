// Pictures as the game's screen holds them: rectangles of colour indices of
// the standard 16-colour palette.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "host/colours.h"

namespace art {

// The sixteen colours, named once for the game and the generator.
using ::Colour;
using enum ::Colour;

// Everything that is not doll, palette or feedback drawing.
inline constexpr Colour kBackground = kLightBlue;

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 480;

struct Rgb {
  uint8_t r, g, b;
  bool operator==(const Rgb&) const = default;
};

// The palette that the 640x480 16-colour mode installs; the game never changes it.
inline constexpr std::array<Rgb, 16> kStandardPalette = {{
    {0x00, 0x00, 0x00},
    {0x00, 0x00, 0xAA},
    {0x00, 0xAA, 0x00},
    {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00},
    {0xAA, 0x00, 0xAA},
    {0xAA, 0x55, 0x00},
    {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55},
    {0x55, 0x55, 0xFF},
    {0x55, 0xFF, 0x55},
    {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55},
    {0xFF, 0x55, 0xFF},
    {0xFF, 0xFF, 0x55},
    {0xFF, 0xFF, 0xFF},
}};

// A rectangle of colour indices, row by row.
struct Image {
  Image() = default;
  Image(int w, int h, uint8_t fill) : width(w), height(h), pixels(size_t(w) * h, fill) {}

  uint8_t& at(int x, int y) { return pixels[size_t(y) * width + x]; }
  uint8_t at(int x, int y) const { return pixels[size_t(y) * width + x]; }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }

  // The rectangle of this image with its top-left corner at (left, top).
  Image Crop(int left, int top, int w, int h) const;
  // Copies `other` onto this image with its top-left corner at (left, top),
  // clipped at this image's edges.
  void Paste(const Image& other, int left, int top);
  void FillRect(int x1, int y1, int x2, int y2, uint8_t colour);  // corners inclusive

  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;
};

}  // namespace art
