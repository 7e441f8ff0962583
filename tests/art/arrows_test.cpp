// The arrows of the point-to-the-part game, on the silhouette: each stands
// on plain background and points at its own part, close by, and the strips
// that placing that part draws cover it.
#include <gtest/gtest.h>

#include <algorithm>

#include "art/picture_set.h"
#include "tests/art/doll_measures.h"
#include "tests/art/generated_pictures.h"
#include "tests/games/game_facts.h"

namespace {

using art::BodyPart;

struct Target {
  BodyPart part;
  int tip_x, tip_y;
  std::vector<std::pair<int, int>> strips_drawn;  // rows of the strips placing the part draws
};

// Each arrow target with the rows of the strips that placing its part
// draws (its first placement: nothing else on the doll).
std::vector<Target> Targets() {
  std::vector<Target> targets;
  for (const ArrowTarget& a : kArrowTargets) {
    Target t{a.part, a.x, a.y, {}};
    for (const std::string& line : StripLines(a.part, {})) {
      const int top = StripRow(line.substr(0, line.find(' ')));
      t.strips_drawn.push_back({top, StripBottom(top)});
    }
    targets.push_back(t);
  }
  return targets;
}

void PrintTo(const Target& t, std::ostream* os) {
  *os << art::PartWord(t.part) << " tip (" << t.tip_x << "," << t.tip_y << ")";
}

class EachArrow : public testing::TestWithParam<Target> {};

TEST_P(EachArrow, StandsFreeAndPointsAtItsPart) {
  const Target& t = GetParam();
  const art::Image& s = art_test::GeneratedPicture("silueta.pcx");
  // The box that the arrow covers: x from tip - 56 to tip, y tip - 12 to tip + 12.
  for (int y = t.tip_y - 12; y <= t.tip_y + 12; ++y) {
    for (int x = t.tip_x - 56; x <= t.tip_x; ++x) {
      ASSERT_EQ(s.at(x, y), art::kLightBlue) << "arrow box at " << x << "," << y;
    }
  }
  int x = t.tip_x + 1;
  while (x < 640 && s.at(x, t.tip_y) == art::kLightBlue) ++x;
  ASSERT_LT(x, 640) << "nothing right of the tip";
  EXPECT_GE(x - t.tip_x, 1);
  EXPECT_LE(x - t.tip_x, 12) << "the part is too far from the tip";
  const uint8_t owner = art::DollWithPieces(0).owner[size_t(t.tip_y) * 640 + x];
  ASSERT_NE(owner, 0);
  EXPECT_EQ(art::StandingDoll()[owner - 1].part, t.part)
      << "the first pixel right of the tip belongs to another part";
}

TEST_P(EachArrow, IsCoveredByTheStripsOfItsPart) {
  const Target& t = GetParam();
  for (int y = t.tip_y - 12; y <= t.tip_y + 12; ++y) {
    bool covered = false;
    for (const auto& [top, bottom] : t.strips_drawn) covered |= y >= top && y <= bottom;
    EXPECT_TRUE(covered) << "row " << y;
  }
  for (const auto& [top, bottom] : t.strips_drawn) {
    bool found = false;
    for (const art::StripPicture& sp : art::StripPictures()) {
      if (sp.strip->top == top) {
        found = true;
        EXPECT_EQ(art_test::GeneratedPicture(sp.name).height, bottom - top + 1) << sp.name;
      }
    }
    EXPECT_TRUE(found);
  }
}

// The tip stands well inside its own part's reach: at most 5 pixels from it.
TEST_P(EachArrow, TipTouchesItsOwnPart) {
  const Target& t = GetParam();
  const double gap =
      art_test::DistanceToBox(art_test::PartPixels(t.part), t.tip_x, t.tip_y, t.tip_x, t.tip_y);
  RecordProperty("tip_to_own_part_px", std::to_string(gap));
  EXPECT_LE(gap, 5.0) << "from the tip to the " << art::PartWord(t.part);
}

// No other part comes within 10 pixels of anything the arrow covers, so it
// cannot be taken to point at a neighbour.
TEST_P(EachArrow, KeepsClearOfEveryOtherPart) {
  const Target& t = GetParam();
  double nearest = 1e9;
  for (BodyPart other : art::kAllParts) {
    if (other == t.part) continue;
    const double gap = art_test::DistanceToBox(art_test::PartPixels(other), t.tip_x - 56,
                                               t.tip_y - 12, t.tip_x, t.tip_y + 12);
    EXPECT_GE(gap, 10.0) << "from the arrow's box to the " << art::PartWord(other);
    nearest = std::min(nearest, gap);
  }
  RecordProperty("box_to_nearest_other_part_px", std::to_string(nearest));
}

INSTANTIATE_TEST_SUITE_P(SixTargets, EachArrow, testing::ValuesIn(Targets()), [](const auto& info) {
  return std::string(art::PartWord(info.param.part));
});

}  // namespace
