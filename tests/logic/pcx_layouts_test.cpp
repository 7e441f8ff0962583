// The layouts drawing programs write besides the screen's own, each made
// here by hand from a picture of known colours, and the nearest-colour rule.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "display/nearest_colour.h"
#include "display/pcx_decoder.h"
#include "host/colours.h"
#include "host/machine.h"

namespace {

constexpr uint8_t kUntouched = 0xEE;
using Rgb = std::array<uint8_t, 3>;

Rgb RgbOf(int index) {
  const uint32_t c = kStandardPalette[index];
  return {static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8), static_cast<uint8_t>(c)};
}

struct Layout {
  int planes, bits, bytes_per_line;
};

// A file of `layout` holding `width` x `height` pixels whose scan lines are
// made by `line` (the bytes of row y), run-length encoded (every byte as a
// run of one, the plainest valid code) or stored (encoding 0).
std::vector<uint8_t> File(Layout layout, int width, int height,
                          const std::function<std::vector<uint8_t>(int y)>& line,
                          const std::vector<Rgb>& header_palette = {}, bool run_length = true) {
  std::vector<uint8_t> file(128, 0);
  file[0] = 10;
  file[1] = 5;
  file[2] = run_length ? 1 : 0;
  file[3] = static_cast<uint8_t>(layout.bits);
  auto word = [&](int at, int v) {
    file[at] = static_cast<uint8_t>(v);
    file[at + 1] = static_cast<uint8_t>(v >> 8);
  };
  word(8, width - 1);
  word(10, height - 1);
  for (size_t i = 0; i < header_palette.size() && i < 16; ++i) {
    for (int c = 0; c < 3; ++c) file[16 + 3 * i + c] = header_palette[i][c];
  }
  file[65] = static_cast<uint8_t>(layout.planes);
  word(66, layout.bytes_per_line);
  for (int y = 0; y < height; ++y) {
    for (uint8_t b : line(y)) {
      if (run_length) file.push_back(0xC1);
      file.push_back(b);
    }
  }
  return file;
}

// The expected picture: colour index f(x, y).
int Colour(int x, int y) { return (x / 2 + y * 3) % 16; }

struct Drawn {
  int16_t result;
  std::string why;
  std::vector<uint8_t> screen = std::vector<uint8_t>(host::kScreenPixels, kUntouched);
  int wrong = 0;
};

Drawn DrawAndCompare(const std::vector<uint8_t>& file, int width, int height,
                     const std::function<int(int, int)>& want, int left = 0, int top = 0) {
  Drawn d;
  d.result = DrawPcx(file, d.screen.data(), left, top, &d.why);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int sx = left + x, sy = top + y;
      if (sx < 0 || sy < 0 || sx >= host::kScreenWidth || sy >= host::kScreenHeight) continue;
      d.wrong += d.screen[sy * host::kScreenWidth + sx] != want(x, y);
    }
  }
  return d;
}

// The pictures of the layouts: an odd width, so that lines end part-way
// into a byte.
constexpr int kW = 37, kH = 5;

TEST(PcxLayouts, EachLayoutIsShownInTheScreensColours) {
  std::vector<Rgb> sixteen;
  for (int i = 0; i < 16; ++i) sixteen.push_back(RgbOf(i));
  // A palette in another order than the screen's: index i is colour 15 - i.
  std::vector<Rgb> reversed(sixteen.rbegin(), sixteen.rend());

  auto eight_bit = [&](bool with_palette) {
    std::vector<uint8_t> file = File({1, 8, 38}, kW, kH, [](int y) {
      std::vector<uint8_t> line(38, 0);
      for (int x = 0; x < kW; ++x) line[x] = static_cast<uint8_t>(100 + Colour(x, y));
      return line;
    });
    if (with_palette) {
      file.push_back(12);
      for (int i = 0; i < 256; ++i) {
        const Rgb c = RgbOf(i >= 100 && i < 116 ? i - 100 : 0);
        file.insert(file.end(), c.begin(), c.end());
      }
    }
    return file;
  };
  auto packed = [&](int bits) {
    const int per_byte = 8 / bits, mask = (1 << bits) - 1;
    const int bpl = ((kW + per_byte - 1) / per_byte + 1) / 2 * 2;
    return File(
        {1, bits, bpl}, kW, kH,
        [=](int y) {
          std::vector<uint8_t> line(bpl, 0);
          for (int x = 0; x < kW; ++x) {
            // Four bits go through the reversed palette, fewer through the
            // screen's first colours.
            const int stored = bits == 4 ? 15 - Colour(x, y) : Colour(x, y) & mask;
            line[x / per_byte] |= static_cast<uint8_t>(stored << (8 - bits * (x % per_byte + 1)));
          }
          return line;
        },
        bits == 4 ? reversed : sixteen);
  };
  auto planar_bits = [&](int planes, bool run_length = true) {
    return File(
        {planes, 1, 6}, kW, kH,
        [=](int y) {
          std::vector<uint8_t> line(6 * planes, 0);
          for (int x = 0; x < kW; ++x) {
            const int index = Colour(x, y) & ((1 << planes) - 1);
            for (int p = 0; p < planes; ++p) {
              if ((index >> p) & 1) line[p * 6 + x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
            }
          }
          return line;
        },
        planes == 4 ? reversed : sixteen, run_length);
  };
  auto true_colour = [&](int planes) {
    return File({planes, 8, 38}, kW, kH, [=](int y) {
      std::vector<uint8_t> line(38 * planes, 0x7F);
      for (int x = 0; x < kW; ++x) {
        const Rgb c = RgbOf(Colour(x, y));
        for (int p = 0; p < 3; ++p) line[p * 38 + x] = c[p];
      }
      return line;
    });
  };
  auto masked = [](int mask) { return [mask](int x, int y) { return Colour(x, y) & mask; }; };
  const struct {
    const char* what;
    std::vector<uint8_t> file;
    std::function<int(int, int)> want;
    size_t tail = 0;  // the bytes after the scan lines (the 256 colours)
  } cases[] = {
      {"one plane of 8 bits and its palette", eight_bit(true), Colour, 769},
      {"one plane of 4 bits, GIMP's", packed(4), Colour},
      {"one plane of 2 bits", packed(2), masked(3)},
      {"one plane of 1 bit", packed(1), masked(1)},
      {"two planes of 1 bit", planar_bits(2), masked(3)},
      {"three planes of 1 bit", planar_bits(3), masked(7)},
      {"four planes of 1 bit stored as they are, palette ignored", planar_bits(4, false), Colour},
      {"three planes of 8 bits", true_colour(3), Colour},
      {"four planes of 8 bits, alpha passed over", true_colour(4), Colour},
  };
  for (const auto& c : cases) {
    const Drawn d = DrawAndCompare(c.file, kW, kH, c.want);
    EXPECT_EQ(d.result, kPictureOk) << c.what << ": " << d.why;
    EXPECT_EQ(d.wrong, 0) << c.what;
    // Nothing right of the picture nor below it.
    EXPECT_EQ(d.screen[kW], kUntouched) << c.what;
    EXPECT_EQ(d.screen[kH * host::kScreenWidth], kUntouched) << c.what;
    // Placed part off the screen, the rest is where it belongs.
    EXPECT_EQ(DrawAndCompare(c.file, kW, kH, c.want, -5, -2).wrong, 0) << c.what << " at -5,-2";
    EXPECT_EQ(DrawAndCompare(c.file, kW, kH, c.want, 620, 477).wrong, 0) << c.what << " at edge";
    // Cut short in its third row: two rows drawn, and the line says so
    // (the 256 colours kept at the end, where they are looked for).
    const size_t row_bytes = (c.file.size() - 128 - c.tail) / kH;
    std::vector<uint8_t> cut(c.file.begin(), c.file.begin() + 128 + 2 * row_bytes + 1);
    cut.insert(cut.end(), c.file.end() - static_cast<ptrdiff_t>(c.tail), c.file.end());
    const Drawn short_one = DrawAndCompare(cut, kW, 2, c.want);
    EXPECT_EQ(short_one.result, kPictureReadError) << c.what;
    EXPECT_EQ(short_one.why, "cut short after row 2") << c.what;
    EXPECT_EQ(short_one.wrong, 0) << c.what;
  }
}

TEST(PcxLayouts, ATwoColourPictureWithoutAPaletteIsBlackAndWhite) {
  // Pillow and ffmpeg write a 1-bit picture's header palette as zeros.
  const std::vector<uint8_t> file = File({1, 1, 2}, 16, 1, [](int) {
    return std::vector<uint8_t>{0xF0, 0x0F};
  });
  const Drawn d =
      DrawAndCompare(file, 16, 1, [](int x, int) { return x < 4 || x >= 12 ? kWhite : kBlack; });
  EXPECT_EQ(d.result, kPictureOk);
  EXPECT_EQ(d.wrong, 0);
}

TEST(NearestColour, EachOfTheSixteenIsItselfAndOthersGoWhereTheEyeSees) {
  for (int i = 0; i < 16; ++i) {
    const Rgb c = RgbOf(i);
    EXPECT_EQ(NearestOfSixteen(c[0], c[1], c[2]), i) << i;
  }
  const struct {
    Rgb rgb;
    int want;
    const char* what;
  } cases[] = {
      {{250, 250, 250}, kWhite, "near white"},
      {{10, 5, 0}, kBlack, "near black"},
      {{255, 0, 0}, kRed, "pure red: as saturated as red, lighter than light red"},
      {{255, 140, 0}, kBrown, "dark orange"},
      {{240, 230, 140}, kYellow, "khaki"},
      {{128, 128, 128}, kLightGrey, "middle grey: nearer in lightness to light grey"},
      // Where plain RGB distance would choose otherwise.
      {{100, 60, 20}, kBrown, "dark brown (RGB: dark grey)"},
      {{0, 100, 200}, kLightBlue, "a middle blue (RGB: cyan)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NearestOfSixteen(c.rgb[0], c.rgb[1], c.rgb[2]), c.want) << c.what;
  }
  NearestColours remembered;
  for (int round = 0; round < 2; ++round) {
    for (const auto& c : cases) {
      const uint32_t rgb = uint32_t{c.rgb[0]} << 16 | uint32_t{c.rgb[1]} << 8 | c.rgb[2];
      EXPECT_EQ(remembered.Of(rgb), c.want) << c.what << " remembered";
    }
  }
}

}  // namespace
