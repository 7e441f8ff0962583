/*
 * Gives the art tests the built picture files in several forms: raw bytes, images decoded by the
 * game's displayer, and RGB bytes. GeneratedPicture chains reading, decoding and a cache keyed by
 * name. RunLayoutFault walks the raw bytes without the displayer, and ReadWithImageMagick supplies
 * a decoding from an independent program.
 */
#include "tests/art/generated_pictures.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>

#include "art/figure.h"
#include "display/pcx_decoder.h"

namespace art_test {

std::string PicturePath(const std::string& name) {
  return std::string(CUERPO_BUILD_PICTURES) + "/" + name;
}

std::vector<uint8_t> ReadPictureFile(const std::string& name) {
  std::ifstream in(PicturePath(name), std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + PicturePath(name));
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int16_t DrawOnto(const std::vector<uint8_t>& file, art::Image& screen, int left, int top) {
  return DrawPcx(file, screen.pixels.data(), left, top);
}

Decoded DecodeWithDisplayer(const std::vector<uint8_t>& file) {
  Decoded d;
  art::Image screen(art::kScreenWidth, art::kScreenHeight, art::kNothing);
  d.result = DrawOnto(file, screen, 0, 0);
  // The size fields end at byte 11, so a shorter file returns with the displayer's result and an
  // empty image.
  if (file.size() < 12) return d;
  // The header holds inclusive corners, low byte first, hence the + 1: 0 and 639 give 640 columns.
  const int width = (file[8] | file[9] << 8) - (file[4] | file[5] << 8) + 1;
  const int height = (file[10] | file[11] << 8) - (file[6] | file[7] << 8) + 1;
  d.image =
      screen.Crop(0, 0, std::min(width, art::kScreenWidth), std::min(height, art::kScreenHeight));
  return d;
}

// A std::map does not move its elements, so a returned reference stays good while more pictures
// are added. A picture that fails to draw throws before it is cached.
const art::Image& GeneratedPicture(const std::string& name) {
  static std::map<std::string, art::Image> cache;
  auto it = cache.find(name);
  if (it == cache.end()) {
    Decoded d = DecodeWithDisplayer(ReadPictureFile(name));
    if (d.result != kPictureOk) throw std::runtime_error("the displayer cannot draw " + name);
    it = cache.emplace(name, std::move(d.image)).first;
  }
  return it->second;
}

std::string RunLayoutFault(const std::vector<uint8_t>& file) {
  if (file.size() < 128) return "no complete header";
  const int height = (file[10] | file[11] << 8) - (file[6] | file[7] << 8) + 1;
  const int planes = file[65];
  const int bytes_per_line = file[66] | file[67] << 8;
  size_t at = 128;
  // Each plane of each row is counted as a line of its own, and a run has to end within it.
  for (int line = 0; line < height * planes; ++line) {
    int left = bytes_per_line;
    while (left > 0) {
      if (at >= file.size()) return "data ends in plane line " + std::to_string(line);
      int count = 1;
      // A byte with both top bits set is a run: 0xC5 then 7 means five bytes of 7. A lower byte
      // stands for itself.
      if (file[at] >= 0xC0) {
        count = file[at] & 0x3F;
        ++at;
        if (count == 0) return "a run of no bytes in plane line " + std::to_string(line);
        if (at >= file.size()) return "a run without its byte";
      }
      if (count > left) return "a run crosses the end of plane line " + std::to_string(line);
      left -= count;
      // Steps over the data byte, which is either a single pixel byte or the value of the run.
      ++at;
    }
  }
  if (at != file.size()) return std::to_string(file.size() - at) + " bytes after the last line";
  return "";
}

std::vector<uint8_t> ReadWithImageMagick(const std::string& path, const std::string& format) {
  const std::string command = "convert '" + path + "' -depth 8 " + format + ":- 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return {};
  std::vector<uint8_t> bytes;
  uint8_t buffer[65536];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
    bytes.insert(bytes.end(), buffer, buffer + n);
  // The command may fail after writing part of its output, so its exit status decides whether the
  // bytes are kept.
  if (pclose(pipe) != 0) return {};
  return bytes;
}

std::vector<uint8_t> ToRgb(const art::Image& image) {
  std::vector<uint8_t> rgb;
  rgb.reserve(image.pixels.size() * 3);
  for (uint8_t c : image.pixels) {
    const art::Rgb& p = art::kStandardPalette.at(c);
    rgb.insert(rgb.end(), {p.r, p.g, p.b});
  }
  return rgb;
}

}  // namespace art_test
