/*
 * Compares the new screen row by row with a copy of the last one and converts only the rows that
 * differ, so the RGBA picture stays whole between calls.
 */
#include "host/web/frame_rows.h"

#include <algorithm>
#include <cstring>

#include "host/common/colour_pixels.h"
#include "host/machine.h"

namespace host::web {

namespace {
constexpr int kRowBytes = kScreenWidth * 4;

void ConvertRow(const uint8_t* indices, uint8_t* rgba) {
  for (int x = 0; x < kScreenWidth; ++x) {
    const uint32_t rgb = ArgbOfIndex(indices[x]);
    rgba[4 * x] = static_cast<uint8_t>(rgb >> 16);
    rgba[4 * x + 1] = static_cast<uint8_t>(rgb >> 8);
    rgba[4 * x + 2] = static_cast<uint8_t>(rgb);
    rgba[4 * x + 3] = 255;
  }
}
}  // namespace

FrameRows::FrameRows() : shown_(kScreenPixels, 0), rgba_(size_t(kScreenHeight) * kRowBytes, 0) {}

// The range runs from the first to the last changed row: when rows 10 and 20 change, begin is 10
// and end 21.
FrameRows::Rows FrameRows::Update(const uint8_t* screen) {
  Rows rows{kScreenHeight, 0};
  for (int y = 0; y < kScreenHeight; ++y) {
    const uint8_t* now = screen + y * kScreenWidth;
    uint8_t* before = shown_.data() + y * kScreenWidth;
    // shown_ starts as zeros, so without first_ a blank first screen would count as unchanged and
    // leave rgba_ transparent.
    if (!first_ && std::memcmp(now, before, kScreenWidth) == 0) continue;
    std::memcpy(before, now, kScreenWidth);
    ConvertRow(now, rgba_.data() + size_t(y) * kRowBytes);
    rows.begin = std::min(rows.begin, y);
    rows.end = y + 1;
  }
  first_ = false;
  if (rows.Empty()) return {};
  return rows;
}

}  // namespace host::web
