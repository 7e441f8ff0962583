#include "art/doll.h"

#include <stdexcept>

namespace art {

namespace {

constexpr double kA = kDollAxis;

// Colours of the doll, part by part, and of the details that make it friendly.
constexpr Colour kSkin = kYellow;
constexpr Colour kHair = kBrown;
constexpr Colour kCheek = kLightRed;
constexpr Colour kShirt = kLightRed;
constexpr Colour kSleeve = kGreen;
constexpr Colour kGlove = kWhite;
constexpr Colour kTrousers = kBlue;
constexpr Colour kShoe = kMagenta;

Shape Mirror(const Shape& s) { return MirrorX(s, kA); }
Vec2 Mirror(Vec2 p) { return {2 * kA - p.x, p.y}; }

// Both sides of a symmetric detail, given on the viewer's left.
Shape Pair(const Shape& s) { return Union({s, Mirror(s)}); }

// --- head: rows 6..130, so that it lies in the head strip (rows 0..132) alone.

Figure Head() {
  const Shape face = Ellipse({kA, 74}, 74, 57);
  const Shape ears = Pair(Circle({382, 82}, 16));
  const Shape hair_cap = Subtract(Ellipse({kA, 60}, 80, 54), Ellipse({kA, 104}, 70, 52));
  // Curls over the forehead make the fringe soft.
  const Shape curls =
      Union({Circle({kA - 30, 48}, 14), Circle({kA, 44}, 15), Circle({kA + 30, 48}, 14),
             Circle({kA - 52, 58}, 12), Circle({kA + 52, 58}, 12)});
  const Shape hair = Union({hair_cap, curls});

  Figure f;
  f.body = Union({face, ears, hair});
  f.fill = kSkin;
  const Shape ear_inner = Pair(CurveStroke({378, 74}, {370, 82}, {378, 90}, 2, 2));
  const Shape eyes = Pair(Ellipse({427, 80}, 9.5, 13));
  // Both glints on the same side, as if the light came from the upper right.
  const Shape glints = Union({Circle({430, 74}, 3.6), Circle({424, 86}, 1.8),
                              Circle({2 * kA - 424, 74}, 3.6), Circle({2 * kA - 430, 86}, 1.8)});
  const Shape cheeks = Pair(Ellipse({406, 102}, 12, 8));
  const Shape mouth = Intersect(Ellipse({kA, 103}, 23, 18), Below(102));
  const Shape tongue = Intersect(Ellipse({kA, 120}, 13, 8), mouth);
  const Shape nose = Ellipse({kA, 95}, 6, 4.5);
  f.details = {
      {hair, kHair, kBlack, 2}, {ear_inner, kCheek}, {cheeks, kCheek},
      {eyes, kBlack},           {glints, kWhite},    {nose, kCheek, kRed, 1.5},
      {mouth, kRed, kBlack, 2}, {tongue, kLightRed},
  };
  return f;
}

// --- trunk: a shirt, rows 138..269, narrow enough at rows 193..217 (x from
// 417 on) that the trunk's arrow stands free beside it.

Figure Trunk() {
  const Shape shirt = Offset(Polygon({{kA - 31, 146},
                                      {kA + 31, 146},
                                      {kA + 31, 212},
                                      {kA + 46, 262},
                                      {kA - 46, 262},
                                      {kA - 31, 212}}),
                             8);
  Figure f;
  f.body = shirt;
  f.fill = kShirt;
  const Shape collar =
      Pair(Polygon({{kA - 2, 138}, {kA - 26, 138}, {kA - 20, 156}, {kA - 6, 154}}));
  const Shape buttons = Union({Circle({kA, 176}, 5), Circle({kA, 201}, 5), Circle({kA, 226}, 5)});
  const Shape hem = Below(256);
  f.details = {
      {hem, kRed, kBlack, 2},
      {Offset(collar, 1.5), kWhite, kBlack, 2},
      {buttons, kYellow, kBlack, 1.5},
  };
  return f;
}

// --- arms: bent like rubber hoses, out from the shoulder, then hanging down
// to the wrist; rows 136..273. At rows 193..217 the viewer's-left arm keeps
// within x 316..357, clear of the trunk's arrow box.

constexpr Vec2 kShoulder{424, 153};
constexpr Vec2 kElbowPull{326, 140};
constexpr Vec2 kWrist{330, 261};

Shape StandingArm() { return CurveStroke(kShoulder, kElbowPull, kWrist, 16, 13); }

Figure Arm(const Shape& arm, const Shape& cuff) {
  Figure f;
  f.body = arm;
  f.fill = kSleeve;
  f.details = {{Intersect(arm, cuff), kLightGreen, kBlack, 2}};
  return f;
}

// --- hands: white cartoon gloves, rows 268..317 across the two middle
// strips. Drawn in a frame of their own (palm at the origin, fingers towards
// +y, thumb towards +x), then turned into place.

Shape GloveShape() {
  return Union({Ellipse({0, 0}, 21, 21), Circle({-12, 16}, 8.5), Circle({0, 21}, 9),
                Circle({12, 16}, 8.5), Capsule({12, -4}, {26, -14}, 8.5, 7.5)});
}
Shape GloveCreases() {
  return Union({Capsule({-6.5, 11}, {-6.5, 21}, 1.1, 1.1), Capsule({6.5, 12}, {6.5, 22}, 1.1, 1.1),
                CurveStroke({4, -8}, {11, -2}, {18, -5}, 1.1, 1.1)});
}

// Places a glove: its palm at `at`, its fingers pointing along `fingers`.
Shape PlaceGlove(const Shape& s, Vec2 at, Vec2 fingers) {
  // In the glove's frame the fingers point along +y: turn +y onto `fingers`.
  return Turn(s, {0, 0}, {fingers.y, -fingers.x}, at);
}

Figure Glove(Vec2 at, Vec2 fingers) {
  Figure f;
  f.body = PlaceGlove(GloveShape(), at, fingers);
  f.fill = kGlove;
  f.details = {{PlaceGlove(GloveCreases(), at, fingers), kBlack}};
  return f;
}

// --- legs: rows 236..406, trousers coming out from under the shirt, the
// hips hidden under it.

Figure Leg() {
  // Cut flat at row 406, right above the shoe.
  const Shape leg = Intersect(Capsule({426, 262}, {372, 392}, 26, 27), Above(407));
  Figure f;
  f.body = leg;
  f.fill = kTrousers;
  return f;
}

// --- feet: shoes pointing outwards, rows 407..461.

Figure Shoe() {
  const Shape toe = Ellipse({364, 441}, 38, 21);
  const Shape ankle = RoundBox({379, 422}, {19, 15}, 6);
  const Shape shoe = Union({toe, ankle});
  Figure f;
  f.body = shoe;
  f.fill = kShoe;
  f.details = {
      {Intersect(shoe, Below(452)), kWhite, kBlack, 2},
      {Union(
           {Capsule({366, 424}, {384, 418}, 1.8, 1.8), Capsule({368, 432}, {386, 426}, 1.8, 1.8)}),
       kWhite},
  };
  return f;
}

Figure Mirrored(Figure f) {
  f.body = Mirror(f.body);
  for (Detail& d : f.details) d.shape = Mirror(d.shape);
  return f;
}

}  // namespace

std::string_view PartWord(BodyPart part) {
  switch (part) {
    case BodyPart::Legs:
      return "piernas";
    case BodyPart::Hands:
      return "manos";
    case BodyPart::Trunk:
      return "tronco";
    case BodyPart::Head:
      return "cabeza";
    case BodyPart::Feet:
      return "pies";
    case BodyPart::Arms:
      return "brazos";
  }
  throw std::invalid_argument("no such part");
}

Colour PartColour(BodyPart part) {
  switch (part) {
    case BodyPart::Legs:
      return kTrousers;
    case BodyPart::Hands:
      return kGlove;
    case BodyPart::Trunk:
      return kShirt;
    case BodyPart::Head:
      return kSkin;
    case BodyPart::Feet:
      return kShoe;
    case BodyPart::Arms:
      return kSleeve;
  }
  throw std::invalid_argument("no such part");
}

std::vector<Piece> MakeDoll(Pose pose) {
  const Figure leg = Leg();
  const Figure shoe = Shoe();
  const Shape right_arm = StandingArm();
  const Shape cuff = Below(244);
  const Figure right_glove = Glove({313, 289}, {-0.25, 1});

  Figure left_arm = Mirrored(Arm(right_arm, cuff));
  Figure left_glove = Mirrored(right_glove);
  if (pose == Pose::kWaving) {
    const Shape raised = CurveStroke(Mirror(kShoulder), {560, 160}, {584, 92}, 16, 13);
    left_arm = Arm(raised, Above(106));
    left_glove = Glove({590, 62}, {0.2, -1});
  }

  return {
      {BodyPart::Legs, Side::kRight, leg},
      {BodyPart::Legs, Side::kLeft, Mirrored(leg)},
      {BodyPart::Trunk, Side::kWhole, Trunk()},
      {BodyPart::Hands, Side::kRight, right_glove},
      {BodyPart::Hands, Side::kLeft, left_glove},
      {BodyPart::Arms, Side::kRight, Arm(right_arm, cuff)},
      {BodyPart::Arms, Side::kLeft, left_arm},
      {BodyPart::Feet, Side::kRight, shoe},
      {BodyPart::Feet, Side::kLeft, Mirrored(shoe)},
      {BodyPart::Head, Side::kWhole, Head()},
  };
}

PieceSet PiecesOf(const std::vector<Piece>& doll, BodyPart part, Side side) {
  PieceSet set = 0;
  for (size_t i = 0; i < doll.size(); ++i) {
    if (doll[i].part == part && (side == Side::kWhole || doll[i].side == side)) set |= 1u << i;
  }
  return set;
}

PieceSet PiecesOfParts(const std::vector<Piece>& doll, PartSet parts) {
  PieceSet set = 0;
  for (BodyPart part : kAllParts) {
    if (parts & PartBit(part)) set |= PiecesOf(doll, part);
  }
  return set;
}

}  // namespace art
