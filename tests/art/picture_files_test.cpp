// Every one of the 43 files that the build drew: present, in the PCX layout
// the game's displayer and other viewers read, read alike by our displayer
// and by ImageMagick, and drawn the same each time.
#include <gtest/gtest.h>

#include <filesystem>

#include "art/pcx_writer.h"
#include "art/picture_set.h"
#include "tests/art/generated_pictures.h"

namespace {

// The names the game asks for, as its picture tables give them.
const std::vector<std::string> kGameFiles = {
    "muneco0.pcx",  "muneco1.pcx",  "partes.pcx",   "bien.pcx",     "mal.pcx",      "silueta.pcx",
    "sincabe.pcx",  "sintron.pcx",  "sinbra.pcx",   "sinbrade.pcx", "sinbraiz.pcx", "sinpier.pcx",
    "sinpide.pcx",  "sinpiiz.pcx",  "sinmanos.pcx", "sinmade.pcx",  "sinmaiz.pcx",  "sinpies.pcx",
    "sinpiede.pcx", "sinpieiz.pcx", "cabe0.pcx",    "tbmp0001.pcx", "tbmp0010.pcx", "tbmp0011.pcx",
    "tbmp0100.pcx", "tbmp0101.pcx", "tbmp0110.pcx", "tbmp0111.pcx", "tbmp1000.pcx", "tbmp1001.pcx",
    "tbmp1010.pcx", "tbmp1011.pcx", "tbmp1100.pcx", "tbmp1101.pcx", "tbmp1110.pcx", "tbmp1111.pcx",
    "ptm001.pcx",   "ptm011.pcx",   "ptm100.pcx",   "ptm101.pcx",   "ptm110.pcx",   "ptm111.pcx",
    "pies0.pcx",
};

// Reads a 16-bit number stored low byte first: the bytes 7Fh 02h give 27Fh, which is 639. It does
// not check the length, so the caller must know that at + 1 lies inside the file.
int Word(const std::vector<uint8_t>& f, size_t at) { return f[at] | f[at + 1] << 8; }

// Both lists are sorted first, so the order of PictureNames() does not matter, but a name missing,
// added or given twice fails the comparison.
TEST(PictureFiles, TheBuildDrewExactlyTheGamesPictures) {
  std::vector<std::string> generated = art::PictureNames();
  std::vector<std::string> expected = kGameFiles;
  std::sort(generated.begin(), generated.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(generated, expected);
  for (const std::string& name : kGameFiles) {
    EXPECT_TRUE(std::filesystem::exists(art_test::PicturePath(name))) << name;
  }
}

class EachPictureFile : public testing::TestWithParam<std::string> {};

TEST_P(EachPictureFile, HeaderIsFourPlanesOfOneBitWithTheStandardPalette) {
  const std::vector<uint8_t> f = art_test::ReadPictureFile(GetParam());
  // Fatal on purpose: the header is 128 bytes long, and the reads below would run past the end of
  // a shorter file.
  ASSERT_GE(f.size(), 128u);
  EXPECT_EQ(f[0], 10);  // ZSoft
  EXPECT_EQ(f[1], 5);   // version
  EXPECT_EQ(f[2], 1);   // run-length encoded
  EXPECT_EQ(f[3], 1);   // bits per pixel
  EXPECT_EQ(Word(f, 4), 0);
  EXPECT_EQ(Word(f, 6), 0);
  EXPECT_EQ(f[65], 4);  // planes
  // The header holds the last column, not the width: 639 stands for a picture 640 wide.
  const int width = Word(f, 8) + 1;
  const int bytes_per_line = Word(f, 66);
  EXPECT_EQ(bytes_per_line % 2, 0);
  EXPECT_GE(bytes_per_line * 8, width);
  // Two bytes fewer must be too few. For a width of 136, 18 bytes pass because 16 * 8 = 128 falls
  // short, while 20 would fail because 18 * 8 = 144 is enough.
  EXPECT_LT((bytes_per_line - 2) * 8, width) << "no more padding than evenness needs";
  for (int c = 0; c < 16; ++c) {
    EXPECT_EQ(art::Rgb({f[16 + 3 * c], f[17 + 3 * c], f[18 + 3 * c]}), art::kStandardPalette[c])
        << "palette entry " << c;
  }
  EXPECT_EQ(art_test::RunLayoutFault(f), "");
}

TEST_P(EachPictureFile, DisplayerAndImageMagickSeeTheSamePixels) {
  // The displayer yields colour numbers and ImageMagick RGB bytes, so ToRgb brings ours to the
  // same form before the two are compared.
  const art_test::Decoded ours =
      art_test::DecodeWithDisplayer(art_test::ReadPictureFile(GetParam()));
  ASSERT_EQ(ours.result, 0);
  for (uint8_t c : ours.image.pixels) ASSERT_LT(c, 16) << "the displayer left pixels undrawn";
  const std::vector<uint8_t> theirs =
      art_test::ReadWithImageMagick(art_test::PicturePath(GetParam()), "rgb");
  ASSERT_FALSE(theirs.empty()) << "ImageMagick cannot read it";
  EXPECT_TRUE(theirs == art_test::ToRgb(ours.image));
}

// The file on disk came from the build and the other bytes are drawn in this process, so drawing
// must not depend on anything that varies between runs.
TEST_P(EachPictureFile, IsTheSameBytesWhenDrawnAgain) {
  EXPECT_TRUE(art_test::ReadPictureFile(GetParam()) ==
              art::EncodePcx(art::DrawPicture(GetParam())));
}

// ValuesIn reads kGameFiles during static initialisation, so the list has to be defined above this
// line in the same file.
INSTANTIATE_TEST_SUITE_P(AllFortyThree, EachPictureFile, testing::ValuesIn(kGameFiles),
                         [](const auto& info) {
                           // GoogleTest allows no dot in a test name, so the four characters of
                           // ".pcx" are cut: "bien.pcx" becomes "bien".
                           return info.param.substr(0, info.param.size() - 4);
                         });

// Both names fit the pattern of the strip files but stand for combinations that are not in the
// list, so a name that merely looks right must throw too.
TEST(PictureFiles, UnknownNameIsRefused) {
  EXPECT_THROW(art::DrawPicture("tbmp0000.pcx"), std::invalid_argument);
  EXPECT_THROW(art::DrawPicture("ptm010.pcx"), std::invalid_argument);
}

}  // namespace
