#include "display/drawing.h"

#include <gtest/gtest.h>

#include "display/picture.h"
#include "games/point_to_part_game.h"
#include "test_machine.h"

namespace {

class DrawingTest : public ::testing::Test {
 protected:
  DrawingTest() {
    StartGraphics();
    SetSolidFill(9);
    FillBar(0, 0, 639, 479);
  }
  int Count(int colour, int x1 = 0, int y1 = 0, int x2 = 639, int y2 = 479) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) n += machine_->PixelAt(x, y) == colour;
    return n;
  }
  TestMachine machine_;
};

TEST_F(DrawingTest, BarIncludesBothCornersAndNothingMore) {
  SetSolidFill(15);
  FillBar(137, 360, 250, 475);
  EXPECT_EQ(machine_->PixelAt(137, 360), 15);
  EXPECT_EQ(machine_->PixelAt(250, 475), 15);
  EXPECT_EQ(machine_->PixelAt(136, 360), 9);
  EXPECT_EQ(machine_->PixelAt(251, 475), 9);
  EXPECT_EQ(machine_->PixelAt(137, 476), 9);
  EXPECT_EQ(Count(15), (250 - 137 + 1) * (475 - 360 + 1));
}

TEST_F(DrawingTest, BarIsClippedToTheScreen) {
  SetSolidFill(4);
  FillBar(600, 470, 700, 500);
  FillBar(-20, -20, 1, 1);
  EXPECT_EQ(Count(4), 40 * 10 + 2 * 2);
}

TEST_F(DrawingTest, LineByDrawsBothEndsAndMovesTheCurrentPoint) {
  SetLineColor(8);
  MoveTo(10, 10);
  LineBy(-4, -3);
  EXPECT_EQ(machine_->PixelAt(10, 10), 8);
  EXPECT_EQ(machine_->PixelAt(6, 7), 8);
  EXPECT_EQ(drawingState.x, 6);
  EXPECT_EQ(drawingState.y, 7);
  EXPECT_EQ(Count(8), 5);  // one pixel per column of the longer side
  LineBy(0, 0);
  EXPECT_EQ(Count(8), 5);
  MoveTo(630, 5);
  LineBy(40, 0);  // runs off the screen: clipped, nothing wraps
  EXPECT_EQ(Count(8, 0, 6, 639, 6), 0);
  EXPECT_EQ(Count(8, 630, 5, 639, 5), 10);
}

TEST_F(DrawingTest, FloodFillStaysInsideTheArrowOutline) {
  DrawArrow(358, 80);  // the head's arrow: box x 302..358, y 68..92
  // Outside the box nothing changed.
  EXPECT_EQ(Count(9), 640 * 480 - 57 * 25 + Count(9, 302, 68, 358, 92));
  EXPECT_EQ(Count(10, 0, 0, 639, 67), 0);
  EXPECT_EQ(Count(10, 0, 93, 639, 479), 0);
  // The outline's corners, and the fill inside.
  struct Pixel {
    int x, y, colour;
  } pixels[] = {
      {358, 80, 8},  {342, 68, 8}, {342, 92, 8},  {342, 73, 8},  {302, 73, 8},
      {302, 87, 8},  {302, 80, 8}, {303, 80, 10}, {338, 80, 10}, {356, 80, 10},
      {343, 70, 10}, {302, 72, 9}, {301, 80, 9},  {359, 80, 9},  {341, 69, 9},
  };
  for (const Pixel& p : pixels) {
    EXPECT_EQ(machine_->PixelAt(p.x, p.y), p.colour) << p.x << "," << p.y;
  }
  EXPECT_GT(Count(10), 40 * 13);
}

TEST_F(DrawingTest, FloodFillIsFourConnectedAndStopsAtTheBorderColour) {
  // A diagonal line of colour 8: a 4-connected fill cannot slip through it.
  SetLineColor(8);
  MoveTo(0, 0);
  LineBy(479, 479);
  SetSolidFill(14);
  FloodFill(400, 10, 8);
  EXPECT_EQ(machine_->PixelAt(639, 0), 14);
  EXPECT_EQ(machine_->PixelAt(0, 479), 9);
  EXPECT_EQ(machine_->PixelAt(10, 400), 9);
  // Seeded on the border itself: nothing happens.
  SetSolidFill(2);
  FloodFill(5, 5, 8);
  EXPECT_EQ(Count(2), 0);
  // Seeded off the screen: nothing happens.
  FloodFill(-1, 700, 8);
  EXPECT_EQ(Count(2), 0);
}

TEST_F(DrawingTest, FloodFillSpreadsOverTheFillColourItself) {
  // A region already holding some fill colour must still be filled whole
  // (and the fill must end).
  SetSolidFill(10);
  FillBar(100, 100, 120, 120);
  FloodFill(50, 50, 8);
  EXPECT_EQ(Count(10), 640 * 480);
}

}  // namespace
