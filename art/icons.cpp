#include "art/icons.h"

#include <algorithm>
#include <stdexcept>

#include "art/doll.h"
#include "art/figure.h"

namespace art {

namespace {

// Each icon pixel is the average of this many by this many samples.
constexpr int kSamples = 4;

// The smallest icons, drawn pixel by pixel: at 16 and 24 pixels the doll's
// head scaled down is a smudge, so these keep what makes it a face (two
// eyes with their glints, cheeks, a mouth, the hair) one pixel at a time.
// Each row is its left half; the right half mirrors it, then `glints` are
// set in white. K black, B brown hair, Y skin, P cheek, R mouth, . clear.
struct PixelIcon {
  int size;
  std::vector<const char*> left_half;
  std::vector<std::pair<int, int>> glints;
};

const PixelIcon kPixelIcons[] = {
    {16,
     {"....KKKK", "..KKBBBB", ".KBBBBBB", ".KBBYBBB", "KBBYYYBB", "KBYYYYYY", "KYYKKYYY",
      "KYYKKYYY", "KYYKKYYY", "KYPPYYYY", "KYYYYKRR", ".KYYYKRR", ".KYYYYKK", "..KKYYYY",
      "....KKKK", "........"},
     {{4, 6}, {12, 6}}},
    {24,
     {"............", "........KKKK", ".....KKKBBBB", "....KBBBBBBB", "...KBBBBBBBB",
      "..KBBBBBBBBB", "..KBBBBBBYBB", ".KBBBYYBYYYY", ".KBBYYYYYYYY", ".KBYYYYYYYYY",
      "KBYYYYKYYYYY", "KYYYYKKKYYYY", "KYYYYKKKYYYY", "KYYYYKKKYYYY", "KYPPPYKYYYYY",
      "KYPPPYYYYKKK", "KYYYYYYYYKRR", ".KYYYYYYYYKK", "..KYYYYYYYYY", "..KKYYYYYYYY",
      "....KKYYYYYY", "......KKKKKK", "............", "............"},
     {{7, 11}, {18, 11}}},
};

int PaletteIndexOf(char c) {
  switch (c) {
    case 'K':
      return kBlack;
    case 'B':
      return kBrown;
    case 'Y':
      return kYellow;
    case 'P':
      return kLightRed;
    case 'R':
      return kRed;
    case 'W':
      return kWhite;
    default:
      return -1;
  }
}

RgbaImage DrawPixelIcon(const PixelIcon& p) {
  RgbaImage icon{p.size, p.size, std::vector<uint8_t>(size_t(p.size) * p.size * 4, 0)};
  auto set = [&](int x, int y, char c) {
    const int index = PaletteIndexOf(c);
    if (index < 0) return;
    uint8_t* px = &icon.rgba[(size_t(y) * p.size + x) * 4];
    const Rgb& rgb = kStandardPalette[index];
    px[0] = rgb.r, px[1] = rgb.g, px[2] = rgb.b, px[3] = 255;
  };
  for (int y = 0; y < p.size; ++y) {
    for (int x = 0; x < p.size / 2; ++x) {
      set(x, y, p.left_half[y][x]);
      set(p.size - 1 - x, y, p.left_half[y][x]);
    }
  }
  for (const auto& [x, y] : p.glints) set(x, y, 'W');
  return icon;
}

}  // namespace

RgbaImage DrawIcon(int size) {
  if (size <= 0 || size > 1024) throw std::invalid_argument("no icon of that size");
  for (const PixelIcon& p : kPixelIcons) {
    if (p.size == size) return DrawPixelIcon(p);
  }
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
