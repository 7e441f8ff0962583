#include "display/pcx_decoder.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

#include "host/machine.h"

namespace {

constexpr int kPlanes = 4;
// Only the bytes of a plane line that reach the screen's 640 columns are
// kept; the rest of a (possibly huge) line is decoded and dropped. A
// picture placed left of the screen starts its visible columns part-way
// into a byte, so 640 columns can touch one byte more than 640 / 8.
constexpr int kKeptBytesPerPlane = host::kScreenWidth / 8 + 1;

// For each byte of a plane line, its eight bits as eight bytes of 0 or 1 in
// memory order, the leftmost pixel (bit 7) first. Each byte of the result
// stays below 16 when four planes are shifted and combined, so the lanes
// never mix, whatever the machine's byte order.
std::array<uint64_t, 256> MakeSpread() {
  std::array<uint64_t, 256> spread{};
  for (int v = 0; v < 256; ++v) {
    uint8_t bytes[8];
    for (int i = 0; i < 8; ++i) bytes[i] = static_cast<uint8_t>((v >> (7 - i)) & 1);
    std::memcpy(&spread[v], bytes, sizeof bytes);
  }
  return spread;
}
const std::array<uint64_t, 256> kSpread = MakeSpread();

struct PcxLayout {
  int width = 0;
  int height = 0;
  int bytes_per_line = 0;
};

uint16_t Word(std::span<const uint8_t> header, size_t at) {
  return static_cast<uint16_t>(header[at] | (header[at + 1] << 8));
}

// Checks a complete 128-byte header. Returns kPictureOk with the layout, or
// kPictureNotPcx for anything that is not four planes of one bit, RLE.
int16_t ReadLayout(std::span<const uint8_t> header, PcxLayout& layout) {
  if (header[0] != 10) return kPictureNotPcx;
  const int encoding = header[2];
  const int bits_per_pixel = header[3];
  const int planes = header[65];
  if (encoding != 1 || bits_per_pixel != 1 || planes != kPlanes) return kPictureNotPcx;
  layout.width = Word(header, 8) - Word(header, 4) + 1;
  layout.height = Word(header, 10) - Word(header, 6) + 1;
  layout.bytes_per_line = Word(header, 66);
  if (layout.width <= 0 || layout.height <= 0 || layout.bytes_per_line == 0) {
    return kPictureNotPcx;
  }
  return kPictureOk;
}

// Bytes of picture data, one at a time; Next() is -1 at the end.
class SpanSource {
 public:
  explicit SpanSource(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  int Next() { return at_ < bytes_.size() ? bytes_[at_++] : -1; }

 private:
  std::span<const uint8_t> bytes_;
  size_t at_ = 0;
};

class FileSource {
 public:
  explicit FileSource(std::FILE* file) : file_(file) {}
  int Next() {
    if (at_ == filled_) {
      if (failed_) return -1;
      filled_ = std::fread(buffer_.data(), 1, buffer_.size(), file_);
      at_ = 0;
      if (filled_ == 0) {
        failed_ = true;
        return -1;
      }
    }
    return buffer_[at_++];
  }

 private:
  std::FILE* file_;
  std::array<uint8_t, 16384> buffer_{};
  size_t filled_ = 0;
  size_t at_ = 0;
  bool failed_ = false;
};

// Decodes the run-length data scan line by scan line and draws the rows that
// fall on the screen. Runs may cross plane and scan lines (some writers do
// that); decoding the stream as one sequence handles them.
template <typename Source>
int16_t DecodeOnto(Source& source, const PcxLayout& layout, uint8_t* screen, int left, int top) {
  std::array<uint8_t, kPlanes * kKeptBytesPerPlane> line{};
  const int columns = std::min(layout.width, layout.bytes_per_line * 8);
  const int last_row = std::min(layout.height, host::kScreenHeight - top) - 1;
  // The picture's columns that land on the screen, and the bytes of each
  // plane line that hold them: first_byte up to first_byte + kept.
  const int first = std::max(0, -left);
  const int end = std::min(columns, host::kScreenWidth - left);
  const int first_byte = first >> 3;
  const int kept = std::clamp(layout.bytes_per_line - first_byte, 0, kKeptBytesPerPlane);
  int run_left = 0;
  int run_value = 0;

  for (int row = 0; row <= last_row; ++row) {
    for (int plane = 0; plane < kPlanes; ++plane) {
      for (int i = 0; i < layout.bytes_per_line; ++i) {
        if (run_left == 0) {
          int b = source.Next();
          if (b < 0) return kPictureReadError;
          if (b >= 0xC0) {
            run_left = b & 0x3F;
            run_value = source.Next();
            if (run_value < 0) return kPictureReadError;
            if (run_left == 0) {  // a run of nothing: take the next byte
              --i;
              continue;
            }
          } else {
            run_left = 1;
            run_value = b;
          }
        }
        --run_left;
        if (i >= first_byte && i - first_byte < kept) {
          line[plane * kKeptBytesPerPlane + i - first_byte] = static_cast<uint8_t>(run_value);
        }
      }
    }
    const int y = top + row;
    if (y < 0) continue;
    if (end <= first) continue;
    // Eight pixels at a time: each plane byte spread to one bit in each of
    // eight pixel bytes, the four planes shifted into place and combined.
    const int bytes = ((end - 1) >> 3) - first_byte + 1;
    std::array<uint8_t, kKeptBytesPerPlane * 8> pixels;
    for (int b = 0; b < bytes; ++b) {
      const uint64_t eight = kSpread[line[b]] | kSpread[line[kKeptBytesPerPlane + b]] << 1 |
                             kSpread[line[2 * kKeptBytesPerPlane + b]] << 2 |
                             kSpread[line[3 * kKeptBytesPerPlane + b]] << 3;
      std::memcpy(pixels.data() + 8 * b, &eight, sizeof eight);
    }
    std::memcpy(screen + y * host::kScreenWidth + left + first,
                pixels.data() + (first - first_byte * 8), end - first);
  }
  return kPictureOk;
}

template <typename Source>
int16_t DrawFromSource(std::span<const uint8_t> header, Source& source, uint8_t* screen, int left,
                       int top) {
  if (header.empty()) return kPictureReadError;
  if (header[0] != 10) return kPictureNotPcx;
  if (header.size() < kPcxHeaderSize) return kPictureReadError;
  PcxLayout layout;
  if (int16_t result = ReadLayout(header, layout); result != kPictureOk) return result;
  if (left >= host::kScreenWidth || top >= host::kScreenHeight) return kPictureOk;
  return DecodeOnto(source, layout, screen, left, top);
}

}  // namespace

int16_t DrawPcx(std::span<const uint8_t> file, uint8_t* screen, int left, int top) {
  std::span<const uint8_t> header = file.first(std::min(file.size(), kPcxHeaderSize));
  SpanSource data(file.size() > kPcxHeaderSize ? file.subspan(kPcxHeaderSize)
                                               : std::span<const uint8_t>());
  return DrawFromSource(header, data, screen, left, top);
}

int16_t DrawPcxFile(std::FILE* file, uint8_t* screen, int left, int top) {
  std::array<uint8_t, kPcxHeaderSize> header{};
  const size_t got = std::fread(header.data(), 1, header.size(), file);
  if (got == 0 && std::ferror(file)) return kPictureReadError;
  FileSource data(file);
  return DrawFromSource(std::span<const uint8_t>(header.data(), got), data, screen, left, top);
}
