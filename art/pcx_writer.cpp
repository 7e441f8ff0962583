#include "art/pcx_writer.h"

#include <algorithm>
#include <stdexcept>

namespace art {

namespace {

constexpr int kPlanes = 4;
constexpr int kLongestRun = 63;  // the count lives in the low six bits of C0h..FFh
constexpr int kDotsPerInch = 96;

void PutWord(std::vector<uint8_t>& out, size_t at, int value) {
  out[at] = uint8_t(value & 0xFF);
  out[at + 1] = uint8_t((value >> 8) & 0xFF);
}

// Run-length codes one plane line: a run never reaches into the next line.
void EncodeLine(const std::vector<uint8_t>& line, std::vector<uint8_t>& out) {
  for (size_t i = 0; i < line.size();) {
    size_t run = 1;
    while (i + run < line.size() && run < kLongestRun && line[i + run] == line[i]) ++run;
    // A lone byte of C0h or more would read as a count: it goes as a run of one.
    if (run > 1 || line[i] >= 0xC0) out.push_back(uint8_t(0xC0 | run));
    out.push_back(line[i]);
    i += run;
  }
}

}  // namespace

int PcxBytesPerLine(int width) { return ((width + 7) / 8 + 1) & ~1; }

std::vector<uint8_t> EncodePcx(const Image& image) {
  if (image.width <= 0 || image.height <= 0 || image.width > 0xFFFF || image.height > 0xFFFF) {
    throw std::invalid_argument("a PCX picture needs a size between 1 and 65535");
  }
  std::vector<uint8_t> out(kPcxHeaderBytes, 0);
  out[0] = 10;  // ZSoft
  out[1] = 5;   // version 3.0 with a palette
  out[2] = 1;   // run-length encoding
  out[3] = 1;   // bits per pixel and plane
  PutWord(out, 8, image.width - 1);
  PutWord(out, 10, image.height - 1);
  PutWord(out, 12, kDotsPerInch);
  PutWord(out, 14, kDotsPerInch);
  for (size_t c = 0; c < kStandardPalette.size(); ++c) {
    out[16 + 3 * c] = kStandardPalette[c].r;
    out[17 + 3 * c] = kStandardPalette[c].g;
    out[18 + 3 * c] = kStandardPalette[c].b;
  }
  out[65] = kPlanes;
  const int bytes_per_line = PcxBytesPerLine(image.width);
  PutWord(out, 66, bytes_per_line);
  PutWord(out, 68, 1);  // colour palette

  std::vector<uint8_t> line(bytes_per_line);
  for (int y = 0; y < image.height; ++y) {
    for (int plane = 0; plane < kPlanes; ++plane) {
      std::fill(line.begin(), line.end(), 0);
      for (int x = 0; x < image.width; ++x) {
        const uint8_t colour = image.at(x, y);
        if (colour > 15) throw std::invalid_argument("a PCX picture holds colours 0 to 15 only");
        if ((colour >> plane) & 1) line[x / 8] |= uint8_t(0x80 >> (x % 8));
      }
      EncodeLine(line, out);
    }
  }
  return out;
}

}  // namespace art
