// "partes.pcx": the parts palette on the left of every game screen. Six
// white bands, each with its part drawn as on the doll, as large as the band
// allows, and its word in large letters; the digit key in the top left corner.
#include <algorithm>

#include "art/lettering.h"
#include "art/palette_layout.h"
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

void PaintWord(Image& image, const WordPlace& word) {
  PaintCentredText(image, word.text, word.centre_x, word.baseline, word.lettering,
                   {kWordColour, kWordColour, 0});
}

// A word centred on `centre_x` within `room`, as large as `lettering`, or
// smaller where only a smaller one fits the room's width.
WordPlace PlaceWord(std::string_view text, double centre_x, double baseline, const Box& room,
                    const Lettering& lettering) {
  const double half = std::min(centre_x - room.left, room.right - centre_x);
  return {text, FittedLettering(text, lettering, 2 * half), centre_x, baseline, room};
}

// Bands that hold their picture beside the word, centred `shift` right of
// the middle between picture and band's end: the picture gives up columns
// to a word that would reach past the picture or the band's inner edge,
// down to `narrowest`.
PaletteBandLayout BesideLayout(BodyPart part, std::string_view text, double top, double bottom,
                               double widest, double narrowest, double shift, double baseline,
                               const Lettering& lettering) {
  const double left = kInnerLeft + 14, right = kInnerRight - 1;
  const double width = TextWidth(text, lettering);
  const double picture_right =
      std::max(left + narrowest, std::min({left + widest, right + 2 * shift - width,
                                           2 * kInnerRight - right - 2 * shift - width}));
  const Box room{picture_right, top, double(kInnerRight), bottom};
  return {part,
          PlaceWord(text, (picture_right + right) / 2 + shift, baseline, room, lettering),
          {left, top + 2, picture_right, bottom - 2}};
}

}  // namespace

std::vector<PaletteBandLayout> PaletteLayout(const PictureWords& words) {
  const double mid = (kInnerLeft + kInnerRight + 1) / 2.0;
  const double left = kInnerLeft + 14, right = kInnerRight - 1;
  const Box across{kInnerLeft + 1, 0, kInnerRight - 1, 0};
  std::vector<PaletteBandLayout> layout;
  for (const ::PaletteBand& band : paletteBands) {
    const double top = band.top, bottom = band.bottom + 1.0;
    const std::string_view text = words.Part(band.part);
    switch (band.part) {
      case BodyPart::Legs:
      case BodyPart::Trunk:
      case BodyPart::Arms:
        // The picture above, the word below it: tall bands.
        layout.push_back({band.part,
                          PlaceWord(text, mid, bottom - 14,
                                    {across.left, top, across.right, bottom}, kWordLettering),
                          {left, top + 2, right, bottom - 31}});
        break;
      case BodyPart::Head: {
        // The word low in its band, raised as far as its letters reach below
        // the line ("cap").
        const double below = RowsBelowBaseline(text) * kWordLettering.cell + kWordLettering.pen;
        layout.push_back({band.part,
                          PlaceWord(text, mid, std::min(bottom - 6, bottom - 1 - below),
                                    {across.left, top, across.right, bottom}, kWordLettering),
                          {left, top + 2, right, bottom - 27}});
        break;
      }
      case BodyPart::Hands:
        // An open hand held up, as a child shows it, reads best this small.
        layout.push_back(
            BesideLayout(band.part, text, top, bottom, 36, 26, 2, top + 28, kBesideLettering));
        break;
      case BodyPart::Feet:
        layout.push_back(
            BesideLayout(band.part, text, top, bottom, 44, 26, 0, top + 33, kWordLettering));
        break;
    }
  }
  return layout;
}

Image DrawPalettePicture(const PictureWords& words) {
  Image image(kPaletteWidth, kScreenHeight, kSeparator);
  for (const ::PaletteBand& band : paletteBands) {
    image.FillRect(0, band.top, kInnerRight, band.bottom, kBandColour);
  }
  for (const PaletteBandLayout& band : PaletteLayout(words)) {
    if (band.part == BodyPart::Hands) {
      PaintFitted(image, PiecesOf(band.part, Side::kLeft, WavingDoll()), band.picture);
    } else if (band.part == BodyPart::Feet) {
      PaintFitted(image, PiecesOf(band.part, Side::kRight), band.picture);
    } else {
      PaintFitted(image, PiecesOf(band.part), band.picture);
    }
    PaintWord(image, band.word);
    const double top = BandOf(band.part).top;
    const char digit[2] = {char('0' + int(band.part)), 0};
    PaintText(image, digit, {kInnerLeft + 3.5, top + 3.5}, kDigitLettering,
              {kDigitColour, kDigitColour, 0});
  }
  return image;
}

}  // namespace art
