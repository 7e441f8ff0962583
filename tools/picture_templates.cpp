// cuerpo_picture_templates IN_DIR OUT_DIR: writes each PCX picture of IN_DIR
// (the game's own: build/pictures, or an installed share/cuerpo), and of
// each language's folder in it, as a PNG of the same name and size in
// OUT_DIR, for a teacher to open in her drawing program and change: drawn
// in the screen's 16 colours as the game shows them, and saved back as PCX
// (docs/pictures.md) it shows as she drew it.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "art/png_writer.h"
#include "display/pcx_decoder.h"
#include "host/colours.h"
#include "host/machine.h"

namespace fs = std::filesystem;

namespace {

constexpr uint8_t kUntouched = 0xFF;

int Word(const std::vector<uint8_t>& file, size_t at) { return file[at] | (file[at + 1] << 8); }

// The picture's own width and height, cut to the screen, as the game shows
// it at (0, 0); false when it does not decode.
bool ToPng(const fs::path& pcx, const fs::path& png) {
  std::ifstream in(pcx, std::ios::binary);
  const std::vector<uint8_t> file{std::istreambuf_iterator<char>(in), {}};
  std::vector<uint8_t> screen(host::kScreenPixels, kUntouched);
  std::string why;
  if (DrawPcx(file, screen.data(), 0, 0, &why) != kPictureOk) {
    std::fprintf(stderr, "cuerpo_picture_templates: %s: %s\n", pcx.c_str(), why.c_str());
    return false;
  }
  art::RgbaImage image;
  image.width = std::min(Word(file, 8) - Word(file, 4) + 1, host::kScreenWidth);
  image.height = std::min(Word(file, 10) - Word(file, 6) + 1, host::kScreenHeight);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const uint8_t index = screen[y * host::kScreenWidth + x];
      const uint32_t rgb = index < 16 ? kStandardPalette[index] : 0;
      image.rgba.insert(image.rgba.end(),
                        {static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
                         static_cast<uint8_t>(rgb), 255});
    }
  }
  const std::vector<uint8_t> bytes = art::EncodePng(image);
  std::ofstream out(png, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  if (!out) std::fprintf(stderr, "cuerpo_picture_templates: cannot write %s\n", png.c_str());
  return bool(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: cuerpo_picture_templates IN_DIR OUT_DIR\n");
    return 2;
  }
  const fs::path in = argv[1], out = argv[2];
  int written = 0, failed = 0;
  std::error_code error;
  for (auto it = fs::recursive_directory_iterator(in, error);
       !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    if (it.depth() > 1 || !it->is_regular_file() || it->path().extension() != ".pcx") continue;
    const fs::path relative = fs::relative(it->path(), in);
    fs::path png = out / relative;
    png.replace_extension(".png");
    fs::create_directories(png.parent_path());
    if (ToPng(it->path(), png)) {
      ++written;
    } else {
      ++failed;
    }
  }
  if (error)
    std::fprintf(stderr, "cuerpo_picture_templates: %s: %s\n", in.c_str(), error.message().c_str());
  std::printf("%d pictures written as PNG in %s\n", written, out.c_str());
  return failed == 0 && written > 0 && !error ? 0 : 1;
}
