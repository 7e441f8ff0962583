// The growing doll: the strip pictures, laid by the game's rule, give the
// doll with exactly the parts placed so far, in every order of placing.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>

#include "art/picture_set.h"
#include "tests/art/generated_pictures.h"

namespace {

using art::BodyPart;
using art::Image;
using art::PartSet;

using enum BodyPart;

char Digit(PartSet placed, BodyPart p) { return placed & art::PartBit(p) ? '1' : '0'; }

// The game's strip rule: the pictures drawn, in order, with their rows, when
// `part` is placed and `before` are on the doll already.
std::vector<std::pair<std::string, int>> StripsForPlacing(BodyPart part, PartSet before) {
  const PartSet f = before | art::PartBit(part);
  const std::string upper = std::string("tbmp") + Digit(f, Trunk) + Digit(f, Arms) +
                            Digit(f, Hands) + Digit(f, Legs) + ".pcx";
  const std::string lower =
      std::string("ptm") + Digit(f, Legs) + Digit(before, Trunk) + Digit(f, Hands) + ".pcx";
  // The lower strip shows the trunk digit of the last time it was drawn; it
  // is drawn only when placing the hands or the legs, and then the trunk
  // digit is the trunk's flag at that moment.
  switch (part) {
    case Head:
      return {{"cabe0.pcx", 0}};
    case Trunk:
      return {{upper, 133}};
    case Arms:
      return {{upper, 133}};
    case Hands:
      return {{lower, 276}, {upper, 133}};
    case Legs:
      return {{lower, 276}, {upper, 133}};
    case Feet:
      return {{"pies0.pcx", 407}};
  }
  return {};
}

const std::vector<uint8_t>& File(const std::string& name) {
  static std::map<std::string, std::vector<uint8_t>> files;
  auto it = files.find(name);
  if (it == files.end()) it = files.emplace(name, art_test::ReadPictureFile(name)).first;
  return it->second;
}

// Every right answer of the first game and the end of the second draw
// "muneco0.pcx" over the whole screen and the palette over its left
// columns: right of the palette it must be the very doll that the second
// game builds from the strips, with nothing around it.
TEST(Composition, RightOfThePaletteTheOpeningDollIsTheDollOfTheFourStrips) {
  Image screen(640, 480, art::kNothing);
  for (const auto& [name, top] : {std::pair{"cabe0.pcx", 0},
                                  {"tbmp1111.pcx", 133},
                                  {"ptm111.pcx", 276},
                                  {"pies0.pcx", 407}}) {
    ASSERT_EQ(art_test::DrawOnto(File(name), screen, 0, top), 0) << name;
  }
  const Image& opening = art_test::GeneratedPicture("muneco0.pcx");
  int differing = 0;
  for (int y = 0; y < 480; ++y) {
    for (int x = art::kPaletteWidth; x < 640; ++x) differing += screen.at(x, y) != opening.at(x, y);
  }
  EXPECT_EQ(differing, 0) << "pixels right of the palette that are not the composed doll";
}

TEST(Composition, TheLibrarysDollsAreThePictureFiles) {
  // The checks below compare with the generator's own dolls; these two tie
  // them to the files.
  EXPECT_TRUE(art::DollWith(art::kNoParts).pixels ==
              art_test::GeneratedPicture("silueta.pcx").pixels);
  const Image& whole = art::DollWith(art::kEveryPart);
  const Image& opening = art_test::GeneratedPicture("muneco0.pcx");
  EXPECT_TRUE(whole.Crop(art::kPaletteWidth, 0, 640 - art::kPaletteWidth, 480).pixels ==
              opening.Crop(art::kPaletteWidth, 0, 640 - art::kPaletteWidth, 480).pixels);
}

TEST(Composition, EachStripShowsExactlyItsPartsOverTheSilhouette) {
  struct Layout {
    std::string prefix;
    int top, height;
    std::vector<BodyPart> digits;
  };
  const Layout layouts[] = {{"tbmp", 133, 143, {Trunk, Arms, Hands, Legs}},
                            {"ptm", 276, 131, {Legs, Trunk, Hands}}};
  int checked = 0;
  for (const art::StripPicture& s : art::StripPictures()) {
    PartSet parts = art::kNoParts;
    int top = -1, height = -1;
    if (s.name == "cabe0.pcx") parts = art::PartBit(Head), top = 0, height = 133;
    if (s.name == "pies0.pcx") parts = art::PartBit(Feet), top = 407, height = 73;
    for (const Layout& l : layouts) {
      if (!s.name.starts_with(l.prefix)) continue;
      top = l.top, height = l.height;
      for (size_t d = 0; d < l.digits.size(); ++d) {
        if (s.name[l.prefix.size() + d] == '1') parts |= art::PartBit(l.digits[d]);
      }
    }
    ASSERT_GE(top, 0) << s.name;
    const Image expected = art::DollWith(parts).Crop(0, top, 640, height);
    EXPECT_TRUE(art_test::GeneratedPicture(s.name).pixels == expected.pixels) << s.name;
    ++checked;
  }
  EXPECT_EQ(checked, 23);
}

TEST(Composition, EveryOrderOfPlacingGrowsTheRightDoll) {
  std::array<BodyPart, 6> order = {Legs, Hands, Trunk, Head, Feet, Arms};
  std::sort(order.begin(), order.end());
  const Image& silhouette = art_test::GeneratedPicture("silueta.pcx");
  int orders = 0;
  do {
    Image screen = silhouette;
    PartSet placed = art::kNoParts;
    for (BodyPart part : order) {
      for (const auto& [name, top] : StripsForPlacing(part, placed)) {
        ASSERT_EQ(art_test::DrawOnto(File(name), screen, 0, top), 0) << name;
      }
      placed |= art::PartBit(part);
      const Image& expected = art::DollWith(placed);
      if (screen.pixels != expected.pixels) {
        std::string names;
        for (BodyPart p : order) names += std::string(art::PartWord(p)) + " ";
        FAIL() << "order " << names << "differs after placing " << art::PartWord(part);
      }
    }
    ++orders;
  } while (std::next_permutation(order.begin(), order.end()));
  EXPECT_EQ(orders, 720);
}

}  // namespace
