// The helper of the broken-pictures window test:
//
//   window_tool break GOOD_FOLDER OUT_FOLDER FAULT NAME...
//       writes the named pictures into OUT_FOLDER, each broken by FAULT
//       ("empty", "directory", "truncated", "random-bytes", "huge-header",
//       ...; the labels of picture_faults.h with - for spaces), made from
//       the real ones in GOOD_FOLDER.
//   window_tool screen OUT.ppm [--frame] PICTURE...
//       writes what the screen holds after each picture was shown at (0,0)
//       on the cleared screen (whatever its result), and the white frame
//       over them with --frame, as a PPM in the standard 16 colours: what
//       a screenshot of the window must match.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "display/pcx_decoder.h"
#include "host/colours.h"
#include "host/machine.h"
#include "picture_faults.h"

namespace {

int Break(int argc, char** argv) {
  const std::filesystem::path good = argv[2], out = argv[3];
  const std::string label = argv[4];
  const PictureFaultCase* chosen = nullptr;
  for (const PictureFaultCase& c : AllPictureFaults()) {
    std::string name = c.label;
    for (char& ch : name) ch = ch == ' ' ? '-' : ch;
    if (name == label) chosen = &c;
  }
  if (chosen == nullptr) {
    std::fprintf(stderr, "no fault called %s\n", label.c_str());
    return 2;
  }
  const std::vector<GamePicture>& all = AllGamePictures();
  std::vector<bool> wanted(all.size(), false);
  for (int i = 5; i < argc; ++i) {
    bool found = false;
    for (size_t k = 0; k < all.size(); ++k) {
      if (all[k].name == argv[i]) wanted[k] = found = true;
    }
    if (!found) {
      std::fprintf(stderr, "%s is not a picture of the game\n", argv[i]);
      return 2;
    }
  }
  // Pictures not named are left out of the folder: the game finds them in
  // the build's folder instead.
  const std::filesystem::path scratch = out / ".not-asked-for";
  std::filesystem::create_directories(scratch);
  // A stalled pipe's writer ends with this tool: the pipe is left with
  // none, as "fifo" leaves it.
  const PipeWriters writers = WriteFaultyPictures(
      scratch, good, [&](size_t k) { return wanted[k] ? chosen->fault : PictureFault::kMissing; });
  for (size_t k = 0; k < all.size(); ++k) {
    if (wanted[k]) std::filesystem::rename(scratch / all[k].name, out / all[k].name);
  }
  std::filesystem::remove_all(scratch);
  return 0;
}

int Screen(int argc, char** argv) {
  std::vector<uint8_t> screen(host::kScreenPixels, 0);
  bool frame = false;
  for (int i = 3; i < argc; ++i) {
    if (std::strcmp(argv[i], "--frame") == 0) {
      frame = true;
      continue;
    }
    std::ifstream in(argv[i], std::ios::binary);
    const std::vector<uint8_t> file{std::istreambuf_iterator<char>(in),
                                    std::istreambuf_iterator<char>()};
    DrawPcx(file, screen.data(), 0, 0);
  }
  if (frame) {
    for (int y = 0; y < host::kScreenHeight; ++y) {
      for (int x = 0; x < host::kScreenWidth; ++x) {
        if (x <= 3 || x >= 636 || y <= 3 || y >= 476) screen[y * host::kScreenWidth + x] = 15;
      }
    }
  }
  std::FILE* out = std::fopen(argv[2], "wb");
  if (out == nullptr) return 1;
  std::fprintf(out, "P6\n%d %d\n255\n", host::kScreenWidth, host::kScreenHeight);
  for (uint8_t index : screen) {
    const uint32_t rgb = kStandardPalette[index & 15];
    const unsigned char px[3] = {static_cast<unsigned char>(rgb >> 16),
                                 static_cast<unsigned char>(rgb >> 8),
                                 static_cast<unsigned char>(rgb)};
    std::fwrite(px, 1, 3, out);
  }
  return std::fclose(out) == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 5 && std::strcmp(argv[1], "break") == 0) return Break(argc, argv);
  if (argc >= 3 && std::strcmp(argv[1], "screen") == 0) return Screen(argc, argv);
  std::fputs(
      "usage: window_tool break GOOD OUT FAULT NAME... | window_tool screen OUT.ppm [--frame] "
      "PICTURE...\n",
      stderr);
  return 2;
}
