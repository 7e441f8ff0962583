// How fast a full-screen picture is decoded and drawn onto screen memory,
// against a plain copy of the 150 KiB that the same 640x480 screen holds in
// four planes of one bit (what the VGA's memory held), measured side by side
// in one run so that the machine's speed cancels out.
//   cuerpo_bench_pictures PICTURE_FOLDER
// Every 640x480 picture of the folder is measured; the figure is the
// slowest of them.
#include <algorithm>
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
#include "host/colours.h"
#include "host/common/picture_folder.h"
#include "host/machine.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr size_t kPlanarScreenBytes = host::kScreenPixels / 2;  // 153600
constexpr int kRounds = 21;
constexpr int kPerRound = 10;

// Keeps the compiler from dropping work whose result nobody reads.
void Keep(const void* p) { asm volatile("" : : "g"(p) : "memory"); }

template <typename Work>
double MedianNs(Work work) {
  std::vector<double> rounds;
  for (int r = 0; r < kRounds; ++r) {
    const auto t0 = Clock::now();
    for (int i = 0; i < kPerRound; ++i) work();
    const auto t1 = Clock::now();
    rounds.push_back(std::chrono::duration<double, std::nano>(t1 - t0).count() / kPerRound);
  }
  return bench::Median(rounds);
}

bool FullScreen(const std::vector<uint8_t>& file) {
  if (file.size() < kPcxHeaderSize || file[0] != 10) return false;
  auto word = [&](size_t at) { return file[at] | (file[at + 1] << 8); };
  return word(8) - word(4) + 1 == host::kScreenWidth &&
         word(10) - word(6) + 1 == host::kScreenHeight;
}

// A header claiming 65535x65535 pixels with the data of the rows the
// screen shows: 480 scan lines of four 65534-byte plane lines, each written
// as runs of 63 (about 4 MB). What such a broken or hostile picture costs
// each time it is drawn.
std::vector<uint8_t> HugePicture() {
  constexpr int kBytesPerLine = 65534;
  std::vector<uint8_t> file(kPcxHeaderSize, 0);
  file[0] = 10;
  file[2] = 1;  // run-length encoded
  file[3] = 1;  // one bit per pixel
  file[8] = file[9] = file[10] = file[11] = 0xFF;
  file[65] = 4;  // four planes
  file[66] = kBytesPerLine & 0xFF;
  file[67] = kBytesPerLine >> 8;
  for (int line = 0; line < host::kScreenHeight * 4; ++line) {
    for (int left = kBytesPerLine; left > 0; left -= 63) {
      file.push_back(static_cast<uint8_t>(0xC0 | std::min(left, 63)));
      file.push_back(static_cast<uint8_t>(line * 37));
    }
  }
  return file;
}

void PrintHugePicture(std::vector<uint8_t>& screen) {
  const std::vector<uint8_t> file = HugePicture();
  std::vector<double> rounds;
  for (int r = 0; r < 5; ++r) {
    const auto t0 = Clock::now();
    DrawPcx(file, screen.data(), 0, 0);
    Keep(screen.data());
    rounds.push_back(std::chrono::duration<double, std::nano>(Clock::now() - t0).count());
  }
  char text[200];
  std::snprintf(text, sizeof text,
                "a header claiming 65535x65535 with data for the 480 rows shown (%.1f MB): "
                "decoded and drawn in %s",
                file.size() / 1e6, bench::Ms(bench::Median(rounds)).c_str());
  bench::PrintInfo("picture speed, a huge picture", text);
}

// Run-length encodes one scan line as PCX writers do.
void EncodeLine(const std::vector<uint8_t>& line, std::vector<uint8_t>& out) {
  for (size_t i = 0; i < line.size();) {
    size_t n = 1;
    while (i + n < line.size() && n < 63 && line[i + n] == line[i]) ++n;
    if (n > 1 || line[i] >= 0xC0) out.push_back(static_cast<uint8_t>(0xC0 | n));
    out.push_back(line[i]);
    i += n;
  }
}

// The picture on `screen` (640x480 indices) written again in another layout
// as drawing programs write it: planes x bits, run-length encoded, with the
// 256 colours at the end for one plane of 8 bits.
std::vector<uint8_t> InLayout(const std::vector<uint8_t>& screen, int planes, int bits) {
  const int w = host::kScreenWidth, h = host::kScreenHeight;
  const int bpl = planes == 1 && bits < 8 ? (w * bits + 15) / 16 * 2 : w;
  std::vector<uint8_t> file(kPcxHeaderSize, 0);
  file[0] = 10;
  file[1] = 5;
  file[2] = 1;
  file[3] = static_cast<uint8_t>(bits);
  file[8] = (w - 1) & 0xFF;
  file[9] = (w - 1) >> 8;
  file[10] = (h - 1) & 0xFF;
  file[11] = (h - 1) >> 8;
  file[65] = static_cast<uint8_t>(planes);
  file[66] = bpl & 0xFF;
  file[67] = bpl >> 8;
  for (int i = 0; i < 16; ++i) {
    for (int c = 0; c < 3; ++c) file[16 + 3 * i + c] = kStandardPalette[i] >> (16 - 8 * c) & 0xFF;
  }
  for (int y = 0; y < h; ++y) {
    std::vector<uint8_t> line(static_cast<size_t>(planes) * bpl, 0);
    for (int x = 0; x < w; ++x) {
      const uint8_t index = screen[y * w + x];
      if (planes >= 3) {
        for (int c = 0; c < 3; ++c)
          line[c * bpl + x] = kStandardPalette[index] >> (16 - 8 * c) & 0xFF;
      } else if (bits == 8) {
        line[x] = index;
      } else if (bits == 4) {
        line[x / 2] |= static_cast<uint8_t>(index << (x % 2 == 0 ? 4 : 0));
      } else if (index == kWhite) {
        line[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
      }
    }
    EncodeLine(line, file);
  }
  if (planes == 1 && bits == 8) {
    file.push_back(12);
    for (int i = 0; i < 256; ++i) {
      for (int c = 0; c < 3; ++c) file.push_back(kStandardPalette[i % 16] >> (16 - 8 * c) & 0xFF);
    }
  }
  return file;
}

// The decoder on the layouts drawing programs write, beside the screen's
// own four planes, for the same full-screen picture.
void PrintLayouts(const std::filesystem::path& folder, std::vector<uint8_t>& screen) {
  const std::filesystem::path path = folder / "muneco1.pcx";
  std::ifstream in(path, std::ios::binary);
  const std::vector<uint8_t> stock((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
  std::vector<uint8_t> indices(host::kScreenPixels, 0);
  if (DrawPcx(stock, indices.data(), 0, 0) != kPictureOk) return;
  const double four_planes = MedianNs([&] {
    DrawPcx(stock, screen.data(), 0, 0);
    Keep(screen.data());
  });
  const struct {
    const char* what;
    int planes, bits;
  } layouts[] = {
      {"one plane of 8 bits and its palette (ImageMagick, Pillow, ffmpeg)", 1, 8},
      {"one plane of 4 bits (GIMP, netpbm -packed)", 1, 4},
      {"three planes of 8 bits (RGB)", 3, 8},
      {"one plane of 1 bit (white and black)", 1, 1},
  };
  char text[240];
  std::snprintf(text, sizeof text, "muneco1.pcx as the game's four planes (%.1f KB): %.1f us",
                stock.size() / 1024.0, four_planes / 1e3);
  bench::PrintInfo("picture speed by layout", text);
  for (const auto& layout : layouts) {
    const std::vector<uint8_t> file = InLayout(indices, layout.planes, layout.bits);
    std::vector<uint8_t> check(host::kScreenPixels, 0);
    const bool drawn = DrawPcx(file, check.data(), 0, 0) == kPictureOk;
    const double ns = MedianNs([&] {
      DrawPcx(file, screen.data(), 0, 0);
      Keep(screen.data());
    });
    std::snprintf(text, sizeof text,
                  "muneco1.pcx as %s (%.1f KB): %.1f us, %.1fx the four planes%s", layout.what,
                  file.size() / 1024.0, ns / 1e3, ns / four_planes, drawn ? "" : " (NOT drawn)");
    bench::PrintInfo("picture speed by layout", text);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: cuerpo_bench_pictures PICTURE_FOLDER\n", stderr);
    return 2;
  }
  std::vector<uint8_t> screen(host::kScreenPixels);
  std::vector<uint8_t> planar_from(kPlanarScreenBytes, 0x5a), planar_to(kPlanarScreenBytes);

  std::vector<std::filesystem::path> paths;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(argv[1], error)) {
    if (entry.path().extension() == ".pcx") paths.push_back(entry.path());
  }
  std::sort(paths.begin(), paths.end());

  double worst_ratio = 0, worst_decode = 0, worst_file = 0, copy_at_worst = 0;
  std::string worst_name;
  int measured = 0;
  for (const auto& path : paths) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
    if (!FullScreen(file)) continue;
    ++measured;
    const double copy = MedianNs([&] {
      std::memcpy(planar_to.data(), planar_from.data(), kPlanarScreenBytes);
      Keep(planar_to.data());
    });
    const double decode = MedianNs([&] {
      DrawPcx(file, screen.data(), 0, 0);
      Keep(screen.data());
    });
    // The same read from its folder, as the desktop reads it for ShowPicture
    // (the file is in the page cache after the first round).
    const host::PictureSource folder = host::PictureFolder(path.parent_path().string());
    std::vector<uint8_t> read;
    const double from_file = MedianNs([&] {
      if (folder(path.filename().string(), read) != host::PictureFind::kRead) return;
      DrawPcx(read, screen.data(), 0, 0);
      Keep(screen.data());
    });
    if (decode / copy > worst_ratio) {
      worst_ratio = decode / copy;
      worst_decode = decode;
      worst_file = from_file;
      copy_at_worst = copy;
      worst_name = path.filename();
    }
  }
  if (measured == 0) {
    bench::PrintFigure("picture speed", "no 640x480 picture found", "within 10x of the copy",
                       false);
    return 1;
  }
  char text[240];
  std::snprintf(text, sizeof text,
                "slowest of %d full-screen pictures %s: decoded and drawn in %.1f us, the 150 KiB "
                "copy %.1f us: %.1fx",
                measured, worst_name.c_str(), worst_decode / 1e3, copy_at_worst / 1e3, worst_ratio);
  bench::PrintFigure("picture speed, DrawPcx of a full-screen picture against a plain copy", text,
                     "within 10x of the copy", worst_ratio <= 10);
  std::snprintf(text, sizeof text, "%s read from its folder and drawn in %.1f us: %.1fx",
                worst_name.c_str(), worst_file / 1e3, worst_file / copy_at_worst);
  bench::PrintInfo("picture speed from the file", text);
  PrintHugePicture(screen);
  PrintLayouts(argv[1], screen);
  return 0;
}
