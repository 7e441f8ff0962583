// A figure: one filled, outlined shape with details painted inside it, drawn
// either in its colours or as a plain shadow.
#pragma once

#include <cstdint>
#include <vector>

#include "art/image.h"
#include "art/shape.h"

namespace art {

// The silhouette's colours: every part not yet placed is drawn so, like a
// page of a colouring book waiting for its colours. Both stand out from the
// light blue sky by more than 3:1 (white 5.1:1, black 4.1:1); the palette's
// two greys cannot (light grey 2.2:1, dark grey 1.5:1).
inline constexpr Colour kShadowFill = kWhite;
inline constexpr Colour kShadowOutline = kBlack;
// The shadow's outline is drawn at least this wide, so a missing part's
// place stands out against the parts in colour around it.
inline constexpr double kShadowOutlineWidth = 3;

// Marks a pixel that no figure covers, in images that are composed later.
inline constexpr uint8_t kNothing = 255;

// A detail painted over a figure's fill: `shape` clipped to the figure,
// with an outline `outline_width` wide inside its edge when that is not 0.
struct Detail {
  Shape shape;
  uint8_t fill = kBlack;
  uint8_t outline = kBlack;
  double outline_width = 0;
  // When not kNothing, every other pixel (a checkerboard) of the fill takes
  // this colour: a half shade between two of the palette's colours.
  uint8_t dither = 255;
  // The outline also shows on the shadow (fingers, toes, the chin), drawn
  // in the shadow's outline colour, so that a missing part keeps its form.
  bool in_shadow = false;
  // With `in_shadow`, the whole detail shows in the shadow's outline colour,
  // not only its outline (the eyes of the head's shadow).
  bool solid_in_shadow = false;
};

struct Figure {
  Shape body;
  uint8_t fill = kWhite;
  std::vector<Detail> details;  // painted in order; a later one covers an earlier one
  uint8_t outline = kBlack;     // drawn last, over the details, all round the body
  double outline_width = 2;
  // When set, the outline follows this shape's edge instead of the body's:
  // a piece cut flat where it meets the next strip's piece (an ankle, the
  // neck) is given its uncut shape here, so no line runs along the cut.
  Shape outline_edge;
};

// Which pixels show which part of the doll's coordinates: the centre of
// pixel (i, j) is the doll point origin + (i + 0.5, j + 0.5) / scale.
struct View {
  double scale = 1;
  Vec2 origin;
};

enum class Look { kColours, kShadow };

// Paints `figure` onto `image` (pixels it does not cover are left alone).
// When `owner` is given (one byte per pixel of `image`), the covered pixels
// get `owner_id` there.
void Paint(const Figure& figure, Look look, const View& view, Image& image,
           std::vector<uint8_t>* owner = nullptr, uint8_t owner_id = 0);

// The pixels of `image` whose centres a figure with this bounding box can cover.
struct PixelSpan {
  int left, top, right, bottom;  // inclusive; empty when right < left
};
PixelSpan PixelsOf(const Box& bounds, const View& view, const Image& image);

}  // namespace art

namespace art {

// The smallest box of doll coordinates holding every pixel that `figure`
// covers when drawn on the 640x480 screen.
Box CoveredBox(const Figure& figure);

// A view that draws the doll box `from` at `scale` with its centre at the
// picture point `centre`.
View ViewCentredOn(const Box& from, double scale, Vec2 centre);

// The figure with its outlines drawn `pixels` wide when seen at `scale`
// (small drawings keep their outlines visible).
Figure WithOutlinesFor(Figure figure, double scale, double pixels);

}  // namespace art
