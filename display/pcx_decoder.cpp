#include "display/pcx_decoder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <string>

#include "display/pcx_layouts.h"
#include "host/machine.h"

namespace {

constexpr int kPlanes = 4;
// Only the bytes of a plane line that reach the screen's 640 columns are
// kept; the rest of a (possibly huge) line is skipped run by run. A picture
// placed left of the screen starts its visible columns part-way into a
// byte, so 640 columns can touch one byte more than 640 / 8.
constexpr int kKeptBytesPerPlane = host::kScreenWidth / 8 + 1;
// A run is at most 63 bytes long, and each run is written whole before the
// decoder looks at where it ended: every buffer it writes into has this
// much room past its end.
constexpr int kRunSlack = 64;

// ---------------------------------------------------------------------------
// Sixteen bytes at a time, in the compiler's portable vector types: SSE2 on
// a PC, SIMD128 in WebAssembly, plain words where there is neither.
typedef uint8_t Bytes16 __attribute__((vector_size(16)));
typedef uint16_t Halves8 __attribute__((vector_size(16)));
typedef uint64_t Words2 __attribute__((vector_size(16)));

[[gnu::always_inline]] inline Bytes16 Load16(const uint8_t* at) {
  Bytes16 v;
  std::memcpy(&v, at, sizeof v);
  return v;
}

template <typename Vector>
[[gnu::always_inline]] inline void Store16(uint8_t* at, Vector v) {
  static_assert(sizeof v == 16);
  std::memcpy(at, &v, sizeof v);
}

// Sixteen copies of each byte value, so that writing a run starts with one
// load instead of a shuffle.
struct Copies16 {
  std::array<Bytes16, 256> of;
  Copies16() {
    for (int v = 0; v < 256; ++v) of[v] = Bytes16{} + static_cast<uint8_t>(v);
  }
};
const Copies16 kCopies16;

// Writes 32 copies of `value` at `at`, and 32 more when a run needs them.
[[gnu::always_inline]] inline void WriteRun(uint8_t* at, uint8_t value, unsigned count) {
  const Bytes16 v = kCopies16.of[value];
  Store16(at, v);
  Store16(at + 16, v);
  if (count > 32) {
    Store16(at + 32, v);
    Store16(at + 48, v);
  }
}

// ---------------------------------------------------------------------------
// The run-length stream. A byte of C0h or more starts a run: its low six
// bits count the copies of the byte that follows (zero copies is a run of
// nothing). Any other byte stands for itself. Runs may cross plane and scan
// lines (some writers do that), so the stream is decoded as one sequence.

// How many decoded bytes each first byte of a pair or single stands for.
struct RunCopies {
  std::array<uint8_t, 256> of;
  RunCopies() {
    for (int b = 0; b < 256; ++b) of[b] = static_cast<uint8_t>(b >= 0xC0 ? b & 0x3F : 1);
  }
  uint8_t operator[](unsigned b) const { return of[b]; }
};
const RunCopies kRunCopies;

// The encoded bytes not yet read, as one window of memory.
struct Window {
  const uint8_t* at = nullptr;
  const uint8_t* end = nullptr;
  ptrdiff_t Left() const { return end - at; }
};

// Everything was in memory from the start: nothing more to come.
class SpanSource {
 public:
  explicit SpanSource(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  Window First() const { return {bytes_.data(), bytes_.data() + bytes_.size()}; }
  bool More(Window&) { return false; }

 private:
  std::span<const uint8_t> bytes_;
};

// Which of the 64 bytes at `block` are C0h or more, as bit i for byte i.
uint64_t HighBytes(const uint8_t* block) {
  uint64_t high = 0;
  for (int k = 0; k < 8; ++k) {
    uint64_t word;
    std::memcpy(&word, block + 8 * k, sizeof word);
    if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
    // Bit 7 of each byte where bits 7 and 6 are both set, then those eight
    // bits gathered into one byte.
    const uint64_t tops = word & (word << 1) & 0x8080808080808080;
    high |= ((tops >> 7) * 0x0102040810204080) >> 56 << (8 * k);
  }
  return high;
}

// Where the pairs and single bytes begin among 64 bytes whose first byte
// begins one, from which of them are C0h or more. A byte is a run's value
// when the one before it begins a run, so in a stretch of such bytes that
// begins one, every second byte is a value, and so is the byte after the
// stretch when the stretch is odd in length; any other byte begins one.
uint64_t PairStarts(uint64_t high) {
  constexpr uint64_t kEven = 0x5555555555555555;
  const uint64_t after_high = high << 1;
  const uint64_t stretch_begins = high & ~after_high;
  // Adding a stretch's lowest bit carries through it: the bits it flips
  // mark the stretches that begin at an even place, and the byte after.
  const uint64_t even_begun = ((high + (stretch_begins & kEven)) ^ high) & after_high;
  const uint64_t values = (even_begun & ~kEven) | (after_high & ~even_begun & kEven);
  return ~values;
}

template <typename Source>
class RunDecoder {
 public:
  explicit RunDecoder(Source& source) : source_(source), window_(source.First()) {}

  // Writes the next `count` decoded bytes at `out`, which has kRunSlack
  // bytes of room past them. Returns how many it wrote: fewer only when the
  // data ended first.
  long Take(uint8_t* out, long count) {
    uint8_t* at = out;
    uint8_t* const end = out + count;
    WriteRun(at, pending_value_, pending_);
    at += pending_;
    uint8_t value = pending_value_;
    while (at < end) {
      while (at < end && window_.Left() > 64) at = TakeBlock(at, end, value);
      // The last bytes of the window one by one: a run's value byte must
      // be in the window with its count.
      while (at < end && window_.Left() >= 2) {
        const unsigned b = window_.at[0];
        const unsigned is_run = (b + 0x40) >> 8;
        const unsigned copies = kRunCopies[b];
        value = window_.at[is_run];
        window_.at += 1 + is_run;
        WriteRun(at, value, copies);
        at += copies;
      }
      if (at < end && !TakeLastByte(at, value)) {
        pending_ = 0;
        return at - out;
      }
    }
    pending_ = static_cast<int>(at - end);
    pending_value_ = value;
    return count;
  }

  // Passes over the next `count` decoded bytes, a run at a time. Returns
  // false when the data ends first.
  bool Skip(long count) {
    long left = count - pending_;
    while (left > 0) {
      while (left > 0 && window_.Left() > 64) left = SkipBlock(left);
      while (left > 0 && window_.Left() >= 2) {
        const unsigned b = window_.at[0];
        const unsigned is_run = (b + 0x40) >> 8;
        pending_value_ = window_.at[is_run];
        left -= kRunCopies[b];
        window_.at += 1 + is_run;
      }
      if (left > 0) {
        uint8_t scratch[kRunSlack];
        uint8_t* at = scratch;
        if (!TakeLastByte(at, pending_value_)) {
          pending_ = 0;
          return false;
        }
        left -= at - scratch;
      }
    }
    pending_ = static_cast<int>(-left);
    return true;
  }

 private:
  // Decodes the pairs and singles that begin among the window's next 64
  // bytes (and the value byte of the last, which may be the 65th), up to
  // `end`. They are all found at once, so that no byte waits for the one
  // before it to be read. Returns where writing got to.
  uint8_t* TakeBlock(uint8_t* at, const uint8_t* end, uint8_t& value) {
    const uint8_t* block = window_.at;
    uint64_t starts = PairStarts(HighBytes(block));
    unsigned next;
    do {
      const unsigned i = static_cast<unsigned>(__builtin_ctzll(starts));
      starts &= starts - 1;
      const unsigned b = block[i];
      const unsigned is_run = (b + 0x40) >> 8;  // b >= C0h, without a branch
      const unsigned copies = kRunCopies[b];
      value = block[i + is_run];
      WriteRun(at, value, copies);
      at += copies;
      next = i + 1 + is_run;
    } while (starts != 0 && at < end);
    window_.at = block + next;
    return at;
  }

  // The same for passing over them: returns how many decoded bytes are
  // still to pass over (below zero: the rest of the last run is pending).
  long SkipBlock(long left) {
    const uint8_t* block = window_.at;
    uint64_t starts = PairStarts(HighBytes(block));
    unsigned next;
    do {
      const unsigned i = static_cast<unsigned>(__builtin_ctzll(starts));
      starts &= starts - 1;
      const unsigned b = block[i];
      const unsigned is_run = (b + 0x40) >> 8;
      pending_value_ = block[i + is_run];
      left -= kRunCopies[b];
      next = i + 1 + is_run;
    } while (starts != 0 && left > 0);
    window_.at = block + next;
    return left;
  }

  // Called with fewer than two bytes in the window: reads more, or decodes
  // the file's very last byte when it stands for itself. False at the end.
  bool TakeLastByte(uint8_t*& at, uint8_t& value) {
    if (source_.More(window_)) return true;
    if (window_.Left() == 1 && window_.at[0] < 0xC0) {
      value = *window_.at++;
      *at++ = value;
      return true;
    }
    return false;
  }

  Source& source_;
  Window window_;
  int pending_ = 0;  // copies of pending_value_ still due from the last run
  uint8_t pending_value_ = 0;
};

// ---------------------------------------------------------------------------
// Plane bytes into pixels. Byte b of plane p holds bit p of pixels 8b to
// 8b + 7, the leftmost in bit 7.

// For each byte of a plane line, its eight bits as eight bytes of 0 or 1 in
// memory order, the leftmost pixel (bit 7) first.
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

// Eight pixels from one byte of each plane; each byte of the spread stays
// below 16 when the planes are shifted and combined, so lanes never mix.
[[gnu::always_inline]] inline void EightPixels(const uint8_t* planes, int stride, uint8_t* out) {
  const uint64_t eight = kSpread[planes[0]] | kSpread[planes[stride]] << 1 |
                         kSpread[planes[2 * stride]] << 2 | kSpread[planes[3 * stride]] << 3;
  std::memcpy(out, &eight, sizeof eight);
}

// Exchanges the bits of each 64-bit lane selected by `mask` with those
// `shift` places above them.
[[gnu::always_inline]] inline Words2 SwapBits(Words2 x, int shift, uint64_t mask) {
  const Words2 t = (x ^ (x >> shift)) & mask;
  return x ^ t ^ (t << shift);
}

// 32 pixels from two 64-bit lanes, each holding two neighbouring plane
// bytes of all four planes as eight rows of an 8x8 bit square (plane 3 of
// the left byte first). Flipping the square about its other diagonal
// leaves in byte i the four plane bits of pixel i of both plane bytes, the
// left byte's in the high nibble.
[[gnu::always_inline]] inline void PixelsFromSquares(Words2 x, uint8_t* out) {
  x = SwapBits(x, 9, 0x0055005500550055);
  x = SwapBits(x, 18, 0x0000333300003333);
  x = SwapBits(x, 36, 0x000000000F0F0F0F);
  const Words2 left = (x >> 4) & 0x0F0F0F0F0F0F0F0F;
  const Words2 right = x & 0x0F0F0F0F0F0F0F0F;
  Store16(out, __builtin_shufflevector(left, right, 0, 2));
  Store16(out + 16, __builtin_shufflevector(left, right, 1, 3));
}

// Interleaves the bytes of a and b: a0 b0 a1 b1 ... from the low or the
// high half.
[[gnu::always_inline]] inline Bytes16 LowBytesOf(Bytes16 a, Bytes16 b) {
  return __builtin_shufflevector(a, b, 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23);
}
[[gnu::always_inline]] inline Bytes16 HighBytesOf(Bytes16 a, Bytes16 b) {
  return __builtin_shufflevector(a, b, 8, 24, 9, 25, 10, 26, 11, 27, 12, 28, 13, 29, 14, 30, 15,
                                 31);
}
// The same for pairs of bytes.
[[gnu::always_inline]] inline Words2 LowPairsOf(Bytes16 a, Bytes16 b) {
  return (Words2)__builtin_shufflevector((Halves8)a, (Halves8)b, 0, 8, 1, 9, 2, 10, 3, 11);
}
[[gnu::always_inline]] inline Words2 HighPairsOf(Bytes16 a, Bytes16 b) {
  return (Words2)__builtin_shufflevector((Halves8)a, (Halves8)b, 4, 12, 5, 13, 6, 14, 7, 15);
}

// 128 pixels from sixteen bytes of each plane.
[[gnu::always_inline]] inline void PixelsFrom16(const uint8_t* planes, int stride, uint8_t* out) {
  const Bytes16 p0 = Load16(planes), p1 = Load16(planes + stride);
  const Bytes16 p2 = Load16(planes + 2 * stride), p3 = Load16(planes + 3 * stride);
  const Bytes16 low32 = LowBytesOf(p3, p2), high32 = HighBytesOf(p3, p2);
  const Bytes16 low10 = LowBytesOf(p1, p0), high10 = HighBytesOf(p1, p0);
  PixelsFromSquares(LowPairsOf(low32, low10), out);
  PixelsFromSquares(HighPairsOf(low32, low10), out + 32);
  PixelsFromSquares(LowPairsOf(high32, high10), out + 64);
  PixelsFromSquares(HighPairsOf(high32, high10), out + 96);
}

// Draws the picture's columns [first, end) of one row at `out`, where
// column `first` goes. `planes` holds the row's plane bytes from byte
// first / 8 on, plane p at p * stride.
void DrawRow(const uint8_t* planes, int stride, int first, int end, uint8_t* out) {
  const uint8_t* byte = planes;
  int column = first;
  if (column % 8 != 0 || end - column < 8) {  // a part of the first byte
    uint8_t eight[8];
    EightPixels(byte++, stride, eight);
    const int to = std::min(end, (column / 8 + 1) * 8);
    std::memcpy(out, eight + column % 8, to - column);
    column = to;
  }
  for (; end - column >= 128; column += 128, byte += 16) {
    PixelsFrom16(byte, stride, out + (column - first));
  }
  for (; end - column >= 8; column += 8, ++byte) {
    EightPixels(byte, stride, out + (column - first));
  }
  if (column < end) {  // a part of the last byte
    uint8_t eight[8];
    EightPixels(byte, stride, eight);
    std::memcpy(out + (column - first), eight, end - column);
  }
}

// ---------------------------------------------------------------------------

uint16_t Word(std::span<const uint8_t> header, size_t at) {
  return static_cast<uint16_t>(header[at] | (header[at + 1] << 8));
}

// Checks a complete 128-byte header. Returns kPictureOk with the layout, or
// kPictureNotPcx, saying why, for one that is not run-length encoded, of a
// layout no decoder here reads, or of no pixels.
int16_t ReadLayout(std::span<const uint8_t> header, PcxHeaderLayout& layout, std::string& why) {
  const int encoding = header[2];
  layout.bits_per_pixel = header[3];
  layout.planes = header[65];
  layout.run_length = encoding == 1;
  if (encoding != 1 && encoding != 0) {
    why = "encoded in an unknown way (encoding " + std::to_string(encoding) + ")";
    return kPictureNotPcx;
  }
  const bool four_planes = layout.bits_per_pixel == 1 && layout.planes == kPlanes;
  if (!four_planes && !IsOtherPcxLayout(layout.planes, layout.bits_per_pixel)) {
    why = std::to_string(layout.planes) + " plane(s) of " + std::to_string(layout.bits_per_pixel) +
          " bit(s) a pixel, a layout the game does not read";
    return kPictureNotPcx;
  }
  layout.width = Word(header, 8) - Word(header, 4) + 1;
  layout.height = Word(header, 10) - Word(header, 6) + 1;
  layout.bytes_per_line = Word(header, 66);
  if (layout.width <= 0 || layout.height <= 0 || layout.bytes_per_line == 0) {
    why = "no pixels: its header gives a width, a height or a line of none";
    return kPictureNotPcx;
  }
  return kPictureOk;
}

// Where a picture's rows land: its columns [first, end) are on the screen,
// held by the bytes of each plane line from from_byte up to from_byte +
// kept.
struct Visible {
  long bytes_per_line;
  int first, end;
  int from_byte, kept;
  long ScanLine() const { return kPlanes * bytes_per_line; }
};

// Scan lines no wider than the kept bytes are decoded several at a time,
// as one stretch of the run-length stream, and drawn from there.
template <typename Source>
int16_t DrawWholeLines(RunDecoder<Source>& runs, const Visible& v, uint8_t* out, int rows,
                       int& done) {
  constexpr long kChunkBytes = 4096;  // a few kilobytes stay in the first cache
  alignas(16) uint8_t chunk[kChunkBytes + kRunSlack];
  const long scan_line = v.ScanLine();
  const int rows_per_chunk = static_cast<int>(kChunkBytes / scan_line);
  for (int row = 0; row < rows; row += rows_per_chunk) {
    const int want = std::min(rows_per_chunk, rows - row);
    const long got = runs.Take(chunk, want * scan_line) / scan_line;
    for (int k = 0; k < got; ++k) {
      DrawRow(chunk + k * scan_line, static_cast<int>(v.bytes_per_line), v.first, v.end,
              out + (row + k) * host::kScreenWidth);
    }
    done += static_cast<int>(got);
    if (got < want) return kPictureReadError;
  }
  return kPictureOk;
}

// Wider scan lines keep only the visible bytes of each plane line and pass
// over the rest a run at a time.
template <typename Source>
int16_t DrawVisibleBytes(RunDecoder<Source>& runs, const Visible& v, uint8_t* out, int rows,
                         int& done) {
  alignas(16) uint8_t line[kPlanes * kKeptBytesPerPlane + kRunSlack];
  for (int row = 0; row < rows; ++row) {
    for (int plane = 0; plane < kPlanes; ++plane) {
      if (!runs.Skip(v.from_byte)) return kPictureReadError;
      if (runs.Take(line + plane * kKeptBytesPerPlane, v.kept) < v.kept) {
        return kPictureReadError;
      }
      if (!runs.Skip(v.bytes_per_line - v.from_byte - v.kept)) return kPictureReadError;
    }
    DrawRow(line, kKeptBytesPerPlane, v.first, v.end, out + row * host::kScreenWidth);
    ++done;
  }
  return kPictureOk;
}

// Decodes the scan lines down to the screen's last row and draws those on
// the screen; the data of rows below it is never read. Returns
// kPictureReadError when the data ends first (the rows it held are drawn);
// `done` counts the rows decoded whole.
template <typename Source>
int16_t DecodeOnto(Source& source, const PcxHeaderLayout& layout, uint8_t* screen, int left,
                   int top, int& done) {
  RunDecoder<Source> runs(source);
  Visible v;
  v.bytes_per_line = layout.bytes_per_line;
  const int columns = static_cast<int>(std::min<long>(layout.width, v.bytes_per_line * 8));
  v.first = std::max(0, -left);
  v.end = std::min(columns, host::kScreenWidth - left);
  v.from_byte = v.first / 8;
  v.kept =
      static_cast<int>(std::clamp<long>(v.bytes_per_line - v.from_byte, 0, kKeptBytesPerPlane));

  const int rows = std::min(layout.height, host::kScreenHeight - top);
  // Rows above the screen, or all of them when no column is visible, are
  // only passed over.
  const int hidden = v.end <= v.first ? rows : std::clamp(-top, 0, rows);
  for (int row = 0; row < hidden; ++row, ++done) {
    if (!runs.Skip(v.ScanLine())) return kPictureReadError;
  }
  if (hidden == rows) return kPictureOk;
  uint8_t* out = screen + (top + hidden) * host::kScreenWidth + left + v.first;
  if (v.from_byte == 0 && v.kept == v.bytes_per_line) {
    return DrawWholeLines(runs, v, out, rows - hidden, done);
  }
  return DrawVisibleBytes(runs, v, out, rows - hidden, done);
}

int16_t Draw(std::span<const uint8_t> file, uint8_t* screen, int left, int top, std::string& why) {
  if (file.empty()) {
    why = "an empty file";
    return kPictureReadError;
  }
  if (file[0] != 10) {
    why = "not a PCX picture";
    return kPictureNotPcx;
  }
  if (file.size() < kPcxHeaderSize) {
    why = "cut short in its header";
    return kPictureReadError;
  }
  const std::span<const uint8_t> header = file.first(kPcxHeaderSize);
  PcxHeaderLayout layout;
  if (int16_t result = ReadLayout(header, layout, why); result != kPictureOk) return result;
  if (left >= host::kScreenWidth || top >= host::kScreenHeight) return kPictureOk;
  int done = 0;
  int16_t result;
  if (layout.planes == kPlanes && layout.bits_per_pixel == 1 && layout.run_length) {
    SpanSource data(file.subspan(kPcxHeaderSize));
    result = DecodeOnto(data, layout, screen, left, top, done);
  } else {
    result = DrawOtherPcxLayout(file, layout, screen, left, top, done, why);
  }
  if (result == kPictureReadError) {
    why = done == 0 ? "cut short before its first row"
                    : "cut short after row " + std::to_string(done);
  }
  return result;
}

}  // namespace

int16_t DrawPcx(std::span<const uint8_t> file, uint8_t* screen, int left, int top,
                std::string* why) {
  std::string reason;
  const int16_t result = Draw(file, screen, left, top, reason);
  if (why != nullptr) *why = result == kPictureOk ? std::string() : reason;
  return result;
}
