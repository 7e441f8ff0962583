// The desktop icons: the doll's head on a transparent square.
#pragma once

#include <vector>

#include "art/png_writer.h"

namespace art {

// The sizes a desktop asks for, in pixels.
inline const std::vector<int> kIconSizes = {16, 22, 24, 32, 48, 64, 128, 256};

// The doll's head, size x size pixels, transparent around it: drawn pixel by
// pixel at 16 and 24, from the doll's own head with smoothed edges above.
RgbaImage DrawIcon(int size);

}  // namespace art
