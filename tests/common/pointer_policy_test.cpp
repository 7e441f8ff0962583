#include "host/common/pointer_policy.h"

#include <gtest/gtest.h>

#include <vector>

namespace host {
namespace {

// The game's ranges while it asks: the palette strip, columns 4..131.
MouseDriver PaletteDriver() {
  MouseDriver driver;
  driver.SetXRange(4, 131);
  driver.SetYRange(4, 475);
  driver.MoveTo(60, 100);
  driver.GameAsks();
  return driver;
}

struct ReleaseCase {
  const char* what;
  ScreenPoint down, up;
  bool answered;        // the game's next read sees the button down
  ScreenPoint pointer;  // where the driver's pointer is after the release
};

TEST(PointerPolicy, AMousePressCountsWhereItWasMadeAndItsReleaseFollowsIt) {
  const ReleaseCase cases[] = {
      {"pressed and let go on the palette", {50, 300}, {50, 300}, true, {50, 300}},
      {"pressed on the palette's edge column", {2, 300}, {2, 300}, true, {4, 300}},
      {"pressed on the palette, let go on the doll", {50, 300}, {400, 200}, true, {50, 300}},
      {"pressed on the doll, let go on the palette", {400, 200}, {50, 300}, false, {60, 100}},
      {"pressed on the doll and let go there", {400, 200}, {400, 200}, false, {60, 100}},
      {"pressed on the bar left of the picture", {-30, 300}, {50, 300}, false, {60, 100}},
  };
  for (const ReleaseCase& c : cases) {
    MouseDriver driver = PaletteDriver();
    PointerPolicy policy(driver);
    policy.MouseDown(c.down, 1);
    policy.MouseUp(c.up, 1);
    int16_t x = 0, y = 0;
    uint16_t buttons = 0;
    driver.Read(x, y, buttons);
    EXPECT_EQ(buttons == 1, c.answered) << c.what;
    EXPECT_EQ((ScreenPoint{x, y}), c.pointer) << c.what;
  }
}

TEST(PointerPolicy, APressThatPointsAtNothingIsSeenInOnePlace) {
  MouseDriver driver = PaletteDriver();
  PointerPolicy policy(driver);
  std::vector<ScreenPoint> seen;
  policy.SetPressOutsideListener([&](ScreenPoint p) { seen.push_back(p); });
  EXPECT_EQ(policy.MouseDown({400, 200}, 1), PointerPolicy::Press::kOutside);
  policy.MouseUp({400, 200}, 1);
  EXPECT_EQ(policy.MouseDown({50, 300}, 1), PointerPolicy::Press::kTaken);
  policy.MouseUp({50, 300}, 1);
  EXPECT_EQ(policy.FingerDown({500, 400}, 7), PointerPolicy::Press::kOutside);
  EXPECT_EQ(policy.FingerDown({50, 300}, 8), PointerPolicy::Press::kTaken);
  // A second finger while one holds is not a press on the doll.
  EXPECT_EQ(policy.FingerDown({450, 100}, 9), PointerPolicy::Press::kBusy);
  EXPECT_EQ(seen, (std::vector<ScreenPoint>{{400, 200}, {500, 400}}));
}

TEST(PointerPolicy, OneFingerAtATimeHoldsTheButton) {
  MouseDriver driver = PaletteDriver();
  PointerPolicy policy(driver);
  // A thumb resting on the doll keeps no tap from answering.
  policy.FingerDown({400, 200}, 1);
  EXPECT_EQ(policy.FingerDown({50, 300}, 2), PointerPolicy::Press::kTaken);
  EXPECT_EQ(driver.Buttons(), 1);
  // Another finger on the palette neither presses nor moves the pointer.
  EXPECT_EQ(policy.FingerDown({50, 100}, 3), PointerPolicy::Press::kBusy);
  policy.FingerMove({50, 120}, 3);
  policy.FingerUp({50, 120}, 3);
  policy.FingerUp({400, 200}, 1);
  EXPECT_EQ(driver.Buttons(), 1);
  EXPECT_EQ(driver.Y(), 300);
  // The holding finger moves it, and lifting it lets go.
  policy.FingerMove({60, 320}, 2);
  EXPECT_EQ(driver.Y(), 320);
  policy.FingerUp({60, 330}, 2);
  int16_t x = 0, y = 0;
  uint16_t buttons = 0;
  driver.Read(x, y, buttons);  // the quick tap is still seen once
  driver.Read(x, y, buttons);
  EXPECT_EQ(buttons, 0);
  EXPECT_EQ(y, 330);
}

TEST(PointerPolicy, ForgettingLetsANewFingerHold) {
  MouseDriver driver = PaletteDriver();
  PointerPolicy policy(driver);
  policy.FingerDown({50, 300}, 1);
  driver.Reset();
  policy.Forget();
  // The finger of before is gone with the driver it held.
  EXPECT_EQ(policy.FingerDown({50, 300}, 2), PointerPolicy::Press::kTaken);
}

}  // namespace
}  // namespace host
