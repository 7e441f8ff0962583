#include "plain_pcx.h"

#include <algorithm>
#include <vector>

#include "display/pcx_decoder.h"
#include "host/machine.h"

namespace {

int HeaderWord(std::span<const uint8_t> file, int at) { return file[at] | file[at + 1] << 8; }

// The decoded bytes of the picture data, one at a time.
class PlainRuns {
 public:
  explicit PlainRuns(std::span<const uint8_t> data) : data_(data) {}

  // The next decoded byte, or -1 when the data has ended.
  int Next() {
    while (copies_left_ == 0) {
      if (at_ == data_.size()) return -1;
      const int b = data_[at_++];
      if (b < 0xC0) return b;  // a byte that stands for itself
      if (at_ == data_.size()) return -1;
      value_ = data_[at_++];
      copies_left_ = b & 0x3F;  // may be zero: a run of nothing
    }
    --copies_left_;
    return value_;
  }

 private:
  std::span<const uint8_t> data_;
  size_t at_ = 0;
  int copies_left_ = 0;
  int value_ = 0;
};

}  // namespace

int16_t PlainDrawPcx(std::span<const uint8_t> file, uint8_t* screen, int left, int top) {
  if (file.empty()) return kPictureReadError;
  if (file[0] != 10) return kPictureNotPcx;
  if (file.size() < kPcxHeaderSize) return kPictureReadError;
  const int encoding = file[2], bits_per_pixel = file[3], planes = file[65];
  if (encoding != 1 || bits_per_pixel != 1 || planes != 4) return kPictureNotPcx;
  const int width = HeaderWord(file, 8) - HeaderWord(file, 4) + 1;
  const int height = HeaderWord(file, 10) - HeaderWord(file, 6) + 1;
  const int bytes_per_line = HeaderWord(file, 66);
  if (width <= 0 || height <= 0 || bytes_per_line == 0) return kPictureNotPcx;
  if (left >= host::kScreenWidth || top >= host::kScreenHeight) return kPictureOk;

  // Pixels past the end of a plane line have no bits: not drawn.
  const int columns = std::min(width, bytes_per_line * 8);
  PlainRuns runs(file.subspan(kPcxHeaderSize));
  std::vector<int> row_pixels(columns);
  // Rows below the screen are never decoded: their data need not be there.
  for (int row = 0; row < height && top + row < host::kScreenHeight; ++row) {
    for (int& pixel : row_pixels) pixel = 0;
    for (int plane = 0; plane < 4; ++plane) {
      for (int i = 0; i < bytes_per_line; ++i) {
        const int byte = runs.Next();
        if (byte < 0) return kPictureReadError;
        for (int bit = 0; bit < 8; ++bit) {
          const int x = i * 8 + bit;
          if (x < columns && (byte & (0x80 >> bit))) row_pixels[x] |= 1 << plane;
        }
      }
    }
    const int y = top + row;
    for (int x = 0; x < columns; ++x) {
      const int screen_x = left + x;
      if (y >= 0 && screen_x >= 0 && screen_x < host::kScreenWidth) {
        screen[y * host::kScreenWidth + screen_x] = static_cast<uint8_t>(row_pixels[x]);
      }
    }
  }
  return kPictureOk;
}
