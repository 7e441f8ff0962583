// Reading the pictures that the build generated, through the game's own
// PCX displayer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "art/image.h"

namespace art_test {

std::string PicturePath(const std::string& name);
std::vector<uint8_t> ReadPictureFile(const std::string& name);

// A picture file as the game's displayer draws it at (0,0) on a screen that
// held `under` (kNothing: a colour no picture has), cropped to the size that
// its header gives. `result` receives DrawPcx's result.
struct Decoded {
  int16_t result = -100;
  art::Image image;
};
Decoded DecodeWithDisplayer(const std::vector<uint8_t>& file);

// The whole screen after drawing `file` at (left, top) onto `screen`.
int16_t DrawOnto(const std::vector<uint8_t>& file, art::Image& screen, int left, int top);

// Decoded picture by file name, read once per test run.
const art::Image& GeneratedPicture(const std::string& name);

// What is wrong with the run-length layout of a PCX file (a run reaching
// past its plane line, a zero count, data missing or left over), or "" when
// nothing is.
std::string RunLayoutFault(const std::vector<uint8_t>& file);

// The pixels of a picture file as ImageMagick decodes them, in `format`
// ("rgb" or "rgba"), 8 bits per channel; empty when it cannot.
std::vector<uint8_t> ReadWithImageMagick(const std::string& path, const std::string& format);

// Colour indices as RGB bytes through the standard palette.
std::vector<uint8_t> ToRgb(const art::Image& image);

}  // namespace art_test
