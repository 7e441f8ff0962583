/*
 * Draws straight into the host's screen memory, one byte a pixel in rows of kScreenWidth, and
 * keeps the current point and both colours in drawingState between calls. The operations that
 * paint write their pixels, call ScreenChanged and then Report what was asked; the setters and
 * MoveTo change only the state. StartGraphics clears both screen and state, so whatever was set
 * before it is lost.
 */
#include "display/drawing.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "display/video_mode.h"
#include "host/machine.h"

DrawingState drawingState;

namespace {

using host::kScreenHeight;
using host::kScreenWidth;

uint8_t* Screen() { return host::machine().ScreenMemory(); }

bool OnScreen(int x, int y) { return x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight; }

void Report(host::DrawRecord::Kind kind, int x1, int y1, int x2, int y2, int colour,
            int border = 0) {
  host::DrawRecord record;
  record.kind = kind;
  record.x1 = x1;
  record.y1 = y1;
  record.x2 = x2;
  record.y2 = y2;
  record.colour = colour;
  record.border = border;
  host::machine().Record(record);
}

}  // namespace

void StartGraphics() {
  host::machine().StartGraphics();
  videoMode = VideoMode::kVga12h;
  std::memset(Screen(), 0, host::kScreenPixels);
  drawingState = DrawingState();
  host::machine().ScreenChanged();
  Report(host::DrawRecord::Kind::kStartGraphics, 0, 0, 0, 0, 0);
}

// Only the low four bits count, so 17 selects colour 1.
void SetLineColor(int16_t colour) { drawingState.line_colour = colour & 15; }

void MoveTo(int16_t x, int16_t y) {
  drawingState.x = x;
  drawingState.y = y;
}

void LineBy(int16_t dx, int16_t dy) {
  const int x0 = drawingState.x;
  const int y0 = drawingState.y;
  const int x1 = x0 + dx;
  const int y1 = y0 + dy;
  // Bresenham over the whole line, plotting the pixels that are on screen.
  uint8_t* screen = Screen();
  const int sx = x0 < x1 ? 1 : -1;
  const int sy = y0 < y1 ? 1 : -1;
  const int ax = std::abs(x1 - x0);
  const int ay = -std::abs(y1 - y0);
  // err weighs the x steps against the y steps. LineBy(3, 1) from (0, 0) begins with ax 3, ay -1
  // and err 2, and plots (0, 0), (1, 0), (2, 1), (3, 1).
  int err = ax + ay;
  int x = x0;
  int y = y0;
  const auto colour = static_cast<uint8_t>(drawingState.line_colour);
  while (true) {
    // Clipping is per pixel: the walk also covers the part off screen, so a line that starts
    // outside enters at the right place.
    if (OnScreen(x, y)) screen[y * kScreenWidth + x] = colour;
    // Tested after plotting, so LineBy(0, 0) still draws one pixel.
    if (x == x1 && y == y1) break;
    // Taken once, so both tests below see the same error even after the first has changed err.
    const int e2 = 2 * err;
    if (e2 >= ay) {
      err += ay;
      x += sx;
    }
    if (e2 <= ax) {
      err += ax;
      y += sy;
    }
  }
  drawingState.x = x1;
  drawingState.y = y1;
  host::machine().ScreenChanged();
  Report(host::DrawRecord::Kind::kLine, x0, y0, x1, y1, drawingState.line_colour);
}

void SetSolidFill(int16_t colour) { drawingState.fill_colour = colour & 15; }

void FillBar(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  const int left = std::max(0, static_cast<int>(std::min(x1, x2)));
  const int right = std::min(kScreenWidth - 1, static_cast<int>(std::max(x1, x2)));
  const int top = std::max(0, static_cast<int>(std::min(y1, y2)));
  const int bottom = std::min(kScreenHeight - 1, static_cast<int>(std::max(y1, y2)));
  uint8_t* screen = Screen();
  // left <= right guards the memset: a bar at x 700 to 800 gives left 700 and right 639, a length
  // of -60 that would turn into a huge size.
  for (int y = top; y <= bottom && left <= right; ++y) {
    std::memset(screen + y * kScreenWidth + left, drawingState.fill_colour, right - left + 1);
  }
  host::machine().ScreenChanged();
  Report(host::DrawRecord::Kind::kBar, x1, y1, x2, y2, drawingState.fill_colour);
}

namespace {

// The fill itself: the 4-connected region holding (x, y) bounded by
// border_colour, painted in the fill colour.
void PaintRegion(int x, int y, uint8_t border_colour) {
  uint8_t* screen = Screen();
  if (!OnScreen(x, y) || screen[y * kScreenWidth + x] == border_colour) return;
  const auto fill = static_cast<uint8_t>(drawingState.fill_colour);
  // Scan-line fill with an explicit stack. A pixel already in the fill
  // colour may lie inside the region, so visits are marked apart from
  // colours.
  std::vector<uint8_t> seen(host::kScreenPixels, 0);
  auto unfilled = [&](int px, int py) {
    const int at = py * kScreenWidth + px;
    return screen[at] != border_colour && !seen[at];
  };
  std::vector<std::pair<int, int>> stack;
  stack.emplace_back(x, y);
  while (!stack.empty()) {
    auto [sx, sy] = stack.back();
    stack.pop_back();
    // A run painted since this seed was pushed may already have covered it.
    if (!unfilled(sx, sy)) continue;
    int left = sx;
    while (left > 0 && unfilled(left - 1, sy)) --left;
    int right = sx;
    while (right < kScreenWidth - 1 && unfilled(right + 1, sy)) ++right;
    for (int px = left; px <= right; ++px) {
      const int at = sy * kScreenWidth + px;
      screen[at] = fill;
      seen[at] = 1;
    }
    // One seed per run of open pixels is enough, as the run is widened when popped. Next to a span
    // 0 to 9, a border pixel at 4 leaves seeds at 0 and 5.
    for (int ny : {sy - 1, sy + 1}) {
      if (ny < 0 || ny >= kScreenHeight) continue;
      bool in_run = false;
      for (int px = left; px <= right; ++px) {
        if (unfilled(px, ny)) {
          if (!in_run) stack.emplace_back(px, ny);
          in_run = true;
        } else {
          in_run = false;
        }
      }
    }
  }
  host::machine().ScreenChanged();
}

}  // namespace

void FloodFill(int16_t x, int16_t y, int16_t border) {
  PaintRegion(x, y, static_cast<uint8_t>(border & 15));
  Report(host::DrawRecord::Kind::kFloodFill, x, y, 0, 0, drawingState.fill_colour, border);
}
