// "partes.pcx": the parts palette on the left of every game screen. Six
// white bands, each with its part drawn as on the doll, as large as the band
// allows, and its word in large letters; the digit key in the top left corner.
#include <algorithm>

#include "art/lettering.h"
#include "art/picture_set.h"
#include "play/palette.h"

namespace art {

namespace {

constexpr Colour kBandColour = kWhite;
constexpr Colour kSeparator = kBlue;
constexpr Colour kWordColour = kBlack;
constexpr Colour kDigitColour = kBlack;
// The frame covers columns 0..3; the palette's own border is its last two.
constexpr int kInnerLeft = 4;
constexpr int kInnerRight = kPaletteWidth - 3;

const Lettering kWordLettering{2.6, 1.7};
// The narrow "manos" band holds its hand beside the word.
const Lettering kBesideLettering{1.9, 1.35};
// The digit key, bold enough for a grown-up to read at a glance.
const Lettering kDigitLettering{1.75, 1.15};

Box Hull(const Box& a, const Box& b) {
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

// Draws the pieces as they stand on the doll, together as large as fits
// the picture box `into` (picture pixels), centred in it.
void PaintFitted(Image& image, const std::vector<const Piece*>& pieces, const Box& into) {
  Box all{1e9, 1e9, -1e9, -1e9};
  for (const Piece* p : pieces) all = Hull(all, CoveredBox(p->figure));
  const double scale = std::min((into.right - into.left) / (all.right - all.left),
                                (into.bottom - into.top) / (all.bottom - all.top));
  const View view =
      ViewCentredOn(all, scale, {(into.left + into.right) / 2, (into.top + into.bottom) / 2});
  for (const Piece* p : pieces) {
    Paint(WithOutlinesFor(p->figure, scale, 1.5), Look::kColours, view, image);
  }
}

std::vector<const Piece*> PiecesOf(BodyPart part, Side side = Side::kWhole,
                                   const std::vector<Piece>& doll = StandingDoll()) {
  std::vector<const Piece*> pieces;
  for (const Piece& p : doll) {
    if (p.part == part && (side == Side::kWhole || p.side == side)) pieces.push_back(&p);
  }
  return pieces;
}

const std::vector<Piece>& WavingDoll() {
  static const std::vector<Piece> doll = MakeDoll(Pose::kWaving);
  return doll;
}

void PaintWord(Image& image, BodyPart part, double centre_x, double baseline,
               const Lettering& lettering = kWordLettering) {
  PaintCentredText(image, PartWord(part), centre_x, baseline, lettering,
                   {kWordColour, kWordColour, 0});
}

}  // namespace

Image DrawPalettePicture() {
  Image image(kPaletteWidth, kScreenHeight, kSeparator);
  for (const ::PaletteBand& band : paletteBands) {
    image.FillRect(0, band.top, kInnerRight, band.bottom, kBandColour);
  }
  const double mid = (kInnerLeft + kInnerRight + 1) / 2.0;
  const double left = kInnerLeft + 14, right = kInnerRight - 1;

  for (const ::PaletteBand& band : paletteBands) {
    const double top = band.top, bottom = band.bottom + 1.0;
    switch (band.part) {
      case BodyPart::Legs:
      case BodyPart::Trunk:
      case BodyPart::Arms:
        // The picture above, the word below it: tall bands.
        PaintFitted(image, PiecesOf(band.part), {left, top + 2, right, bottom - 31});
        PaintWord(image, band.part, mid, bottom - 14);
        break;
      case BodyPart::Head:
        PaintFitted(image, PiecesOf(band.part), {left, top + 2, right, bottom - 27});
        PaintWord(image, band.part, mid, bottom - 6);
        break;
      case BodyPart::Hands:
        // An open hand held up, as a child shows it, reads best this small.
        PaintFitted(image, PiecesOf(band.part, Side::kLeft, WavingDoll()),
                    {left, top + 2, left + 36, bottom - 2});
        PaintWord(image, band.part, (left + 36 + right) / 2 + 2, top + 28, kBesideLettering);
        break;
      case BodyPart::Feet:
        PaintFitted(image, PiecesOf(band.part, Side::kRight),
                    {left, top + 2, left + 44, bottom - 2});
        PaintWord(image, band.part, (left + 44 + right) / 2, top + 33);
        break;
    }
    const char digit[2] = {char('0' + int(band.part)), 0};
    PaintText(image, digit, {kInnerLeft + 3.5, top + 3.5}, kDigitLettering,
              {kDigitColour, kDigitColour, 0});
  }
  return image;
}

}  // namespace art
