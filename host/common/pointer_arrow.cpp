/*
 * Turns the arrow's text rows into ARGB pixels and works out the output rectangle to draw them in.
 */
#include "host/common/pointer_arrow.h"

#include <algorithm>
#include <cmath>

#include "host/common/colour_pixels.h"
#include "host/machine.h"

namespace host {

std::array<uint32_t, kArrowWidth * kArrowHeight> ArrowArgb() {
  std::array<uint32_t, kArrowWidth * kArrowHeight> pixels{};
  for (int y = 0; y < kArrowHeight; ++y) {
    for (int x = 0; x < kArrowWidth; ++x) {
      const char c = kArrowRows[y][x];
      pixels[y * kArrowWidth + x] = c == 'W'   ? ArgbOfIndex(kWhite)
                                    : c == 'B' ? ArgbOfIndex(kBlack)
                                               : 0;
    }
  }
  return pixels;
}

PixelRect ArrowPlace(const PixelRect& picture, int x, int y) {
  const double sx = static_cast<double>(picture.w) / kScreenWidth;
  const double sy = static_cast<double>(picture.h) / kScreenHeight;
  // With a picture 1280 wide at x 320, sx is 2: pointer x 100 lands at 520 and the arrow is 22
  // wide. At width 20 the arrow's 0.34 would round to 0, hence the minimum of 1.
  return {picture.x + static_cast<int>(std::lround(x * sx)),
          picture.y + static_cast<int>(std::lround(y * sy)),
          std::max(1, static_cast<int>(std::lround(kArrowWidth * sx))),
          std::max(1, static_cast<int>(std::lround(kArrowHeight * sy)))};
}

}  // namespace host
