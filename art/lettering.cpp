/*
 * Turns words into figures and paints them onto an image with the default View. The two centring
 * functions work out an origin from a centre and a baseline, then leave the painting to PaintText,
 * for the whole text or one character at a time.
 */
#include "art/lettering.h"

#include "art/figure.h"

namespace art {

void PaintText(Image& image, std::string_view text, Vec2 origin, const Lettering& lettering,
               const TextColours& colours) {
  Figure f;
  f.body = Offset(TextShape(text, origin, lettering), colours.outline_width);
  f.fill = colours.fill;
  f.outline = colours.outline;
  f.outline_width = colours.outline_width;
  Paint(f, Look::kColours, View{}, image);
}

void PaintCentredText(Image& image, std::string_view text, double centre_x, double baseline_y,
                      const Lettering& lettering, const TextColours& colours) {
  // PaintText wants the centre of the first pixel, not the left edge of the text, hence the added
  // pen.
  const double left = centre_x - TextWidth(text, lettering) / 2 + lettering.pen;
  PaintText(image, text, {left, baseline_y - kBaselineRow * lettering.cell}, lettering, colours);
}

void PaintRainbowText(Image& image, std::string_view text, double centre_x, double baseline_y,
                      const Lettering& lettering, const std::vector<uint8_t>& fills,
                      uint8_t outline, double outline_width) {
  const double left = centre_x - TextWidth(text, lettering) / 2 + lettering.pen;
  int column = 0;
  size_t colour = 0;
  for (const std::string& c : SplitCharacters(text)) {
    // A space moves the column but uses up no colour: in "Las partes" the "s" takes fills[2] and
    // the "p" fills[3]. `fills` must not be empty, since its size is the divisor.
    if (c != " ") {
      PaintText(image, c,
                {left + column * lettering.cell, baseline_y - kBaselineRow * lettering.cell},
                lettering, {fills[colour++ % fills.size()], outline, outline_width});
    }
    // Counted in font cells; it must advance as TextWidth measures, or the line drifts off centre.
    column += TextColumns(c) + 1 + kGlyphGap;
  }
}

}  // namespace art
