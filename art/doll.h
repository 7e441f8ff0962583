// The doll as data: its pieces (the parts, each side of a paired part a piece
// of its own), their shapes and colours, bottom piece first.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "art/figure.h"
#include "play/body_part.h"

namespace art {

// The six parts, numbered as the palette's bands and digit keys number them.
using ::BodyPart;
inline constexpr std::array<BodyPart, 6> kAllParts = {BodyPart::Legs,  BodyPart::Hands,
                                                      BodyPart::Trunk, BodyPart::Head,
                                                      BodyPart::Feet,  BodyPart::Arms};

// The word of the part's palette band, as the game names it ("piernas",
// "manos", "tronco", "cabeza", "pies", "brazos").
std::string_view PartWord(BodyPart part);

// The main colour of each part, shared by the doll and the palette's drawings.
Colour PartColour(BodyPart part);

// Which piece of a paired part: the doll's right side is on the viewer's left.
enum class Side : uint8_t { kWhole, kRight, kLeft };

struct Piece {
  BodyPart part;
  Side side;
  Figure figure;
};

enum class Pose {
  kStanding,  // every game picture
  kWaving,    // the second opening picture: the doll's left hand raised
};

// The vertical line about which the doll is symmetric (its face apart).
inline constexpr double kDollAxis = 456;

// The doll's pieces in drawing order: a later piece covers an earlier one.
std::vector<Piece> MakeDoll(Pose pose);

// A set of pieces, bit i for the i-th piece of MakeDoll.
using PieceSet = uint32_t;

// The pieces of `part`; with a side other than kWhole, only that side's.
PieceSet PiecesOf(const std::vector<Piece>& doll, BodyPart part, Side side = Side::kWhole);

// A set of parts, bit (part - 1) for each.
using PartSet = uint8_t;
inline constexpr PartSet kNoParts = 0;
inline constexpr PartSet kEveryPart = 0x3F;
inline constexpr PartSet PartBit(BodyPart part) { return PartSet(1u << (uint8_t(part) - 1)); }
PieceSet PiecesOfParts(const std::vector<Piece>& doll, PartSet parts);

}  // namespace art
