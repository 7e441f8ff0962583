// The desktop icons: the doll's head on a transparent square.
#pragma once

#include <vector>

#include "art/png_writer.h"

namespace art {

// The sizes a desktop asks for, in pixels.
inline const std::vector<int> kIconSizes = {16, 22, 24, 32, 48, 64, 128, 256};

// The doll's head, size x size pixels, smoothed edges, transparent around it.
RgbaImage DrawIcon(int size);

}  // namespace art
