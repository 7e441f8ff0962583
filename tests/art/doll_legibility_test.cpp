// What a young child must make out at a glance on the doll pictures, as the
// build drew them: the silhouette stands out from the sky, the shadow of the
// head still has a face, the skin shows no speckles, and the shade on hands
// and legs keeps to their edges.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "art/figure.h"
#include "art/picture_set.h"
#include "tests/art/doll_measures.h"
#include "tests/art/generated_pictures.h"
#include "tests/games/game_facts.h"

namespace {

using art::Image;
using art_test::ContrastRatio;
using art_test::Mask;
using art_test::PartPixels;

constexpr int kW = art::kScreenWidth, kH = art::kScreenHeight;

bool In(const Mask& mask, int x, int y) {
  return x >= 0 && y >= 0 && x < kW && y < kH && mask[size_t(y) * kW + x];
}

const std::vector<std::string> kMissingPictures = {
    "sincabe.pcx", "sintron.pcx", "sinbra.pcx",   "sinbrade.pcx", "sinbraiz.pcx",
    "sinpier.pcx", "sinpide.pcx", "sinpiiz.pcx",  "sinmanos.pcx", "sinmade.pcx",
    "sinmaiz.pcx", "sinpies.pcx", "sinpiede.pcx", "sinpieiz.pcx"};

// Every colour the silhouette and the missing parts are drawn in (fill,
// outline and the lines inside) stands out from the light blue sky by at
// least 3:1, as large graphics must for weak eyes.
TEST(Legibility, EveryShadowColourStandsOutFromTheSky) {
  std::set<uint8_t> colours;
  const Image& silhouette = art_test::GeneratedPicture("silueta.pcx");
  for (uint8_t c : silhouette.pixels) colours.insert(c);
  colours.erase(art::kBackground);
  const Image& whole = art_test::WholeDoll();
  for (const std::string& name : kMissingPictures) {
    const Image& missing = art_test::GeneratedPicture(name);
    for (size_t p = 0; p < missing.pixels.size(); ++p) {
      if (missing.pixels[p] != whole.pixels[p]) colours.insert(missing.pixels[p]);
    }
  }
  ASSERT_FALSE(colours.empty());
  for (uint8_t c : colours) {
    RecordProperty("colour_" + std::to_string(c) + "_contrast",
                   std::to_string(ContrastRatio(c, art::kBackground)));
    EXPECT_GE(ContrastRatio(c, art::kBackground), 3.0)
        << "colour " << int(c) << " against the sky: " << ContrastRatio(c, art::kBackground);
  }
}

// The measure itself, on the colours it is about: the old greys fail it,
// black and white pass.
TEST(Legibility, ContrastRatioFollowsTheStandardsFormula) {
  EXPECT_NEAR(ContrastRatio(art::kWhite, art::kBlack), 21.0, 1e-9);
  EXPECT_NEAR(ContrastRatio(art::kLightGrey, art::kLightBlue), 2.19, 0.01);
  EXPECT_NEAR(ContrastRatio(art::kDarkGrey, art::kLightBlue), 1.47, 0.01);
  EXPECT_NEAR(ContrastRatio(art::kYellow, art::kLightBlue), 4.77, 0.01);
  EXPECT_NEAR(ContrastRatio(art::kBlack, art::kLightBlue), 4.13, 0.01);
}

// Lines of the outline's colour drawn inside `part`'s shadow that touch no
// pixel outside it: the eyes, the mouth, the fingers' and toes' lines.
int InnerLines(const Image& picture, BodyPart part) {
  const Mask& mine = PartPixels(part);
  Mask seen(mine.size());
  int lines = 0;
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      const size_t p = size_t(y) * kW + x;
      if (!mine[p] || seen[p] || picture.pixels[p] != art::kShadowOutline) continue;
      bool inner = true;
      std::vector<std::pair<int, int>> todo = {{x, y}};
      seen[p] = true;
      while (!todo.empty()) {
        auto [cx, cy] = todo.back();
        todo.pop_back();
        for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
          const int nx = cx + dx, ny = cy + dy;
          if (!In(mine, nx, ny)) {
            inner = false;
            continue;
          }
          const size_t q = size_t(ny) * kW + nx;
          if (seen[q] || picture.pixels[q] != art::kShadowOutline) continue;
          seen[q] = true;
          todo.push_back({nx, ny});
        }
      }
      lines += inner;
    }
  }
  return lines;
}

// The grey head is a face waiting for its colours, not a blank mask: its
// eyes, its smile and its ears' lines show inside the shadow.
TEST(Legibility, TheHeadsShadowKeepsAFace) {
  EXPECT_GE(InnerLines(art_test::GeneratedPicture("sincabe.pcx"), BodyPart::Head), 3);
}

// A checkerboard of two colours at this size reads as dirt or stubble: on
// the head (face, jaw, neck) no pixel differs from all four neighbours.
TEST(Legibility, TheHeadShowsNoSpeckles) {
  const Image& whole = art_test::WholeDoll();
  const Mask& head = PartPixels(BodyPart::Head);
  int speckles = 0;
  std::string first;
  for (int y = 1; y < kH - 1; ++y) {
    for (int x = 1; x < kW - 1; ++x) {
      if (!head[size_t(y) * kW + x]) continue;
      const uint8_t c = whole.at(x, y);
      if (whole.at(x - 1, y) != c && whole.at(x + 1, y) != c && whole.at(x, y - 1) != c &&
          whole.at(x, y + 1) != c) {
        if (speckles++ == 0) first = std::to_string(x) + "," + std::to_string(y);
      }
    }
  }
  EXPECT_EQ(speckles, 0) << "the first at " << first;
}

// The skin's shade on the hands and the legs hugs their outer edge: no ring
// across the palm, no scratch on the knee. Every shaded pixel lies within a
// few pixels of the part's outside.
TEST(Legibility, ShadeOnHandsAndLegsKeepsToTheirEdges) {
  const Image& whole = art_test::WholeDoll();
  constexpr int kReach = 7;
  for (BodyPart part : {BodyPart::Hands, BodyPart::Legs}) {
    const Mask& mine = PartPixels(part);
    int inland = 0;
    std::string first;
    for (int y = 0; y < kH; ++y) {
      for (int x = 0; x < kW; ++x) {
        if (!mine[size_t(y) * kW + x] || whole.at(x, y) != art::kBrown) continue;
        bool near_edge = false;
        for (int dy = -kReach; dy <= kReach && !near_edge; ++dy) {
          for (int dx = -kReach; dx <= kReach && !near_edge; ++dx) {
            near_edge = dx * dx + dy * dy <= kReach * kReach && !In(mine, x + dx, y + dy);
          }
        }
        if (!near_edge && inland++ == 0) first = std::to_string(x) + "," + std::to_string(y);
      }
    }
    EXPECT_EQ(inland, 0) << "shaded pixels in the middle of the " << art::PartWord(part)
                         << ", the first at " << first;
  }
}

}  // namespace
