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
  return 0;
}
