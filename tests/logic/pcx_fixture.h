// Small hand-made PCX files for tests: a picture of colour indices encoded
// by the plain ZSoft rules, with every header field open to tampering.
#pragma once

#include <cstdint>
#include <vector>

struct PcxFixture {
  int width = 0;
  int height = 0;
  int bytes_per_line = 0;       // 0: the smallest even count that holds width
  std::vector<uint8_t> pixels;  // width * height colour indices

  // A width x height picture where pixel (x, y) has colour f(x, y).
  template <typename F>
  static PcxFixture Make(int width, int height, F f) {
    PcxFixture p;
    p.width = width;
    p.height = height;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) p.pixels.push_back(static_cast<uint8_t>(f(x, y) & 15));
    return p;
  }

  // The whole file: 128-byte header, then run-length encoded scan lines.
  std::vector<uint8_t> Encode() const;
};

// Header field offsets, for tests that break them.
inline constexpr int kPcxXMax = 8;
inline constexpr int kPcxYMax = 10;
inline constexpr int kPcxBitsPerPixel = 3;
inline constexpr int kPcxPlanes = 65;
inline constexpr int kPcxBytesPerLine = 66;

void PutWord(std::vector<uint8_t>& file, int at, int value);

// The same file with a run of nothing (C0h and a value byte, which some
// writers leave behind) before every run and single byte of its data: it
// decodes to exactly the same picture.
std::vector<uint8_t> WithEmptyRuns(const std::vector<uint8_t>& file);
