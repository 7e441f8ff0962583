// "bien.pcx" and "mal.pcx" in each language: what a child sees after a right and a wrong
// answer, drawn into the light blue feedback area beside the palette.
#include "art/lettering.h"
#include "art/picture_set.h"

namespace art {

namespace {

// bien.pcx lands at column 144 and row 365 and must end by 280, 475;
// mal.pcx lands at 136, 360 and must end by 250, 475.
constexpr int kWellDoneWidth = 136, kWellDoneHeight = 111;
constexpr int kTryAgainWidth = 115, kTryAgainHeight = 116;

// A five-pointed star, point up, with rounded points.
Shape Star(Vec2 c, double outer, double inner, double round) {
  // Unit directions every 36 degrees from straight up.
  static const Vec2 kDirections[10] = {{0, -1},
                                       {0.587785, -0.809017},
                                       {0.951057, -0.309017},
                                       {0.951057, 0.309017},
                                       {0.587785, 0.809017},
                                       {0, 1},
                                       {-0.587785, 0.809017},
                                       {-0.951057, 0.309017},
                                       {-0.951057, -0.309017},
                                       {-0.587785, -0.809017}};
  std::vector<Vec2> corners;
  for (int i = 0; i < 10; ++i) {
    corners.push_back(c + kDirections[i] * ((i % 2 == 0 ? outer : inner) - round));
  }
  return Offset(Polygon(corners), round);
}

void PaintShape(Image& image, const Shape& body, uint8_t fill, std::vector<Detail> details = {},
                double outline_width = 2) {
  Figure f;
  f.body = body;
  f.fill = fill;
  f.details = std::move(details);
  f.outline_width = outline_width;
  Paint(f, Look::kColours, View{}, image);
}

}  // namespace

Image DrawWellDone(const PictureWords& words) {
  Image image(kWellDoneWidth, kWellDoneHeight, kBackground);
  const Vec2 c{68, 40};
  const Shape eyes =
      Union({Ellipse({c.x - 9, c.y - 4}, 3.5, 5.5), Ellipse({c.x + 9, c.y - 4}, 3.5, 5.5)});
  const Shape glints = Union({Circle({c.x - 8, c.y - 6}, 1.3), Circle({c.x + 10, c.y - 6}, 1.3)});
  const Shape smile = Intersect(Ellipse({c.x, c.y + 5}, 11, 9), Below(c.y + 5));
  const Shape cheeks =
      Union({Ellipse({c.x - 17, c.y + 5}, 4.5, 3), Ellipse({c.x + 17, c.y + 5}, 4.5, 3)});
  PaintShape(image, Star(c, 39, 17, 4), kYellow,
             {{cheeks, kLightRed}, {eyes, kBlack}, {glints, kWhite}, {smile, kRed, kBlack, 1.6}});
  for (const Vec2 p : {Vec2{16, 16}, Vec2{120, 18}, Vec2{114, 64}, Vec2{22, 62}}) {
    PaintShape(image, Twinkle(p, 8), kWhite, {}, 1.2);
  }
  // The words as large as the Spanish ones, or as large as the picture's
  // width allows, with their outline inside it.
  PaintCentredText(image, words.right, 68, 96,
                   FittedLettering(words.right, {1.95, 1.45}, kWellDoneWidth - 6),
                   {kWhite, kBlue, 1.3});
  return image;
}

Image DrawTryAgain(const PictureWords& words) {
  Image image(kTryAgainWidth, kTryAgainHeight, kBackground);
  const Vec2 c{50, 44};
  // A little cloud with a kind, thinking face: eyes looking up, a soft smile.
  const Shape cloud =
      Union({Circle(c, 30), Circle({c.x - 24, c.y + 10}, 18), Circle({c.x + 24, c.y + 10}, 18),
             Circle({c.x - 14, c.y - 20}, 16), Circle({c.x + 14, c.y - 20}, 16)});
  const Shape eyes =
      Union({Ellipse({c.x - 11, c.y - 2}, 5, 7), Ellipse({c.x + 11, c.y - 2}, 5, 7)});
  const Shape pupils = Union({Circle({c.x - 12, c.y - 5}, 3), Circle({c.x + 10, c.y - 5}, 3)});
  const Shape smile =
      CurveStroke({c.x - 8, c.y + 13}, {c.x, c.y + 18}, {c.x + 8, c.y + 13}, 1.6, 1.6);
  const Shape cheeks =
      Union({Ellipse({c.x - 22, c.y + 10}, 5, 3), Ellipse({c.x + 22, c.y + 10}, 5, 3)});
  PaintShape(
      image, cloud, kLightCyan,
      {{cheeks, kLightMagenta}, {eyes, kWhite, kBlack, 1.5}, {pupils, kBlack}, {smile, kBlack}});
  PaintText(image, "?", {94, 8}, {2.6, 1.8}, {kYellow, kBlack, 1.3});
  PaintCentredText(image, words.wrong, 58, 101,
                   FittedLettering(words.wrong, {1.55, 1.35}, 2 * (kTryAgainWidth - 58) - 6),
                   {kWhite, kBlue, 1.2});
  return image;
}

}  // namespace art
