// Writes the small hand-made PCX files of the fuzzer's seed corpus into the
// folder given on the command line. Each one is a shape of file that the
// decoder has to take apart on its own: tiny and wide pictures, odd and huge
// line lengths, runs that cross plane and scan lines, empty runs, a header
// that lies about the size, and cuts at every awkward place. The generated
// game pictures join them in the corpus (scripts/fuzz.sh copies them).
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

struct Layout {
  int x_min = 0, y_min = 0, x_max = 0, y_max = 0;
  int bytes_per_line = 2;
  int planes = 4;
  int bits_per_pixel = 1;
  int encoding = 1;
};

void PutWord(Bytes& b, size_t at, int value) {
  b[at] = static_cast<uint8_t>(value & 0xFF);
  b[at + 1] = static_cast<uint8_t>((value >> 8) & 0xFF);
}

Bytes Header(const Layout& l) {
  Bytes h(128, 0);
  h[0] = 10;
  h[1] = 5;
  h[2] = static_cast<uint8_t>(l.encoding);
  h[3] = static_cast<uint8_t>(l.bits_per_pixel);
  PutWord(h, 4, l.x_min);
  PutWord(h, 6, l.y_min);
  PutWord(h, 8, l.x_max);
  PutWord(h, 10, l.y_max);
  h[65] = static_cast<uint8_t>(l.planes);
  PutWord(h, 66, l.bytes_per_line);
  return h;
}

// Run-length encodes `raw`. With `across_lines` runs go on over plane and
// scan line ends, as some writers do; otherwise they stop at each line.
void Encode(const Bytes& raw, int line_length, bool across_lines, Bytes& out) {
  for (size_t i = 0; i < raw.size();) {
    size_t run = 1;
    while (i + run < raw.size() && raw[i + run] == raw[i] && run < 63 &&
           (across_lines || (i + run) % line_length != 0)) {
      ++run;
    }
    if (run > 1 || raw[i] >= 0xC0) out.push_back(static_cast<uint8_t>(0xC0 | run));
    out.push_back(raw[i]);
    i += run;
  }
}

// A picture whose plane bytes follow a simple pattern.
Bytes Picture(const Layout& l, bool across_lines = false) {
  Bytes file = Header(l);
  const int rows = l.y_max - l.y_min + 1;
  const int line = l.bytes_per_line * l.planes;
  Bytes raw;
  for (int y = 0; y < rows; ++y)
    for (int i = 0; i < line; ++i) raw.push_back(static_cast<uint8_t>((y * 37 + i * 11) & 0xFF));
  Encode(raw, l.bytes_per_line, across_lines, file);
  return file;
}

// A picture of one colour: long runs, cheap to decode even when wide.
Bytes Plain(const Layout& l, uint8_t value) {
  Bytes file = Header(l);
  const long total = long{l.y_max - l.y_min + 1} * l.bytes_per_line * l.planes;
  for (long left = total; left > 0; left -= 63) {
    file.push_back(static_cast<uint8_t>(0xC0 | (left < 63 ? left : 63)));
    file.push_back(value);
  }
  return file;
}

void Write(const std::string& folder, const std::string& name, const Bytes& bytes) {
  std::ofstream out(folder + "/" + name, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  const std::string dir = argv[1];

  Write(dir, "one_pixel.pcx", Picture({0, 0, 0, 0, 2}));
  Write(dir, "small.pcx", Picture({0, 0, 20, 8, 4}));
  Write(dir, "small_runs_across_lines.pcx", Picture({0, 0, 20, 8, 4}, true));
  Write(dir, "odd_line_length.pcx", Picture({0, 0, 12, 5, 3}));
  Write(dir, "offset_origin.pcx", Picture({100, 50, 131, 57, 4}));
  Write(dir, "wider_than_its_lines.pcx", Picture({0, 0, 200, 3, 2}));
  Write(dir, "lines_longer_than_the_screen.pcx", Picture({0, 0, 1000, 3, 126}));
  Write(dir, "full_screen_plain.pcx", Plain({0, 0, 639, 479, 80}, 0x5A));
  {
    // A header asking for 65536 x 65536 pixels, with a little data behind.
    Bytes b = Header({0, 0, 65535, 65535, 65534});
    for (int i = 0; i < 64; ++i) {
      b.push_back(0xFF);
      b.push_back(0x0F);
    }
    Write(dir, "huge_header_little_data.pcx", b);
  }
  Write(dir, "tall_narrow.pcx", Plain({0, 0, 7, 2000, 1}, 0x81));

  // Runs of nothing (C0h) and single bytes of C0h and above.
  {
    Bytes b = Header({0, 0, 15, 1, 2});
    for (int i = 0; i < 16; ++i) {
      b.push_back(0xC0);
      b.push_back(0x33);
      b.push_back(0xC1);
      b.push_back(static_cast<uint8_t>(0xC0 + i));
    }
    Write(dir, "empty_and_literal_runs.pcx", b);
  }

  // Headers the decoder must refuse or stop at.
  {
    Layout eight_bit{0, 0, 15, 3, 16};
    eight_bit.planes = 1;
    eight_bit.bits_per_pixel = 8;
    Write(dir, "eight_bit.pcx", Picture(eight_bit));
    Layout raw{0, 0, 15, 3, 2};
    raw.encoding = 0;
    Write(dir, "not_run_length.pcx", Picture(raw));
    Write(dir, "backwards_size.pcx", Picture({50, 50, 10, 10, 2}));
    Write(dir, "no_line_length.pcx", Header({0, 0, 15, 3, 0}));
  }

  // Cuts: inside the header, right after it, inside a run's pair.
  {
    const Bytes whole = Picture({0, 0, 20, 8, 4});
    Write(dir, "cut_in_header.pcx", Bytes(whole.begin(), whole.begin() + 70));
    Write(dir, "header_only.pcx", Bytes(whole.begin(), whole.begin() + 128));
    Bytes in_run = Header({0, 0, 15, 3, 2});
    in_run.push_back(0xC5);
    Write(dir, "cut_in_a_run.pcx", in_run);
    Write(dir, "first_byte_only.pcx", Bytes{10});
  }
  return 0;
}
