/*
 * Places the 4:3 screen in an output and converts points both ways. FitScreen makes the rectangle
 * that the other conversions take as their picture, and their rounding must agree, so that a
 * screen pixel's output area maps back to that same pixel.
 */
#include "host/common/screen_fit.h"

#include <algorithm>
#include <cmath>

#include "host/machine.h"

namespace host {

PixelRect FitScreen(int width, int height) {
  if (width <= 0 || height <= 0) return {};
  // For 1366x768 this is min(2, 1) = 1, so the picture is scaled instead: height decides, giving
  // 1024x768 at x 171.
  int whole = std::min(width / kScreenWidth, height / kScreenHeight);
  int w, h;
  if (whole >= 2) {
    w = kScreenWidth * whole;
    h = kScreenHeight * whole;
  } else if (static_cast<long long>(width) * kScreenHeight <=
             static_cast<long long>(height) * kScreenWidth) {
    // Width decides; height follows at 4:3, rounded down so it fits.
    w = width;
    h = static_cast<int>(static_cast<long long>(width) * kScreenHeight / kScreenWidth);
  } else {
    h = height;
    w = static_cast<int>(static_cast<long long>(height) * kScreenWidth / kScreenHeight);
  }
  // A 1x1 output computes h as 480 / 640 = 0; the minimum keeps the picture from vanishing.
  w = std::max(w, 1);
  h = std::max(h, 1);
  return {(width - w) / 2, (height - h) / 2, w, h};
}

ScreenPoint ScreenPointAt(const PixelRect& picture, double px, double py) {
  if (picture.w <= 0 || picture.h <= 0) return {};
  double sx = (px - picture.x) * kScreenWidth / picture.w;
  double sy = (py - picture.y) * kScreenHeight / picture.h;
  // floor, not a plain cast: -0.25, just left of the picture, must become -1, while truncation
  // would give column 0.
  return {static_cast<int>(std::floor(sx)), static_cast<int>(std::floor(sy))};
}

namespace {
// The first output column (or row) of screen column (row) i.
int OutputEdge(int origin, int length, int screen_length, int i) {
  // Rounding up matches ScreenPointAt: at width 1024 column 1 starts at 1.6, and output pixel 1
  // still maps to column 0, pixel 2 to column 1.
  return origin + static_cast<int>(std::ceil(static_cast<double>(i) * length / screen_length));
}
}  // namespace

PixelRect OutputRectOf(const PixelRect& picture, int x_min, int y_min, int x_max, int y_max) {
  int left = OutputEdge(picture.x, picture.w, kScreenWidth, x_min);
  int right = OutputEdge(picture.x, picture.w, kScreenWidth, x_max + 1);
  int top = OutputEdge(picture.y, picture.h, kScreenHeight, y_min);
  int bottom = OutputEdge(picture.y, picture.h, kScreenHeight, y_max + 1);
  return {left, top, std::max(right - left, 1), std::max(bottom - top, 1)};
}

OutputPoint OutputCentreOf(const PixelRect& picture, int x, int y) {
  return {picture.x + (x + 0.5) * picture.w / kScreenWidth,
          picture.y + (y + 0.5) * picture.h / kScreenHeight};
}

int WindowMultiple(int usable_width, int usable_height) {
  return std::max(1, std::min(usable_width / kScreenWidth, usable_height / kScreenHeight));
}

}  // namespace host
