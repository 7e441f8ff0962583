/*
 * Checks the pointer's drawing from its rows of letters through its ARGB pixels to its place on
 * the scaled picture, and the colour table beside it. The shape and pixel tests both read the
 * letters through At.
 */
#include "host/common/pointer_arrow.h"

#include <gtest/gtest.h>

#include "host/common/colour_pixels.h"

namespace host {
namespace {

char At(int x, int y) {
  // Outside counts as transparent, so a black pixel on the border fails the edge test too.
  if (x < 0 || y < 0 || x >= kArrowWidth || y >= kArrowHeight) return ' ';
  return kArrowRows[y][x];
}

TEST(PointerArrow, IsABlackArrowWithAClosedWhiteEdge) {
  int black = 0;
  for (int y = 0; y < kArrowHeight; ++y) {
    // Stops before At can index past the end of a short row.
    ASSERT_EQ(static_cast<int>(kArrowRows[y].size()), kArrowWidth) << "row " << y;
    for (int x = 0; x < kArrowWidth; ++x) {
      char c = At(x, y);
      ASSERT_TRUE(c == 'W' || c == 'B' || c == ' ') << x << "," << y;
      if (c != 'B') continue;
      ++black;
      // The black body never touches the picture under it directly, so the
      // arrow shows on dark and light pictures alike.
      for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
        EXPECT_NE(At(x + dx, y + dy), ' ') << "black at " << x << "," << y << " is bare";
      }
    }
  }
  EXPECT_GT(black, 40);
  EXPECT_EQ(At(0, 0), 'W');  // the tip, where the hot spot is
}

TEST(PointerArrow, ItsPixelsAreOpaqueWhiteAndBlackOnATransparentGround) {
  const auto pixels = ArrowArgb();
  for (int y = 0; y < kArrowHeight; ++y) {
    for (int x = 0; x < kArrowWidth; ++x) {
      const uint32_t expected = At(x, y) == 'W' ? 0xFFFFFFFFu : At(x, y) == 'B' ? 0xFF000000u : 0u;
      ASSERT_EQ(pixels[y * kArrowWidth + x], expected) << x << "," << y;
    }
  }
}

TEST(PointerArrow, GrowsWithThePictureFromItsTip) {
  // The scale is the picture's width over 640. At 1.6 the tip's 1022.4 and 766.4 become 1022 and
  // 766, and the size's 17.6 and 28.8 become 18 and 29. With bars, x is 320 + 100 * 2 = 520.
  struct Case {
    const char* what;
    PixelRect picture;
    int x, y;
    PixelRect expected;
  } cases[] = {
      {"640x480", {0, 0, 640, 480}, 100, 50, {100, 50, 11, 18}},
      {"twice, with bars", {320, 60, 1280, 960}, 100, 50, {520, 160, 22, 36}},
      {"scaled by 1.6", {0, 0, 1024, 768}, 639, 479, {1022, 766, 18, 29}},
      {"a tiny window keeps a pixel", {0, 0, 32, 24}, 0, 0, {0, 0, 1, 1}},
  };
  for (const Case& c : cases) EXPECT_EQ(ArrowPlace(c.picture, c.x, c.y), c.expected) << c.what;
}

TEST(ColourPixels, AreTheStandardColoursOpaqueFromTheLowFourBits) {
  EXPECT_EQ(ArgbOfIndex(kBlack), 0xFF000000u);
  EXPECT_EQ(ArgbOfIndex(kBrown), 0xFFAA5500u);
  EXPECT_EQ(ArgbOfIndex(kLightBlue), 0xFF5555FFu);
  EXPECT_EQ(ArgbOfIndex(kWhite), 0xFFFFFFFFu);
  // A bit above the low four leaves the colour unchanged.
  EXPECT_EQ(ArgbOfIndex(0x10 | kLightBlue), ArgbOfIndex(kLightBlue));
}

}  // namespace
}  // namespace host
