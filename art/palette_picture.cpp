// "partes.pcx": the parts palette on the left of every game screen. Six
// white bands, each with a small drawing of its part in the doll's colours
// and its word in large letters; the digit key small in a corner.
#include <algorithm>

#include "art/lettering.h"
#include "art/picture_set.h"

namespace art {

namespace {

constexpr Colour kBandColour = kWhite;
constexpr Colour kSeparator = kBlue;
constexpr Colour kWordColour = kBlack;
constexpr Colour kDigitColour = kDarkGrey;
// The frame covers columns 0..3; the palette's own border is its last two.
constexpr int kInnerLeft = 4;
constexpr int kInnerRight = kPaletteWidth - 3;

const Lettering kWordLettering{2.6, 1.7};
const Lettering kDigitLettering{1.1, 0.8};

// Draws the pieces (given with the part's pieces of the doll) at `scale`,
// each centred on its own point of the band.
void PaintPieces(Image& image, const std::vector<const Piece*>& pieces, double scale,
                 const std::vector<Vec2>& centres) {
  for (size_t i = 0; i < pieces.size(); ++i) {
    const Figure f = WithOutlinesFor(pieces[i]->figure, scale, 1.5);
    Paint(f, Look::kColours, ViewCentredOn(CoveredBox(pieces[i]->figure), scale, centres[i]),
          image);
  }
}

// The whole part as it stands on the doll, centred on one point.
void PaintPartAsOnDoll(Image& image, BodyPart part, double scale, Vec2 centre) {
  Box all{1e9, 1e9, -1e9, -1e9};
  std::vector<const Piece*> pieces;
  for (const Piece& p : StandingDoll()) {
    if (p.part != part) continue;
    const Box b = CoveredBox(p.figure);
    all = {std::min(all.left, b.left), std::min(all.top, b.top), std::max(all.right, b.right),
           std::max(all.bottom, b.bottom)};
    pieces.push_back(&p);
  }
  for (const Piece* p : pieces) {
    Paint(WithOutlinesFor(p->figure, scale, 1.5), Look::kColours, ViewCentredOn(all, scale, centre),
          image);
  }
}

const Piece* PieceOf(BodyPart part, Side side) {
  for (const Piece& p : StandingDoll()) {
    if (p.part == part && p.side == side) return &p;
  }
  return nullptr;
}

void PaintWord(Image& image, BodyPart part, double centre_x, double baseline) {
  PaintCentredText(image, PartWord(part), centre_x, baseline, kWordLettering,
                   {kWordColour, kWordColour, 0});
}

}  // namespace

Image DrawPalettePicture() {
  Image image(kPaletteWidth, kScreenHeight, kSeparator);
  for (const PaletteBand& band : PaletteBands()) {
    image.FillRect(0, band.top, kInnerRight, band.bottom, kBandColour);
  }
  const double mid = (kInnerLeft + kInnerRight + 1) / 2.0;
  const Side kR = Side::kRight, kL = Side::kLeft;

  for (const PaletteBand& band : PaletteBands()) {
    const double top = band.top;
    switch (band.part) {
      case BodyPart::Legs:
        PaintPartAsOnDoll(image, band.part, 0.33, {mid, top + 30});
        PaintWord(image, band.part, mid, top + 78);
        break;
      case BodyPart::Hands:
        PaintPieces(image, {PieceOf(band.part, kR)}, 0.38, {{16, top + 25}});
        PaintWord(image, band.part, 81, top + 31);
        break;
      case BodyPart::Trunk:
        PaintPartAsOnDoll(image, band.part, 0.36, {mid, top + 30});
        PaintWord(image, band.part, mid, top + 78);
        break;
      case BodyPart::Head:
        PaintPartAsOnDoll(image, band.part, 0.3, {mid, top + 24});
        PaintWord(image, band.part, mid, top + 65);
        break;
      case BodyPart::Feet:
        PaintPieces(image, {PieceOf(band.part, kR), PieceOf(band.part, kL)}, 0.3,
                    {{18, top + 27}, {45, top + 27}});
        PaintWord(image, band.part, 96, top + 31);
        break;
      case BodyPart::Arms:
        PaintPieces(image, {PieceOf(band.part, kR), PieceOf(band.part, kL)}, 0.36,
                    {{mid - 25, top + 30}, {mid + 25, top + 30}});
        PaintWord(image, band.part, mid, top + 78);
        break;
    }
    // The digit for the grown-ups, small in the top left corner.
    const char digit[2] = {char('0' + int(band.part)), 0};
    PaintText(image, digit, {kInnerLeft + 3.0, top + 3.0}, kDigitLettering,
              {kDigitColour, kDigitColour, 0});
  }
  return image;
}

}  // namespace art
