// Where things stand in the pictures, checked on the files as the game's
// displayer draws them: the feedback area, the feedback pictures and the bars
// that erase them, the palette's bands, the strips, the doll's place.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "art/doll.h"
#include "art/picture_set.h"
#include "tests/art/generated_pictures.h"
#include "tests/games/game_facts.h"

namespace {

using art::Image;
using art_test::GeneratedPicture;

const std::vector<std::string> kFullScreen = {
    "muneco0.pcx",  "muneco1.pcx",  "silueta.pcx", "sincabe.pcx",  "sintron.pcx", "sinbra.pcx",
    "sinbrade.pcx", "sinbraiz.pcx", "sinpier.pcx", "sinpide.pcx",  "sinpiiz.pcx", "sinmanos.pcx",
    "sinmade.pcx",  "sinmaiz.pcx",  "sinpies.pcx", "sinpiede.pcx", "sinpieiz.pcx"};

// The strip pictures by name and the row each is drawn at.
struct StripFile {
  std::string name;
  int top;
  int height;
};
std::vector<StripFile> StripFiles() {
  std::vector<StripFile> v;
  for (std::string_view name : kStripPictures) {
    const int top = StripRow(name);
    v.push_back({std::string(name), top, StripBottom(top) - top + 1});
  }
  return v;
}

Image Screen(uint8_t fill = art::kNothing) {
  return Image(art::kScreenWidth, art::kScreenHeight, fill);
}

TEST(Layout, FullScreenPicturesFillTheScreen) {
  for (const std::string& name : kFullScreen) {
    EXPECT_EQ(GeneratedPicture(name).width, 640) << name;
    EXPECT_EQ(GeneratedPicture(name).height, 480) << name;
  }
}

TEST(Layout, StripsAreFullWidthAndAsHighAsTheirRows) {
  for (const StripFile& s : StripFiles()) {
    EXPECT_EQ(GeneratedPicture(s.name).width, 640) << s.name;
    EXPECT_EQ(GeneratedPicture(s.name).height, s.height) << s.name;
  }
}

// The light blue bars that erase "bien" and "mal" must leave no trace, so
// every picture under them shows only light blue there.
TEST(Layout, FeedbackAreaIsPlainBackground) {
  auto check = [](const Image& screen, const std::string& name) {
    for (int y = kMal.bar_y1; y <= kMal.bar_y2; ++y) {
      for (int x = PictureColumn(kMal.x); x <= kBien.bar_x2; ++x) {
        if (screen.at(x, y) == art::kNothing) continue;  // a strip that does not reach here
        ASSERT_EQ(screen.at(x, y), art::kLightBlue) << name << " at " << x << "," << y;
      }
    }
  };
  for (const std::string& name : kFullScreen) check(GeneratedPicture(name), name);
  for (const StripFile& s : StripFiles()) {
    Image screen = Screen();
    ASSERT_EQ(art_test::DrawOnto(art_test::ReadPictureFile(s.name), screen, 0, s.top), 0);
    check(screen, s.name);
  }
}

// Draws the feedback picture as the game does, then its erasing bar, on
// every full-screen doll picture: the screen must be as before.
TEST(Layout, FeedbackPicturesFitAndTheirBarsEraseThem) {
  for (const FeedbackFact& c : {kBien, kMal}) {
    const std::string name(c.picture);
    const int left = PictureColumn(c.x);  // where the game's placement rule puts it
    const std::vector<uint8_t> file = art_test::ReadPictureFile(name);
    Image marks = Screen();
    ASSERT_EQ(art_test::DrawOnto(file, marks, left, c.y), 0);
    bool drew = false;
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 640; ++x) {
        if (marks.at(x, y) == art::kNothing) continue;
        drew = true;
        // Within its bar's right and bottom edges (the bar starts a column
        // right of "mal.pcx", whose first column is background).
        ASSERT_TRUE(x >= left && x <= c.bar_x2 && y >= c.y && y <= c.bar_y2)
            << name << " reaches " << x << "," << y;
      }
    }
    EXPECT_TRUE(drew) << name;
    for (const std::string& under : kFullScreen) {
      Image screen = GeneratedPicture(under);
      ASSERT_EQ(art_test::DrawOnto(file, screen, left, c.y), 0);
      screen.FillRect(c.bar_x1, c.bar_y1, c.bar_x2, c.bar_y2, art::kLightBlue);
      ASSERT_TRUE(screen.pixels == GeneratedPicture(under).pixels)
          << name << " leaves a trace on " << under;
    }
  }
  const Image& mal = GeneratedPicture("mal.pcx");
  for (int y = 0; y < mal.height; ++y)
    EXPECT_EQ(mal.at(0, y), art::kLightBlue) << "mal.pcx row " << y;
}

TEST(Layout, FeedbackPicturesAreNotEmpty) {
  for (const char* name : {"bien.pcx", "mal.pcx"}) {
    const Image& p = GeneratedPicture(name);
    const auto drawn = std::count_if(p.pixels.begin(), p.pixels.end(),
                                     [](uint8_t c) { return c != art::kLightBlue; });
    EXPECT_GT(drawn, int(p.pixels.size()) / 4) << name;
  }
}

// The palette: 136 wide; its six bands at the game's rows, each with its
// part drawn in the doll's colour; dark rows between them.
TEST(Layout, PaletteBandsStandAtTheGamesRows) {
  const Image& p = GeneratedPicture("partes.pcx");
  ASSERT_EQ(p.width, 136);
  ASSERT_EQ(p.height, 480);
  std::vector<Band> bands;
  for (BodyPart part : kAllParts) bands.push_back(BandRowsOf(part));
  const uint8_t separator = p.at(70, 0);
  EXPECT_TRUE(separator == art::kBlack || separator == art::kBlue || separator == art::kDarkGrey)
      << "the separator is dark";
  for (int y = 0; y < 480; ++y) {
    const Band* band = nullptr;
    for (const Band& b : bands) {
      if (y >= b.top && y <= b.bottom) band = &b;
    }
    if (band == nullptr) {
      for (int x = 0; x < 136; ++x)
        ASSERT_EQ(p.at(x, y), separator) << "row " << y << " between bands";
    } else {
      // The band's own background reaches its first and last rows at the
      // left and the right.
      ASSERT_NE(p.at(5, y), separator) << "row " << y;
      ASSERT_NE(p.at(130, y), separator) << "row " << y;
    }
  }
  for (const Band& b : bands) {
    int of_part = 0;
    for (int y = b.top; y <= b.bottom; ++y) {
      for (int x = 4; x < 134; ++x) of_part += p.at(x, y) == art::PartColour(b.part);
    }
    EXPECT_GT(of_part, 60) << "band of " << art::PartWord(b.part) << " shows its part's colour";
  }
}

// Each part keeps to the rows of its strips, which is what lets the strips
// compose the doll in any order; the doll stands right of the palette and
// inside the frame.
TEST(Layout, EachPartKeepsToItsRows) {
  struct Rows {
    art::BodyPart part;
    int top, bottom;
  };
  const auto& pieces = art::StandingDoll();
  for (const Rows& r : {Rows{art::BodyPart::Head, 4, 132}, Rows{art::BodyPart::Trunk, 133, 275},
                        Rows{art::BodyPart::Arms, 133, 275}, Rows{art::BodyPart::Hands, 133, 406},
                        Rows{art::BodyPart::Legs, 133, 406}, Rows{art::BodyPart::Feet, 407, 475}}) {
    int top = 480, bottom = -1, left = 640, right = -1;
    for (size_t i = 0; i < pieces.size(); ++i) {
      if (pieces[i].part != r.part) continue;
      art::Image alone(640, 480, art::kNothing);
      art::Paint(pieces[i].figure, art::Look::kShadow, art::View{}, alone);
      for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
          if (alone.at(x, y) == art::kNothing) continue;
          top = std::min(top, y), bottom = std::max(bottom, y);
          left = std::min(left, x), right = std::max(right, x);
        }
      }
    }
    const std::string word(art::PartWord(r.part));
    EXPECT_GE(top, r.top) << word;
    EXPECT_LE(bottom, r.bottom) << word;
    EXPECT_GE(left, 250) << word;
    EXPECT_LE(right, 630) << word;
    if (r.part == art::BodyPart::Hands) {
      EXPECT_LT(top, 276) << "the hands reach into the upper strip";
      EXPECT_GE(bottom, 276) << "the hands reach into the lower strip";
    }
    if (r.part == art::BodyPart::Legs) {
      EXPECT_LT(top, 276) << "the hips lie in the upper strip";
      EXPECT_GE(bottom, 380) << "the legs reach down to the feet";
    }
  }
}

// The silhouette is a plain shadow, symmetric like the doll; the doll is
// symmetric apart from its face.
TEST(Layout, SilhouetteIsASymmetricShadow) {
  const Image& s = GeneratedPicture("silueta.pcx");
  std::set<uint8_t> colours(s.pixels.begin(), s.pixels.end());
  EXPECT_EQ(colours, (std::set<uint8_t>{art::kLightBlue, art::kShadowFill, art::kShadowOutline}));
  const Image& doll = GeneratedPicture("muneco0.pcx");
  const int axis2 = int(2 * art::kDollAxis) - 1;  // pixel x mirrors to axis2 - x
  for (int y = 0; y < 480; ++y) {
    for (int x = 136; x < 640; ++x) {
      const int m = axis2 - x;
      if (m < 136 || m >= 640) continue;
      ASSERT_EQ(s.at(x, y), s.at(m, y)) << "silhouette at " << x << "," << y;
      if (y > 132) {
        ASSERT_EQ(doll.at(x, y), doll.at(m, y)) << "doll at " << x << "," << y;
      }
    }
  }
}

// Each missing-part picture is the whole doll but for the named part or
// side, whose place shows the silhouette: it differs from the whole doll
// exactly where that part lies, and there it is the silhouette.
TEST(Layout, MissingPartPicturesLackExactlyTheirPart) {
  enum Where { kBoth, kViewersLeft, kViewersRight };
  struct Case {
    std::string name;
    art::BodyPart part;
    Where where;
  };
  using P = art::BodyPart;
  const Case cases[] = {
      {"sincabe.pcx", P::Head, kBoth},          {"sintron.pcx", P::Trunk, kBoth},
      {"sinbra.pcx", P::Arms, kBoth},           {"sinbrade.pcx", P::Arms, kViewersLeft},
      {"sinbraiz.pcx", P::Arms, kViewersRight}, {"sinpier.pcx", P::Legs, kBoth},
      {"sinpide.pcx", P::Legs, kViewersLeft},   {"sinpiiz.pcx", P::Legs, kViewersRight},
      {"sinmanos.pcx", P::Hands, kBoth},        {"sinmade.pcx", P::Hands, kViewersLeft},
      {"sinmaiz.pcx", P::Hands, kViewersRight}, {"sinpies.pcx", P::Feet, kBoth},
      {"sinpiede.pcx", P::Feet, kViewersLeft},  {"sinpieiz.pcx", P::Feet, kViewersRight},
  };
  // The complete doll that the four complete strips compose.
  const Image& whole = art::DollWith(art::kEveryPart);
  const Image& shadow = GeneratedPicture("silueta.pcx");
  const std::vector<uint8_t>& owner = art::DollWithPieces(0).owner;
  const auto& pieces = art::StandingDoll();
  for (const Case& c : cases) {
    const Image& missing = GeneratedPicture(c.name);
    int gap = 0;
    for (int y = 0; y < 480; ++y) {
      for (int x = 136; x < 640; ++x) {
        const uint8_t o = owner[size_t(y) * 640 + x];
        bool in_gap = o != 0 && pieces[o - 1].part == c.part;
        if (c.where == kViewersLeft) in_gap = in_gap && x < art::kDollAxis;
        if (c.where == kViewersRight) in_gap = in_gap && x > art::kDollAxis;
        gap += in_gap;
        ASSERT_EQ(missing.at(x, y), in_gap ? shadow.at(x, y) : whole.at(x, y))
            << c.name << " at " << x << "," << y;
      }
    }
    // A missing part must be seen at a glance: even one hand's place covers
    // a hundredth of the screen.
    EXPECT_GE(gap, 640 * 480 / 100) << c.name;
  }
}

// No doll picture may show the colour the arrows of the point-to-the-part
// game are filled with, so an arrow never looks like a piece of the doll.
TEST(Layout, NoDollPictureShowsTheArrowsFill) {
  auto check = [](const Image& image, const std::string& name) {
    EXPECT_EQ(std::count(image.pixels.begin(), image.pixels.end(), uint8_t(kArrowFill)), 0) << name;
  };
  for (const std::string& name : kFullScreen) {
    if (name != "muneco0.pcx" && name != "muneco1.pcx") check(GeneratedPicture(name), name);
  }
  for (const StripFile& s : StripFiles()) check(GeneratedPicture(s.name), s.name);
}

}  // namespace
