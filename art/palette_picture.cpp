// "partes.pcx": the parts palette on the left of every game screen. Six
// white bands, each with its part drawn as on the doll, as large as the band
// allows, and its word in large letters (in the language of `words`); the
// digit key in the top left corner.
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

// The words' largest lettering; a word too long for its room is drawn smaller.
const Lettering kWordLettering{2.6, 1.7};
// The digit key, bold enough for a grown-up to read at a glance.
const Lettering kDigitLettering{1.75, 1.15};
// Room kept between the digit, the drawing and the word of a band.
constexpr double kGap = 6;

Box Hull(const Box& a, const Box& b) {
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

// The doll box that the pieces cover together.
Box CoveredByAll(const std::vector<const Piece*>& pieces) {
  Box all{1e9, 1e9, -1e9, -1e9};
  for (const Piece* p : pieces) all = Hull(all, CoveredBox(p->figure));
  return all;
}

// Draws the pieces as they stand on the doll, together as large as fits
// the picture box `into` (picture pixels), centred in it. Pieces drawn
// `joined` keep the doll's seams open where one meets the next (a leg and
// its foot); others show their whole outline.
void PaintFitted(Image& image, const std::vector<const Piece*>& pieces, const Box& into,
                 bool joined = false) {
  const Box all = CoveredByAll(pieces);
  const double scale = std::min((into.right - into.left) / (all.right - all.left),
                                (into.bottom - into.top) / (all.bottom - all.top));
  const View view =
      ViewCentredOn(all, scale, {(into.left + into.right) / 2, (into.top + into.bottom) / 2});
  for (const Piece* p : pieces) {
    Figure f = WithOutlinesFor(p->figure, scale, 1.5);
    if (joined) f.outline_edge = p->figure.outline_edge;
    Paint(f, Look::kColours, view, image);
  }
}

// How wide the pieces come out when drawn `height` pixels high.
double WidthAtHeight(const std::vector<const Piece*>& pieces, double height) {
  const Box all = CoveredByAll(pieces);
  return (all.right - all.left) * height / (all.bottom - all.top);
}

std::vector<const Piece*> PiecesOf(std::initializer_list<BodyPart> parts, Side side = Side::kWhole,
                                   const std::vector<Piece>& doll = StandingDoll()) {
  std::vector<const Piece*> pieces;
  for (const Piece& p : doll) {
    const bool of_part = std::find(parts.begin(), parts.end(), p.part) != parts.end();
    if (of_part && (side == Side::kWhole || p.side == side)) pieces.push_back(&p);
  }
  return pieces;
}

const std::vector<Piece>& WavingDoll() {
  static const std::vector<Piece> doll = MakeDoll(Pose::kWaving);
  return doll;
}

// The words of the bands, and where each was put.
struct BandWords {
  const PictureWords& words;
  std::vector<PaletteWord>* placed;  // null: not asked for
};

// The lettering of the word, whatever its letters: as large as fits a box
// `width` x `height`, and at most `largest`.
Lettering WordLettering(std::string_view word, double width, double height,
                        const Lettering& largest = kWordLettering) {
  const Box ink = TextShape(word, {0, 0}, largest).Bounds();
  const double scale =
      std::min({1.0, width / (ink.right - ink.left), height / (ink.bottom - ink.top)});
  return {largest.cell * scale, largest.pen * scale};
}

// Paints the part's word as large as fits the box `into`, centred in it.
void PaintWord(Image& image, BodyPart part, const Box& into, const BandWords& band_words) {
  const std::string_view word = band_words.words.Part(part);
  const Lettering lettering = WordLettering(word, into.right - into.left, into.bottom - into.top);
  const Box ink = TextShape(word, {0, 0}, lettering).Bounds();
  const Vec2 centre{(into.left + into.right) / 2, (into.top + into.bottom) / 2};
  const Vec2 ink_centre{(ink.left + ink.right) / 2, (ink.top + ink.bottom) / 2};
  PaintText(image, word, centre - ink_centre, lettering, {kWordColour, kWordColour, 0});
  if (band_words.placed != nullptr) {
    band_words.placed->push_back(
        {part, word, lettering, into, TextShape(word, centre - ink_centre, lettering).Bounds()});
  }
}

// A tall band: the word along its bottom, and above it the drawing, as
// large as the rest of the band right of the digit `digit` allows;
// `joined` as for PaintFitted.
void PaintTallBand(Image& image, const std::vector<const Piece*>& pieces, BodyPart part, double top,
                   double bottom, const Box& digit, const BandWords& band_words,
                   bool joined = false) {
  const double left = kInnerLeft + 2, right = kInnerRight - 1;
  const std::string_view word = band_words.words.Part(part);
  const Lettering lettering = WordLettering(word, right - left, 0.31 * (bottom - top));
  const Box ink = TextShape(word, {0, 0}, lettering).Bounds();
  const double word_top = bottom - 2 - (ink.bottom - ink.top);
  PaintFitted(image, pieces, {digit.right + kGap, top + 2, right, word_top - kGap}, joined);
  PaintWord(image, part, {left, word_top, right, bottom - 2}, band_words);
}

// A low band (the hands', the feet's): the drawing on the right, as high as
// the band; the word in the room left of it, under the digit `digit`.
void PaintLowBand(Image& image, const std::vector<const Piece*>& pieces, BodyPart part, double top,
                  double bottom, const Box& digit, const BandWords& band_words) {
  const double right = kInnerRight - 1;
  const double height = bottom - top - 2;
  const double width = WidthAtHeight(pieces, height);
  PaintFitted(image, pieces, {right - width, top + 1, right, bottom - 1});
  PaintWord(image, part, {kInnerLeft + 2, digit.bottom + kGap, right - width - kGap, bottom - 2},
            band_words);
}

}  // namespace

Image DrawPalettePicture(const PictureWords& words, std::vector<PaletteWord>* placed) {
  const BandWords band_words{words, placed};
  Image image(kPaletteWidth, kScreenHeight, kSeparator);
  for (const ::PaletteBand& band : paletteBands) {
    image.FillRect(0, band.top, kInnerRight, band.bottom, kBandColour);
  }
  for (const ::PaletteBand& band : paletteBands) {
    const double top = band.top, bottom = band.bottom + 1.0;
    const char digit[2] = {char('0' + int(band.part)), 0};
    const Vec2 digit_at{kInnerLeft + 3.5, top + 3.5};
    PaintText(image, digit, digit_at, kDigitLettering, {kDigitColour, kDigitColour, 0});
    const Box digit_ink = TextShape(digit, digit_at, kDigitLettering).Bounds();
    switch (band.part) {
      case BodyPart::Legs:
        // The legs stand on their feet, so they cannot be taken for arms.
        PaintTallBand(image, PiecesOf({BodyPart::Legs, BodyPart::Feet}), band.part, top, bottom,
                      digit_ink, band_words, true);
        break;
      case BodyPart::Arms:
        // The arms end in their hands.
        PaintTallBand(image, PiecesOf({BodyPart::Arms, BodyPart::Hands}), band.part, top, bottom,
                      digit_ink, band_words);
        break;
      case BodyPart::Trunk:
      case BodyPart::Head:
        PaintTallBand(image, PiecesOf({band.part}), band.part, top, bottom, digit_ink, band_words);
        break;
      case BodyPart::Hands:
        // An open hand held up, as a child shows it.
        PaintLowBand(image, PiecesOf({band.part}, Side::kLeft, WavingDoll()), band.part, top,
                     bottom, digit_ink, band_words);
        break;
      case BodyPart::Feet:
        PaintLowBand(image, PiecesOf({band.part}, Side::kRight), band.part, top, bottom, digit_ink,
                     band_words);
        break;
    }
  }
  return image;
}

}  // namespace art
