/*
 * Turns constant tables of pictures, rows and positions into the text lines a test expects in the
 * record, and answers small lookups over the same tables. The lookups scan from the front and
 * report a miss with nullopt, an empty text or a default value. The line builders stack: one
 * helper formats a picture line, another picks the strips for a part, and the answer builders join
 * these with the palette, frame and feedback lines. Order counts, since tests compare whole lists.
 * The tables are constant, so calls may come in any order.
 */
#include "game_facts.h"

#include <utility>

namespace {

// Bands run from top to bottom and never overlap, so a row belongs to one band at most. The rows
// between them belong to none: 98 to 101 lie between Legs and Hands.
constexpr std::array<Band, 6> kBands = {{
    {BodyPart::Legs, '1', 3, 97},
    {BodyPart::Hands, '2', 102, 144},
    {BodyPart::Trunk, '3', 148, 240},
    {BodyPart::Head, '4', 245, 322},
    {BodyPart::Feet, '5', 327, 377},
    {BodyPart::Arms, '6', 382, 476},
}};

// At("pies0.pcx", 0, 407) gives "pies0.pcx 0,407". The spacing must match the record's text
// exactly, because tests compare lines as strings.
std::string At(std::string_view picture, int x, int y) {
  return std::string(picture) + " " + std::to_string(x) + "," + std::to_string(y);
}

}  // namespace

std::string WrongPauseLine() { return "wait " + std::to_string(kWrongPauseHundredths); }
std::string PlacedPauseLine() { return "wait " + std::to_string(kPlacedPauseHundredths); }

const Band& BandRowsOf(BodyPart part) {
  for (const Band& band : kBands) {
    if (band.part == part) return band;
  }
  // Reached only for a value outside the six parts; the reference still points into the constant
  // table, so it stays valid.
  return kBands[0];
}

// Integer division rounds down: Legs gives (3 + 97) / 2 = 50, and Feet (327 + 377) / 2 = 352.
int MiddleRow(BodyPart part) { return (BandRowsOf(part).top + BandRowsOf(part).bottom) / 2; }

// Both ends count as inside: row 97 is Legs and row 102 is Hands, while 98 and 477 give nullopt.
std::optional<BodyPart> PartAtRow(int y) {
  for (const Band& band : kBands) {
    if (y >= band.top && y <= band.bottom) return band.part;
  }
  return std::nullopt;
}

std::string_view SaidForPart(BodyPart part) {
  constexpr std::pair<BodyPart, std::string_view> kSaid[] = {
      {BodyPart::Head, "¡La cabeza!"},   {BodyPart::Trunk, "¡El tronco!"},
      {BodyPart::Arms, "¡Los brazos!"},  {BodyPart::Hands, "¡Las manos!"},
      {BodyPart::Legs, "¡Las piernas!"}, {BodyPart::Feet, "¡Los pies!"},
  };
  for (const auto& [p, said] : kSaid) {
    if (p == part) return said;
  }
  return "";
}

// Entry n - 1 holds turn n, and tests index it that way, so the order must stay. Arms, Legs, Hands
// and Feet are each the answer to three pictures.
const std::array<MissingPartTurnFact, 14> kMissingPartPictures = {{
    {1, "sincabe.pcx", BodyPart::Head},
    {2, "sintron.pcx", BodyPart::Trunk},
    {3, "sinbra.pcx", BodyPart::Arms},
    {4, "sinbrade.pcx", BodyPart::Arms},
    {5, "sinbraiz.pcx", BodyPart::Arms},
    {6, "sinpier.pcx", BodyPart::Legs},
    {7, "sinpide.pcx", BodyPart::Legs},
    {8, "sinpiiz.pcx", BodyPart::Legs},
    {9, "sinmanos.pcx", BodyPart::Hands},
    {10, "sinmade.pcx", BodyPart::Hands},
    {11, "sinmaiz.pcx", BodyPart::Hands},
    {12, "sinpies.pcx", BodyPart::Feet},
    {13, "sinpiede.pcx", BodyPart::Feet},
    {14, "sinpieiz.pcx", BodyPart::Feet},
}};

std::optional<BodyPart> PartMissingFrom(std::string_view picture) {
  for (const MissingPartTurnFact& turn : kMissingPartPictures) {
    if (turn.picture == picture) return turn.answer;
  }
  return std::nullopt;
}

const std::array<ArrowTarget, 6> kArrowTargets = {{
    {"cabeza", 358, 80, BodyPart::Head},
    {"tronco", 414, 205, BodyPart::Trunk},
    {"brazos", 315, 200, BodyPart::Arms},
    {"manos", 284, 286, BodyPart::Hands},
    {"piernas", 354, 344, BodyPart::Legs},
    {"pies", 324, 427, BodyPart::Feet},
}};

// Only an exact tip matches: 358,80 is Head, but 359,80 gives nullopt.
std::optional<BodyPart> PartPointedAt(int tip_x, int tip_y) {
  for (const ArrowTarget& target : kArrowTargets) {
    if (target.x == tip_x && target.y == tip_y) return target.part;
  }
  return std::nullopt;
}

const std::array<std::string_view, 23> kStripPictures = {
    "cabe0.pcx",    "tbmp0001.pcx", "tbmp0010.pcx", "tbmp0011.pcx", "tbmp0100.pcx", "tbmp0101.pcx",
    "tbmp0110.pcx", "tbmp0111.pcx", "tbmp1000.pcx", "tbmp1001.pcx", "tbmp1010.pcx", "tbmp1011.pcx",
    "tbmp1100.pcx", "tbmp1101.pcx", "tbmp1110.pcx", "tbmp1111.pcx", "ptm001.pcx",   "ptm011.pcx",
    "ptm100.pcx",   "ptm101.pcx",   "ptm110.pcx",   "ptm111.pcx",   "pies0.pcx",
};

// The prefix settles the row, whatever digits follow. The head strip has no test of its own: it
// falls through to 0, as does any unknown name.
int StripRow(std::string_view strip_picture) {
  if (strip_picture.starts_with("tbmp")) return kUpperStripRow;
  if (strip_picture.starts_with("ptm")) return kLowerStripRow;
  if (strip_picture == "pies0.pcx") return kFeetStripRow;
  return 0;
}

// The comparisons climb, so the first strip row below the given one ends it: 0 gives 132, 133
// gives 275, 276 gives 406 and 407 gives 479.
int StripBottom(int strip_row) {
  if (strip_row < kUpperStripRow) return kUpperStripRow - 1;
  if (strip_row < kLowerStripRow) return kLowerStripRow - 1;
  if (strip_row < kFeetStripRow) return kFeetStripRow - 1;
  return 479;
}

std::vector<std::string> StripLines(BodyPart part, PartSet placed) {
  // The new part must be in the set before the names are built, since the strips show the doll
  // with it on. The set is a copy, so the caller's stays as it was.
  placed.insert(part);
  auto digit = [&](BodyPart p) { return placed.contains(p) ? '1' : '0'; };
  // Upper strip digits: trunk, arms, hands, legs; lower: legs, trunk, hands.
  const std::string upper = std::string("tbmp") + digit(BodyPart::Trunk) + digit(BodyPart::Arms) +
                            digit(BodyPart::Hands) + digit(BodyPart::Legs) + ".pcx";
  const std::string lower = std::string("ptm") + digit(BodyPart::Legs) + digit(BodyPart::Trunk) +
                            digit(BodyPart::Hands) + ".pcx";
  // Example: Legs placed on a doll with only the trunk gives "ptm110.pcx 0,276" and then
  // "tbmp1001.pcx 0,133". The lower strip comes first and must stay so for list comparisons. Head
  // and Feet have a single picture each, so the digits play no part for them.
  switch (part) {
    case BodyPart::Head:
      return {At("cabe0.pcx", 0, 0)};
    case BodyPart::Trunk:
    case BodyPart::Arms:
      return {At(upper, 0, kUpperStripRow)};
    case BodyPart::Hands:
    case BodyPart::Legs:
      return {At(lower, 0, kLowerStripRow), At(upper, 0, kUpperStripRow)};
    case BodyPart::Feet:
      return {At("pies0.pcx", 0, kFeetStripRow)};
  }
  return {};
}

// The four bars are 4 pixels thick and lie along the top, right, left and bottom edges of the
// 640x480 screen, overlapping at the corners.
std::vector<std::string> PaletteAndFrameLines() {
  return {"partes.pcx 0,0", "bar 0,0-639,3 15", "bar 636,0-639,479 15", "bar 0,0-3,479 15",
          "bar 0,476-639,479 15"};
}

std::vector<std::string> ResetDollLines() {
  std::vector<std::string> lines = {"silueta.pcx 0,0"};
  Append(lines, PaletteAndFrameLines());
  lines.push_back("pointer shown");
  return lines;
}

std::string PictureLine(const FeedbackFact& feedback) {
  return At(feedback.picture, feedback.x, feedback.y);
}

std::string BarLine(const FeedbackFact& feedback) {
  return "bar " + std::to_string(feedback.bar_x1) + "," + std::to_string(feedback.bar_y1) + "-" +
         std::to_string(feedback.bar_x2) + "," + std::to_string(feedback.bar_y2) + " " +
         std::to_string(kLightBlueIndex);
}

const std::array<TuneFact, 5> kTuneFacts = {{
    {54, 65, 20},
    {41, 50, 20},
    {44, 66, 15},
    {46, 56, 15},
    {32, 64, 15},
}};

int RewardBaseLength(int tune) {
  return kTuneFacts[static_cast<size_t>(tune - 1)].reward_base_length;
}

// Length in base units times the base length: tune 1 lasts 65 * 20 = 1300 hundredths, or 13
// seconds. The tune must be 1 to 5, because the index is not checked.
int RewardHundredths(int tune) {
  return kTuneFacts[static_cast<size_t>(tune - 1)].length_in_t * RewardBaseLength(tune);
}

std::vector<std::string> WrongAnswerLines() {
  return {PictureLine(kMal), kWrongBuzzLine, WrongPauseLine(), BarLine(kMal)};
}

std::vector<std::string> PlacedAnswerLines(BodyPart part, const PartSet& placed) {
  std::vector<std::string> lines = {"pointer hidden"};
  Append(lines, StripLines(part, placed));
  Append(lines, PaletteAndFrameLines());
  Append(lines, {"pointer shown", PictureLine(kBien), kRightJingleLine, PlacedPauseLine(),
                 BarLine(kBien)});
  return lines;
}

std::vector<std::string> MissingPartFoundLines() {
  std::vector<std::string> lines = {At("muneco0.pcx", 0, 0)};
  Append(lines, PaletteAndFrameLines());
  Append(lines, {PictureLine(kBien), kRightJingleLine});
  return lines;
}

std::vector<std::string> ArrowLines(int x, int y) {
  // The seven corners after the tip, in drawing order, and back to the tip.
  const int corners[7][2] = {{x - 16, y - 12}, {x - 16, y - 7},  {x - 56, y - 7}, {x - 56, y + 7},
                             {x - 16, y + 7},  {x - 16, y + 12}, {x, y}};
  std::vector<std::string> lines;
  int from_x = x, from_y = y;
  for (int i = 0; i < 7; ++i) {
    lines.push_back("line " + std::to_string(from_x) + "," + std::to_string(from_y) + "-" +
                    std::to_string(corners[i][0]) + "," + std::to_string(corners[i][1]) + " " +
                    std::to_string(kArrowOutline));
    from_x = corners[i][0];
    from_y = corners[i][1];
  }
  // The fill starts inside the shaft, which spans x - 56 to x - 16. No line separates shaft and
  // head, so one fill colours both, stopping at the outline's colour.
  lines.push_back("fill " + std::to_string(x - 20) + "," + std::to_string(y) + " " +
                  std::to_string(kArrowFill) + "/" + std::to_string(kArrowOutline));
  return lines;
}

// The two arguments must be different vectors, since insert may not take a range from the vector
// it grows.
void Append(std::vector<std::string>& lines, const std::vector<std::string>& more) {
  lines.insert(lines.end(), more.begin(), more.end());
}

// Works on its own copy and keeps the remaining lines in order.
std::vector<std::string> WithoutWaits(std::vector<std::string> lines) {
  std::erase_if(lines, [](const std::string& line) { return line.starts_with("wait "); });
  return lines;
}
