/*
 * Decodes a PCX file row by row and copies the visible part to the 640x480 screen. The palette
 * table is set up first for pixels stored as indices, then the clip window is worked out. Each
 * turn of the loop fills one scan line with all its planes, turns it into a row of screen colours
 * and copies that. The stream reader keeps its place between lines, so they must be taken in
 * order, none skipped.
 */
#include "display/pcx_layouts.h"

#include <algorithm>
#include <array>
#include <vector>

#include "display/nearest_colour.h"
#include "display/pcx_decoder.h"
#include "host/colours.h"
#include "host/machine.h"

namespace {

constexpr size_t kPaletteBytes = 768;
constexpr size_t kHeaderPalette = 16;  // where the header's 16 colours begin

// The run-length stream, one scan line at a time; a run may cross lines.
class Runs {
 public:
  Runs(std::span<const uint8_t> data, bool run_length) : data_(data), run_length_(run_length) {}

  // Fills `out` with the next decoded bytes; false when the data ends first.
  bool Line(std::span<uint8_t> out) {
    if (!run_length_) {
      if (data_.size() - next_ < out.size()) return false;
      std::copy_n(data_.begin() + static_cast<ptrdiff_t>(next_), out.size(), out.begin());
      next_ += out.size();
      return true;
    }
    size_t at = 0;
    while (at < out.size()) {
      // A new code is read once the last run is used up. A run of length 0 (C0h) leaves pending_
      // at 0, so the loop writes nothing and takes the next code.
      if (pending_ == 0) {
        if (next_ >= data_.size()) return false;
        const uint8_t b = data_[next_++];
        if (b >= 0xC0) {
          if (next_ >= data_.size()) return false;
          pending_ = b & 0x3F;
          value_ = data_[next_++];
        } else {
          pending_ = 1;
          value_ = b;
        }
      }
      // What the line cannot hold stays pending for the next call: the pair C5 33 in a 2-byte line
      // gives two bytes now and leaves three.
      const size_t n = std::min<size_t>(pending_, out.size() - at);
      std::fill_n(out.begin() + static_cast<ptrdiff_t>(at), n, value_);
      at += n;
      pending_ -= static_cast<int>(n);
    }
    return true;
  }

 private:
  std::span<const uint8_t> data_;
  bool run_length_;
  size_t next_ = 0;
  int pending_ = 0;
  uint8_t value_ = 0;
};

// The 16 colours of an index into `palette` (3 bytes per entry).
std::array<uint8_t, 256> ScreenIndices(std::span<const uint8_t> palette, int entries) {
  std::array<uint8_t, 256> indices{};
  for (int i = 0; i < entries; ++i) {
    indices[i] = NearestOfSixteen(palette[3 * i], palette[3 * i + 1], palette[3 * i + 2]);
  }
  return indices;
}

// A row of the picture's colour indices from its scan line.
struct RowMaker {
  const PcxHeaderLayout& layout;
  std::array<uint8_t, 256> indices{};
  NearestColours nearest;

  void Make(const uint8_t* line, int columns, uint8_t* row) {
    const int bpl = layout.bytes_per_line;
    switch (layout.planes * 16 + layout.bits_per_pixel) {
      case 1 * 16 + 8:
        for (int x = 0; x < columns; ++x) row[x] = indices[line[x]];
        break;
      case 1 * 16 + 4:
        for (int x = 0; x < columns; ++x) {
          const uint8_t b = line[x / 2];
          row[x] = indices[x % 2 == 0 ? b >> 4 : b & 15];
        }
        break;
      case 1 * 16 + 2:
        for (int x = 0; x < columns; ++x) {
          row[x] = indices[(line[x / 4] >> (6 - 2 * (x % 4))) & 3];
        }
        break;
      case 1 * 16 + 1:
      case 2 * 16 + 1:
      case 3 * 16 + 1:
      case 4 * 16 + 1:
        for (int x = 0; x < columns; ++x) {
          unsigned index = 0;
          for (int p = 0; p < layout.planes; ++p) {
            // Plane p supplies bit p of the index. With bpl 4, x = 10 in plane 1 is bit 5 of byte
            // 5.
            index |= ((line[p * bpl + x / 8] >> (7 - x % 8)) & 1u) << p;
          }
          row[x] = indices[index];
        }
        break;
      default:  // three or four planes of 8 bits
        for (int x = 0; x < columns; ++x) {
          row[x] = nearest.Of(static_cast<uint32_t>(line[x]) << 16 |
                              static_cast<uint32_t>(line[bpl + x]) << 8 | line[2 * bpl + x]);
        }
        break;
    }
  }
};

}  // namespace

bool IsOtherPcxLayout(int planes, int bits_per_pixel) {
  switch (bits_per_pixel) {
    case 1:
      return planes >= 1 && planes <= 3;
    case 2:
    case 4:
      return planes == 1;
    case 8:
      return planes == 1 || planes == 3 || planes == 4;
    default:
      return false;
  }
}

int16_t DrawOtherPcxLayout(std::span<const uint8_t> file, const PcxHeaderLayout& layout,
                           uint8_t* screen, int left, int top, int& rows, std::string& why) {
  rows = 0;
  // The file must hold at least the 128 header bytes, which the caller has to ensure.
  std::span<const uint8_t> data = file.subspan(kPcxHeaderSize);
  RowMaker maker{layout, {}, {}};
  if (layout.planes == 1 && layout.bits_per_pixel == 8) {
    // The palette: a byte 12, then 256 colours, closing the file.
    if (file.size() < kPcxHeaderSize + kPaletteBytes + 1 ||
        file[file.size() - kPaletteBytes - 1] != 12) {
      why = "one plane of 8 bits without the 256-colour palette at its end";
      return kPictureNotPcx;
    }
    maker.indices = ScreenIndices(file.last(kPaletteBytes), 256);
    // The 769 palette bytes are taken off so that picture data ending early gives a read error
    // instead of palette bytes drawn as pixels.
    data = data.first(data.size() - kPaletteBytes - 1);
  } else if (layout.planes == 4) {
    // The screen's own layout: its indices as they are.
    for (int i = 0; i < 16; ++i) maker.indices[i] = static_cast<uint8_t>(i);
  } else if (layout.bits_per_pixel < 8) {
    // Three planes of 1 bit give 8 entries; one plane of 4 bits gives 16, the most that the 48
    // bytes hold.
    const int entries = 1 << (layout.bits_per_pixel * layout.planes);
    maker.indices = ScreenIndices(file.subspan(kHeaderPalette, 48), entries);
    // A two-colour picture with no palette in its header (both entries the
    // same) is black and white.
    if (entries == 2 && maker.indices[0] == maker.indices[1]) {
      maker.indices[0] = kBlack;
      maker.indices[1] = kWhite;
    }
  }
  const int pixels_per_line =
      static_cast<int>(int64_t{layout.bytes_per_line} * 8 / layout.bits_per_pixel);
  // Columns the line has no bytes for are left undrawn: a width of 201 with 2 bytes per line at 1
  // bit draws 16.
  const int columns = std::min(layout.width, pixels_per_line);
  // The visible columns run from first up to end: left -8 gives first 8, left 600 limits end to
  // 40. With left beyond 640 end is negative, hence the clamp where row is sized.
  const int first = std::max(0, -left);
  const int end = std::min(columns, host::kScreenWidth - left);
  const int last_row = std::min(layout.height, host::kScreenHeight - top);
  std::vector<uint8_t> line(static_cast<size_t>(layout.planes) * layout.bytes_per_line);
  std::vector<uint8_t> row(static_cast<size_t>(std::max(end, 0)));
  Runs runs(data, layout.run_length);
  for (int y = 0; y < last_row; ++y) {
    // Only complete lines are counted, so a line cut halfway is neither counted nor drawn.
    if (!runs.Line(line)) {
      why = rows == 0 ? "cut short before its first row"
                      : "cut short after row " + std::to_string(rows);
      return kPictureReadError;
    }
    ++rows;
    // Rows above the screen are still decoded, because the stream can only be read in order, and a
    // cut in them is still reported.
    if (top + y < 0 || end <= first) continue;
    maker.Make(line.data(), end, row.data());
    std::copy(row.begin() + first, row.begin() + end,
              screen + (top + y) * host::kScreenWidth + left + first);
  }
  return kPictureOk;
}
