// "muneco0.pcx" and "muneco1.pcx": the two opening pictures, the whole doll
// with the game's title.
#include "art/doll_painter.h"
#include "art/lettering.h"
#include "art/picture_set.h"

namespace art {

namespace {

const std::vector<uint8_t> kTitleColours = {kLightRed, kYellow,       kLightGreen,
                                            kWhite,    kLightMagenta, kLightCyan};

}  // namespace

Image DrawOpeningDoll() {
  Image image = DollWith(kEveryPart);
  // The title stays in the palette's strip, which the games cover: outside
  // it this picture is the complete doll of the strips.
  Image title(kPaletteWidth, kScreenHeight, kBackground);
  const Lettering big{2.85, 2.3};
  const double mid = kPaletteWidth / 2.0;
  int line = 0;
  for (const char* word : {"Las", "partes", "del", "cuerpo"}) {
    PaintRainbowText(title, word, mid, 170 + 56.0 * line++, big, kTitleColours, kBlack, 1.5);
  }
  image.Paste(title, 0, 0);
  return image;
}

Image DrawOpeningWave() {
  Image image =
      DollPainter(Pose::kWaving).Draw(PiecesOfParts(MakeDoll(Pose::kWaving), kEveryPart)).image;
  // "¡Hola!" in a speech bubble beside the face.
  Figure bubble;
  bubble.body = Union({Ellipse({238, 64}, 84, 44), Polygon({{292, 82}, {312, 70}, {352, 104}})});
  bubble.fill = kWhite;
  Paint(bubble, Look::kColours, View{}, image);
  // Two little marks beside the raised hand: it is waving.
  Figure marks;
  marks.body = Union({CurveStroke({616, 36}, {624, 50}, {618, 64}, 2, 2),
                      CurveStroke({626, 28}, {634, 48}, {628, 70}, 2, 2)});
  marks.fill = kWhite;
  marks.outline_width = 0;
  Paint(marks, Look::kColours, View{}, image);
  PaintCentredText(image, "¡Hola!", 238, 80, {3.3, 2.2}, {kLightRed, kBlack, 1.5});
  const Lettering title{3.45, 2.6};
  PaintRainbowText(image, "Las partes", 148, 236, title, kTitleColours, kBlack, 1.6);
  PaintRainbowText(image, "del cuerpo", 148, 306, title, kTitleColours, kBlack, 1.6);
  return image;
}

}  // namespace art
