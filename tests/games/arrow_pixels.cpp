#include "arrow_pixels.h"

#include <cstdlib>

namespace {

// Appended piece by piece, as in tune_sheet.cpp: g++ 12 at -O3 warns
// (-Wrestrict) about "literal" + std::string, wrongly.
std::string At(int x, int y) {
  std::string at = "(";
  at += std::to_string(x);
  at += ',';
  at += std::to_string(y);
  at += ')';
  return at;
}

}  // namespace

std::vector<std::string> ArrowFaults(const host::ScriptMachine& m, int x, int y) {
  std::vector<std::string> faults;
  auto expect = [&](int px, int py, int colour, const char* what) {
    const int got = m.PixelAt(px, py);
    if (got != colour) {
      faults.push_back(std::string(what) + " " + At(px, py) + " is " + std::to_string(got));
    }
  };
  expect(x, y, 8, "tip");
  // Straight edges: the shaft's top and bottom, its back, the head's base.
  for (int px = x - 56; px <= x - 16; ++px) {
    expect(px, y - 7, 8, "shaft top");
    expect(px, y + 7, 8, "shaft bottom");
  }
  for (int py = y - 7; py <= y + 7; ++py) expect(x - 56, py, 8, "shaft back");
  for (int d = 7; d <= 12; ++d) {
    expect(x - 16, y - d, 8, "head base");
    expect(x - 16, y + d, 8, "head base");
  }
  // Row by row: the slanted edge of the head is at about x - 4d/3 at d rows
  // from the tip's row; inside lies left of it, outside right of it.
  for (int d = 0; d <= 12; ++d) {
    const int edge_left = x - (4 * d + 2) / 3;  // rounded up: the edge's leftmost column
    const int edge_right = x - (4 * d) / 3;     // rounded down
    const int inside_from = d < 7 ? x - 55 : x - 15;
    for (int row : {y - d, y + d}) {
      for (int px = inside_from; px <= edge_left - 2; ++px) expect(px, row, 10, "inside");
      for (int px = edge_right + 2; px <= x + 2; ++px) {
        const int got = m.PixelAt(px, row);
        if (got == 8 || got == 10) {
          faults.push_back("outside " + At(px, row) + " is " + std::to_string(got));
        }
      }
    }
  }
  return faults;
}
