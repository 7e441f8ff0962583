/*
 * Copies and fills rectangles of colour indices, testing or clamping coordinates against the image
 * being read or written, so a rectangle may hang over its edges.
 */
#include "art/image.h"

#include <algorithm>

namespace art {

Image Image::Crop(int left, int top, int w, int h) const {
  Image out(w, h, kBackground);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Pixels beyond this image keep kBackground; the result is w x h regardless.
      if (Contains(left + x, top + y)) out.at(x, y) = at(left + x, top + y);
    }
  }
  return out;
}

void Image::Paste(const Image& other, int left, int top) {
  for (int y = 0; y < other.height; ++y) {
    for (int x = 0; x < other.width; ++x) {
      if (Contains(left + x, top + y)) at(left + x, top + y) = other.at(x, y);
    }
  }
}

void Image::FillRect(int x1, int y1, int x2, int y2, uint8_t colour) {
  // A rectangle wholly outside, or with swapped corners, paints nothing.
  for (int y = std::max(y1, 0); y <= std::min(y2, height - 1); ++y) {
    for (int x = std::max(x1, 0); x <= std::min(x2, width - 1); ++x) at(x, y) = colour;
  }
}

}  // namespace art
