// The start screen's picture: the game's own opening picture, drawn by the
// game's own decoder from the site's data before the program runs. It sits
// beside main, above every layer, as main does.
#include <emscripten/emscripten.h>

#include <cstdio>
#include <vector>

#include "display/pcx_decoder.h"
#include "host/colours.h"
#include "host/machine.h"

extern "C" {

// Draws the picture file `name` onto a 640x480 RGBA buffer the page reads
// (null when the file cannot be read or decoded).
EMSCRIPTEN_KEEPALIVE const uint8_t* cuerpo_start_picture(const char* name) {
  static std::vector<uint8_t> indices(host::kScreenPixels, 0);
  static std::vector<uint8_t> rgba(host::kScreenPixels * 4, 0);
  std::FILE* file = std::fopen(name, "rb");
  if (file == nullptr) return nullptr;
  const int16_t result = DrawPcxFile(file, indices.data(), 0, 0);
  std::fclose(file);
  if (result != 0) return nullptr;
  for (int i = 0; i < host::kScreenPixels; ++i) {
    const uint32_t rgb = kStandardPalette[indices[i] & 15];
    rgba[4 * i] = static_cast<uint8_t>(rgb >> 16);
    rgba[4 * i + 1] = static_cast<uint8_t>(rgb >> 8);
    rgba[4 * i + 2] = static_cast<uint8_t>(rgb);
    rgba[4 * i + 3] = 255;
  }
  return rgba.data();
}

}  // extern "C"
