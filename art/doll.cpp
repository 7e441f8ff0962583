#include "art/doll.h"

#include <stdexcept>

#include "play/palette.h"

namespace art {

namespace {

constexpr double kA = kDollAxis;

// One skin colour wherever skin shows, face included, with the palette's
// darker shade of it on the side away from the light (above, in front).
constexpr Colour kSkin = kYellow;
constexpr Colour kSkinShade = kBrown;
constexpr Colour kHair = kBrown;
constexpr Colour kCheek = kLightRed;
constexpr Colour kShirt = kLightRed;
constexpr Colour kShirtShade = kRed;
constexpr Colour kShorts = kBlue;
constexpr Colour kShortsLight = kLightBlue;

Shape Mirror(const Shape& s) { return MirrorX(s, kA); }

// Both sides of a symmetric detail, given on the viewer's left.
Shape Pair(const Shape& s) { return Union({s, Mirror(s)}); }

// The shade of a rounded form: its rim away from the light, kept inside
// the outline that is drawn over it.
Shape ShadeOf(const Shape& form, Vec2 towards_light, double outline = 2) {
  return Intersect(Rim(form, towards_light), Offset(form, -outline));
}

// --- head: rows 4..132, so that it lies in the head strip (rows 0..132)
// alone; the neck reaches down to the collar at row 133. The face is wide,
// and at the rows of the head's arrow (68..92) its cheek is the first thing
// right of the tip, within 5 pixels: the hair's sides end above those rows
// and the ears lie below them.

Figure Head() {
  const Shape face = Ellipse({kA, 70}, 95, 52);
  const Shape uncut_neck = RoundBox({kA, 128}, {21, 18}, 5);
  const Shape neck = Intersect(uncut_neck, Above(133));
  const Shape ears = Pair(Ellipse({383, 106}, 11, 13));
  // A bowl cut: its sides end level above the cheeks.
  const Shape hair_cap =
      Intersect(Subtract(Ellipse({kA, 50}, 100, 46), Ellipse({kA, 98}, 86, 60)), Above(66));
  // Curls over the forehead make the fringe soft.
  const Shape curls =
      Union({Circle({kA - 34, 40}, 15), Circle({kA, 36}, 16), Circle({kA + 34, 40}, 15),
             Circle({kA - 62, 48}, 12), Circle({kA + 62, 48}, 12)});
  const Shape hair = Union({hair_cap, curls});

  Figure f;
  f.body = Union({face, neck, ears, hair});
  f.outline_edge = Union({face, uncut_neck, ears, hair});
  f.fill = kSkin;
  // The head's shadow on the neck, under the chin, in one flat shade: a
  // checkerboard of two colours would read as stubble.
  const Shape chin_shadow = Intersect(neck, Shifted(face, {0, 6}));
  const Shape ear_inner = Pair(CurveStroke({382, 98}, {376, 106}, {383, 114}, 2, 2));
  const Shape eyes = Pair(Ellipse({422, 76}, 11, 15));
  const Shape glints = Union({Circle({426, 69}, 4.2), Circle({418, 83}, 2),
                              Circle({2 * kA - 418, 69}, 4.2), Circle({2 * kA - 426, 83}, 2)});
  const Shape brows = Pair(CurveStroke({408, 55}, {421, 48}, {434, 54}, 2.4, 2.4));
  const Shape cheeks = Pair(Ellipse({401, 97}, 12.5, 8));
  const Shape mouth = Intersect(Ellipse({kA, 98}, 25, 19), Below(97));
  const Shape tongue = Intersect(Ellipse({kA, 116}, 14, 8), mouth);
  const Shape nose = CurveStroke({kA - 5, 92}, {kA, 96}, {kA + 5, 92}, 1.8, 1.8);
  const Shape hair_strands =
      Union({CurveStroke({kA - 20, 14}, {kA - 40, 22}, {kA - 50, 36}, 1.4, 1.2),
             CurveStroke({kA + 20, 14}, {kA + 44, 20}, {kA + 56, 34}, 1.4, 1.2),
             CurveStroke({kA - 70, 28}, {kA - 84, 40}, {kA - 88, 56}, 1.4, 1.2)});
  // The shadow of the head keeps its face (eyes, brows, nose, smile and
  // ears, all symmetric as the shadow is), so the head's shadow is a face
  // waiting for its colours.
  f.details = {
      {neck, kSkin, kBlack, 0},
      {chin_shadow, kSkinShade},
      {Union({ears, face}), kSkin, kBlack, 0},
      {Offset(ears, 0), kSkin, kBlack, 2, kNothing, true},
      {ear_inner, kSkinShade, kBlack, 0, kNothing, true, true},
      {face, kSkin, kBlack, 2, kNothing, true},
      {cheeks, kCheek},
      {brows, kHair, kBlack, 0, kNothing, true, true},
      {eyes, kBlack, kBlack, 0, kNothing, true, true},
      {glints, kWhite},
      {nose, kSkinShade, kBlack, 0, kNothing, true, true},
      {mouth, kRed, kBlack, 2, kNothing, true},
      {tongue, kLightRed},
      {hair, kHair, kBlack, 2, kNothing, true},
      {hair_strands, kBlack},
  };
  return f;
}

// --- trunk: a T-shirt with short sleeves over a pair of shorts, rows
// 133..274: the shorts belong to the trunk, as the hips do, so the legs
// begin bare at their hem and the trunk's arrow (rows 193..217) meets only
// the shirt, whose flank stands at x 417, just right of the tip. The sleeves
// end above row 190.

constexpr Vec2 kHip{418, 250};
constexpr Vec2 kAnkle{360, 402};

Shape ShirtShape() {
  return Offset(Polygon({{kA - 26, 139},
                         {kA + 26, 139},
                         {kA + 34, 150},
                         {kA + 33, 212},
                         {kA + 36, 238},
                         {kA - 36, 238},
                         {kA - 33, 212},
                         {kA - 34, 150}}),
                6);
}
Shape SleeveShape() { return Capsule({418, 158}, {390, 166}, 20, 19); }

// The shorts: from the waist under the shirt out over the thighs, their
// hems level at row 272.
Shape ShortsShape() {
  return Offset(Polygon({{kA - 42, 226},
                         {kA + 42, 226},
                         {kA + 80, 270},
                         {kA + 12, 270},
                         {kA, 256},
                         {kA - 12, 270},
                         {kA - 80, 270}}),
                2);
}

Figure Trunk() {
  const Shape shirt = ShirtShape();
  const Shape sleeves = Pair(SleeveShape());
  const Shape shorts = ShortsShape();
  Figure f;
  f.body = Union({shirt, sleeves, shorts});
  f.outline_edge = Union({shirt, sleeves, shorts, Offset(Ellipse({kA, 133}, 22, 12), -1)});
  f.fill = kShirt;
  // The neckline opens the shirt's top edge: no line runs across the neck
  // there, so the neck goes on into the skin inside the collar.
  const Shape neckline = Ellipse({kA, 133}, 22, 12);
  // Each sleeve ends in a hem band.
  const Shape sleeve_ends = Pair(Rim(SleeveShape(), {9, -2}));
  const Shape folds =
      Pair(Union({CurveStroke({kA - 24, 214}, {kA - 17, 224}, {kA - 20, 234}, 1.4, 1.1),
                  CurveStroke({kA - 10, 160}, {kA - 18, 176}, {kA - 26, 184}, 1.3, 1)}));
  // Shade on both flanks and under the sleeves, the light in front.
  const Shape flank_shade = Union({ShadeOf(shirt, {7, -4}), ShadeOf(shirt, {-7, -4})});
  const Shape under_sleeves = Intersect(shirt, Pair(Shifted(SleeveShape(), {4, 7})));
  const Shape hem = Below(237);
  // The light catches each leg of the shorts on its inner side.
  const Shape shorts_light =
      Pair(Intersect(ShadeOf(shorts, {-4, 3}, 2), Polygon({{0, 0}, {kA, 0}, {kA, 480}, {0, 480}})));
  const Shape star = Offset(Polygon({{kA, 186},
                                     {kA + 5, 198},
                                     {kA + 17, 199},
                                     {kA + 8, 207},
                                     {kA + 11, 219},
                                     {kA, 212},
                                     {kA - 11, 219},
                                     {kA - 8, 207},
                                     {kA - 17, 199},
                                     {kA - 5, 198}}),
                            1.5);
  f.details = {
      {shorts, kShorts, kBlack, 2, kNothing, true},
      {shorts_light, kShortsLight},
      {under_sleeves, kShirtShade},
      {Intersect(sleeve_ends, sleeves), kShirtShade, kBlack, 2},
      {shirt, kShirt, kBlack, 2, kNothing, true},
      {flank_shade, kShirtShade},
      {folds, kShirtShade},
      {Intersect(shirt, hem), kShirtShade, kBlack, 2},
      {Offset(neckline, 4), kShirtShade, kBlack, 1.6, kNothing, true},
      {neckline, kSkin, kBlack, 1.6},
      {star, kWhite, kBlack, 1.6},
  };
  return f;
}

// --- arms: bare skin from the sleeve, the upper arm out and down to the
// elbow, the forearm hanging to the wrist; rows 142..265. At rows 188..212
// the forearm keeps within x 316..346: its outer edge just right of the
// arms' arrow tip, its inner edge more than 10 pixels clear of the trunk's
// arrow box (x 358 on).

constexpr Vec2 kShoulder{418, 156};
constexpr Vec2 kElbow{338, 164};
constexpr Vec2 kWrist{325, 249};

Shape ArmShape(Vec2 shoulder, Vec2 elbow, Vec2 wrist) {
  return Union({Capsule(shoulder, elbow, 17, 14.5), Capsule(elbow, wrist, 14.5, 13)});
}

Figure Arm(Vec2 shoulder, Vec2 elbow, Vec2 wrist) {
  const Shape arm = ArmShape(shoulder, elbow, wrist);
  Figure f;
  f.body = arm;
  f.fill = kSkin;
  // The light comes from above and from the body's side, so the shade lies
  // along the arm's outer, lower edge; the elbow's crease on its inner side.
  const double inwards = elbow.x < shoulder.x ? 1 : -1;
  const Vec2 towards_light{5 * inwards, -3};
  const Shape elbow_crease =
      CurveStroke(elbow + Vec2{-6 * inwards, -4}, elbow + Vec2{-2 * inwards, 1},
                  elbow + Vec2{-6 * inwards, 6}, 1.3, 1.3);
  f.details = {
      {ShadeOf(arm, towards_light), kSkinShade},
      {elbow_crease, kSkinShade},
  };
  return f;
}

// --- hands: bare hands with four fingers and a thumb, rows 248..320 across
// the two middle strips, larger than life as a cartoon child's are. The
// thumb and the outer finger reach out to the hands' arrow tip; the
// fingertips end above row 322, clear of the legs' arrow. Drawn in a frame
// of their own (palm at the origin, fingers towards +y, thumb towards -x),
// then turned into place.

// The hand's frame is scaled by this, so the whole hand grows together.
constexpr double kHandSize = 1.22;
Vec2 H(double x, double y) { return Vec2{x, y} * kHandSize; }
double R(double r) { return r * kHandSize; }

Shape Palm() { return Ellipse({0, 0}, R(22), R(20)); }
std::vector<Shape> Fingers() {
  return {Capsule(H(-13, 8), H(-17, 30), R(6), R(5.5)),
          Capsule(H(-4.5, 10), H(-5.5, 33.5), R(6), R(5.8)),
          Capsule(H(4.5, 10), H(5.5, 32.5), R(6), R(5.8)),
          Capsule(H(13, 8), H(16, 27), R(5.6), R(5.2))};
}
Shape Thumb() { return Capsule(H(-12, -6), H(-21.5, 7.5), R(7.5), R(6.2)); }

// Places a hand: its palm at `at`, its fingers pointing along `fingers`.
Shape PlaceHand(const Shape& s, Vec2 at, Vec2 fingers) {
  // In the hand's frame the fingers point along +y: turn +y onto `fingers`.
  return Turn(s, {0, 0}, {fingers.y, -fingers.x}, at);
}

Figure Hand(Vec2 at, Vec2 fingers) {
  auto place = [&](const Shape& s) { return PlaceHand(s, at, fingers); };
  std::vector<Shape> all = Fingers();
  all.push_back(Palm());
  all.push_back(Thumb());
  const Shape hand = Union(all);
  Figure f;
  f.body = place(hand);
  f.fill = kSkin;
  // The palm, with no line of its own, lies over the bases of the thumb and
  // the fingers: they grow out of it and no line crosses the hand.
  f.details.push_back({place(Thumb()), kSkin, kBlack, 1.6, kNothing, true});
  for (const Shape& finger : Fingers()) {
    f.details.push_back({place(finger), kSkin, kBlack, 1.6, kNothing, true});
  }
  f.details.push_back({place(Palm()), kSkin, kBlack, 0, kNothing, true});
  // The shade along the hand's outer edge only: a shaded rim round the palm
  // would cross the hand like a ring.
  f.details.push_back({place(ShadeOf(hand, {4, -3}, 1.6)), kSkinShade});
  return f;
}

// --- legs: rows 222..406, coming bare out of the shorts, down to the
// ankle. At the legs' arrow (rows 332..356) the leg's outer edge stands
// within 5 pixels right of the tip.

Figure Leg() {
  // Going on below the cut, so that the ankle shows no line where the foot's
  // strip begins.
  const Shape uncut =
      Union({Capsule(kHip, kAnkle, 28, 18), Capsule(kAnkle, kAnkle + Vec2{0, 14}, 18, 18)});
  // Its top lies hidden under the shorts; drawn alone, it shows its edge.
  const Shape leg = Intersect(Intersect(uncut, Above(407)), Below(256));
  Figure f;
  f.body = leg;
  f.outline_edge = Intersect(uncut, Below(256));
  f.fill = kSkin;
  f.details = {{ShadeOf(leg, {5, -2}), kSkinShade}};
  return f;
}

// --- feet: bare feet seen from the front, five toes along the bottom, the
// big toe on the inner side; rows 407..471. At the feet arrow's row (427)
// the foot's outer edge is the first thing right of the tip.

std::vector<Shape> Toes() {
  return {Circle({386, 458}, 10.5), Circle({369, 461}, 8.2), Circle({356, 462}, 7.6),
          Circle({345, 460}, 7), Circle({336, 456}, 6.3)};
}

// The instep from the ankle down, and the round ball of the foot.
Shape FootShape(double top) {
  return Union(
      {Capsule({kAnkle.x, top}, {kAnkle.x - 1, 420}, 18, 20), Ellipse({360, 438}, 34, 28)});
}

Figure Foot() {
  std::vector<Shape> all = Toes();
  all.push_back(FootShape(400));
  const Shape uncut = Union(all);
  Figure f;
  f.body = Intersect(uncut, Below(407));
  f.outline_edge = uncut;
  f.fill = kSkin;
  f.details = {{ShadeOf(FootShape(400), {4, -5}), kSkinShade}};
  for (const Shape& toe : Toes()) f.details.push_back({toe, kSkin, kBlack, 1.6, kNothing, true});
  // Toenails catching the light, and the ankle's bone on the inner side.
  f.details.push_back({Union({Ellipse({386, 461}, 4, 3.2), Ellipse({369, 464}, 3, 2.4),
                              Ellipse({356, 465}, 2.7, 2.2), Ellipse({345, 463}, 2.5, 2),
                              Ellipse({336, 459}, 2.2, 1.8)}),
                       kWhite});
  f.details.push_back({CurveStroke({386, 414}, {380, 420}, {386, 426}, 1.3, 1.3), kSkinShade});
  return f;
}

Figure Mirrored(Figure f) {
  f.body = Mirror(f.body);
  if (!f.outline_edge.empty()) f.outline_edge = Mirror(f.outline_edge);
  for (Detail& d : f.details) d.shape = Mirror(d.shape);
  return f;
}

}  // namespace

std::string_view PartWord(BodyPart part) { return BandOf(part).word; }

Colour PartColour(BodyPart part) {
  switch (part) {
    case BodyPart::Trunk:
      return kShirt;
    case BodyPart::Legs:
    case BodyPart::Hands:
    case BodyPart::Head:
    case BodyPart::Feet:
    case BodyPart::Arms:
      return kSkin;
  }
  throw std::invalid_argument("no such part");
}

std::vector<Piece> MakeDoll(Pose pose) {
  const Figure leg = Leg();
  const Figure foot = Foot();
  const Figure right_arm = Arm(kShoulder, kElbow, kWrist);
  const Figure right_hand = Hand({320, 274}, {-0.15, 1});

  Figure left_arm = Mirrored(right_arm);
  Figure left_hand = Mirrored(right_hand);
  if (pose == Pose::kWaving) {
    left_arm = Arm({2 * kA - kShoulder.x, kShoulder.y}, {572, 150}, {586, 90});
    left_hand = Hand({590, 62}, {0.12, -1});
  }

  return {
      {BodyPart::Legs, Side::kRight, leg},           {BodyPart::Legs, Side::kLeft, Mirrored(leg)},
      {BodyPart::Hands, Side::kRight, right_hand},   {BodyPart::Hands, Side::kLeft, left_hand},
      {BodyPart::Arms, Side::kRight, right_arm},     {BodyPart::Arms, Side::kLeft, left_arm},
      {BodyPart::Trunk, Side::kWhole, Trunk()},      {BodyPart::Feet, Side::kRight, foot},
      {BodyPart::Feet, Side::kLeft, Mirrored(foot)}, {BodyPart::Head, Side::kWhole, Head()},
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
