/*
 * Turns a file name into a finished picture. Pictures cut from the doll start as a set of pieces,
 * which one shared standing painter draws over the full screen and a cache keeps; a strip picture
 * is then a band of rows cropped from that screen. The tables of strips and missing parts supply
 * both the list of names and the lookup in DrawPicture, so a new row appears in both. Tables,
 * painter and cache are built on first use and last until the program ends.
 */
#include "art/picture_set.h"

#include <map>
#include <mutex>
#include <stdexcept>

namespace art {

namespace {

using enum BodyPart;

PartSet Parts(std::initializer_list<BodyPart> parts) {
  PartSet set = kNoParts;
  for (BodyPart p : parts) set |= PartBit(p);
  return set;
}

// The one painter behind StandingDoll and Cached, so piece indices taken from the former match the
// sets drawn by the latter.
const DollPainter& Painter() {
  static const DollPainter painter(Pose::kStanding);
  return painter;
}

// Doll pictures are asked for many times over (strips share them): each set
// of pieces is drawn once.
const DollScreen& Cached(PieceSet pieces) {
  // Held while drawing too, so a second caller wanting the same set waits instead of drawing it
  // again. The returned reference outlives the lock: map entries do not move when others are
  // added, and none is erased.
  static std::mutex mutex;
  static std::map<PieceSet, DollScreen> cache;
  std::lock_guard lock(mutex);
  auto it = cache.find(pieces);
  if (it == cache.end()) it = cache.emplace(pieces, Painter().Draw(pieces)).first;
  return it->second;
}

Image StripImage(const StripPicture& s) {
  return DollWith(s.shown).Crop(0, s.strip->top, kScreenWidth, s.strip->height);
}

Image MissingImage(const MissingPicture& m) {
  const auto& doll = StandingDoll();
  const PieceSet all = PiecesOfParts(doll, kEveryPart);
  // Masking with `all` matters because the complement also sets bits that belong to no piece.
  return DollWithPieces(all & ~PiecesOf(doll, m.part, m.side)).image;
}

}  // namespace

// The strips tile the screen without gap or overlap: each top is the previous top plus height (0 +
// 133, 133 + 143, 276 + 131), and 407 + 73 reaches row 480.
const Strip& HeadStrip() {
  static const Strip s{"cabe0", 0, 133, {}, Parts({Head})};
  return s;
}
const Strip& UpperStrip() {
  static const Strip s{
      "tbmp", 133, 143, {Trunk, Arms, Hands, Legs}, Parts({Trunk, Arms, Hands, Legs})};
  return s;
}
const Strip& LowerStrip() {
  static const Strip s{"ptm", 276, 131, {Legs, Trunk, Hands}, Parts({Legs, Hands})};
  return s;
}
const Strip& FeetStrip() {
  static const Strip s{"pies0", 407, 73, {}, Parts({Feet})};
  return s;
}
const std::vector<const Strip*>& AllStrips() {
  static const std::vector<const Strip*> all = {&HeadStrip(), &UpperStrip(), &LowerStrip(),
                                                &FeetStrip()};
  return all;
}

// Parts without a digit in this strip leave the name unchanged: legs and arms placed give
// "ptm100.pcx" for the lower strip.
std::string StripPictureName(const Strip& strip, PartSet placed) {
  std::string name(strip.prefix);
  for (BodyPart p : strip.digits) name += (placed & PartBit(p)) ? '1' : '0';
  return name + ".pcx";
}

const std::vector<StripPicture>& StripPictures() {
  static const std::vector<StripPicture> all = [] {
    std::vector<StripPicture> v;
    v.push_back({StripPictureName(HeadStrip(), 0), &HeadStrip(), Parts({Head})});
    for (const Strip* strip : {&UpperStrip(), &LowerStrip()}) {
      const int n = int(strip->digits.size());
      // Counts from 1, which leaves out the picture with no part placed.
      for (int bits = 1; bits < (1 << n); ++bits) {
        PartSet shown = kNoParts;
        for (int d = 0; d < n; ++d) {
          // The first digit is the highest bit, so `bits` in binary reads like the name: 10 is
          // 1010, trunk and hands, "tbmp1010.pcx".
          if (bits & (1 << (n - 1 - d))) shown |= PartBit(strip->digits[d]);
        }
        // Placing the trunk never redraws the lower strip, so its pictures
        // with the trunk digit alone are never drawn.
        if (strip == &LowerStrip() && (shown & strip->parts) == kNoParts) continue;
        v.push_back({StripPictureName(*strip, shown), strip, shown});
      }
    }
    v.push_back({StripPictureName(FeetStrip(), 0), &FeetStrip(), Parts({Feet})});
    return v;
  }();
  return all;
}

const std::vector<MissingPicture>& MissingPictures() {
  static const std::vector<MissingPicture> all = {
      {"sincabe.pcx", Head, Side::kWhole},   {"sintron.pcx", Trunk, Side::kWhole},
      {"sinbra.pcx", Arms, Side::kWhole},    {"sinbrade.pcx", Arms, Side::kRight},
      {"sinbraiz.pcx", Arms, Side::kLeft},   {"sinpier.pcx", Legs, Side::kWhole},
      {"sinpide.pcx", Legs, Side::kRight},   {"sinpiiz.pcx", Legs, Side::kLeft},
      {"sinmanos.pcx", Hands, Side::kWhole}, {"sinmade.pcx", Hands, Side::kRight},
      {"sinmaiz.pcx", Hands, Side::kLeft},   {"sinpies.pcx", Feet, Side::kWhole},
      {"sinpiede.pcx", Feet, Side::kRight},  {"sinpieiz.pcx", Feet, Side::kLeft},
  };
  return all;
}

const std::vector<Piece>& StandingDoll() { return Painter().pieces(); }

const DollScreen& DollWithPieces(PieceSet placed) { return Cached(placed); }

// Goes through pieces, so a part set and the equal piece set share one cached screen.
const Image& DollWith(PartSet placed) {
  return Cached(PiecesOfParts(StandingDoll(), placed)).image;
}

std::vector<std::string> PictureNames() {
  std::vector<std::string> names = {"muneco0.pcx", "muneco1.pcx", "partes.pcx",
                                    "bien.pcx",    "mal.pcx",     "silueta.pcx"};
  for (const MissingPicture& m : MissingPictures()) names.push_back(m.name);
  for (const StripPicture& s : StripPictures()) names.push_back(s.name);
  return names;
}

// Names match exactly, case included, and the first match wins, so a name must stay unique across
// the fixed names and both tables.
Image DrawPicture(std::string_view name, const PictureWords& words) {
  if (name == "muneco0.pcx") return DrawOpeningDoll();
  if (name == "muneco1.pcx") return DrawOpeningWave(words);
  if (name == "partes.pcx") return DrawPalettePicture(words);
  if (name == "bien.pcx") return DrawWellDone(words);
  if (name == "mal.pcx") return DrawTryAgain(words);
  if (name == "silueta.pcx") return DollWith(kNoParts);
  for (const MissingPicture& m : MissingPictures()) {
    if (m.name == name) return MissingImage(m);
  }
  for (const StripPicture& s : StripPictures()) {
    if (s.name == name) return StripImage(s);
  }
  throw std::invalid_argument("no picture of that name");
}

}  // namespace art
