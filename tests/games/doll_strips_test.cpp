// The growing doll: which strip pictures placing a part draws, and the
// right-answer reaction that games two and three share.
#include "games/doll_strips.h"

#include <gtest/gtest.h>

#include "game_facts.h"
#include "game_machine.h"
#include "record.h"

namespace {

// PlacedParts is shared by the whole program, so every flag is cleared first; otherwise parts from
// the previous set would linger.
void SetPlaced(const PartSet& placed) {
  PlacedParts = PlacedPartFlags();
  for (BodyPart part : placed) PlacedParts[part] = 1;
}

// Counts a flag only when it is exactly 1, so a part stored as some other nonzero value shows up
// as missing.
PartSet Placed() {
  PartSet placed;
  for (BodyPart part : kAllParts) {
    if (PlacedParts[part] == 1) placed.insert(part);
  }
  return placed;
}

std::string Name(BodyPart part) {
  switch (part) {
    case BodyPart::Legs:
      return "legs";
    case BodyPart::Hands:
      return "hands";
    case BodyPart::Trunk:
      return "trunk";
    case BodyPart::Head:
      return "head";
    case BodyPart::Feet:
      return "feet";
    case BodyPart::Arms:
      return "arms";
  }
  return "?";
}

TEST(DollStrips, EveryPartAgainstEverySetOfPartsAlreadyPlaced) {
  GameMachine m;
  m.StartPlayScreen();
  for (BodyPart part : kAllParts) {
    // Bit b stands for kAllParts[b]: mask 5 places the parts at 0 and 2. Half of the 64 masks
    // already hold the part and are skipped, which leaves 32 drawings for each part.
    for (int mask = 0; mask < 64; ++mask) {
      PartSet placed;
      for (int b = 0; b < 6; ++b) {
        if ((mask >> b) & 1) placed.insert(kAllParts[b]);
      }
      if (placed.contains(part)) continue;  // a placed part is never placed again
      SCOPED_TRACE(Name(part) + " with " + std::to_string(placed.size()) + " placed, mask " +
                   std::to_string(mask));
      SetPlaced(placed);
      // One machine serves all the sets, so the mark keeps earlier drawings out of this
      // transcript.
      const size_t start = m.Mark();
      DrawPartStrips(part);
      EXPECT_EQ(Transcript(*m, start, SIZE_MAX), StripLines(part, placed));
      EXPECT_EQ(Placed(), placed);  // drawing the strips places nothing
    }
  }
}

// In these names the digits of tbmp stand for trunk, arms, hands and legs, and those of ptm for
// legs, trunk and hands. The part being placed counts as present though its flag is not yet set:
// hands onto trunk and arms gives tbmp1110 and ptm011. The trunk redraws only the tbmp strip, and
// the head and feet have one picture each.
TEST(DollStrips, TheExamplesOfTheRulesByName) {
  // Written out by hand, apart from the rule that StripLines follows.
  struct Case {
    BodyPart part;
    PartSet placed;
    std::vector<std::string> drawn;
  } cases[] = {
      {BodyPart::Hands, {}, {"ptm001.pcx 0,276", "tbmp0010.pcx 0,133"}},
      {BodyPart::Hands,
       {BodyPart::Trunk, BodyPart::Arms},
       {"ptm011.pcx 0,276", "tbmp1110.pcx 0,133"}},
      {BodyPart::Arms, {BodyPart::Head}, {"tbmp0100.pcx 0,133"}},
      {BodyPart::Legs, {}, {"ptm100.pcx 0,276", "tbmp0001.pcx 0,133"}},
      {BodyPart::Trunk, {BodyPart::Hands, BodyPart::Legs}, {"tbmp1011.pcx 0,133"}},
      {BodyPart::Trunk, {BodyPart::Hands, BodyPart::Legs, BodyPart::Arms}, {"tbmp1111.pcx 0,133"}},
      {BodyPart::Legs, {BodyPart::Trunk}, {"ptm110.pcx 0,276", "tbmp1001.pcx 0,133"}},
      {BodyPart::Head, {BodyPart::Trunk, BodyPart::Legs, BodyPart::Feet}, {"cabe0.pcx 0,0"}},
      {BodyPart::Feet, {BodyPart::Hands, BodyPart::Arms, BodyPart::Head}, {"pies0.pcx 0,407"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Name(c.part));
    GameMachine m;
    m.StartPlayScreen();
    SetPlaced(c.placed);
    const size_t start = m.Mark();
    DrawPartStrips(c.part);
    EXPECT_EQ(Transcript(*m, start, SIZE_MAX), c.drawn);
  }
}

TEST(DollStrips, PlacingAPartHidesThePointerOnlyForTheStripsThenRewardsAndSetsItsFlag) {
  GameMachine m;
  m.StartPlayScreen();
  SetPlaced({BodyPart::Head});
  const size_t start = m.Mark();
  // Unlike DrawPartStrips, this runs the whole answer: strips, frame, reward picture, jingle,
  // pause and bar, and then the flag is found set.
  PlacePart(BodyPart::Hands);
  const std::vector<std::string> want = {
      "pointer hidden",   "ptm001.pcx 0,276",     "tbmp0010.pcx 0,133", "partes.pcx 0,0",
      "bar 0,0-639,3 15", "bar 636,0-639,479 15", "bar 0,0-3,479 15",   "bar 0,476-639,479 15",
      "pointer shown",    PictureLine(kBien),     kRightJingleLine,     PlacedPauseLine(),
      BarLine(kBien),
  };
  EXPECT_EQ(Transcript(*m, start, SIZE_MAX, Waits::kShown), want);
  // Holds the helper to the handwritten list too, since the build-the-doll tests take their
  // expected lines from it. Its set is the doll before the hands go on.
  EXPECT_EQ(want, PlacedAnswerLines(BodyPart::Hands, {BodyPart::Head}));
  EXPECT_EQ(Placed(), PartSet({BodyPart::Head, BodyPart::Hands}));
  EXPECT_EQ(PlacedParts.hands, 1);  // stored as 1, as the picture rule reads it
}

TEST(DollStrips, ResettingTheDollClearsEveryFlagAndShowsTheSilhouette) {
  GameMachine m;
  m.StartPlayScreen();
  // Some flags must be set beforehand, or the check that they are all cleared would prove nothing.
  SetPlaced({BodyPart::Head, BodyPart::Feet, BodyPart::Trunk});
  const size_t start = m.Mark();
  ResetDoll();
  std::vector<std::string> want = {"silueta.pcx 0,0"};
  Append(want, PaletteAndFrameLines());
  want.push_back("pointer shown");
  EXPECT_EQ(Transcript(*m, start, SIZE_MAX), want);
  EXPECT_TRUE(Placed().empty());
  EXPECT_TRUE(m->Mouse().Visible());
}

}  // namespace
