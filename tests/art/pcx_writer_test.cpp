// The PCX writer, on small pictures made to hit the format's corners: widths
// that are not a multiple of 8 or 16, runs longer than 63 bytes, bytes of
// C0h and more, every colour.
#include "art/pcx_writer.h"

#include <gtest/gtest.h>

#include "tests/art/generated_pictures.h"

namespace {

using art::Image;

Image EveryCorner(int width, int height) {
  Image image(width, height, art::kBackground);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      switch (y % 4) {
        case 0:
          image.at(x, y) = art::kWhite;
          break;  // plane bytes FFh: must go as runs
        case 1:
          image.at(x, y) = uint8_t((x / 3 + y) % 16);
          break;
        case 2:
          image.at(x, y) = x < width / 2 ? art::kBlack : art::kYellow;
          break;
        default:
          image.at(x, y) = uint8_t(x % 2 ? 0xC : 0x3);
          break;  // C0h-like bit patterns
      }
    }
  }
  return image;
}

TEST(PcxWriter, DisplayerDrawsWhatWasWritten) {
  for (const auto& [width, height] :
       {std::pair{1, 1}, {7, 3}, {21, 5}, {136, 8}, {600, 9}, {640, 4}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    const Image image = EveryCorner(width, height);
    const std::vector<uint8_t> file = art::EncodePcx(image);
    EXPECT_EQ(art_test::RunLayoutFault(file), "");
    const art_test::Decoded decoded = art_test::DecodeWithDisplayer(file);
    ASSERT_EQ(decoded.result, 0);
    EXPECT_EQ(decoded.image.pixels, image.pixels);
  }
}

TEST(PcxWriter, LinesAreEvenAndLongRunsSplit) {
  EXPECT_EQ(art::PcxBytesPerLine(1), 2);
  EXPECT_EQ(art::PcxBytesPerLine(16), 2);
  EXPECT_EQ(art::PcxBytesPerLine(17), 4);
  EXPECT_EQ(art::PcxBytesPerLine(136), 18);
  EXPECT_EQ(art::PcxBytesPerLine(640), 80);

  // One white row, 640 wide: each plane line is 80 bytes of FFh, so a run
  // of 63 and a run of 17, four times.
  const std::vector<uint8_t> file = art::EncodePcx(Image(640, 1, art::kWhite));
  const std::vector<uint8_t> expected = {
      0xFF, 0xFF, 0xD1, 0xFF,  // plane 0
      0xFF, 0xFF, 0xD1, 0xFF,  // plane 1
      0xFF, 0xFF, 0xD1, 0xFF,  // plane 2
      0xFF, 0xFF, 0xD1, 0xFF,  // plane 3
  };
  EXPECT_EQ(std::vector<uint8_t>(file.begin() + 128, file.end()), expected);
}

TEST(PcxWriter, LoneHighByteIsWrittenAsARunOfOne) {
  // Colour 15 in the first 2 pixels of 16: plane bytes C0h 00h in each plane.
  Image image(16, 1, art::kBlack);
  image.at(0, 0) = image.at(1, 0) = art::kWhite;
  const std::vector<uint8_t> file = art::EncodePcx(image);
  const std::vector<uint8_t> plane = {0xC1, 0xC0, 0x00};
  std::vector<uint8_t> expected;
  for (int p = 0; p < 4; ++p) expected.insert(expected.end(), plane.begin(), plane.end());
  EXPECT_EQ(std::vector<uint8_t>(file.begin() + 128, file.end()), expected);
}

TEST(PcxWriter, RefusesWhatPcxCannotHold) {
  EXPECT_THROW(art::EncodePcx(Image(0, 5, 0)), std::invalid_argument);
  EXPECT_THROW(art::EncodePcx(Image(4, 1, 16)), std::invalid_argument);
}

}  // namespace
