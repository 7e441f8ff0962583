// Painting words of the pixel font onto pictures.
#pragma once

#include <string_view>
#include <vector>

#include "art/font.h"
#include "art/image.h"

namespace art {

struct TextColours {
  uint8_t fill = kBlack;
  uint8_t outline = kBlack;
  double outline_width = 0;  // 0: no outline
};

// Paints `text` with its first glyph's top-left pixel centred at `origin`.
void PaintText(Image& image, std::string_view text, Vec2 origin, const Lettering& lettering,
               const TextColours& colours);

// Paints `text` centred on `centre_x`, its letters' baseline at `baseline_y`.
void PaintCentredText(Image& image, std::string_view text, double centre_x, double baseline_y,
                      const Lettering& lettering, const TextColours& colours);

// Paints `text` centred on `centre_x`, each letter in the next colour of
// `fills` in turn, all with the same outline.
void PaintRainbowText(Image& image, std::string_view text, double centre_x, double baseline_y,
                      const Lettering& lettering, const std::vector<uint8_t>& fills,
                      uint8_t outline, double outline_width);

}  // namespace art
