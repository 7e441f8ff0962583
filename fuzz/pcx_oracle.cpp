#include "pcx_oracle.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "display/pcx_decoder.h"
#include "host/machine.h"
#include "plain_pcx.h"

namespace {

// Above the highest colour, 15, so an unwritten pixel is never mistaken for a drawn one.
constexpr uint8_t kUntouched = 0xEE;

// Low byte first: 0x7F, 0x02 reads as 639. The caller ensures that at + 1 lies inside the file.
uint16_t Word(std::span<const uint8_t> file, size_t at) {
  return static_cast<uint16_t>(file[at] | (file[at + 1] << 8));
}

// The screens live for the whole process: allocated once with the exact
// size, so that AddressSanitizer's guard zones sit right at both ends.
uint8_t* Screen(int which) {
  static auto* screens = new std::vector<uint8_t>[3] {
    std::vector<uint8_t>(host::kScreenPixels), std::vector<uint8_t>(host::kScreenPixels),
        std::vector<uint8_t>(host::kScreenPixels)
  };
  return screens[which].data();
}

// Whether the plain decoder reads this file as the game's does: four
// planes of one bit run-length encoded, or a header that is refused before
// its layout counts. Stored lines (encoding 0) and the other layouts are
// the other decoder's (pcx_layouts.cpp), checked by the rules below only.
bool PlainReadsLayout(std::span<const uint8_t> file) {
  if (file.size() < kPcxHeaderSize || file[0] != 10) return true;
  if (file[2] != 1) return file[2] != 0;
  return file[3] == 1 && file[65] == 4;
}

bool AllUntouched(const uint8_t* from, long count) {
  for (long i = 0; i < count; ++i)
    if (from[i] != kUntouched) return false;
  return true;
}

}  // namespace

std::string PcxDecodingFault(std::span<const uint8_t> file, PcxPosition at) {
  uint8_t* by_memory = Screen(0);
  uint8_t* by_plain = Screen(2);
  std::memset(by_memory, kUntouched, host::kScreenPixels);
  std::memset(by_plain, kUntouched, host::kScreenPixels);

  std::string why;
  const int16_t result = DrawPcx(file, by_memory, at.left, at.top, &why);
  if (result != kPictureOk && result != kPictureReadError && result != kPictureNotPcx) {
    return "a result no decoder gives";
  }
  if ((result == kPictureOk) != why.empty())
    return "a reason given for a picture drawn, or none for a fault";
  if (PlainReadsLayout(file)) {
    if (result != PlainDrawPcx(file, by_plain, at.left, at.top)) {
      return "the result differs from the plain decoder's";
    }
    if (std::memcmp(by_memory, by_plain, host::kScreenPixels) != 0) {
      return "the screen differs from the plain decoder's";
    }
  }

  // The rectangle the header claims, cut to the screen; empty when nothing
  // may be drawn.
  long x0 = 0, y0 = 0, x1 = -1, y1 = -1;
  if (file.size() >= kPcxHeaderSize && (result == kPictureOk || result == kPictureReadError)) {
    x0 = std::max<long>(at.left, 0);
    y0 = std::max<long>(at.top, 0);
    x1 = std::min<long>(long{at.left} + Word(file, 8) - Word(file, 4), host::kScreenWidth - 1);
    y1 = std::min<long>(long{at.top} + Word(file, 10) - Word(file, 6), host::kScreenHeight - 1);
  }
  for (long y = 0; y < host::kScreenHeight; ++y) {
    const uint8_t* row = by_memory + y * host::kScreenWidth;
    if (y < y0 || y > y1 || x0 > x1) {
      if (!AllUntouched(row, host::kScreenWidth)) {
        return "a pixel changed outside the picture's rectangle";
      }
      continue;
    }
    if (!AllUntouched(row, x0) || !AllUntouched(row + x1 + 1, host::kScreenWidth - 1 - x1)) {
      return "a pixel changed outside the picture's rectangle";
    }
    for (long x = x0; x <= x1; ++x) {
      if (row[x] != kUntouched && row[x] > 15) return "a pixel that is no colour of the screen";
    }
  }
  return "";
}
