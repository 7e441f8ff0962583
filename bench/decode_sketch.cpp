// What a table-driven PCX decoder would make of the picture-speed figure: a
// sketch for comparison only, not used by the game. It decodes the
// run-length data a scan line at a time (runs with memset) and turns each
// group of 8 pixels into 8 screen bytes with four table lookups and one
// store, where the game's decoder (display/pcx_decoder.cpp) assembles every
// pixel from four bit tests. Only whole-screen pictures at (0,0) are
// handled; each one's result is checked against DrawPcx byte for byte
// before it is timed.
//   cuerpo_bench_decode_sketch PICTURE_FOLDER
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench/figure.h"
#include "display/pcx_decoder.h"
#include "host/machine.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr size_t kPlanarScreenBytes = host::kScreenPixels / 2;

void Keep(const void* p) { asm volatile("" : : "g"(p) : "memory"); }

// kSpread[plane][byte]: the 8 pixels of one plane byte, leftmost first, as
// the bit of that plane in 8 screen bytes (a little-endian word).
const auto kSpread = [] {
  std::array<std::array<uint64_t, 256>, 4> spread{};
  for (int plane = 0; plane < 4; ++plane) {
    for (int b = 0; b < 256; ++b) {
      uint64_t v = 0;
      for (int i = 0; i < 8; ++i) {
        if ((b >> (7 - i)) & 1) v |= uint64_t{1} << (8 * i + plane);
      }
      spread[plane][b] = v;
    }
  }
  return spread;
}();

int Word(const std::vector<uint8_t>& f, size_t at) { return f[at] | (f[at + 1] << 8); }

// False when the picture is not one this sketch handles or its data ends.
bool SketchDecode(const std::vector<uint8_t>& file, uint8_t* screen) {
  const int width = Word(file, 8) - Word(file, 4) + 1;
  const int height = Word(file, 10) - Word(file, 6) + 1;
  const int bpl = Word(file, 66);
  if (width != host::kScreenWidth || height != host::kScreenHeight || bpl < width / 8 ||
      file[65] != 4 || file[3] != 1) {
    return false;
  }
  std::vector<uint8_t> line(4 * static_cast<size_t>(bpl));
  const uint8_t* in = file.data() + kPcxHeaderSize;
  const uint8_t* end = file.data() + file.size();
  int run = 0;
  uint8_t value = 0;
  const int total = 4 * bpl;
  for (int row = 0; row < height; ++row) {
    int filled = 0;
    while (filled < total) {
      if (run > 0) {
        const int n = std::min(run, total - filled);
        std::memset(line.data() + filled, value, n);
        filled += n;
        run -= n;
        continue;
      }
      if (in >= end) return false;
      const uint8_t b = *in++;
      if (b >= 0xC0) {
        if (in >= end) return false;
        run = b & 0x3F;
        value = *in++;
      } else {
        line[filled++] = b;
      }
    }
    uint8_t* out = screen + row * host::kScreenWidth;
    const uint8_t* p0 = line.data();
    const uint8_t* p1 = p0 + bpl;
    const uint8_t* p2 = p1 + bpl;
    const uint8_t* p3 = p2 + bpl;
    for (int i = 0; i < width / 8; ++i) {
      const uint64_t v =
          kSpread[0][p0[i]] | kSpread[1][p1[i]] | kSpread[2][p2[i]] | kSpread[3][p3[i]];
      std::memcpy(out + 8 * i, &v, 8);
    }
  }
  return true;
}

template <typename Work>
double MedianNs(Work work) {
  std::vector<double> rounds;
  for (int r = 0; r < 21; ++r) {
    const auto t0 = Clock::now();
    for (int i = 0; i < 10; ++i) work();
    rounds.push_back(std::chrono::duration<double, std::nano>(Clock::now() - t0).count() / 10);
  }
  return bench::Median(rounds);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: cuerpo_bench_decode_sketch PICTURE_FOLDER\n", stderr);
    return 2;
  }
  std::vector<uint8_t> expected(host::kScreenPixels), got(host::kScreenPixels);
  std::vector<uint8_t> from(kPlanarScreenBytes, 0x5a), to(kPlanarScreenBytes);
  std::vector<std::filesystem::path> paths;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(argv[1], error)) {
    if (entry.path().extension() == ".pcx") paths.push_back(entry.path());
  }
  std::sort(paths.begin(), paths.end());
  double worst_ratio = 0, worst_ns = 0;
  std::string worst_name;
  int measured = 0, differing = 0;
  for (const auto& path : paths) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
    if (file.size() < kPcxHeaderSize || file[0] != 10) continue;
    std::fill(got.begin(), got.end(), 0);
    if (!SketchDecode(file, got.data())) continue;
    std::fill(expected.begin(), expected.end(), 0);
    DrawPcx(file, expected.data(), 0, 0);
    if (got != expected) {
      ++differing;
      continue;
    }
    ++measured;
    const double copy = MedianNs([&] {
      std::memcpy(to.data(), from.data(), kPlanarScreenBytes);
      Keep(to.data());
    });
    const double ns = MedianNs([&] {
      SketchDecode(file, got.data());
      Keep(got.data());
    });
    if (ns / copy > worst_ratio) {
      worst_ratio = ns / copy;
      worst_ns = ns;
      worst_name = path.filename();
    }
  }
  char text[240];
  std::snprintf(text, sizeof text,
                "%d full-screen pictures drawn as DrawPcx draws them (%d differing); slowest %s in "
                "%.1f us: %.1fx the copy",
                measured, differing, worst_name.c_str(), worst_ns / 1e3, worst_ratio);
  bench::PrintInfo("picture speed with a table-driven decoder (a sketch in bench/)", text);
  // A picture kept decoded (one byte a pixel, as screen memory holds it)
  // would be shown again by copying it.
  const double planar = MedianNs([&] {
    std::memcpy(to.data(), from.data(), kPlanarScreenBytes);
    Keep(to.data());
  });
  const double kept = MedianNs([&] {
    std::memcpy(got.data(), expected.data(), host::kScreenPixels);
    Keep(got.data());
  });
  std::snprintf(text, sizeof text, "copying its 300 KiB of screen memory takes %.1f us: %.1fx",
                kept / 1e3, kept / planar);
  bench::PrintInfo("picture speed of a picture kept decoded", text);
  return differing == 0 && measured > 0 ? 0 : 1;
}
