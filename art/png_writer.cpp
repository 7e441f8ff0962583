#include "art/png_writer.h"

#include <zlib.h>

#include <array>
#include <cstdlib>
#include <span>
#include <stdexcept>
#include <string_view>

namespace art {

namespace {

constexpr int kBytesPerPixel = 4;
// Filters 0 to 4 for every row, or this: the least-sum filter row by row.
constexpr int kLeastSumRowByRow = 5;

void PutBig32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(v >> shift));
}

void PutChunk(std::vector<uint8_t>& out, std::string_view type, std::span<const uint8_t> data) {
  PutBig32(out, uint32_t(data.size()));
  const size_t typed_from = out.size();
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), data.begin(), data.end());
  const std::span<const uint8_t> typed = std::span(out).subspan(typed_from);
  PutBig32(out, uint32_t(crc32(0, typed.data(), uInt(typed.size()))));
}

int Paeth(int left, int up, int up_left) {
  const int p = left + up - up_left;
  const int pa = std::abs(p - left), pb = std::abs(p - up), pc = std::abs(p - up_left);
  if (pa <= pb && pa <= pc) return left;
  return pb <= pc ? up : up_left;
}

// The row filtered by PNG filter `type` (0 none, 1 sub, 2 up, 3 average,
// 4 Paeth), against the row above (zeros above the first).
std::vector<uint8_t> Filtered(int type, std::span<const uint8_t> row,
                              std::span<const uint8_t> above) {
  std::vector<uint8_t> out(row.size() + 1);
  out[0] = uint8_t(type);
  for (size_t i = 0; i < row.size(); ++i) {
    const int left = i >= kBytesPerPixel ? row[i - kBytesPerPixel] : 0;
    const int up = above[i];
    const int up_left = i >= kBytesPerPixel ? above[i - kBytesPerPixel] : 0;
    const int predicted = type == 1   ? left
                          : type == 2 ? up
                          : type == 3 ? (left + up) / 2
                          : type == 4 ? Paeth(left, up, up_left)
                                      : 0;
    out[i + 1] = uint8_t(row[i] - predicted);
  }
  return out;
}

// The filter whose bytes, read as signed, sum to the least: the choice
// libpng makes for each row by default.
std::vector<uint8_t> LeastSumFiltered(std::span<const uint8_t> row,
                                      std::span<const uint8_t> above) {
  std::vector<uint8_t> best;
  long best_sum = 0;
  for (int type = 0; type <= 4; ++type) {
    std::vector<uint8_t> candidate = Filtered(type, row, above);
    long sum = 0;
    for (size_t i = 1; i < candidate.size(); ++i) sum += std::abs(int(int8_t(candidate[i])));
    if (best.empty() || sum < best_sum) {
      best = std::move(candidate);
      best_sum = sum;
    }
  }
  return best;
}

std::vector<uint8_t> Deflated(const std::vector<uint8_t>& data) {
  uLongf size = compressBound(uLong(data.size()));
  std::vector<uint8_t> out(size);
  if (compress2(out.data(), &size, data.data(), uLong(data.size()), Z_BEST_COMPRESSION) != Z_OK) {
    throw std::runtime_error("zlib could not compress a PNG picture");
  }
  out.resize(size);
  return out;
}

}  // namespace

std::vector<uint8_t> EncodePng(const RgbaImage& image) {
  if (image.width <= 0 || image.height <= 0 ||
      image.rgba.size() != size_t(image.width) * image.height * kBytesPerPixel) {
    throw std::invalid_argument("a PNG picture needs a size and four bytes per pixel");
  }
  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> header;
  PutBig32(header, uint32_t(image.width));
  PutBig32(header, uint32_t(image.height));
  header.insert(header.end(),
                {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, adaptive filters, no interlace
  PutChunk(out, "IHDR", header);

  // Flat colours deflate best unfiltered, smooth ones filtered: each way
  // is tried, one filter for every row and libpng's choice row by row,
  // and the smallest kept.
  const size_t row_bytes = size_t(image.width) * kBytesPerPixel;
  const std::vector<uint8_t> zeros(row_bytes, 0);
  std::vector<uint8_t> smallest;
  for (int way = 0; way <= kLeastSumRowByRow; ++way) {
    std::vector<uint8_t> filtered;
    for (int y = 0; y < image.height; ++y) {
      const std::span<const uint8_t> row(image.rgba.data() + y * row_bytes, row_bytes);
      const std::span<const uint8_t> above =
          y == 0 ? std::span<const uint8_t>(zeros)
                 : std::span<const uint8_t>(image.rgba.data() + (y - 1) * row_bytes, row_bytes);
      const std::vector<uint8_t> line =
          way == kLeastSumRowByRow ? LeastSumFiltered(row, above) : Filtered(way, row, above);
      filtered.insert(filtered.end(), line.begin(), line.end());
    }
    std::vector<uint8_t> deflated = Deflated(filtered);
    if (smallest.empty() || deflated.size() < smallest.size()) smallest = std::move(deflated);
  }
  PutChunk(out, "IDAT", smallest);
  PutChunk(out, "IEND", {});
  return out;
}

}  // namespace art
