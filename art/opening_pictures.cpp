// "muneco0.pcx" and "muneco1.pcx": the two opening pictures, the whole doll
// and then the doll waving beside the game's title (in each language).
#include "art/doll_painter.h"
#include "art/lettering.h"
#include "art/picture_set.h"

namespace art {

namespace {

const std::vector<uint8_t> kTitleColours = {kLightRed, kYellow,       kLightGreen,
                                            kWhite,    kLightMagenta, kLightCyan};

const Lettering kTitleLettering{3.45, 2.6};
// The title's lines are centred at column 148, left of the waving doll.
constexpr double kTitleWidest = 280;
// The bubble is 168 columns wide; its ends are round.
constexpr double kGreetingWidest = 140;

// Little white twinkles in the sky beside the doll.
void PaintTwinkles(Image& image, const std::vector<Vec2>& at, double size) {
  for (const Vec2 c : at) {
    Figure f;
    f.body = Twinkle(c, size);
    f.fill = kWhite;
    f.outline_width = 1.2;
    Paint(f, Look::kColours, View{}, image);
  }
}

}  // namespace

Image DrawOpeningDoll() {
  // The complete doll of the strips, standing alone: every right answer of
  // the first game shows this picture under the palette, so right of the
  // palette it is exactly the doll the second game builds. Its twinkles lie
  // in the palette's columns, seen only while the game opens; the title
  // belongs to the waving doll that follows.
  Image image = DollWith(kEveryPart);
  PaintTwinkles(image, {{30, 40}, {118, 70}, {72, 170}, {40, 300}, {104, 392}}, 9);
  return image;
}

Image DrawOpeningWave(const PictureWords& words) {
  Image image =
      DollPainter(Pose::kWaving).Draw(PiecesOfParts(MakeDoll(Pose::kWaving), kEveryPart)).image;
  // "¡Hola!" in a speech bubble beside the face.
  Figure bubble;
  bubble.body = Union({Ellipse({238, 64}, 84, 44), Polygon({{292, 82}, {312, 70}, {352, 104}})});
  bubble.fill = kWhite;
  Paint(bubble, Look::kColours, View{}, image);
  // Two little marks beside the raised hand: it is waving.
  Figure marks;
  marks.body = Union({CurveStroke({622, 38}, {629, 50}, {624, 62}, 2, 2),
                      CurveStroke({630, 30}, {637, 48}, {632, 68}, 2, 2)});
  marks.fill = kWhite;
  marks.outline_width = 0;
  Paint(marks, Look::kColours, View{}, image);
  // The greeting within the bubble, the title's lines left of the doll: as
  // large as the Spanish ones, or as large as fits there.
  PaintCentredText(image, words.greeting, 238, 80,
                   FittedLettering(words.greeting, {3.3, 2.2}, kGreetingWidest),
                   {kLightRed, kBlack, 1.5});
  for (size_t line = 0; line < words.title.size(); ++line) {
    const std::string_view text = words.title[line];
    PaintRainbowText(image, text, 148, 236 + 70 * double(line),
                     FittedLettering(text, kTitleLettering, kTitleWidest), kTitleColours, kBlack,
                     1.6);
  }
  PaintTwinkles(image, {{30, 40}, {96, 140}, {250, 150}, {40, 390}, {112, 446}, {298, 420}}, 9);
  return image;
}

}  // namespace art
