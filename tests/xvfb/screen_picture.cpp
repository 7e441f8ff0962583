// Writes what the game's screen holds after showing one PCX picture at
// (0, 0) on the cleared screen, as a PPM in the standard 16 colours: the
// image a screenshot of the window must match.
//
//   screen_picture PICTURE.pcx OUT.ppm
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "display/pcx_decoder.h"
#include "host/colours.h"
#include "host/machine.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: screen_picture PICTURE.pcx OUT.ppm\n", stderr);
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) return 1;
  std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<uint8_t> screen(host::kScreenPixels, 0);
  if (DrawPcx(file, screen.data(), 0, 0) != kPictureOk) return 1;
  FILE* out = std::fopen(argv[2], "wb");
  if (out == nullptr) return 1;
  std::fprintf(out, "P6\n%d %d\n255\n", host::kScreenWidth, host::kScreenHeight);
  for (uint8_t index : screen) {
    uint32_t rgb = kStandardPalette[index & 15];
    unsigned char px[3] = {static_cast<unsigned char>(rgb >> 16),
                           static_cast<unsigned char>(rgb >> 8), static_cast<unsigned char>(rgb)};
    std::fwrite(px, 1, 3, out);
  }
  std::fclose(out);
  return 0;
}
