// The palette's six bands as a child and a grown-up read them, measured on
// "partes.pcx" as the build drew it: each band's drawing, word and digit key
// stand apart, the low bands' drawings and words are as large as their rows
// allow, and the six drawings differ in outline, the arms' and the legs'
// above all.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "art/doll.h"
#include "art/picture_set.h"
#include "art/words.h"
#include "tests/art/generated_pictures.h"
#include "tests/games/game_facts.h"

namespace {

using art::Image;

struct Box {
  int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
  void Add(int x, int y) {
    left = std::min(left, x), top = std::min(top, y);
    right = std::max(right, x), bottom = std::max(bottom, y);
  }
  void Add(const Box& b) {
    if (b.right < 0) return;
    Add(b.left, b.top);
    Add(b.right, b.bottom);
  }
  bool empty() const { return right < left; }
  int width() const { return right - left + 1; }
  int height() const { return bottom - top + 1; }
};

// The smallest distance between a pixel of one box and a pixel of the other.
double Apart(const Box& a, const Box& b) {
  const int dx = std::max({0, a.left - b.right, b.left - a.right});
  const int dy = std::max({0, a.top - b.bottom, b.top - a.bottom});
  return std::sqrt(double(dx * dx + dy * dy));
}

// One band of the palette taken apart by what its pixels are: the drawing
// (the connected blots holding a colour other than the words' black), the
// digit key (the black blot in the top left corner) and the word's letters
// (the other black blots).
struct BandParts {
  int top = 0, bottom = 0;
  std::vector<bool> drawing;  // 136 wide, the band's rows
  Box drawing_box, digit_box, word_box;
  std::vector<int> letter_heights;
};

BandParts TakeApart(const std::string& file, BodyPart part) {
  const Image& p = art_test::GeneratedPicture(file);
  const Band& band = BandRowsOf(part);
  const uint8_t ground = p.at(5, band.top);
  BandParts out;
  out.top = band.top, out.bottom = band.bottom;
  const int w = p.width, h = band.bottom - band.top + 1;
  out.drawing.assign(size_t(w) * h, false);
  std::vector<bool> seen(size_t(w) * h, false);
  auto ink = [&](int x, int y) {
    return x >= 4 && x < w - 2 && y >= 0 && y < h && p.at(x, band.top + y) != ground;
  };
  struct Blot {
    std::vector<std::pair<int, int>> pixels;
    Box box;
    bool coloured = false;
  };
  std::vector<Blot> blots;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (!ink(x, y) || seen[size_t(y) * w + x]) continue;
      Blot blot;
      std::vector<std::pair<int, int>> todo = {{x, y}};
      seen[size_t(y) * w + x] = true;
      while (!todo.empty()) {
        auto [cx, cy] = todo.back();
        todo.pop_back();
        blot.pixels.push_back({cx, cy});
        blot.box.Add(cx, band.top + cy);
        blot.coloured |= p.at(cx, band.top + cy) != art::kBlack;
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = cx + dx, ny = cy + dy;
            if (!ink(nx, ny) || seen[size_t(ny) * w + nx]) continue;
            seen[size_t(ny) * w + nx] = true;
            todo.push_back({nx, ny});
          }
        }
      }
      blots.push_back(std::move(blot));
    }
  }
  for (const Blot& b : blots) {
    if (!b.coloured) continue;
    out.drawing_box.Add(b.box);
    for (auto [x, y] : b.pixels) out.drawing[size_t(y) * w + x] = true;
  }
  const Blot* digit = nullptr;
  for (const Blot& b : blots) {
    if (b.coloured || b.box.left > 20 || b.box.top > band.top + 20) continue;
    if (digit == nullptr || b.box.top < digit->box.top) digit = &b;
  }
  if (digit != nullptr) out.digit_box = digit->box;
  for (const Blot& b : blots) {
    if (b.coloured || &b == digit) continue;
    out.word_box.Add(b.box);
    out.letter_heights.push_back(b.box.height());
  }
  return out;
}

// The band of `part` in the palette file `file` ("partes.pcx", "ca/partes.pcx" ...).
const BandParts& PartsOf(BodyPart part, const std::string& file = "partes.pcx") {
  static std::map<std::pair<std::string, BodyPart>, BandParts> cache;
  auto it = cache.find({file, part});
  if (it == cache.end()) it = cache.emplace(std::pair{file, part}, TakeApart(file, part)).first;
  return it->second;
}

// Every language's palette file.
std::vector<std::string> PaletteFiles() {
  std::vector<std::string> files;
  for (const art::PictureWords& words : art::PictureLanguages()) {
    files.push_back(words.code == "es" ? "partes.pcx" : std::string(words.code) + "/partes.pcx");
  }
  return files;
}

// The height of the small letters: most letters of a word have no ascender
// or descender, so the middle of their heights.
int SmallLetterHeight(const BandParts& b) {
  std::vector<int> h = b.letter_heights;
  std::sort(h.begin(), h.end());
  return h.empty() ? 0 : h[h.size() / 2];
}

// How much two outlines overlap: shared cells over the cells of either.
double Overlap(const std::vector<bool>& a, const std::vector<bool>& b) {
  int both = 0, either = 0;
  for (size_t i = 0; i < a.size(); ++i) both += a[i] && b[i], either += a[i] || b[i];
  return either == 0 ? 1 : double(both) / either;
}

double Aspect(const BandParts& b);

// The two drawings laid over each other at the same height, centred, each
// keeping its own width: the share of their ink that they have in common.
double OverlapAtOneHeight(const BandParts& a, const BandParts& b) {
  constexpr int kRows = 48;
  auto cells = [&](const BandParts& d, int width, int offset, int canvas) {
    std::vector<bool> c(size_t(canvas) * kRows);
    const Box& box = d.drawing_box;
    for (int gy = 0; gy < kRows; ++gy) {
      for (int gx = 0; gx < width; ++gx) {
        const int x = box.left + (2 * gx + 1) * box.width() / (2 * width);
        const int y = box.top + (2 * gy + 1) * box.height() / (2 * kRows);
        c[size_t(gy) * canvas + gx + offset] = d.drawing[size_t(y - d.top) * 136 + x];
      }
    }
    return c;
  };
  const int wa = int(std::lround(kRows * Aspect(a))), wb = int(std::lround(kRows * Aspect(b)));
  const int canvas = std::max(wa, wb);
  return Overlap(cells(a, wa, (canvas - wa) / 2, canvas), cells(b, wb, (canvas - wb) / 2, canvas));
}

double Aspect(const BandParts& b) { return double(b.drawing_box.width()) / b.drawing_box.height(); }

std::string Word(BodyPart part) { return std::string(art::PartWord(part)); }

// The radius of the largest disc of ink centred on each pixel of a blot:
// how thick the drawing is there.
std::vector<int> Thickness(const BandParts& b) {
  const int w = 136, h = b.bottom - b.top + 1;
  std::vector<int> r(size_t(w) * h, 0);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (!b.drawing[size_t(y) * w + x]) continue;
      int radius = 1;
      for (bool inside = true; inside && radius < 40; radius += inside) {
        for (int dy = -radius; dy <= radius && inside; ++dy) {
          for (int dx = -radius; dx <= radius && inside; ++dx) {
            if (dx * dx + dy * dy > radius * radius) continue;
            const int nx = x + dx, ny = y + dy;
            inside = nx >= 0 && ny >= 0 && nx < w && ny < h && b.drawing[size_t(ny) * w + nx];
          }
        }
      }
      r[size_t(y) * w + x] = radius;
    }
  }
  return r;
}

// A limb ending in a hand or a foot is much thicker at its end than at its
// wrist or ankle; a bare stick is not. The thickest point in the lowest
// third of the drawing over the thickness of its narrowest row above that
// (a row's thickness: its thickest point).
double EndOverLimb(const BandParts& b) {
  const std::vector<int> r = Thickness(b);
  const Box& box = b.drawing_box;
  const int end_from = box.bottom - box.height() / 3;
  int end = 0;
  std::vector<int> limb;
  for (int y = box.top; y <= box.bottom; ++y) {
    int row = 0;
    for (int x = box.left; x <= box.right; ++x) row = std::max(row, r[size_t(y - b.top) * 136 + x]);
    if (y >= end_from)
      end = std::max(end, row);
    else if (y > box.top + box.height() / 6)
      limb.push_back(row);
  }
  if (limb.empty()) return 0;
  return double(end) / *std::min_element(limb.begin(), limb.end());
}

// Bands 2 and 5 are the lowest (43 and 51 rows): their drawings take the
// band's whole height, their words are as large as the room beside allows,
// and the digit, the drawing and the word stand clearly apart.
TEST(PaletteDrawings, TheLowBandsDrawingsAndWordsFillTheirRows) {
  for (BodyPart part : {BodyPart::Hands, BodyPart::Feet}) {
    const BandParts& b = PartsOf(part);
    const int rows = b.bottom - b.top + 1;
    RecordProperty(Word(part) + "_drawing_rows", b.drawing_box.height());
    RecordProperty(Word(part) + "_small_letters_px", SmallLetterHeight(b));
    EXPECT_GE(b.drawing_box.height(), rows - 4) << Word(part);
    EXPECT_GE(SmallLetterHeight(b), 14) << Word(part) << " lettered too small";
  }
}

// In every band of every language's palette the drawing and the word fill
// its rows between them (or the drawing its width), and the digit key, the drawing and the word
// stand apart, never one cluster.
TEST(PaletteDrawings, EachBandsDigitDrawingAndWordStandApart) {
  for (const std::string& file : PaletteFiles()) {
    for (BodyPart part : kAllParts) {
      const BandParts& b = PartsOf(part, file);
      const std::string what = file + " " + Word(part);
      ASSERT_FALSE(b.drawing_box.empty() || b.word_box.empty() || b.digit_box.empty()) << what;
      EXPECT_GE(Apart(b.digit_box, b.drawing_box), 5) << what << ": digit and drawing";
      EXPECT_GE(Apart(b.digit_box, b.word_box), 5) << what << ": digit and word";
      EXPECT_GE(Apart(b.drawing_box, b.word_box), 5) << what << ": drawing and word";
      std::vector<bool> filled(size_t(b.bottom - b.top + 1));
      for (const Box& box : {b.drawing_box, b.word_box}) {
        for (int y = box.top; y <= box.bottom; ++y) filled[y - b.top] = true;
      }
      // A drawing that takes the band's whole width cannot grow taller.
      const int room = art::kPaletteWidth - 4 - b.digit_box.right;
      const bool as_wide_as_may = b.drawing_box.width() >= 0.9 * room;
      const auto rows = std::count(filled.begin(), filled.end(), true);
      EXPECT_TRUE(rows >= 0.85 * filled.size() || as_wide_as_may)
          << what << " leaves its band half empty: " << rows << " of " << filled.size() << " rows";
    }
  }
}

// The arms and the legs, the two parts a child most easily takes one for
// the other, told apart by shape: each ends in what only it has (a hand, a
// foot: at least 1.4 times as thick as the wrist or the ankle, where a
// stick is as thick at its end as along it), and laid over each other at the same height
// their outlines share little (at most a quarter of their ink).
TEST(PaletteDrawings, ArmsAndLegsAreToldApartByShape) {
  const BandParts& arms = PartsOf(BodyPart::Arms);
  const BandParts& legs = PartsOf(BodyPart::Legs);
  RecordProperty("arms_end_over_wrist", std::to_string(EndOverLimb(arms)));
  RecordProperty("legs_end_over_ankle", std::to_string(EndOverLimb(legs)));
  RecordProperty("outlines_shared", std::to_string(OverlapAtOneHeight(arms, legs)));
  EXPECT_GE(EndOverLimb(arms), 1.4) << "the arms end in no hands";
  EXPECT_GE(EndOverLimb(legs), 1.4) << "the legs end in no feet";
  EXPECT_LE(OverlapAtOneHeight(arms, legs), 0.25);
}

}  // namespace
