#include "host/common/screen_fit.h"

#include <gtest/gtest.h>

namespace host {
namespace {

struct FitCase {
  int width, height;
  PixelRect expected;
};

TEST(ScreenFit, ScalesAsLargeAsFitsKeepingFourToThree) {
  const FitCase cases[] = {
      {640, 480, {0, 0, 640, 480}},        // the PC's own size: pixel for pixel
      {1920, 1080, {320, 60, 1280, 960}},  // whole multiple 2, not 2.25
      {1280, 1024, {0, 32, 1280, 960}},
      {2560, 1440, {320, 0, 1920, 1440}},    // 3
      {3840, 2160, {640, 120, 2560, 1920}},  // 4K: 4.5 fits, so 4
      {1366, 768, {171, 0, 1024, 768}},      // below 2x: the largest fit
      {1024, 768, {0, 0, 1024, 768}},
      {1280, 800, {107, 0, 1066, 800}},
      {1080, 1920, {0, 555, 1080, 810}},  // a portrait screen
      {320, 240, {0, 0, 320, 240}},       // a small window: scaled down
      {0, 0, {0, 0, 0, 0}},
  };
  for (const FitCase& c : cases) {
    EXPECT_EQ(FitScreen(c.width, c.height), c.expected) << c.width << "x" << c.height;
  }
}

TEST(ScreenFit, OutputPixelsAndScreenPixelsMapBothWays) {
  // Every output column of the picture lies in exactly the output strip of
  // the screen column it maps to, on even and uneven scales alike.
  for (auto [w, h] : {std::pair{1920, 1080}, {1366, 768}, {1280, 800}, {800, 600}}) {
    PixelRect picture = FitScreen(w, h);
    for (int px = picture.x; px < picture.x + picture.w; ++px) {
      ScreenPoint p = ScreenPointAt(picture, px, picture.y);
      ASSERT_GE(p.x, 0);
      ASSERT_LE(p.x, 639);
      PixelRect column = OutputRectOf(picture, p.x, 0, p.x, 0);
      EXPECT_GE(px, column.x) << w << "x" << h << " column " << px;
      EXPECT_LT(px, column.x + column.w) << w << "x" << h << " column " << px;
      // The centre of that screen pixel maps back to it.
      OutputPoint centre = OutputCentreOf(picture, p.x, p.y);
      EXPECT_EQ(ScreenPointAt(picture, centre.x, centre.y), p);
    }
  }
}

TEST(ScreenFit, TheBarsLieOutsideTheScreen) {
  PixelRect picture = FitScreen(1920, 1080);
  EXPECT_EQ(ScreenPointAt(picture, 319, 59), (ScreenPoint{-1, -1}));
  EXPECT_EQ(ScreenPointAt(picture, 1600, 1020), (ScreenPoint{640, 480}));
  EXPECT_EQ(ScreenPointAt(picture, 320, 60), (ScreenPoint{0, 0}));
  EXPECT_EQ(ScreenPointAt(picture, 1599, 1019), (ScreenPoint{639, 479}));
}

TEST(ScreenFit, ThePaletteStripOnAFullHdScreen) {
  // The strip the pointer is held to after the opening: columns 4..131.
  PixelRect strip = OutputRectOf(FitScreen(1920, 1080), 4, 0, 131, 479);
  EXPECT_EQ(strip, (PixelRect{328, 60, 256, 960}));
}

TEST(ScreenFit, WindowIsTheLargestWholeMultipleThatFits) {
  EXPECT_EQ(WindowMultiple(1904, 1016), 2);
  EXPECT_EQ(WindowMultiple(1280, 959), 1);
  EXPECT_EQ(WindowMultiple(3824, 2096), 4);
  EXPECT_EQ(WindowMultiple(600, 400), 1);  // never smaller than the PC's size
}

}  // namespace
}  // namespace host
