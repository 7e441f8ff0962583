// Where the 640x480 screen goes in a window or on a monitor, and how pointer
// positions map between the two. Pure arithmetic, so that every screen size
// can be checked without a display.
#pragma once

namespace host {

// A rectangle in output pixels (x, y top left; w, h size).
struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const PixelRect&) const = default;
};

// The picture's place in an output of `width` x `height` pixels: 4:3 kept,
// centred, the rest black bars.
//
// When a whole multiple of 640x480 of at least 2 fits, the largest one is
// used, so that every screen pixel becomes the same k x k block and the
// picture stays perfectly even (1920x1080 gives 1280x960, not 1440x1080).
// Below twice the size (a 1024x768 or 1366x768 laptop, a small window) the
// picture is scaled as large as fits with nearest-pixel sampling instead of
// staying at a small 640x480 in the middle: a few columns are a pixel wider,
// but the child sees a full-size picture. Outputs smaller than 640x480 are
// scaled down the same way. An empty output gives an empty rectangle.
PixelRect FitScreen(int width, int height);

// The screen pixel under output pixel (px, py), not yet limited to the
// screen (points in the bars fall outside 0..639 x 0..479).
struct ScreenPoint {
  int x = 0, y = 0;
  bool operator==(const ScreenPoint&) const = default;
};
ScreenPoint ScreenPointAt(const PixelRect& picture, double px, double py);

// The output rectangle covering screen columns x_min..x_max and rows
// y_min..y_max (inclusive): where the pointer may go in the window.
PixelRect OutputRectOf(const PixelRect& picture, int x_min, int y_min, int x_max, int y_max);

// The output pixel at the centre of screen pixel (x, y), for putting the
// system pointer back on the pointer's position.
struct OutputPoint {
  double x = 0, y = 0;
};
OutputPoint OutputCentreOf(const PixelRect& picture, int x, int y);

// The whole multiple of 640x480 to use for a window on a desktop with this
// usable area: the largest that fits, at least 1.
int WindowMultiple(int usable_width, int usable_height);

}  // namespace host
