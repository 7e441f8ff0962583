#include "art/icons.h"

#include <algorithm>
#include <stdexcept>

#include "art/doll.h"
#include "art/figure.h"

namespace art {

namespace {

// Each icon pixel is the average of this many by this many samples.
constexpr int kSamples = 4;

}  // namespace

RgbaImage DrawIcon(int size) {
  if (size <= 0 || size > 1024) throw std::invalid_argument("no icon of that size");
  const std::vector<Piece> doll = MakeDoll(Pose::kStanding);
  const auto head = std::find_if(doll.begin(), doll.end(),
                                 [](const Piece& p) { return p.part == BodyPart::Head; });
  const Box b = CoveredBox(head->figure);
  const double side = std::max(b.right - b.left, b.bottom - b.top) * 1.04;
  const double scale = size * kSamples / side;
  // Keep the outline about one icon pixel wide, however small the icon.
  const Figure f = WithOutlinesFor(head->figure, scale, std::max(2.0 * scale, 0.75 * kSamples));

  Image fine(size * kSamples, size * kSamples, kNothing);
  Paint(f, Look::kColours, ViewCentredOn(b, scale, {fine.width / 2.0, fine.height / 2.0}), fine);

  RgbaImage icon{size, size, std::vector<uint8_t>(size_t(size) * size * 4, 0)};
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      int covered = 0, r = 0, g = 0, bl = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          const uint8_t c = fine.at(x * kSamples + sx, y * kSamples + sy);
          if (c == kNothing) continue;
          ++covered;
          r += kStandardPalette[c].r;
          g += kStandardPalette[c].g;
          bl += kStandardPalette[c].b;
        }
      }
      if (covered == 0) continue;
      uint8_t* px = &icon.rgba[(size_t(y) * size + x) * 4];
      px[0] = uint8_t(r / covered);
      px[1] = uint8_t(g / covered);
      px[2] = uint8_t(bl / covered);
      px[3] = uint8_t(covered * 255 / (kSamples * kSamples));
    }
  }
  return icon;
}

}  // namespace art
