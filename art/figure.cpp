/*
 * Turns a figure's shapes into pixels by taking signed distances at pixel centres, where zero or
 * less means inside. Paint visits only the span PixelsOf gives and picks one colour per covered
 * pixel. CoveredBox measures a figure by painting it on a scratch screen, and ViewCentredOn turns
 * such a box into a view.
 */
#include "art/figure.h"

#include <algorithm>
#include <cmath>

namespace art {

PixelSpan PixelsOf(const Box& b, const View& v, const Image& image) {
  // Inverts View's pixel-centre mapping: at scale 2 and origin 0, doll x 10 gives 19.5, which the
  // callers round outwards. A box wholly off the image ends with right < left or bottom < top, so
  // Paint's loops do nothing.
  auto to_pixel = [&](double doll, double origin) { return (doll - origin) * v.scale - 0.5; };
  PixelSpan s;
  s.left = std::max(0, int(std::floor(to_pixel(b.left, v.origin.x))));
  s.top = std::max(0, int(std::floor(to_pixel(b.top, v.origin.y))));
  s.right = std::min(image.width - 1, int(std::ceil(to_pixel(b.right, v.origin.x))));
  s.bottom = std::min(image.height - 1, int(std::ceil(to_pixel(b.bottom, v.origin.y))));
  return s;
}

void Paint(const Figure& figure, Look look, const View& view, Image& image,
           std::vector<uint8_t>* owner, uint8_t owner_id) {
  const PixelSpan span = PixelsOf(figure.body.Bounds(), view, image);
  for (int j = span.top; j <= span.bottom; ++j) {
    for (int i = span.left; i <= span.right; ++i) {
      const Vec2 p = view.origin + Vec2{i + 0.5, j + 0.5} * (1.0 / view.scale);
      const double d = figure.body.Distance(p);
      if (d > 0) continue;
      uint8_t colour;
      const bool shadow = look == Look::kShadow;
      // The shadow's minimum is in pixels, so it is divided by the scale: 3 becomes 6 doll units
      // at scale 0.5.
      const double outline = shadow
                                 ? std::max(figure.outline_width, kShadowOutlineWidth / view.scale)
                                 : figure.outline_width;
      // Along a cut, d is near 0 but the uncut shape's distance is still well below it, so no line
      // appears there.
      const double edge = figure.outline_edge.empty() ? d : figure.outline_edge.Distance(p);
      if (edge > -outline) {
        colour = shadow ? uint8_t(kShadowOutline) : figure.outline;
      } else if (shadow) {
        colour = uint8_t(kShadowFill);
        for (const Detail& detail : figure.details) {
          if (!detail.in_shadow) continue;
          const double dd = detail.shape.Distance(p);
          if (dd > 0) continue;
          const bool line = detail.solid_in_shadow || dd > -detail.outline_width;
          // Filling the inside again hides lines of earlier details beneath this one.
          colour = line ? kShadowOutline : kShadowFill;
        }
      } else {
        colour = figure.fill;
        for (const Detail& detail : figure.details) {
          const double dd = detail.shape.Distance(p);
          if (dd > 0) continue;
          // With a width of 0 this never holds, as dd is at most 0 here.
          if (dd > -detail.outline_width) {
            colour = detail.outline;
          } else {
            const bool odd = ((i + j) & 1) != 0;
            colour = detail.dither != kNothing && odd ? detail.dither : detail.fill;
          }
        }
      }
      image.at(i, j) = colour;
      if (owner != nullptr) (*owner)[size_t(j) * image.width + i] = owner_id;
    }
  }
}

}  // namespace art

namespace art {

Box CoveredBox(const Figure& figure) {
  Image scratch(kScreenWidth, kScreenHeight, kNothing);
  Paint(figure, Look::kShadow, View{}, scratch);
  // Starts inside out so that the first covered pixel sets all four sides; a figure covering
  // nothing returns it unchanged.
  Box b{1e9, 1e9, -1e9, -1e9};
  for (int y = 0; y < scratch.height; ++y) {
    for (int x = 0; x < scratch.width; ++x) {
      if (scratch.at(x, y) == kNothing) continue;
      b = {std::min(b.left, double(x)), std::min(b.top, double(y)), std::max(b.right, x + 1.0),
           std::max(b.bottom, y + 1.0)};
    }
  }
  return b;
}

View ViewCentredOn(const Box& from, double scale, Vec2 centre) {
  const Vec2 mid{(from.left + from.right) / 2, (from.top + from.bottom) / 2};
  return View{scale, mid - centre * (1.0 / scale)};
}

Figure WithOutlinesFor(Figure figure, double scale, double pixels) {
  figure.outline_width = pixels / scale;
  // A part drawn alone shows its whole outline, cut edges included.
  figure.outline_edge = Shape();
  for (Detail& d : figure.details) {
    // Details without a line stay without one.
    if (d.outline_width > 0) d.outline_width = std::max(d.outline_width, 0.8 * pixels / scale);
  }
  return figure;
}

}  // namespace art
