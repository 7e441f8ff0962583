/*
 * Converts an RGB colour to L*a*b* and picks the closest entry of kStandardPalette.
 * NearestOfSixteen measures the colour against the whole palette on each call, while
 * NearestColours::Of looks in its table of earlier answers first. The palette's own L*a*b* values
 * are worked out once, on the first call.
 */
#include "display/nearest_colour.h"

#include <array>
#include <cmath>

#include "host/colours.h"

namespace {

struct Lab {
  double l, a, b;
};

double Linear(uint8_t channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Near black a straight line replaces the cube root; at kEdge both give 6/29, so the curve has no
// jump.
double LabCurve(double t) {
  constexpr double kEdge = 216.0 / 24389.0;
  return t > kEdge ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0;
}

Lab LabOf(uint8_t red, uint8_t green, uint8_t blue) {
  const double r = Linear(red), g = Linear(green), b = Linear(blue);
  // sRGB to XYZ, each over the D65 white's own value.
  const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
  const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
  const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
  const double fx = LabCurve(x), fy = LabCurve(y), fz = LabCurve(z);
  return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

std::array<Lab, 16> ScreenColoursLab() {
  std::array<Lab, 16> labs{};
  for (int i = 0; i < 16; ++i) {
    const uint32_t rgb = kStandardPalette[i];
    labs[i] = LabOf(static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
                    static_cast<uint8_t>(rgb));
  }
  return labs;
}

}  // namespace

uint8_t NearestOfSixteen(uint8_t red, uint8_t green, uint8_t blue) {
  static const std::array<Lab, 16> kScreen = ScreenColoursLab();
  const Lab c = LabOf(red, green, blue);
  uint8_t best = 0;
  double best_distance = 0;
  for (int i = 0; i < 16; ++i) {
    const double dl = c.l - kScreen[i].l, da = c.a - kScreen[i].a, db = c.b - kScreen[i].b;
    // The square root is left out, as it would not change which distance is smallest.
    const double distance = dl * dl + da * da + db * db;
    if (i == 0 || distance < best_distance) {
      best = static_cast<uint8_t>(i);
      best_distance = distance;
    }
  }
  return best;
}

uint8_t NearestColours::Of(uint32_t rgb) {
  // The product wraps at 32 bits and its top 12 bits, 0 to 4095, choose the slot.
  const uint32_t slot = ((rgb * 2654435761u) >> 20) % kSlots;
  // keys_ starts as zeros, which is also the key of black, so filled_ tells an unused slot from a
  // stored one.
  if (filled_[slot] && keys_[slot] == rgb) return indices_[slot];
  const uint8_t index = NearestOfSixteen(static_cast<uint8_t>(rgb >> 16),
                                         static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb));
  keys_[slot] = rgb;
  indices_[slot] = index;
  filled_[slot] = true;
  return index;
}
