// Measures over the generated doll pictures, as a child sees them: which
// pixels are a part's, how far things lie apart, how much a colour stands
// out from the background.
#pragma once

#include <vector>

#include "art/image.h"
#include "play/body_part.h"

namespace art_test {

// The whole doll as the game composes it from its four complete strips.
const art::Image& WholeDoll();

// A mask over the 640x480 screen, one flag per pixel, row by row.
using Mask = std::vector<bool>;

// The pixels of `part`: where the picture that lacks it ("sincabe.pcx" ...)
// differs from the whole doll, and its outline. The shadow's outline has the
// colour of the doll's, so there the two pictures agree; the outline's pixels
// are those the generator's map of the whole doll gives to the part.
const Mask& PartPixels(BodyPart part);

// The smallest distance between a pixel of `mask` and any pixel of the box
// (inclusive corners); a huge number when the mask is empty.
double DistanceToBox(const Mask& mask, int left, int top, int right, int bottom);

// WCAG's contrast ratio between two of the standard palette's colours, from
// their relative luminances: (lighter + 0.05) / (darker + 0.05).
double ContrastRatio(uint8_t a, uint8_t b);

}  // namespace art_test
