/*
 * Turns the generated doll pictures into data that tests can measure. The four strips are drawn
 * onto one screen, and comparing it with the picture that lacks a part yields that part's mask,
 * which the distance measure can then scan. The contrast measure stands apart and reads only the
 * palette. The composed doll and the masks are built on first use and kept in function statics.
 */
#include "tests/art/doll_measures.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "art/figure.h"
#include "art/picture_set.h"
#include "tests/art/generated_pictures.h"

namespace art_test {

namespace {

std::string MissingPictureOf(BodyPart part) {
  switch (part) {
    case BodyPart::Head:
      return "sincabe.pcx";
    case BodyPart::Trunk:
      return "sintron.pcx";
    case BodyPart::Arms:
      return "sinbra.pcx";
    case BodyPart::Hands:
      return "sinmanos.pcx";
    case BodyPart::Legs:
      return "sinpier.pcx";
    case BodyPart::Feet:
      break;
  }
  return "sinpies.pcx";
}

// Undoes the sRGB curve, mapping 0 to 0 and 255 to 1. Channel 10 (0.0392) still takes the straight
// piece, 11 (0.0431) the power.
double Linear(uint8_t channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(uint8_t colour) {
  const art::Rgb& c = art::kStandardPalette.at(colour);
  return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b);
}

}  // namespace

const art::Image& WholeDoll() {
  static const art::Image whole = [] {
    art::Image screen(art::kScreenWidth, art::kScreenHeight, art::kNothing);
    for (const auto& [name, top] : {std::pair{"cabe0.pcx", 0},
                                    {"tbmp1111.pcx", 133},
                                    {"ptm111.pcx", 276},
                                    {"pies0.pcx", 407}}) {
      DrawOnto(ReadPictureFile(name), screen, 0, top);
    }
    return screen;
  }();
  return whole;
}

const Mask& PartPixels(BodyPart part) {
  static std::map<BodyPart, Mask> masks;
  auto it = masks.find(part);
  if (it == masks.end()) {
    const art::Image& without = GeneratedPicture(MissingPictureOf(part));
    const art::Image& whole = WholeDoll();
    const std::vector<art::Piece>& pieces = art::StandingDoll();
    const std::vector<uint8_t>& owner =
        art::DollWithPieces(art::PiecesOfParts(pieces, art::kEveryPart)).owner;
    Mask mask(whole.pixels.size());
    for (size_t p = 0; p < mask.size(); ++p) {
      // Owners count from 1, since 0 means no piece: owner 3 is pieces[2].
      const bool drawn_by_part = owner[p] != 0 && pieces[owner[p] - 1].part == part;
      mask[p] = without.pixels[p] != whole.pixels[p] || drawn_by_part;
    }
    // A std::map keeps its elements in place on insertion, so references returned for other parts
    // stay valid.
    it = masks.emplace(part, std::move(mask)).first;
  }
  return it->second;
}

double DistanceToBox(const Mask& mask, int left, int top, int right, int bottom) {
  double nearest = 1e9;
  for (int y = 0; y < art::kScreenHeight; ++y) {
    for (int x = 0; x < art::kScreenWidth; ++x) {
      if (!mask[size_t(y) * art::kScreenWidth + x]) continue;
      // Zero between the box's sides: for left 10 and right 20, x = 7 gives 3 and x = 25 gives 5.
      const int dx = std::max({0, left - x, x - right});
      const int dy = std::max({0, top - y, y - bottom});
      nearest = std::min(nearest, std::sqrt(double(dx * dx + dy * dy)));
    }
  }
  return nearest;
}

double ContrastRatio(uint8_t a, uint8_t b) {
  const double la = Luminance(a), lb = Luminance(b);
  // White on black gives 1.05 / 0.05 = 21; the order of the arguments does not matter.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace art_test
