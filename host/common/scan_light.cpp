#include "host/common/scan_light.h"

#include <algorithm>

#include "host/common/scan_bands.h"
#include "host/machine.h"

namespace host {

namespace {

void Fill(uint8_t* screen, int left, int top, int right, int bottom) {
  top = std::max(top, 0);
  bottom = std::min(bottom, kScreenHeight - 1);
  for (int y = top; y <= bottom; ++y) {
    std::fill(screen + y * kScreenWidth + left, screen + y * kScreenWidth + right + 1,
              kScanLightColour);
  }
}

}  // namespace

void DrawScanLight(uint8_t* screen, int band) {
  if (band < 0 || band >= kScanBandCount) return;
  const ScanBand& lit = kScanBands[band];
  // Around the band's rows, reaching into the gaps between bands (and the
  // screen's white frame at the top and bottom), so the whole band shows.
  const int top = lit.top - 3, bottom = lit.bottom + 3;
  const int left = kScanLeft, right = kScanRight + 2;
  const int t = kScanLightThickness;
  Fill(screen, left, top, right, top + t - 1);
  Fill(screen, left, bottom - t + 1, right, bottom);
  Fill(screen, left, top, left + t - 1, bottom);
  Fill(screen, right - t + 1, top, right, bottom);
}

}  // namespace host
