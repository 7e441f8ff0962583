/*
 * Builds PCX files in memory from a grid of colour indices, so that decoder tests know every byte.
 * Encode writes a 128-byte header and then, for each row, four bit planes packed eight pixels to a
 * byte and run-length coded. WithEmptyRuns reworks such a file without changing its picture.
 */
#include "pcx_fixture.h"

#include <cstddef>

void PutWord(std::vector<uint8_t>& file, int at, int value) {
  file[at] = static_cast<uint8_t>(value & 0xFF);
  file[at + 1] = static_cast<uint8_t>((value >> 8) & 0xFF);
}

std::vector<uint8_t> PcxFixture::Encode() const {
  int bpl = bytes_per_line;
  // Rounds up to whole bytes, then to an even count: width 21 gives 3 and then 4, width 16 stays
  // at 2.
  if (bpl == 0) bpl = ((width + 7) / 8 + 1) & ~1;
  std::vector<uint8_t> file(128, 0);
  file[0] = 10;
  file[1] = 5;
  file[2] = 1;
  file[3] = 1;
  PutWord(file, kPcxXMax, width - 1);
  PutWord(file, kPcxYMax, height - 1);
  file[kPcxPlanes] = 4;
  PutWord(file, kPcxBytesPerLine, bpl);
  for (int y = 0; y < height; ++y) {
    for (int plane = 0; plane < 4; ++plane) {
      std::vector<uint8_t> line(bpl, 0);
      for (int x = 0; x < width && x < bpl * 8; ++x) {
        if ((pixels[y * width + x] >> plane) & 1)
          line[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
      }
      // Runs within the plane line only; a single byte of C0h or more is
      // written as a run of one.
      for (std::size_t i = 0; i < line.size();) {
        std::size_t run = 1;
        while (i + run < line.size() && line[i + run] == line[i] && run < 63) ++run;
        if (run > 1 || line[i] >= 0xC0) {
          file.push_back(static_cast<uint8_t>(0xC0 | run));
        }
        file.push_back(line[i]);
        i += run;
      }
    }
  }
  return file;
}

std::vector<uint8_t> WithEmptyRuns(const std::vector<uint8_t>& file) {
  std::vector<uint8_t> out(file.begin(), file.begin() + 128);
  int inserted = 0;
  for (std::size_t i = 128; i < file.size();) {
    // Value bytes of every kind, including ones that look like run counts.
    out.push_back(0xC0);
    out.push_back(static_cast<uint8_t>(0xE7 + 61 * inserted++));
    // A run's count and value are copied together, since an empty run put between them would be
    // taken as the value.
    const std::size_t token = file[i] >= 0xC0 ? 2 : 1;
    for (std::size_t k = 0; k < token && i + k < file.size(); ++k) out.push_back(file[i + k]);
    i += token;
  }
  return out;
}
