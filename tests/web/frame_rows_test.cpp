// The conversion of screen memory into the canvas's RGBA rows.
#include "host/web/frame_rows.h"

#include <gtest/gtest.h>

#include <vector>

#include "host/colours.h"
#include "host/machine.h"

namespace {

using host::web::FrameRows;

// Packs the pixel as 0xRRGGBB, the form kStandardPalette uses.
uint32_t RgbAt(const FrameRows& rows, int x, int y) {
  const uint8_t* p = rows.Rgba() + (size_t(y) * host::kScreenWidth + x) * 4;
  EXPECT_EQ(p[3], 255) << "every pixel is opaque";
  return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
}

TEST(FrameRows, FirstFrameConvertsEveryRowThroughTheSixteenColours) {
  std::vector<uint8_t> screen(host::kScreenPixels, kBlack);
  // Colour i goes to pixel (i, i), so a mix-up of rows and columns elsewhere is left to the corner
  // pixel below.
  for (int i = 0; i < 16; ++i) screen[size_t(i) * host::kScreenWidth + i] = static_cast<uint8_t>(i);
  screen[479 * host::kScreenWidth + 639] = 0xF0 | kYellow;  // only the low four bits count
  FrameRows rows;
  FrameRows::Rows changed = rows.Update(screen.data());
  // With no earlier frame to compare, the whole height is reported; `end` is one past the last
  // row.
  EXPECT_EQ(changed.begin, 0);
  EXPECT_EQ(changed.end, 480);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(RgbAt(rows, i, i), kStandardPalette[i]) << i;
  EXPECT_EQ(RgbAt(rows, 639, 479), kStandardPalette[kYellow]);
}

TEST(FrameRows, LaterFramesGiveOnlyTheBandOfChangedRows) {
  std::vector<uint8_t> screen(host::kScreenPixels, kLightBlue);
  FrameRows rows;
  rows.Update(screen.data());
  // The test alters this same vector in place, so Update must compare with its own copy, not with
  // the caller's pointer.
  EXPECT_TRUE(rows.Update(screen.data()).Empty()) << "nothing changed";

  screen[size_t(100) * host::kScreenWidth + 5] = kRed;
  screen[size_t(230) * host::kScreenWidth + 600] = kWhite;
  FrameRows::Rows changed = rows.Update(screen.data());
  EXPECT_EQ(changed.begin, 100);
  // Row 230 is the last changed, hence 231. The untouched rows 101 to 229 lie inside the band too.
  EXPECT_EQ(changed.end, 231);
  EXPECT_EQ(RgbAt(rows, 5, 100), kStandardPalette[kRed]);
  EXPECT_EQ(RgbAt(rows, 600, 230), kStandardPalette[kWhite]);
  EXPECT_EQ(RgbAt(rows, 6, 100), kStandardPalette[kLightBlue]);

  // Changing a pixel back is a change too.
  screen[size_t(230) * host::kScreenWidth + 600] = kLightBlue;
  // The comparison is with the frame just before, so row 100, still red, stays out.
  changed = rows.Update(screen.data());
  EXPECT_EQ(changed.begin, 230);
  EXPECT_EQ(changed.end, 231);
  EXPECT_EQ(RgbAt(rows, 600, 230), kStandardPalette[kLightBlue]);
}

}  // namespace
