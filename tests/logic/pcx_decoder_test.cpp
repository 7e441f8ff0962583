#include "display/pcx_decoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "host/machine.h"
#include "pcx_fixture.h"
#include "plain_pcx.h"

namespace {

// A value no picture can write: shows which pixels a decode left alone.
constexpr uint8_t kUntouched = 0xAA;

struct Screen {
  std::vector<uint8_t> pixels = std::vector<uint8_t>(host::kScreenPixels, kUntouched);
  uint8_t At(int x, int y) const { return pixels[y * host::kScreenWidth + x]; }
  int CountTouched() const {
    int n = 0;
    for (uint8_t p : pixels) n += p != kUntouched;
    return n;
  }
};

int Colour(int x, int y) { return (x * 3 + y * 5) % 16; }

TEST(PcxDecoder, DrawsEveryColourAtItsPlaceAndNothingElse) {
  const PcxFixture picture = PcxFixture::Make(21, 9, Colour);
  Screen screen;
  ASSERT_EQ(DrawPcx(picture.Encode(), screen.pixels.data(), 16, 5), kPictureOk);
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 21; ++x) ASSERT_EQ(screen.At(16 + x, 5 + y), Colour(x, y)) << x << "," << y;
  EXPECT_EQ(screen.CountTouched(), 21 * 9);
}

TEST(PcxDecoder, ClipsAtTheRightAndBottomEdgesWithoutWrapping) {
  const PcxFixture picture = PcxFixture::Make(64, 40, [](int, int) { return 12; });
  Screen screen;
  ASSERT_EQ(DrawPcx(picture.Encode(), screen.pixels.data(), 600, 460), kPictureOk);
  EXPECT_EQ(screen.At(639, 479), 12);
  EXPECT_EQ(screen.At(600, 460), 12);
  EXPECT_EQ(screen.At(599, 460), kUntouched);
  EXPECT_EQ(screen.At(0, 461), kUntouched);  // no wrap onto the next row
  EXPECT_EQ(screen.CountTouched(), 40 * 20);
}

TEST(PcxDecoder, ClipsAboveAndLeftOfTheScreen) {
  const PcxFixture picture = PcxFixture::Make(16, 16, Colour);
  Screen screen;
  ASSERT_EQ(DrawPcx(picture.Encode(), screen.pixels.data(), -8, -4), kPictureOk);
  EXPECT_EQ(screen.At(0, 0), Colour(8, 4));
  EXPECT_EQ(screen.CountTouched(), 8 * 12);
}

// A file with one header byte changed.
std::vector<uint8_t> WithByte(int at, uint8_t value) {
  std::vector<uint8_t> file = PcxFixture::Make(16, 4, Colour).Encode();
  file[at] = value;
  return file;
}

std::vector<uint8_t> WithWord(int at, int value) {
  std::vector<uint8_t> file = PcxFixture::Make(16, 4, Colour).Encode();
  PutWord(file, at, value);
  return file;
}

struct RefusedCase {
  const char* what;
  std::vector<uint8_t> file;
  int16_t result;
  std::string why;  // the line's words after the file's name
};

// One plane of 8 bits whose palette at the end is missing its marker.
std::vector<uint8_t> EightBitsWithoutPalette() {
  std::vector<uint8_t> file = WithByte(kPcxPlanes, 1);
  file[kPcxBitsPerPixel] = 8;
  file.resize(file.size() + 769, 0);
  return file;
}

std::vector<uint8_t> TwoPlanesOfEight() {
  std::vector<uint8_t> file = WithByte(kPcxPlanes, 2);
  file[kPcxBitsPerPixel] = 8;
  return file;
}

TEST(PcxDecoder, RefusesWhatItCannotShowAndDrawsNothing) {
  const std::string layout = " a pixel, a layout the game does not read";
  const std::string no_pixels = "no pixels: its header gives a width, a height or a line of none";
  const std::vector<RefusedCase> cases = {
      {"empty file", {}, kPictureReadError, "an empty file"},
      {"first byte not 10", WithByte(0, 9), kPictureNotPcx, "not a PCX picture"},
      {"text file", {'h', 'e', 'l', 'l', 'o'}, kPictureNotPcx, "not a PCX picture"},
      {"header cut short", std::vector<uint8_t>(50, 10), kPictureReadError,
       "cut short in its header"},
      {"2 bits per pixel", WithByte(kPcxBitsPerPixel, 2), kPictureNotPcx,
       "4 plane(s) of 2 bit(s)" + layout},
      {"five planes", WithByte(kPcxPlanes, 5), kPictureNotPcx, "5 plane(s) of 1 bit(s)" + layout},
      {"two planes of 8 bits", TwoPlanesOfEight(), kPictureNotPcx,
       "2 plane(s) of 8 bit(s)" + layout},
      {"an unknown encoding", WithByte(2, 2), kPictureNotPcx,
       "encoded in an unknown way (encoding 2)"},
      {"xmax below xmin", WithWord(4, 100), kPictureNotPcx, no_pixels},
      {"ymax below ymin", WithWord(6, 100), kPictureNotPcx, no_pixels},
      {"zero bytes per line", WithWord(kPcxBytesPerLine, 0), kPictureNotPcx, no_pixels},
      {"8 bits without a palette", EightBitsWithoutPalette(), kPictureNotPcx,
       "one plane of 8 bits without the 256-colour palette at its end"},
  };
  for (const RefusedCase& c : cases) {
    Screen screen;
    std::string why;
    EXPECT_EQ(DrawPcx(c.file, screen.pixels.data(), 0, 0, &why), c.result) << c.what;
    EXPECT_EQ(screen.CountTouched(), 0) << c.what;
    EXPECT_EQ(why, c.why) << c.what;
  }
}

TEST(PcxDecoder, TruncatedFileDrawsTheRowsItHolds) {
  const PcxFixture picture = PcxFixture::Make(8, 4, [](int, int) { return 15; });
  std::vector<uint8_t> file = picture.Encode();
  // Two bytes per plane line, FFh then the padding 00h, written C1 FF 00:
  // 12 bytes a scan line. Keep two scan lines and half of the third.
  file.resize(128 + 2 * 12 + 6);
  Screen screen;
  EXPECT_EQ(DrawPcx(file, screen.pixels.data(), 0, 0), kPictureReadError);
  EXPECT_EQ(screen.At(7, 1), 15);
  EXPECT_EQ(screen.At(0, 2), kUntouched);
  EXPECT_EQ(screen.CountTouched(), 16);
}

TEST(PcxDecoder, OddAndShortLinesDecodeByBytesPerLine) {
  // Three bytes per plane line hold 24 pixels: a width of 20 is drawn whole.
  PcxFixture odd = PcxFixture::Make(20, 3, Colour);
  odd.bytes_per_line = 3;
  Screen screen;
  ASSERT_EQ(DrawPcx(odd.Encode(), screen.pixels.data(), 0, 0), kPictureOk);
  EXPECT_EQ(screen.At(19, 2), Colour(19, 2));
  EXPECT_EQ(screen.CountTouched(), 60);

  // A header claiming a width wider than its lines: only what the lines
  // hold is drawn.
  std::vector<uint8_t> wide = PcxFixture::Make(16, 3, Colour).Encode();
  PutWord(wide, kPcxXMax, 399);
  Screen clipped;
  ASSERT_EQ(DrawPcx(wide, clipped.pixels.data(), 0, 0), kPictureOk);
  EXPECT_EQ(clipped.CountTouched(), 16 * 3);
}

TEST(PcxDecoder, RunsThatCrossPlaneAndScanLinesDecodeAsOneStream) {
  // 8x2 picture, 2 bytes per line: all 16 plane-line bytes of both rows are
  // FFh, written as one run of 16 (C0h | 16).
  std::vector<uint8_t> file = PcxFixture::Make(8, 2, [](int, int) { return 15; }).Encode();
  file.resize(128);
  file.push_back(0xC0 | 16);
  file.push_back(0xFF);
  Screen screen;
  EXPECT_EQ(DrawPcx(file, screen.pixels.data(), 0, 0), kPictureOk);
  EXPECT_EQ(screen.At(0, 1), 15);
  EXPECT_EQ(screen.At(7, 1), 15);
  EXPECT_EQ(screen.CountTouched(), 16);
}

// Each case against the plain decoder of the tests: the exact result and
// every pixel of the screen.
void ExpectSameAsPlainDecoder(const std::vector<uint8_t>& file, int left, int top,
                              const std::string& what) {
  Screen screen, plain;
  const int16_t result = DrawPcx(file, screen.pixels.data(), left, top);
  ASSERT_EQ(result, PlainDrawPcx(file, plain.pixels.data(), left, top)) << what;
  ASSERT_TRUE(screen.pixels == plain.pixels) << what;
}

TEST(PcxDecoder, HugeHeadersWithLittleDataDrawWhatThePlainDecoderDraws) {
  for (int bpl : {1, 2, 79, 80, 81, 1000, 65535}) {
    std::vector<uint8_t> file = PcxFixture::Make(8, 1, Colour).Encode();
    PutWord(file, kPcxXMax, 65535);
    PutWord(file, kPcxYMax, 65535);
    PutWord(file, kPcxBytesPerLine, bpl);
    file.resize(128);
    for (int i = 0; i < 5000; ++i) file.push_back(static_cast<uint8_t>(i * 37));
    for (int left : {0, -8, -300, 600}) {
      ExpectSameAsPlainDecoder(
          file, left, 0, "bytes per line " + std::to_string(bpl) + " left " + std::to_string(left));
    }
  }
}

TEST(PcxDecoder, RandomBytesAfterAValidStartDrawWhatThePlainDecoderDraws) {
  std::mt19937 random(1234);
  int drawn = 0;
  for (int round = 0; round < 3000; ++round) {
    std::vector<uint8_t> file(random() % 600);
    for (uint8_t& b : file) b = static_cast<uint8_t>(random());
    if (file.size() > 67) {
      file[0] = 10;
      file[2] = 1;
      file[3] = 1;
      file[65] = 4;
      file[67] = static_cast<uint8_t>(random() % 2);  // lines short enough to be drawn
    }
    const int left = static_cast<int>(random() % 700) - 30;
    const int top = static_cast<int>(random() % 520) - 20;
    Screen screen, plain;
    const int16_t result = DrawPcx(file, screen.pixels.data(), left, top);
    ASSERT_EQ(result, PlainDrawPcx(file, plain.pixels.data(), left, top)) << "round " << round;
    ASSERT_TRUE(screen.pixels == plain.pixels) << "round " << round;
    drawn += screen.CountTouched() > 0;
  }
  EXPECT_GT(drawn, 300);  // the comparison saw pixels, not only refusals
}

// A run of nothing (C0h and its value byte) stands for no byte at all: the
// next byte is read in its place.
TEST(PcxDecoder, RunsOfNothingAddNothing) {
  struct Case {
    const char* what;
    PcxFixture picture;
    int left, top;
  };
  const std::vector<Case> cases = {
      {"small", PcxFixture::Make(21, 9, Colour), 16, 5},
      {"full width", PcxFixture::Make(640, 6, Colour), 0, 0},
      {"wider than the screen, left of it", PcxFixture::Make(1000, 3, Colour), -100, 7},
      {"clipped at the right", PcxFixture::Make(300, 4, Colour), 500, 30},
  };
  for (const Case& c : cases) {
    const std::vector<uint8_t> plain_file = c.picture.Encode();
    const std::vector<uint8_t> file = WithEmptyRuns(plain_file);
    ASSERT_GT(file.size(), plain_file.size());
    Screen want, screen;
    ASSERT_EQ(DrawPcx(plain_file, want.pixels.data(), c.left, c.top), kPictureOk) << c.what;
    ASSERT_EQ(DrawPcx(file, screen.pixels.data(), c.left, c.top), kPictureOk) << c.what;
    EXPECT_TRUE(screen.pixels == want.pixels) << c.what;
    EXPECT_EQ(screen.At(std::max(c.left, 0) + 3, c.top + 1), Colour(std::max(-c.left, 0) + 3, 1))
        << c.what;
  }
}

// A picture far wider than the screen, with all the data its visible rows
// need: each plane line of row y holds one byte value throughout, written
// as runs of 63.
constexpr int kHugeBytesPerLine = 65534;
uint8_t HugeLineByte(int y, int plane) { return static_cast<uint8_t>(y * 7 + plane * 0x55); }

std::vector<uint8_t> HugePictureWithVisibleRows() {
  std::vector<uint8_t> file = PcxFixture::Make(8, 1, Colour).Encode();
  file.resize(128);
  PutWord(file, kPcxXMax, 65535);
  PutWord(file, kPcxYMax, 65535);
  PutWord(file, kPcxBytesPerLine, kHugeBytesPerLine);
  for (int y = 0; y < host::kScreenHeight; ++y) {
    for (int plane = 0; plane < 4; ++plane) {
      for (int left = kHugeBytesPerLine; left > 0; left -= 63) {
        file.push_back(static_cast<uint8_t>(0xC0 | std::min(left, 63)));
        file.push_back(HugeLineByte(y, plane));
      }
    }
  }
  return file;
}

int HugePictureColour(int x, int y) {
  int colour = 0;
  for (int plane = 0; plane < 4; ++plane) {
    colour |= ((HugeLineByte(y, plane) >> (7 - x % 8)) & 1) << plane;
  }
  return colour;
}

// Decoding stops at the screen's last row: a picture claiming 65535 rows of
// 65535 pixels needs, and reads, no more than its first 480 rows.
TEST(PcxDecoder, HugePicturesReadNoFurtherThanTheScreensLastRow) {
  std::vector<uint8_t> file = HugePictureWithVisibleRows();
  const size_t visible_rows_end = file.size();
  Screen screen;
  ASSERT_EQ(DrawPcx(file, screen.pixels.data(), 0, 0), kPictureOk);
  int wrong = 0;
  for (int y = 0; y < host::kScreenHeight; ++y)
    for (int x = 0; x < host::kScreenWidth; ++x)
      wrong += screen.At(x, y) != HugePictureColour(x, y);
  EXPECT_EQ(wrong, 0);

  // One byte short of the last row: the rows above it are drawn.
  Screen short_screen;
  const std::vector<uint8_t> cut(file.begin(), file.end() - 1);
  EXPECT_EQ(DrawPcx(cut, short_screen.pixels.data(), 0, 0), kPictureReadError);
  EXPECT_EQ(short_screen.At(639, 478), HugePictureColour(639, 478));
  EXPECT_EQ(short_screen.At(0, 479), kUntouched);

  std::string why;
  DrawPcx(cut, short_screen.pixels.data(), 0, 0, &why);
  EXPECT_EQ(why, "cut short after row 479");

  // Followed by a megabyte more that no row needs (runs that would overrun
  // every line): what lies below the screen's last row is never decoded.
  file.resize(visible_rows_end + (1 << 20), 0xC1);
  Screen with_more;
  EXPECT_EQ(DrawPcx(file, with_more.pixels.data(), 0, 0), kPictureOk);
  EXPECT_TRUE(with_more.pixels == screen.pixels);
}

}  // namespace
